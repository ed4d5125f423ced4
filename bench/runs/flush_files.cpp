// The least that filing a configuration can cost: four files of 50 KB written and flushed through the host layer.
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "host/console.h"
#include "host/drives.h"
#include "host/files.h"

int main(int argc, char** argv) {
    using namespace tellurin;
    constexpr size_t file_size = 50 * 1024;
    constexpr int files = 4;
    if (argc != 2) {
        ignore_failure(host::write_error("flush_files: name a native directory\n"));
        return EXIT_FAILURE;
    }
    host::use_root(argv[1]);
    const std::string bytes(file_size, 'x');
    for (int file = 0; file < files; ++file) {
        if (!host::write_file(concat("C:\\FLUSHED.", file), bytes)) return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

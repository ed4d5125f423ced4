// Writes a configuration of level 1.4.0, so that the example has something to upgrade.
#include <cstdlib>

#include "host/console.h"
#include "host/files.h"
#include "support/older_configuration.h"

int main(int argc, char** argv) {
    using namespace tellurin;
    if (argc == 2 && argv[1][0] != '-' &&
        host::write_file(argv[1], testing::OlderConfiguration::complete({1, 4, 0}).profile().bytes())) {
        return EXIT_SUCCESS;
    }
    ignore_failure(host::write_error("mkolder: name one file that can be written, such as 'C:\\TLLIB\\OLD.CFG'\n"));
    return EXIT_FAILURE;
}

// NAMECHEK: tells whether a file of that name could be written, and changes nothing. The exit code is 0, or the host's
// number for what stands in the way.
#include "base/drive_path.h"
#include "host/console.h"
#include "host/country.h"
#include "host/files.h"

namespace tellurin {
namespace {

host::Result<> check(std::string_view path) {
    if (!is_valid_file_name(file_name_of(path))) return host::Error::InvalidName;
    const auto file = host::File::open(path, {.access = host::Access::Write});
    if (file || file.error() == host::Error::OpenFailed) return {};
    return file.error();
}

}  // namespace
}  // namespace tellurin

int main(int argc, char** argv) {
    using namespace tellurin;
    constexpr int bad_parameter = to_number(host::Error::InvalidParameter);
    if (argc != 2) {
        ignore_failure(host::write_error("usage: namechek FILE\n"));
        return bad_parameter;
    }
    DBCS_INIT();
    const int code = host::code_of(check(argv[1]));
    return code <= UINT8_MAX ? code : bad_parameter;
}

// The binary node file (.CF2) and the security file (.SEC): the input is read as each, verified, and written back.
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include "fuzz_root.h"

using namespace tellurin;

namespace {

void read_as(const char* file, uint16_t (*read)(const char*, CONTROL_INFO*), const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::install_product();
    fuzzing::put_input(file, data, size);

    CONTROL_INFO* control = nullptr;
    if (INITIALIZE_CONTROL_INFO(&control, 0, 1) != 0) return;
    if (read(R"(C:\CFG\IN)", control) == 0) {
        (void)VERIFY_BINARY_FILE(nullptr, nullptr, 0, control);
        (void)WRITE_BINARY_FILE(R"(C:\CFG\OUT)", 0, nullptr, control);
        (void)WRITE_SECURITY_FILE(R"(C:\CFG\OUT)", control);
    }
    FREE_CONTROL_INFO(control);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_as(R"(C:\CFG\IN.CF2)", READ_BINARY_FILE, data, size);
    read_as(R"(C:\CFG\IN.SEC)", READ_SECURITY_FILE, data, size);
    return 0;
}

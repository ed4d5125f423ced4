// A node-definitions file (.NDF) read with the shipped keyword file, verified, and written back.
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include "fuzz_root.h"

using namespace tellurin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::install_product();
    fuzzing::put_input(R"(C:\CFG\IN.NDF)", data, size);

    CONTROL_INFO* control = nullptr;
    if (INITIALIZE_CONTROL_INFO(&control, 0, 1) != 0) return 0;
    if (READ_ASCII_FILE(R"(C:\CFG\IN)", nullptr, control) == 0) {
        (void)VERIFY_BINARY_FILE(nullptr, nullptr, 0, control);
        (void)WRITE_ASCII_FILE(R"(C:\CFG\OUT)", nullptr, 1, control);
    }
    FREE_CONTROL_INFO(control);
    return 0;
}

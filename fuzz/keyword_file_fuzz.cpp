// The keyword control file that spells the statements of node definitions, then used to read a small .NDF.
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include "fuzz_root.h"

using namespace tellurin;

namespace {

constexpr std::string_view definitions = "local_cp fq_cp_name(neta.cp) cp_alias(cp);\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::clear_drive();
    fuzzing::install_product();
    const std::string keywords = fuzzing::put_input(R"(C:\CFG\KEYS.CTL)", data, size);
    fuzzing::put_input(R"(C:\CFG\IN.NDF)", reinterpret_cast<const uint8_t*>(definitions.data()), definitions.size());

    CONTROL_INFO* control = nullptr;
    if (INITIALIZE_CONTROL_INFO(&control, 0, 1) != 0) return 0;
    if (LOAD_KEYWORDS(control, keywords.c_str()) == 0) (void)READ_ASCII_FILE(R"(C:\CFG\IN)", keywords.c_str(), control);
    FREE_CONTROL_INFO(control);
    return 0;
}

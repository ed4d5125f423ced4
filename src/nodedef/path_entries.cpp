// NODEDEF2's entries for file names and paths.
#include <tellurin/nodedef2.h>

#include "cfgutil/c_arguments.h"
#include "nodedef/file_names.h"

using namespace tellurin;
using namespace tellurin::nodedef;

uint16_t SET_PATH_NAMES(const void*, CONTROL_INFO*, uint16_t* host_result) {
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] { return set_path_names(host_result); });
}

uint16_t SET_NORM_PATH_NAMES(const void*, const void*, const void*) {
    return guarded_host_entry([] { use_current_directory(Separator::UnlessAtRoot); });
}

uint16_t SET_PC_PATH_NAMES() {
    return guarded_host_entry([] { use_current_directory(Separator::Always); });
}

uint16_t GETPATHLENGTH() {
    return guarded_entry<uint16_t>(0, [] { return configuration_directory().size(); });
}

uint16_t MAKE_FILE_NAME(const char* name, char* full_name, uint8_t allowed_kinds, uint8_t wanted_kinds, CONTROL_INFO*,
                        uint16_t* host_result) {
    return guarded_entry<uint16_t>(0, [&] {
        if (set_path_names(host_result) != 0) return false;
        const auto made = make_file_name(c_text(name), FileKinds(allowed_kinds), wanted_kind(FileKinds(wanted_kinds)));
        if (made) put_c_text(full_name, *made);
        return made.has_value();
    });
}

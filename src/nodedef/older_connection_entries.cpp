// NODEDEF2's entry for the connection data of an older profile.
#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include "base/entry.h"
#include "cfgutil/data_files.h"
#include "nodedef/config_files.h"

using namespace tellurin;
using namespace tellurin::nodedef;

namespace {

uint16_t read_older_connections(std::string_view name, uint16_t with_verbs, CONTROL_INFO& control) {
    if (const uint16_t result = set_path_names()) {
        control.summary(Apn::ProfileNotUsable);
        return result;
    }
    auto opened = OPEN_CFG_READ(name, control);
    if (!opened) return opened.error().code;
    BUFFERED_FILE* buffered = nullptr;
    if (INHERIT_FILE(static_cast<uint16_t>(opened->number()), &buffered, "rbs", FILE_BUFFER_LENGTH, nullptr) != 0) {
        return NODEDEF_NO_MEMORY;
    }
    opened->release();
    const InputFile profile(buffered);

    const InputFile dlc_file = open_dlc_file(dlc_file_name(), control);
    if (!dlc_file) return NODEDEF_OPEN_FAILED;
    control.clear(VerbList::Adapters, VerbList::Records212);
    return PARSE_LANCIA3_FILE(profile.get(), dlc_file.get(), false, with_verbs, &control);
}

}  // namespace

uint16_t READ_LANCIA3_FILE(const char* name, uint16_t option, CONTROL_INFO* info) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED,
                                   [&] { return read_older_connections(c_text(name), option, *info); });
}

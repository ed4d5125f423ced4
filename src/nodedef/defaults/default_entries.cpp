#include <tellurin/nodedef2.h>

#include "base/entry.h"
#include "cfgutil/verb_defaults.h"
#include "nodedef/defaults/supplied_verbs.h"

using namespace tellurin;

namespace {

uint16_t add_verbs(CONTROL_INFO* info, bool (*add)(CONTROL_INFO&)) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry(nodedef::no_verb_storage, [&] { return add(*info) ? 0 : nodedef::no_verb_storage; });
}

}  // namespace

void BUILD_DEFAULT_VERB(VERB_HEADER* header, uint16_t fixed_length, uint16_t sub_record_length) {
    if (!header) return;
    guarded_entry(false, [&] {
        BUILD_DEFAULT_VERB_RECORD(*header, fixed_length, sub_record_length);
        return true;
    });
}

uint16_t BUILD_DEFAULT_FILE_VERBS(CONTROL_INFO* info) {
    return add_verbs(info, nodedef::add_default_file_verbs);
}

uint16_t BUILD_DEFAULT_CONN_NETS(CONTROL_INFO* info) {
    return add_verbs(info, nodedef::add_default_connection_networks);
}

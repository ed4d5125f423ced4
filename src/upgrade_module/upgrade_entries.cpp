/*
 * Exported entries that run a configuration upgrade and fill in keyboard defaults in a caller's
 * structure. Both check for null and run their work inside guarded_entry, so an exception turns
 * into a result code instead of crossing the interface.
 */
#include <tellurin/liftcfg.h>
#include <tellurin/upgrade.h>

#include "base/entry.h"
#include "base/text.h"
#include "config/keyboard_defaults.h"
#include "profile/client.h"

using namespace tellurin;

namespace {

ZAN_UPGRADE_RESULT lift(const UPGRADE_REQUEST& request) {
    // Zero means the caller has no profile open; a handle that cannot be closed refuses the
    // request before LIFTCFG runs.
    if (request.profile_handle != 0 && !Profile(request.profile_handle).close()) return ZAN_UPGRADE_REFUSED;

    // LIFTCFG may shorten the name that it is given.
    std::string name(c_text(request.file_name));
    // The other members start at zero, so keep is off and verify errors leave the saved copies in
    // place.
    UPGRADE_CONTROL_BLOCK block{.configuration = name.data()};
    LIFTCFG(&block);
    switch (block.result) {
    case UPGRADE_DONE:
    case UPGRADE_NOT_NEEDED: return ZAN_UPGRADE_DONE;
    case UPGRADE_VERIFY_ERRORS: return ZAN_UPGRADE_WARNINGS;
    case UPGRADE_FAILED: return ZAN_UPGRADE_ERROR;
    default: return ZAN_UPGRADE_REFUSED;
    }
}

TableLookup fill(KEYBOARD_DEFAULTS& defaults) {
    // The fields are filled whatever the lookup's result, which goes back unchanged.
    const TRANSLATE_TABLE_DEFAULTS tables = DEFAULT_TRANSLATE_TABLES(TableKind{defaults.kind});
    copy_c_text(defaults.first_table, tables.first_table);
    copy_c_text(defaults.second_table, tables.second_table);
    copy_c_text(defaults.third_table, tables.third_table);
    copy_c_text(defaults.layout, tables.keyboard.layout);
    copy_c_text(defaults.sub_layout, tables.keyboard.sub_layout);
    defaults.host_code_page = tables.host_code_page;
    defaults.pc_code_page = tables.pc_code_page;
    defaults.keyboard_code_page = tables.keyboard.code_page;
    defaults.hardware_id = tables.keyboard.hardware_id;
    defaults.country = tables.keyboard.country;
    return tables.result;
}

}  // namespace

void ZANUPGRD(UPGRADE_REQUEST* request) {
    if (request) request->result = guarded_entry<uint16_t>(ZAN_UPGRADE_REFUSED, [&] { return lift(*request); });
}

uint16_t CALLGETKBDFLT(KEYBOARD_DEFAULTS* defaults) {
    if (!defaults) return KEYBOARD_NOT_QUERIED;
    return guarded_entry<uint16_t>(KEYBOARD_NOT_QUERIED, [&] { return fill(*defaults); });
}

// The items that every configuration has: a standalone workstation, not locked, that loads nothing.
#include "formats/workstation_items.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

constexpr WORKSTATION_ITEM workstation{
    .comment = ProfileComment::blank(),
    .trans_table = Text<12>::blank(),
    .pause_char = '~',
    .control_char = '^',
    .escape_char = '/',
    .cr_char = '|',
    .netbios_name = Text<16>::blank(),
    .level = WorkstationLevel::Standalone,
};

}  // namespace

void add_workstation(ShippedProfiles& profiles) {
    profiles.put_item_in_both(workstation);

    const ByteBuffer service_load(SERVICE_LOAD_ITEM::block_count * profile_block_size);
    profiles.new_configuration.put_entry(SERVICE_LOAD_ITEM::type, {}, service_load);
    profiles.defaults.put_entry(SERVICE_LOAD_ITEM::type, {}, service_load);
}

}  // namespace tellurin

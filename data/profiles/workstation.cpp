// The items that every configuration has: a standalone workstation, not locked, that loads nothing and has no LAN.
#include "formats/dlc_records.h"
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

constexpr LAN_ADAPTER_ENTRY unused_lan_adapter{
    .load = YesNo::Yes,
    .adapter_type = LanKind::TrNet,
    .max_i_field_size = Text<5>::padded("1417"),
    .per_incoming_calls = Text<3>::padded("0"),
    .tuning_value = Text<3>::padded("80"),
    .send_count = Text<1>::padded("4"),
    .receive_count = Text<1>::padded("4"),
    .max_link_station = Text<3>::padded("4"),
    .free_link = YesNo::No,
    .send_alert = YesNo::No,
    .casm_lan_id = Text<8>::blank(),
};

}  // namespace

void add_workstation(ShippedProfiles& profiles) {
    profiles.put_item_in_both(workstation);
    profiles.put_item_in_both(LAN_DLC_ITEM{.adapters = {unused_lan_adapter, unused_lan_adapter}});

    const ByteBuffer service_load(SERVICE_LOAD_ITEM::block_count * profile_block_size);
    profiles.new_configuration.put_entry(SERVICE_LOAD_ITEM::type, {}, service_load);
    profiles.defaults.put_entry(SERVICE_LOAD_ITEM::type, {}, service_load);
}

}  // namespace tellurin

// What a new data link starts from.
#include "default_values.h"
#include "groups/idlc_dlc.h"
#include "groups/lan_dlc.h"
#include "groups/sdlc_dlc.h"
#include "groups/twinax_dlc.h"
#include "groups/x25_dlc.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

SDLC_DLC_RECORD sdlc() {
    using R = SDLC_DLC_RECORD;
    const R fixed{
        .adapter_number = R::default_key, .flags = R::Configured, .isdn_incoming_dir = ConnectionName::blank()};
    return with_defaults(sdlc_dlc::fields, fixed,
                         {
                             {"ISDN", "N"},
                             {"FREE_LINK", "N"},
                             {"MAX_I_FIELD_SIZE", "521"},
                             {"SEND_COUNT", "7"},
                             {"RECEIVE_COUNT", "7"},
                             {"LINE_TYPE", "2"},
                             {"LINK_STATION_ROLE", "3"},
                             {"LINE_MODE", "1"},
                             {"NRZI", "Y"},
                             {"MODEM_RATE", "1"},
                             {"DSR_TIMEOUT", "5"},
                             {"LOCAL_STATION_ADDRESS", "01"},
                             {"XID_REPOLL_COUNT", "10"},
                             {"NON_XID_REPOLL_COUNT", "8"},
                             {"ACCEPT_CALL", "N"},
                             {"DEDICATED_LOGICAL_ADAPTERS", "0"},
                         });
}

TWINAX_DLC_RECORD twinax() {
    return with_defaults(twinax_dlc::fields, TWINAX_DLC_RECORD{.name = TWINAX_DLC_RECORD::only_name},
                         {
                             {"MAX_I_FIELD_SIZE", "1033"},
                             {"CONTROLLER_ADDRESS", "0"},
                             {"ADAPTER_TYPE", "1"},
                             {"IO_PORT", "30"},
                             {"INT_LEVEL", "5"},
                             {"SHARED_RAM_LOCATION", "3"},
                         });
}

/// Not configured. The I-field is the largest that all three adapter types take.
LAN_ADAPTER_ENTRY lan() {
    const lan_dlc::Adapter fixed{.entry = {.load = YesNo::Yes, .tuning_value = Text<3>::padded("80")}};
    return with_defaults(lan_dlc::fields, fixed,
                         {
                             {"ADAPTER_TYPE", "2"},
                             {"MAX_LINK_STATION", "4"},
                             {"PER_INCOMING_CALLS", "0"},
                             {"FREE_LINK", "N"},
                             {"MAX_I_FIELD_SIZE", "1417"},
                             {"SEND_COUNT", "4"},
                             {"RECEIVE_COUNT", "4"},
                             {"SEND_ALERT", "N"},
                         })
        .entry;
}

X25_DLC_RECORD x25() {
    return with_defaults(x25_dlc::fields, X25_DLC_RECORD{},
                         {
                             {"FREE_LINK", "N"},
                             {"MAX_I_FIELD_SIZE", "521"},
                             {"NUMBER_INCOMING_LINKS", "0"},
                             {"CALLING_ADDRESS_REQ", "N"},
                             {"NEGOTIATE_PKT_SIZE", "N"},
                             {"NEGOTIATE_WINDOW_SIZE", "N"},
                             {"DEFAULT_LINK_STATION_ROLE", "3"},
                             {"DEFAULT_RETRY_COUNT", "3"},
                             {"DEFAULT_TIMEOUT", "30"},
                             {"ACCEPT_REVERSE_CHARGES", "N"},
                         });
}

IDLC_DLC_RECORD idlc() {
    using R = IDLC_DLC_RECORD;
    const R fixed{.adapter_number = R::default_key,
                  .local_station_address = Text<2>::padded("01"),
                  .isdn_incoming_dir = ConnectionName::blank()};
    return with_defaults(idlc_dlc::fields, fixed,
                         {
                             {"FREE_LINK", "N"},
                             {"MAX_LINK_STATION", "2"},
                             {"IDLC_T200", "15"},
                             {"IDLC_N200", "3"},
                             {"IDLC_N201", "521"},
                             {"IDLC_T203", "30"},
                             {"IDLC_K", "7"},
                             {"IDLC_NW", "1"},
                             {"ACCEPT_CALL", "N"},
                             {"DEDICATED_LOGICAL_ADAPTERS", "0"},
                         });
}

}  // namespace

void add_data_links(ShippedProfiles& profiles) {
    profiles.defaults.put_record(sdlc()).put_record(twinax()).put_record(x25()).put_record(idlc());
    profiles.put_item_in_both(LAN_DLC_ITEM{.adapters = {lan(), lan()}});
}

}  // namespace tellurin

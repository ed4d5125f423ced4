// What a new data link starts from.
#include "default_values.h"
#include "groups/sdlc_dlc.h"
#include "groups/twinax_dlc.h"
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

}  // namespace

void add_data_links(ShippedProfiles& profiles) {
    profiles.defaults.put_record(sdlc()).put_record(twinax());
}

}  // namespace tellurin

// The SDLC_DLC group: one data link for each adapter.
#pragma once

#include "formats/dlc_records.h"
#include "groups/record_group.h"

namespace tellurin::sdlc_dlc {

using R = SDLC_DLC_RECORD;

/// No station has the null address or the broadcast address.
inline ValueResult<> is_station_address(const ConvertedValue& address) {
    // The comparison is by text and exact, so it relies on the value having two digits in upper
    // case. The codec below sees to both: "ff" becomes "FF" and is refused here, while "01" to
    // "FE" pass. A codec that uses this check without upper() would let "ff" through.
    if (address.text == "00" || address.text == "FF") return Msg::OutOfRange;
    return {};
}
// Both length limits are 2, so address 7 has to be given as "07" and "7" is refused. The character
// class and the length are settled by text(), and the check then takes out the two reserved
// values. The wording at the end states all three rules together, so it must be changed along with
// any of them. The address remains two characters of text in the record, unlike the repeat counts
// and timeouts, which go through number().
constexpr Codec station_address = text(upper(CharClass::Hex), 2, 2)
                                      .checked_by(is_station_address)
                                      .in_words("two hexadecimal digits, neither 00 nor FF");

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                       at<&R::adapter_number>,             number(0, 127)},
    {"COMMENT",                    at<&R::comment>,                    comment()},
    {"ISDN",                       at<&R::flags>,                      yes_no().in_bit(R::Isdn)},
    {"FREE_LINK",                  at<&R::free_link>,                  yes_no_word()},
    {"MAX_I_FIELD_SIZE",           at<&R::max_i_field_size>,           decimal_text(265, 4105)},
    {"SEND_COUNT",                 at<&R::send_count>,                 decimal_text(1, 7)},
    {"RECEIVE_COUNT",              at<&R::receive_count>,              decimal_text(1, 7)},
    {"LINE_TYPE",                  at<&R::line_type>,                  choice(1, 2)},
    {"LINK_STATION_ROLE",          at<&R::link_station_role>,          choice(1, 3)},
    {"LINE_MODE",                  at<&R::line_mode>,                  choice(1, 2)},
    {"NRZI",                       at<&R::nrzi>,                       yes_no_word()},
    {"MODEM_RATE",                 at<&R::modem_rate>,                 choice(1, 2)},
    {"DSR_TIMEOUT",                at<&R::dsr_timeout>,                number(1, 255)},
    {"LOCAL_STATION_ADDRESS",      at<&R::local_station_address>,      station_address},
    {"XID_REPOLL_COUNT",           at<&R::xid_repoll_count>,           number(0, 255)},
    {"NON_XID_REPOLL_COUNT",       at<&R::non_xid_repoll_count>,       number(1, 255)},
    {"ACCEPT_CALL",                at<&R::accept_call>,                yes_no_word()},
    {"DEDICATED_LOGICAL_ADAPTERS", at<&R::dedicated_logical_adapters>, number(0, 2)},
    {"ISDN_INCOMING_DIR",          at<&R::isdn_incoming_dir>,          connection_name()},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_key};

}  // namespace tellurin::sdlc_dlc

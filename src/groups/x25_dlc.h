// The X25_DLC group: SNA over the X.25 link of the same name.
#pragma once

#include "formats/dlc_records.h"
#include "groups/record_group.h"

namespace tellurin::x25_dlc {

using R = X25_DLC_RECORD;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                      at<&R::name>,                      text(upper(CharClass::SnaName), 1, 8)},
    {"COMMENT",                   at<&R::comment>,                   comment()},
    {"FREE_LINK",                 at<&R::free_link>,                 yes_no_word()},
    {"MAX_I_FIELD_SIZE",          at<&R::max_i_field_size>,          decimal_text(265, 4105)},
    {"NUMBER_INCOMING_LINKS",     at<&R::number_incoming_links>,     decimal_text(0, 128)},
    {"CALLING_ADDRESS_REQ",       at<&R::calling_address_req>,       yes_no_word()},
    {"NEGOTIATE_PKT_SIZE",        at<&R::negotiate_pkt_size>,        yes_no_word()},
    {"NEGOTIATE_WINDOW_SIZE",     at<&R::negotiate_window_size>,     yes_no_word()},
    {"DEFAULT_LINK_STATION_ROLE", at<&R::default_link_station_role>, choice(1, 3)},
    {"DEFAULT_RETRY_COUNT",       at<&R::default_retry_count>,       decimal_text(1, 255)},
    {"DEFAULT_TIMEOUT",           at<&R::default_timeout>,           decimal_text(1, 4096)},
    {"ACCEPT_REVERSE_CHARGES",    at<&R::accept_reverse_charges>,    yes_no_word()},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_name};

}  // namespace tellurin::x25_dlc

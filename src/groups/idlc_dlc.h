// The IDLC_DLC group: one ISDN data link for each adapter.
#pragma once

#include "formats/dlc_records.h"
#include "groups/record_group.h"

namespace tellurin::idlc_dlc {

using R = IDLC_DLC_RECORD;

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                       at<&R::adapter_number>,             number(0, 127)},
    {"COMMENT",                    at<&R::comment>,                    comment()},
    {"FREE_LINK",                  at<&R::free_link>,                  yes_no_word()},
    {"MAX_LINK_STATION",           at<&R::max_link_station>,           number(1, 255)},
    {"IDLC_T200",                  at<&R::idlc_t200>,                  number(1, 300)},
    {"IDLC_N200",                  at<&R::idlc_n200>,                  number(1, 127)},
    {"IDLC_N201",                  at<&R::idlc_n201>,                  decimal_text(265, 4105)},
    {"IDLC_T203",                  at<&R::idlc_t203>,                  number(1, 65)},
    {"IDLC_K",                     at<&R::idlc_k>,                     number(1, 127)},
    {"IDLC_NW",                    at<&R::idlc_nw>,                    number(1, 127)},
    {"ACCEPT_CALL",                at<&R::accept_call>,                yes_no_word()},
    {"DEDICATED_LOGICAL_ADAPTERS", at<&R::dedicated_logical_adapters>, number(0, 16)},
    {"ISDN_INCOMING_DIR",          at<&R::isdn_incoming_dir>,          connection_name()},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_key};

}  // namespace tellurin::idlc_dlc

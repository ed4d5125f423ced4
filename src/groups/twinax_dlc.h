// The TWINAX_DLC group: the one twinax data link.
#pragma once

#include "formats/dlc_records.h"
#include "groups/record_group.h"

namespace tellurin::twinax_dlc {

using R = TWINAX_DLC_RECORD;

/// The second kind of adapter does not handle double-byte characters.
inline ValueResult<> suits_country(const ConvertedValue& type) {
    if (type.number == 2 && IS_DBCS_ACTIVE()) return Msg::InvalidValue;
    return {};
}
constexpr Codec adapter_type =
    choice(1, 2).checked_by(suits_country).in_words("1 or 2, but only 1 in a country with double-byte characters");

// clang-format off
inline constexpr Field<R> fields[] = {
    {"MAX_I_FIELD_SIZE",    at<&R::max_i_field_size>,    decimal_text(265, 4105)},
    {"CONTROLLER_ADDRESS",  at<&R::controller_address>,  choice(0, 6)},
    {"ADAPTER_TYPE",        at<&R::adapter_type>,        adapter_type},
    {"IO_PORT",             at<&R::io_port>,             text(upper(CharClass::Hex), 2, 2), single_byte_countries},
    {"INT_LEVEL",           at<&R::int_level>,           choice(2, 7),                      single_byte_countries},
    {"SHARED_RAM_LOCATION", at<&R::shared_ram_location>, coded(1, {0xFC, 0xCC, 0xDC}),      single_byte_countries},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::only_name};

}  // namespace tellurin::twinax_dlc

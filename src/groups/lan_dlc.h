// The LAN_DLC group: the two LAN adapters, which share one item.
#pragma once

#include "formats/dlc_records.h"
#include "groups/field.h"

namespace tellurin::lan_dlc {

struct Adapter {
    uint8_t number;  ///< the entry's place in the item
    LAN_ADAPTER_ENTRY entry;
};

using R = Adapter;
using Entry = LAN_ADAPTER_ENTRY;

constexpr int32_t largest_i_field(LanKind kind) {
    return kind == LanKind::PcNet ? 1929 : kind == LanKind::Kolvanet ? 1417 : 16393;
}

/// A size may outlive the adapter type that allowed it; recording it would give a group that is refused.
inline Codec i_field_size(const R& adapter) {
    const Codec size = decimal_text(265, largest_i_field(adapter.entry.adapter_type)).strict();
    switch (adapter.entry.adapter_type) {
    case LanKind::PcNet: return size.in_words("a number from 265 to 1929 for adapter type 1");
    case LanKind::Kolvanet: return size.in_words("a number from 265 to 1417 for adapter type 3");
    default: return size;
    }
}

inline ValueResult<> suits_country(const ConvertedValue& type) {
    if (type.number == 1 && IS_DBCS_ACTIVE()) return Msg::InvalidValue;
    return {};
}
constexpr Codec adapter_type =
    coded(1, {LanKind::PcNet, LanKind::TrNet, LanKind::Kolvanet})
        .checked_by(suits_country)
        .in_words("a number from 1 to 3, but not 1 in a country with double-byte characters");

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",               at<&R::number>,                            number(0, 1)},
    {"ADAPTER_TYPE",       at<&R::entry, &Entry::adapter_type>,       adapter_type},
    {"MAX_LINK_STATION",   at<&R::entry, &Entry::max_link_station>,   decimal_text(1, 255)},
    {"PER_INCOMING_CALLS", at<&R::entry, &Entry::per_incoming_calls>, decimal_text(0, 100)},
    {"FREE_LINK",          at<&R::entry, &Entry::free_link>,          yes_no_word()},
    {"MAX_I_FIELD_SIZE",   at<&R::entry, &Entry::max_i_field_size>,   i_field_size},
    {"SEND_COUNT",         at<&R::entry, &Entry::send_count>,         decimal_text(1, 8)},
    {"RECEIVE_COUNT",      at<&R::entry, &Entry::receive_count>,      decimal_text(1, 8)},
    {"CASM_LAN_ID",        at<&R::entry, &Entry::casm_lan_id>,        text(upper(CharClass::SnaName), 1, 8)},
    {"SEND_ALERT",         at<&R::entry, &Entry::send_alert>,         yes_no_word()},
};
// clang-format on

}  // namespace tellurin::lan_dlc

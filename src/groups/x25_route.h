// The X25_ROUTE group: which calls go to SNA, and which elsewhere.
#pragma once

#include "groups/x25_values.h"

namespace tellurin::x25_route {

using R = X25_ROUTE_RECORD;

constexpr Codec name = text(upper(CharClass::NameCharacters), 1, 8);
constexpr Codec address_pattern = text(CharClass::DecimalPattern, 1, X25Address::size());
constexpr Codec extension_pattern = text(CharClass::DecimalPattern, 1, X25AddressExtension::size()).trimmed();

/// ORDER is no part of the record: the writer reads it when it places the route. A recording needs none, because its
/// routes stand in their order.
constexpr Field<R> order{"ORDER",
                         [](std::string_view, R&) { return ValueResult<>(); },
                         [](const R&) { return ValueText(); },
                         in_words("FIRST, LAST, or BEFORE or AFTER and the name of another route"),
                         {.recorded_if = [](const R&) { return false; }}};

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                  at<&R::name>,                  name},
    order,
    {"COMMENT",               at<&R::comment>,               comment()},
    {"REMOTE_SNA_ENTRY_TYPE", at<&R::remote_sna_entry_type>, choice(1, 2)},
    {"LINK_NAME",             at<&R::link_name>,             text(upper(CharClass::SnaNameOrStar), 1, 8)},
    {"CALL_USER_DATA",        at<&R::call_user_data>,        text(CharClass::HexPattern, 1, 4)},
    {"CALLED_ADDRESS",        at<&R::called_address>,        address_pattern},
    {"CALLING_ADDRESS",       at<&R::calling_address>,       address_pattern},
    {"CALLED_ADDRESS_EXT",    at<&R::called_address_ext>,    extension_pattern},
    {"CALLING_ADDRESS_EXT",   at<&R::calling_address_ext>,   extension_pattern},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_name};

}  // namespace tellurin::x25_route

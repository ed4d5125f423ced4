// The SRPI_SVRBASE and SRPI_SERVER groups: what all SRPI servers share, and each of them.
#pragma once

#include "formats/server_records.h"
#include "groups/record_group.h"

namespace tellurin::srpi_base {

inline constexpr Field<SRPI_BASE_RECORD> fields[] = {
    {"NOTIFY_MODE", at<&SRPI_BASE_RECORD::notify_mode>, yes_no_word()},
};

}  // namespace tellurin::srpi_base

namespace tellurin::srpi_server {

using R = SRPI_SERVER_RECORD;

// Differs from sna_name only in the character class: this one serves the NAME row, the other the
// partner's names.
constexpr Codec plain_name = text(upper(CharClass::NameCharacters), 1, 8);
constexpr Codec sna_name = text(upper(CharClass::SnaName), 1, 8);

inline ValueResult<> parse_name(std::string_view name, ByteSpan field) {
    // The asterisk is no name character, so plain_name would refuse it. It gets a codec that takes
    // any single character, which is harmless because the comparison has already settled which one
    // it is. The constant is padded to the field's width and must be trimmed before it can equal
    // the text given.
    return (name == R::any_server.trimmed() ? text(CharClass::Any, 1, 1) : plain_name).parse(name, field);
}
inline ValueText format_name(ByteView field) {
    return plain_name.format(field);
}

constexpr Codec name{parse_name, format_name,
                     in_words("1 to 8 characters: letters, digits, blanks, #, $, % and @, or * for any server")};

inline bool has_own_name(const R& server) {
    // Compares the padded field as stored. SERVER_NAME applies only when this holds, so the record
    // for any server shows that row as not applicable.
    return server.name != R::any_server;
}

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",              at<&R::name>,              name},
    {"COMMENT",           at<&R::comment>,           comment()},
    {"SERVER_NAME",       at<&R::server_name>,       sna_name, {.applies_if = has_own_name}},
    {"LONG_SESSION_NAME", at<&R::long_session_name>, sna_name},
};
// clang-format on

inline constexpr RecordGroup<R> group{fields, R::default_name};

}  // namespace tellurin::srpi_server

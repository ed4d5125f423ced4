// The notations of the session groups' values, for their table in host_session.cpp.
#pragma once

#include "base/text.h"
#include "cfgutil/conversions.h"
#include "formats/session_records.h"
#include "groups/code_pages.h"
#include "groups/codec.h"

namespace tellurin::host_session {

// Upper-cases the text and demands at least one character, so an empty name is refused. The caller
// passes the width that its field allows.
constexpr Codec name(int32_t longest) {
    return text(upper(CharClass::NameCharacters), 1, longest);
}
constexpr Codec sna_name(int32_t longest) {
    return text(upper(CharClass::SnaName), 1, longest);
}

constexpr Codec letter = text(upper(CharClass::Letters), 1, 1);
/// 1 for yes and 2 for no, stored as 1 and 0.
constexpr Codec one_for_yes = coded(1, {1, 0});
// The list gives the stored number for each choice, counted from 1: choice 1 is stored as 0 and
// choice 2 as 1.
constexpr Codec two_from_zero = coded(1, {0, 1});
// As above with one choice more, so 3 is stored as 2.
constexpr Codec three_from_zero = coded(1, {0, 1, 2});

constexpr std::string_view null_word = "NULL";

/// A text of which any value that starts with BLANK leaves the field blank.
template <const Codec& Plain>
constexpr Codec or_blank{
    [](std::string_view value, ByteSpan field) -> ValueResult<> {
        // The plain codec runs first, so its limits hold for the word too: BLANK must itself be a
        // value that Plain accepts. Only then is the whole field overwritten with blanks. Reading
        // goes the other way, and a field with nothing but blanks is given as BLANK.
        TRY(Plain.parse(value, field));
        if (starts_with_ignoring_case(value, blank_word)) std::fill(field.begin(), field.end(), ' ');
        return {};
    },
    [](ByteView field) { return trim_right(text_of(field)).empty() ? ValueText(blank_word) : Plain.format(field); },
    Plain.or_word(blank_word)};

inline constexpr Codec confidentiality_id = text(CharClass::Any, 1, 64).trimmed();
inline constexpr Codec as400_id = text(upper(CharClass::ObjectName), 1, 10);
inline constexpr Codec mode_name = sna_name(8).trimmed();

inline ValueResult<> parse_substitute(std::string_view value, ByteSpan field) {
    // Length is tested first, so a lone "B" or "N" is stored as that character. Longer texts need
    // only start with the word, in either case, so "blanks" also stores a blank. An empty text
    // fits no branch and is out of range.
    if (value.size() == 1) {
        field[0] = static_cast<uint8_t>(value[0]);
    } else if (starts_with_ignoring_case(value, blank_word)) {
        field[0] = ' ';
    } else if (starts_with_ignoring_case(value, null_word)) {
        field[0] = 0;
    } else {
        return Msg::OutOfRange;
    }
    return {};
}
inline ValueText format_substitute(ByteView field) {
    // A blank and a zero byte have no visible form, so they are turned back into the words that
    // parse_substitute() takes for them.
    if (field[0] == ' ') return std::string(blank_word);
    return std::string(field[0] == 0 ? null_word : text_of(field));
}
constexpr Codec substitute{parse_substitute, format_substitute, in_words("one character, BLANK or NULL")};

// 3270.

inline ValueResult<> parse_host_link(std::string_view value, ByteSpan field) {
    // The name is checked and padded as ordinary text first; the conversion then covers the whole
    // field, so the padding becomes EBCDIC as well.
    TRY(sna_name(8).parse(value, field));
    to_ebcdic(field);
    return {};
}
/// A field that was never set holds the workstation's own blanks.
inline ValueText format_host_link(ByteView field) {
    // An EBCDIC blank is 0x40, so 0x20 in the first byte shows that the field never went through
    // parse_host_link(). It has no value to give then, not even an empty one.
    if (field[0] == ' ') return std::nullopt;
    // Converts a copy back, because the codec for names works on the workstation's own characters
    // and the record must stay as it is.
    return sna_name(8).format(bytes_of(in_ascii(load_padded<Text<8>>(field))));
}
constexpr Codec host_link{parse_host_link, format_host_link, sna_name(8)};

// 5250.

inline ValueResult<> is_host_of_country(const ConvertedValue& host) {
    // The answer depends on the country that is active at the time of the call, so the same value
    // can pass on one machine and fail on another.
    if (host.number == to_number(SessionHostType::Sys36) && IS_DBCS_ACTIVE()) return Msg::InvalidValue;
    return {};
}
constexpr Codec host_type =
    number(1, 2).checked_by(is_host_of_country).in_words("1 or 2, but only 2 in a country with double-byte characters");

inline ValueResult<> is_free_sys36_id(const ConvertedValue& id) {
    // The reserved names are tested before the general rule about #. That way "#D" is reported as
    // reserved, while "#A" only counts as an invalid value.
    for (const std::string_view reserved : {"I1", "T1", "T2", "T3", "T4", "TC", "#D", "#P"}) {
        if (id.text == reserved) return Msg::WorkstationIdReserved;
    }
    if (id.text.starts_with('#')) return Msg::InvalidValue;
    return {};
}
constexpr Codec sys36_id = text(upper(CharClass::SnaName), 2, 2)
                               .checked_by(is_free_sys36_id)
                               .in_words(
                                   "a name of letters, digits, #, $ and @ that begins with neither a digit nor #, "
                                   "two characters long");

/// Always recorded with two digits, because a single one is read as the high half.
constexpr Codec separator_byte{
    [](std::string_view value, ByteSpan field) { return hex_byte(1, 255).parse(value, field); },
    [](ByteView field) { return field[0] ? to_lower(hex_bytes(field)) : ValueText(); }, hex_byte(1, 255)};

// The codec below has to admit up to four letters for the sake of NULL. This check cuts that back,
// so "A" and "NULL" pass and "AB" does not.
inline ValueResult<> is_letter_or_null(const ConvertedValue& id) {
    if (id.text.size() != 1 && id.text != null_word) return Msg::InvalidValue;
    return {};
}
constexpr Codec subconsole_id =
    text(upper(CharClass::Letters), 1, 4).checked_by(is_letter_or_null).in_words("one letter or blank, or NULL");
// A zero first byte is no letter, so it is given as NULL before the text codec gets to see it.
constexpr Codec subconsole{[](std::string_view value, ByteSpan field) { return subconsole_id.parse(value, field); },
                           [](ByteView field) { return field[0] ? subconsole_id.format(field) : ValueText(null_word); },
                           subconsole_id};

constexpr Codec library_name = text(upper(CharClass::ObjectName), 1, 10);

/// The library list is what a new session has; naming it changes nothing.
inline ValueResult<> parse_library(std::string_view value, ByteSpan field) {
    // This exact match must come before the test for an asterisk, which would refuse the word. The
    // field is left untouched, so a library that it already holds stays there.
    if (value == EMULATOR_SESSION_RECORD::library_list) return {};
    if (value.find('*') != npos) return Msg::InvalidValue;
    return library_name.parse(value, field);
}
constexpr Codec library{parse_library, [](ByteView field) { return library_name.format(field); },
                        in_words("a name of letters, digits, #, $, @ and _ that begins with neither a digit nor _, 1 "
                                 "to 10 characters long, or *LIBL")};

// Printing.

template <int32_t Refused>
ValueResult<> is_host_code_page_but(const ConvertedValue& page) {
    // Each session type leaves out one page of its own; the remaining pages are judged by the
    // common check. The number is a template argument because checked_by() is given a plain
    // function without room for a parameter.
    return page.number == Refused ? ValueResult<>(Msg::OutOfRange) : is_host_code_page(page);
}
constexpr Codec host_code_page_of_3270 =
    number(1, last_code_page).checked_by(is_host_code_page_but<931>).in_words(host_code_pages_but_931_in_words);
constexpr Codec host_code_page_of_5250 =
    number(1, last_code_page).checked_by(is_host_code_page_but<939>).in_words(host_code_pages_but_939_in_words);
constexpr Codec pc_code_page = number(1, last_code_page).checked_by(is_pc_code_page).in_words(pc_code_pages_in_words);

template <int32_t... DoubleBytePitches>
ValueResult<> is_pitch(const ConvertedValue& pitch) {
    // The fold is true when the number differs from every listed pitch. With 10, 12 and 15 listed,
    // 11 is refused where double-byte characters are active and passes elsewhere, as does any
    // number from 1 to 255.
    if (IS_DBCS_ACTIVE() && ((pitch.number != DoubleBytePitches) && ...)) return Msg::InvalidValue;
    return {};
}
/// Characters or lines per inch, of which the printers of double-byte countries have only a few.
template <int32_t... DoubleBytePitches>
constexpr Codec pitch = number(1, 255).checked_by(is_pitch<DoubleBytePitches...>);
constexpr Codec chars_per_inch = pitch<10, 12, 15>.in_words(
    "a number from 1 to 255, but only 10, 12 or 15 in a country with double-byte characters");
constexpr Codec lines_per_inch =
    pitch<4, 6, 8>.in_words("a number from 1 to 255, but only 4, 6 or 8 in a country with double-byte characters");

/// A printer definition table is named without its extension, and stored with it.
inline ValueResult<> parse_pdt_file(std::string_view value, ByteSpan field) {
    constexpr std::string_view extension = ".PDT";
    // Has to come first: it limits the name to eight characters, which bounds the copy below, and
    // it fills the rest of the field, part of which the extension then overwrites.
    TRY(name(8).parse(value, field));
    // The extension follows the name directly and not at a fixed place: "ABC" is stored as
    // "ABC.PDT". A name of eight characters therefore needs a field of 12 bytes.
    std::copy(extension.begin(), extension.end(), field.begin() + std::ssize(value));
    return {};
}
inline ValueText format_pdt_file(ByteView field) {
    // Cuts the field at the first dot. Without a dot, find() returns the largest possible number,
    // and the minimum then keeps the whole field.
    return name(8).format(field.first(std::min(text_of(field).find('.'), field.size())));
}
constexpr Codec pdt_file{parse_pdt_file, format_pdt_file, name(8)};

}  // namespace tellurin::host_session

// Case, EBCDIC and password masking for the fields of verbs and records. For hexadecimal and decimal texts see
// base/text.h. A field is given by its bytes: `to_ebcdic(writable_bytes_of(lu.name))`.
#pragma once

#include <string>
#include <string_view>

#include "base/dbcs.h"
#include "base/fields.h"

namespace tellurin {

/// The two are exact inverses over all 256 values. Stored files rely on the mapping.
uint8_t to_ebcdic(uint8_t ascii);
uint8_t from_ebcdic(uint8_t ebcdic);
void to_ebcdic(ByteSpan field);
void from_ebcdic(ByteSpan field);

template <size_t N>
Text<N> in_ebcdic(Text<N> field) {
    to_ebcdic(writable_bytes_of(field));
    return field;
}

template <size_t N>
Text<N> in_ascii(Text<N> field) {
    from_ebcdic(writable_bytes_of(field));
    return field;
}

/// Whether the byte starts a double-byte character of the code page that the process had when it first asked.
bool starts_double_byte(char byte);
/// Whether that code page has double-byte characters at all.
bool has_double_bytes();

/// Where a single-byte character first stands in a field; `npos` when nowhere.
size_t find_single_byte(std::string_view field, char character);

/// Upper case as the process's code page has it, accented letters included. Double-byte characters stay as they are.
void upper_case(ByteSpan field);
std::string upper_cased(std::string_view text);

/// -1, 0 or 1 by the first difference in upper case, as unsigned bytes. Nothing is allocated.
int compare_without_case(std::string_view first, std::string_view second);

/// Whether two fields, padding included, differ in case at most.
inline bool same_name(std::string_view first, std::string_view second) {
    return first.size() == second.size() && compare_without_case(first, second) == 0;
}

template <size_t N>
bool same_name(const Text<N>& first, const Text<N>& second) {
    return same_name(first.view(), second.view());
}

/// A field as a text: up to its NUL when it has one, else without its trailing blanks.
std::string_view field_text(std::string_view field);

template <size_t N>
std::string_view field_text(const Text<N>& field) {
    return field_text(field.view());
}

/// The value of a hexadecimal digit of either case; `not_a_hex_digit` for any other character.
constexpr uint8_t not_a_hex_digit = 0xFF;
uint8_t hex_digit_value(char digit);

/// Packs pairs of digits into as many bytes as both sides have; an odd last digit fills a high half.
void pack_hex(ByteSpan bytes, std::string_view digits);

/// Disguises a password as the stored files have it, two bytes at a time; an odd last byte is left alone.
/// This keeps a password from being read at a glance and no more: the files must be kept from other users.
void mask(ByteSpan field);
void unmask(ByteSpan field);

/// The disguise of the key that locks a configuration profile.
void mask_key(ByteSpan field);
void unmask_key(ByteSpan field);

}  // namespace tellurin

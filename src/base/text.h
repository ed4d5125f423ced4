// Single-byte text. For text that may hold double-byte characters see base/dbcs.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/bytes.h"

namespace tellurin {

/// Ends the product's text files.
constexpr char ctrl_z = '\x1A';
constexpr std::string_view crlf = "\r\n";

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_letter(char c) {
    return is_upper(c) || is_lower(c);
}
constexpr char to_upper(char c) {
    return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char to_lower(char c) {
    return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool is_hex_digit(char c) {
    return is_digit(c) || (to_upper(c) >= 'A' && to_upper(c) <= 'F');
}

/// The digits of every base up to 16, the letters in upper case.
constexpr std::string_view digit_characters = "0123456789ABCDEF";

std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

constexpr bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (to_upper(a[i]) != to_upper(b[i])) return false;
    }
    return true;
}

constexpr bool starts_with_ignoring_case(std::string_view text, std::string_view start) {
    return equals_ignoring_case(text.substr(0, start.size()), start);
}

constexpr bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && equals_ignoring_case(text.substr(text.size() - end.size()), end);
}

constexpr std::string_view trim_left(std::string_view text, std::string_view characters = " \t") {
    const size_t start = text.find_first_not_of(characters);
    return text.substr(start == std::string_view::npos ? text.size() : start);
}

constexpr std::string_view trim_right(std::string_view text, std::string_view characters = " \t") {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

constexpr std::string_view trim(std::string_view text, std::string_view characters = " \t") {
    return trim_right(trim_left(text, characters), characters);
}

/// The parts between the separators, empty ones included; an empty text has none.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The lines of a text file without their LF or CR LF, up to a Ctrl-Z.
std::vector<std::string_view> split_lines(std::string_view text);

/// The number that the whole text spells: an optional sign, then digits. Nothing for any other text, and for a number
/// beyond 64 bits; a caller compares the result with its own limits before narrowing it.
std::optional<int64_t> parse_decimal(std::string_view text);

/// The same for hexadecimal digits of either case, without a sign.
std::optional<int64_t> parse_hex(std::string_view text);

/// Two hexadecimal digits a byte; nothing for an odd count or another character.
std::optional<ByteBuffer> parse_hex_bytes(std::string_view text);

/// The number with leading zeros up to `width` digits. Hexadecimal digits are upper case.
std::string decimal(uint64_t value, size_t width);
std::string hex(uint64_t value, size_t width = 1);
std::string hex_bytes(ByteView bytes);

/// `text`, cut or padded with blanks to `width`.
std::string padded_to(std::string_view text, size_t width);

/// A C caller's text; null reads as empty.
constexpr std::string_view c_text(const char* text) {
    return text ? text : std::string_view();
}

/// Fills a C caller's buffer with as much of `text` as fits before the terminator; false when that was not all.
bool copy_c_text(std::span<char> buffer, std::string_view text);

/// The length of a piece of `concat` when it is text, else 0.
template <class Piece>
size_t text_length_of(const Piece& piece) {
    if constexpr (std::is_same_v<Piece, char>) {
        return 1;
    } else if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
        return std::string_view(piece).size();
    } else {
        return 0;
    }
}

/// Joins texts, characters and numbers (in decimal): `concat(drive, ":\\", name, '.', 3)`.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    // Room for the texts at once, rather than again for each that does not fit.
    text.reserve((size_t{0} + ... + text_length_of(pieces)));
    [[maybe_unused]] const auto add = [&text]<class Piece>(const Piece& piece) {
        if constexpr (std::is_enum_v<Piece>) {
            text += std::to_string(to_number(piece));
        } else if constexpr (std::is_integral_v<Piece> && !std::is_same_v<Piece, char>) {
            text += std::to_string(piece);
        } else if constexpr (requires { piece.get(); }) {
            text += concat(piece.get());
        } else {
            text += piece;
        }
    };
    (add(pieces), ...);
    return text;
}

}  // namespace tellurin

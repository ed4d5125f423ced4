/*
 * Converts between text and numbers or bytes, and cuts text into parts. The parsers share
 * parse_whole, which takes a text whole or not at all, and the formatters share digits_of. The
 * parts from split and split_lines are views, so the text behind them must outlive them.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>

namespace tellurin {
namespace {

constexpr int decimal_base = 10;
constexpr int hex_base = 16;

std::optional<int64_t> parse_whole(std::string_view text, int base) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a minus but no plus or leading blank, and reports overflow and empty text
    // as errors. Comparing stop with end refuses leftovers, as in 12x.
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string digits_of(uint64_t value, unsigned base, size_t width) {
    std::string digits;
    // Digits come lowest first: 26 in base 16 with width 4 collects A100, reversed to 001A. The
    // minimum of one digit lets zero appear as 0.
    for (; value != 0 || digits.size() < std::max<size_t>(width, 1); value /= base) {
        digits += digit_characters[value % base];
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_upper(c);
    return result;
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_lower(c);
    return result;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // A start equal to the size still counts, so a closing separator yields an empty last part.
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    auto lines = split(text.substr(0, text.find(ctrl_z)), '\n');
    // A closing LF ends a line and begins no other, so one empty part goes; a blank line before it
    // stays.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (auto& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::optional<int64_t> parse_decimal(std::string_view text) {
    // from_chars knows no plus. The digit check keeps +-5 from passing as -5.
    if (text.size() > 1 && text[0] == '+' && is_digit(text[1])) text.remove_prefix(1);
    return parse_whole(text, decimal_base);
}

std::optional<int64_t> parse_hex(std::string_view text) {
    // from_chars would take the minus, and parse_hex_bytes would then accept -1 as a byte.
    if (text.starts_with('-')) return std::nullopt;
    return parse_whole(text, hex_base);
}

std::optional<ByteBuffer> parse_hex_bytes(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    ByteBuffer bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto value = parse_hex(text.substr(i, 2));
        if (!value) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(*value));
    }
    return bytes;
}

std::string decimal(uint64_t value, size_t width) {
    return digits_of(value, decimal_base, width);
}

std::string hex(uint64_t value, size_t width) {
    return digits_of(value, hex_base, width);
}

std::string hex_bytes(ByteView bytes) {
    std::string text;
    // Two digits keep the leading zero, which parse_hex_bytes needs to read the text back.
    for (const uint8_t byte : bytes) text += hex(byte, 2);
    return text;
}

std::string padded_to(std::string_view text, size_t width) {
    std::string result(text);
    result.resize(width, ' ');
    return result;
}

bool copy_c_text(std::span<char> buffer, std::string_view text) {
    if (buffer.empty()) return false;
    // One byte is kept for the terminator: abcdef in a buffer of four becomes abc, and the result
    // is false.
    const size_t length = std::min(text.size(), buffer.size() - 1);
    // The text may be a view of the very buffer.
    if (length != 0) std::memmove(buffer.data(), text.data(), length);
    buffer[length] = '\0';
    return length == text.size();
}

}  // namespace tellurin

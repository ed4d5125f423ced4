#include "response/response_syntax.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin {
namespace {

bool is_blank_byte(char character) {
    // Every line of a response file passes here, byte by byte. Tab, line feed, vertical tab, form feed and carriage
    // return stand together.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// The same as an object, which the searches below take in rather than call.
constexpr auto blank_byte = [](char character) { return is_blank_byte(character); };

bool is_blank(std::string_view character) {
    if (character.size() == 1) return is_blank_byte(character[0]);
    return character.empty() || character == double_byte_blank;
}

/// Takes the characters that `wanted` accepts off the front of `rest`.
template <class Test>
std::string_view take_while(std::string_view& rest, Test wanted) {
    size_t end = 0;
    while (end < rest.size()) {
        const auto character = character_at(rest, end);
        if (!wanted(character)) break;
        end += character.size();
    }
    const auto taken = rest.substr(0, end);
    rest.remove_prefix(end);
    return taken;
}

/// The same where every character is one byte.
template <class Test>
std::string_view take_bytes_while(std::string_view& rest, Test wanted) {
    const auto end = std::find_if_not(rest.begin(), rest.end(), wanted);
    const auto taken = rest.substr(0, static_cast<size_t>(end - rest.begin()));
    rest.remove_prefix(taken.size());
    return taken;
}

std::string_view without_trailing_blanks(std::string_view text) {
    return without_trailing(text, is_blank);
}

EntryKind kind_of(const LineParts& line, std::string_view text, bool has_equal_sign) {
    // A NUL would cut the value short wherever it is handed on; it also gives away a file in a 16-bit encoding.
    if (line.name.empty() || text.find('\0') != npos) return EntryKind::Malformed;
    if (!has_equal_sign) return line.value.empty() ? EntryKind::NameOnly : EntryKind::Malformed;
    return line.value == "(" ? EntryKind::Group : EntryKind::Value;
}

/// Where double-byte characters are in use, a character is taken whole and may be the double-byte blank.
LineParts split_double_byte_line(std::string_view text, StarLines stars) {
    const std::string_view whole = text;
    LineParts line;
    take_while(text, is_blank);
    if (text.empty() || text[0] == ';' || (text[0] == '*' && stars == StarLines::Comment)) return line;

    line.name = take_while(text, [](std::string_view character) { return character != "=" && !is_blank(character); });
    take_while(text, is_blank);
    const bool has_equal_sign = text.starts_with('=');
    if (has_equal_sign) text.remove_prefix(1);
    take_while(text, is_blank);
    line.value = without_trailing_blanks(text);
    line.kind = kind_of(line, whole, has_equal_sign);
    return line;
}

}  // namespace

std::string_view take_line(std::string_view& rest) {
    const auto window = rest.substr(0, longest_response_line + crlf.size());
    const size_t line_feed = window.find('\n');
    auto line = window.substr(0, line_feed);
    if (line_feed != npos && line.ends_with('\r')) line.remove_suffix(1);

    const bool is_whole = line_feed != npos && line.size() <= longest_response_line;
    line = line.substr(0, longest_response_line);
    rest.remove_prefix(is_whole ? line_feed + 1 : line.size());
    return line;
}

LineParts split_line(std::string_view text, StarLines stars) {
    if (dbcs_present()) return split_double_byte_line(text, stars);
    const std::string_view whole = text;
    LineParts line;
    take_bytes_while(text, blank_byte);
    if (text.empty() || text[0] == ';' || (text[0] == '*' && stars == StarLines::Comment)) return line;

    line.name = take_bytes_while(text, [](char character) { return character != '=' && !is_blank_byte(character); });
    take_bytes_while(text, blank_byte);
    const bool has_equal_sign = text.starts_with('=');
    if (has_equal_sign) text.remove_prefix(1);
    take_bytes_while(text, blank_byte);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank_byte);
    line.value = text.substr(0, static_cast<size_t>(text.rend() - last));
    line.kind = kind_of(line, whole, has_equal_sign);
    return line;
}

SourceLine classify_line(std::string_view text, StarLines stars) {
    const LineParts parts = split_line(text, stars);
    return {parts.kind, std::string(parts.name), std::string(parts.value), std::string(text)};
}

bool is_blank_line(std::string_view text) {
    if (!dbcs_present()) return std::all_of(text.begin(), text.end(), blank_byte);
    take_while(text, is_blank);
    return text.empty();
}

}  // namespace tellurin

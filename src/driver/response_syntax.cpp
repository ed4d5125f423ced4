#include "driver/response_syntax.h"

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin {
namespace {

bool is_blank(std::string_view character) {
    constexpr std::string_view double_byte_blank = "\x81\x40";
    // Every line of a response file passes here, character by character. Tab, line feed, vertical tab, form feed and
    // carriage return stand together.
    if (character.size() == 1) return character[0] == ' ' || (character[0] >= '\t' && character[0] <= '\r');
    return character.empty() || character == double_byte_blank;
}

/// The character at `position`, which is one byte unless double-byte characters are in use.
std::string_view character_of(std::string_view text, size_t position, bool double_bytes) {
    return double_bytes ? character_at(text, position) : text.substr(position, 1);
}

/// Takes the characters that `wanted` accepts off the front of `rest`.
template <class Test>
std::string_view take_while(std::string_view& rest, bool double_bytes, Test wanted) {
    size_t end = 0;
    while (end < rest.size()) {
        const auto character = character_of(rest, end, double_bytes);
        if (!wanted(character)) break;
        end += character.size();
    }
    const auto taken = rest.substr(0, end);
    rest.remove_prefix(end);
    return taken;
}

/// Scans forwards, since a trail byte cannot be told from the end.
std::string_view without_trailing_blanks(std::string_view text, bool double_bytes) {
    size_t end = 0;
    for (size_t position = 0; position < text.size();) {
        const auto character = character_of(text, position, double_bytes);
        position += character.size();
        if (!is_blank(character)) end = position;
    }
    return text.substr(0, end);
}

EntryKind kind_of(const SourceLine& line, bool has_equal_sign) {
    // A NUL would cut the value short wherever it is handed on; it also gives away a file in a 16-bit encoding.
    if (line.name.empty() || line.text.find('\0') != npos) return EntryKind::Malformed;
    if (!has_equal_sign) return line.value.empty() ? EntryKind::NameOnly : EntryKind::Malformed;
    return line.value == "(" ? EntryKind::Group : EntryKind::Value;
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

SourceLine classify_line(std::string_view text, StarLines stars) {
    const bool double_bytes = dbcs_present();
    SourceLine line;
    line.text = text;
    take_while(text, double_bytes, is_blank);
    if (text.empty() || text[0] == ';' || (text[0] == '*' && stars == StarLines::Comment)) return line;

    line.name = take_while(text, double_bytes,
                           [](std::string_view character) { return character != "=" && !is_blank(character); });
    take_while(text, double_bytes, is_blank);
    const bool has_equal_sign = text.starts_with('=');
    if (has_equal_sign) text.remove_prefix(1);
    take_while(text, double_bytes, is_blank);
    line.value = without_trailing_blanks(text, double_bytes);
    line.kind = kind_of(line, has_equal_sign);
    return line;
}

}  // namespace tellurin

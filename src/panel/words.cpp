#include "panel/words.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "panel/pool_file.h"

namespace tellurin::panel {
namespace {

bool is_blank_character(std::string_view character) {
    return character == double_byte_blank || is_blank(character.front());
}

size_t span_of(std::string_view text, bool blanks) {
    size_t end = 0;
    while (end < text.size() && is_blank_character(character_at(text, end)) == blanks)
        end += character_at(text, end).size();
    return end;
}

}  // namespace

std::string_view SKIP_BLANKS(std::string_view text) {
    return text.substr(span_of(text, true));
}

size_t FIND_WORD_END(std::string_view text) {
    return span_of(text, false);
}

std::string_view take_word(std::string_view& text) {
    text = SKIP_BLANKS(text);
    const auto word = text.substr(0, FIND_WORD_END(text));
    text.remove_prefix(word.size());
    return word;
}

std::string_view without_trailing_blanks(std::string_view text) {
    return without_trailing(
        text, [](std::string_view character) { return character == " " || character == double_byte_blank; });
}

std::string name_in(std::string_view text) {
    return std::string(text.substr(0, std::min(FIND_WORD_END(text), longest_name)));
}

std::optional<int> PARSE_DECIMAL(std::string_view text) {
    const auto number = parse_decimal(take_word(text));
    if (!number || !SKIP_BLANKS(text).empty() || *number < -INT16_MAX || *number > INT16_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

std::vector<std::string> split_arguments(std::string_view text) {
    std::vector<std::string> arguments;
    for (text = SKIP_BLANKS(text); !text.empty(); text = SKIP_BLANKS(text)) {
        std::string& argument = arguments.emplace_back();
        for (bool quoted = false; !text.empty();) {
            const auto character = character_at(text, 0);
            if (!quoted && is_blank_character(character)) break;
            text.remove_prefix(character.size());
            if (character == "\"") {
                quoted = !quoted;
            } else {
                argument += character;
            }
        }
    }
    return arguments;
}

}  // namespace tellurin::panel

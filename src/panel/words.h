// The words and numbers of command texts. Every byte up to the blank is a blank, and so is the double-byte blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dbcs.h"

namespace tellurin::panel {

constexpr bool is_blank(char byte) {
    return static_cast<unsigned char>(byte) <= ' ';
}
constexpr bool is_control(char byte) {
    return static_cast<unsigned char>(byte) < ' ';
}

std::string_view SKIP_BLANKS(std::string_view text);
size_t FIND_WORD_END(std::string_view text);

/// Takes the next word off the front; empty when there is none.
std::string_view take_word(std::string_view& text);

/// The text without the blanks of either size at its end.
std::string_view without_trailing_blanks(std::string_view text);

/// The name of a variable, field or panel: the first word, cut to eight bytes.
std::string name_in(std::string_view text);

/// A number from -32767 to 32767, with blanks around it or not.
std::optional<int> PARSE_DECIMAL(std::string_view text);

/// A program's arguments: words, where double quotes keep blanks within one.
std::vector<std::string> split_arguments(std::string_view text);

}  // namespace tellurin::panel

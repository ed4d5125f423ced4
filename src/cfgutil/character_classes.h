// Whether a text belongs to a class of configuration values. The classes are those of <tellurin/cfgkit.h>.
#pragma once

#include <cstdint>
#include <string_view>

namespace tellurin {

/// The special characters of a node-definitions file, as the rules know them by position.
constexpr std::string_view default_delimiters = "(),;/*' \t\v\n\f\r";

/// 0 for a valid text, else the position, from 1, of the first refused character; a text that fails as a whole gives
/// its length. Without `delimiters` (13 characters) the rules about them are skipped.
size_t first_refused(uint16_t class_word, std::string_view text, std::string_view delimiters = {});

/// Whether the class allows the character at that position, counted from 1, whatever stands around it.
bool allows_character(uint16_t class_word, char character, size_t position, std::string_view delimiters = {});

}  // namespace tellurin

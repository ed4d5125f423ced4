// Whether a text belongs to a class of configuration values. The classes are those of <tellurin/cfgkit.h>.
#pragma once

#include <tellurin/cfgkit.h>

#include <cstdint>
#include <string_view>

namespace tellurin {

/// The high byte of a class word names its family: that of TEXT_CLASS_PRINTABLE or that of SNA_CLASS_NAME.
constexpr uint16_t class_family_mask = 0xFF00;

/// The class that a class word names, without its options and its counted mode.
constexpr uint16_t class_number(uint16_t class_word) {
    constexpr uint16_t sna_number_mask = 0xFF1C;
    constexpr uint16_t text_number_mask = 0xFF3F;
    const bool is_sna = (class_word & class_family_mask) == SNA_CLASS_NAME;
    return class_word & (is_sna ? sna_number_mask : text_number_mask);
}

/// The special characters of a node-definitions file, as the rules know them by position.
constexpr std::string_view default_delimiters = "(),;/*' \t\v\n\f\r";

/// 0 for a valid text, else the position, from 1, of the first refused character; a text that fails as a whole gives
/// its length. Without `delimiters` (13 characters) the rules about them are skipped.
size_t first_refused(uint16_t class_word, std::string_view text, std::string_view delimiters = {});

/// Whether the class allows the character at that position, counted from 1, whatever stands around it.
bool allows_character(uint16_t class_word, char character, size_t position, std::string_view delimiters = {});

}  // namespace tellurin

// How a response file spells the control characters of what is sent to a modem or expected from it. With the shipped
// special characters, "~" is a pause, "/" is escape, "|" is a carriage return, "^A" is control-A, and "^~" is a tilde.
#pragma once

#include <string>
#include <string_view>

#include "formats/workstation_items.h"

namespace tellurin {

struct SpecialCharacters {
    char pause;
    char control;
    char escape;
    char cr;
};

constexpr SpecialCharacters special_characters_of(const WORKSTATION_ITEM& item) {
    return {item.pause_char, item.control_char, item.escape_char, item.cr_char};
}

/// The bytes that a text stands for; never more than it has characters.
std::string ENCODE_MODEM_STRING(std::string_view text, const SpecialCharacters& special);

/// The way back. It is exact for what was encoded with the same special characters. With others, a stored byte that
/// has since become the control character may read back as the start of a pair.
std::string CONVERT_MODEM_STRING(std::string_view stored, const SpecialCharacters& special);

}  // namespace tellurin

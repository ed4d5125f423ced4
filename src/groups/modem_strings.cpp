/*
 * Translates modem strings in both directions with one table of spellings, built anew in each call
 * from the special characters. Encoding looks for the first row whose text begins the rest of the
 * input; decoding looks for the first row with the byte. Whatever no row covers passes through
 * unchanged, so the order of the rows settles each ambiguity.
 */
#include "groups/modem_strings.h"

#include <algorithm>
#include <vector>

namespace tellurin {
namespace {

struct Spelling {
    std::string text;
    char byte;
};

/// Where two rows have the same text or the same byte, the earlier one counts.
std::vector<Spelling> spellings(const SpecialCharacters& special) {
    std::vector<Spelling> rows = {{{special.pause}, '\xFF'}, {{special.escape}, '\x1B'}, {{special.cr}, '\r'}};
    const auto add_pair = [&](char second, char byte) { rows.push_back({{special.control, second}, byte}); };
    // Flipping bit 0x40 turns 'A' (0x41) into 0x01 and '?' (0x3F) into 0x7F. 'M' gives 0x0D and
    // '[' gives 0x1B, which the rows for cr and escape already have, so these bytes decode to the
    // single characters.
    const auto add_control_code = [&](char second) { add_pair(second, static_cast<char>(second ^ 0x40)); };

    for (char letter = 'A'; letter <= 'Z'; ++letter) add_control_code(letter);
    add_pair(special.control, '\x1E');
    for (const char sign : {'[', ']', '?', '@', '\\', '_'}) add_control_code(sign);
    // The control character before a special one takes away its meaning, so that the character
    // itself can be sent.
    for (const char itself : {special.pause, special.escape, special.cr}) add_pair(itself, itself);
    return rows;
}

}  // namespace

std::string ENCODE_MODEM_STRING(std::string_view text, const SpecialCharacters& special) {
    const auto rows = spellings(special);
    std::string stored;
    while (!text.empty()) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](auto& it) { return text.starts_with(it.text); });
        stored += row == rows.end() ? text[0] : row->byte;
        // At least one character goes in each round, since no spelling is empty; that is what ends
        // the loop.
        text.remove_prefix(row == rows.end() ? 1 : row->text.size());
    }
    return stored;
}

std::string CONVERT_MODEM_STRING(std::string_view stored, const SpecialCharacters& special) {
    const auto rows = spellings(special);
    std::string text;
    for (const char byte : stored) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](auto& it) { return it.byte == byte; });
        text += row == rows.end() ? std::string{byte} : row->text;
    }
    return text;
}

}  // namespace tellurin

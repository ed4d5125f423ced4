#include "panel/alphabet.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "terminal/character_set.h"

namespace tellurin::panel {
namespace {

/// Pairs of first and last byte, beyond A-Z and a-z.
std::string_view letter_ranges(uint16_t code_page) {
    switch (code_page) {
    case 850: return "\x80\x9B\x9D\x9D\xA0\xA5\xB5\xB7\xC6\xC7\xD0\xD8\xDE\xDE\xE0\xE5\xE7\xED";
    case 860: return "\x80\x9A\x9D\x9D\x9F\xA5\xA9\xA9\xE1\xE1\xFC\xFD";
    case 863: return "\x80\x85\x87\x8C\x8E\x8E\x90\x97\x99\x9A\x9D\x9E\xA2\xA3\xA6\xA6\xA8\xA8\xAB\xAD\xE1\xE1\xFC\xFD";
    case 865: return "\x80\x9B\x9D\x9D\xA0\xA5\xE1\xE1\xFC\xFD";
    default: return "\x80\x9A\xA0\xA5\xE1\xE1\xFC\xFD";
    }
}

}  // namespace

Alphabet::Alphabet(uint16_t code_page) : ranges_(letter_ranges(code_page)) {
    for (size_t byte = 0; byte < capitals_.size(); ++byte) capitals_[byte] = to_upper(static_cast<char>(byte));
    const terminal::CharacterSet characters(code_page);
    for (wchar_t letter = L'à'; letter <= L'þ'; ++letter) {
        const std::string small = characters.bytes_of(letter);
        const std::string capital = characters.bytes_of(letter - (L'à' - L'À'));
        if (letter == L'÷' || small.size() != 1 || capital.size() != 1) continue;
        capitals_[static_cast<uint8_t>(small[0])] = capital[0];
    }
}

bool Alphabet::is_name_letter(char byte) const {
    const auto value = [](char c) { return static_cast<uint8_t>(c); };
    for (size_t at = 0; at < ranges_.size(); at += 2) {
        if (value(byte) >= value(ranges_[at]) && value(byte) <= value(ranges_[at + 1])) return true;
    }
    return is_letter(byte) || std::string_view("@$#%").find(byte) != npos;
}

std::string Alphabet::upper(std::string_view text) const {
    if (dbcs_present()) return DBCS_STRUPR(text);
    std::string result(text);
    for (char& byte : result) byte = capitals_[static_cast<uint8_t>(byte)];
    return result;
}

}  // namespace tellurin::panel

#include "terminal/character_set.h"

#include <iconv.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::terminal {
namespace {

constexpr wchar_t unknown = L'?';

// The pictures of the bytes below the blank. The double-byte code pages keep their marks in other places.
constexpr std::wstring_view low_pictures = L" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::wstring_view low_pictures_dbcs = L" ┌┐└┘│─↓ ○ ·  ■☼┼◄↕‼▒┴┬┤ ├  ↑ →←";
static_assert(low_pictures.size() == ' ' && low_pictures_dbcs.size() == ' ');

std::string encoding_of(uint16_t code_page) {
    switch (code_page) {
    case 942:
    case 943: return "CP932";
    case 1381: return "GB2312";
    default: return concat("CP", code_page);
    }
}

/// One character in another encoding; empty when there is none.
std::string convert(const std::string& from, const std::string& to, std::string input) {
    const iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (reinterpret_cast<intptr_t>(converter) == -1) return {};
    char output[8];
    char* in = input.data();
    char* out = output;
    size_t in_left = input.size();
    size_t out_left = sizeof output;
    const bool exact = iconv(converter, &in, &in_left, &out, &out_left) == 0;
    iconv_close(converter);
    return exact ? std::string(output, out) : std::string();
}

constexpr bool is_control(wchar_t character) {
    return character < L' ' || (character >= 0x7F && character < 0xA0);
}

}  // namespace

CharacterSet::CharacterSet(uint16_t code_page) : encoding_(encoding_of(code_page)) {}

wchar_t CharacterSet::picture_of(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first < ' ') return (dbcs_present() ? low_pictures_dbcs : low_pictures)[first];
    if (first < 0x7F) return first;
    auto known = pictures_.find(bytes);
    if (known == pictures_.end()) known = pictures_.emplace(bytes, look_up(bytes)).first;
    return known->second;
}

wchar_t CharacterSet::look_up(std::string_view bytes) const {
    const std::string wide = convert(encoding_, "WCHAR_T", std::string(bytes));
    wchar_t picture = unknown;
    if (wide.size() == sizeof picture) std::memcpy(&picture, wide.data(), sizeof picture);
    return is_control(picture) ? unknown : picture;
}

std::string CharacterSet::bytes_of(wchar_t character) const {
    if (is_control(character)) return {};
    if (character < 0x7F) return std::string(1, static_cast<char>(character));
    return convert("WCHAR_T", encoding_, std::string(reinterpret_cast<const char*>(&character), sizeof character));
}

std::string CharacterSet::native_text(std::string_view text) {
    std::string native;
    while (!text.empty()) {
        const auto character = character_at(text, 0);
        text.remove_prefix(character.size());
        const wchar_t picture = picture_of(character);
        char bytes[MB_LEN_MAX];
        const int length = std::wctomb(bytes, picture);
        native +=
            length > 0 ? std::string(bytes, bytes + length) : std::string{static_cast<char>(plain_likeness(picture))};
    }
    return native;
}

wchar_t plain_likeness(wchar_t picture) {
    constexpr std::pair<std::wstring_view, wchar_t> likenesses[] = {
        {L"─═▬", L'-'}, {L"│║", L'|'}, {L"►→", L'>'}, {L"◄←", L'<'}, {L"▲↑", L'^'}, {L"▼↓", L'v'}, {L"■█░▒▓", L'#'},
    };
    for (const auto& [pictures, likeness] : likenesses) {
        if (pictures.find(picture) != npos) return likeness;
    }
    return picture >= L'─' && picture <= L'╬' ? L'+' : unknown;
}

}  // namespace tellurin::terminal

#include "terminal/character_set.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::terminal {
namespace {

constexpr wchar_t unknown = L'?';
constexpr const char* wide_encoding = "WCHAR_T";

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

/// Nothing when the C library does not know one of the encodings.
std::optional<host::CharsetConverter> open_converter(const std::string& from, const std::string& to) {
    auto converter = host::CharsetConverter::open(from, to);
    return converter ? std::optional<host::CharsetConverter>(std::move(*converter)) : std::nullopt;
}

/// One character in the other encoding; empty when there is none.
std::string converted(const std::optional<host::CharsetConverter>& converter, std::string_view character) {
    return converter ? converter->convert(character).value_or("") : "";
}

constexpr bool is_control(wchar_t character) {
    return character < L' ' || (character >= 0x7F && character < 0xA0);
}

}  // namespace

CharacterSet::CharacterSet(uint16_t code_page)
    : to_wide_(open_converter(encoding_of(code_page), wide_encoding)),
      from_wide_(open_converter(wide_encoding, encoding_of(code_page))) {}

wchar_t CharacterSet::picture_of(std::string_view bytes) {
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first < ' ') return (dbcs_present() ? low_pictures_dbcs : low_pictures)[first];
    if (first < 0x7F) return first;
    auto known = pictures_.find(bytes);
    if (known == pictures_.end()) known = pictures_.emplace(bytes, look_up(bytes)).first;
    return known->second;
}

wchar_t CharacterSet::look_up(std::string_view bytes) const {
    const std::string wide = converted(to_wide_, bytes);
    wchar_t picture = unknown;
    if (wide.size() == sizeof picture) std::memcpy(&picture, wide.data(), sizeof picture);
    return is_control(picture) ? unknown : picture;
}

std::string CharacterSet::bytes_of(wchar_t character) const {
    if (is_control(character)) return {};
    if (character < 0x7F) return std::string(1, static_cast<char>(character));
    return converted(from_wide_, {reinterpret_cast<const char*>(&character), sizeof character});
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

#include "panel/attributes.h"

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::panel {
namespace {

using terminal::background_bits;
using terminal::background_of;
using terminal::background_shift;
using terminal::blinking;
using terminal::bright;
using terminal::Colour;
using terminal::colours;
using terminal::foreground_bits;
using terminal::foreground_of;

constexpr std::string_view monochrome_table =
    "\x07\x0F\x70\x01\x87\x8F\x09\x89\x02\x03\x04\x05\x06\x08\x0A\x0B"
    "\x0C\x0D\x0E\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C";
constexpr std::string_view colour_table =
    "\x07\x02\x03\x04\x05\x06\x01\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x20"
    "\x30\x40\x50\x60\x70\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C";

constexpr std::string_view colour_letters = "EBGCRMYW";

namespace extended_bits {

// On its colour screen a set bit takes a colour away from white.
constexpr Attribute no_blue = 0x80;
constexpr Attribute no_green = 0x40;
constexpr Attribute no_red = 0x08;
// On its monochrome screen the same bits mean these.
constexpr Attribute blink = 0x80;
constexpr Attribute underline = 0x40;
constexpr Attribute intense = 0x08;
constexpr Attribute invisible = 0xCC;
// On both.
constexpr Attribute horizontal_rule = 0x20;
constexpr Attribute vertical_rule = 0x10;
constexpr Attribute reverse = 0x04;

Attribute from_colour(Colour colour) {
    const int rgb = static_cast<int>(colour);
    return static_cast<Attribute>((rgb & 1 ? 0 : no_blue) | (rgb & 2 ? 0 : no_green) | (rgb & 4 ? 0 : no_red));
}

Colour to_colour(Attribute bits) {
    return static_cast<Colour>((bits & no_blue ? 0 : 1) | (bits & no_green ? 0 : 2) | (bits & no_red ? 0 : 4));
}

std::optional<Attribute> colour_of_letter(char letter) {
    const size_t colour = colour_letters.find(letter == 'A' ? 'C' : letter == 'P' ? 'M' : letter);
    return colour == npos ? std::nullopt : std::optional(from_colour(static_cast<Colour>(colour)));
}

}  // namespace extended_bits

std::optional<Attribute> parse_extended_pair(std::string_view letters, bool monochrome) {
    using namespace extended_bits;
    if (monochrome) {
        if (letters.starts_with("EW")) return reverse;
        return letters.starts_with("EE") ? invisible : letters.starts_with('B') ? underline : 0;
    }
    const auto first = colour_of_letter(letters[0]);
    const auto second = colour_of_letter(letters[1]);
    if (!first || !second) return std::nullopt;
    return letters[0] == 'E' ? *second | reverse : *first;
}

std::optional<Attribute> PARSE_ATTRIBUTE_SPEC(std::string_view letters, bool monochrome) {
    using namespace extended_bits;
    letters = letters.substr(0, letters.find_first_of(" /"));
    if (letters.size() < 2 || letters.size() > 4) return std::nullopt;
    auto attribute = parse_extended_pair(letters, monochrome);
    if (!attribute) return std::nullopt;
    for (const char letter : letters.substr(2)) {
        switch (letter) {
        case 'H': *attribute |= horizontal_rule; break;
        case 'V': *attribute |= vertical_rule; break;
        case 'B': *attribute |= monochrome ? blink : 0; break;
        case 'I': *attribute |= monochrome ? intense : 0; break;
        default: return std::nullopt;
        }
    }
    return attribute;
}

std::optional<Tint> parse_colour_letters(std::string_view letters) {
    if (letters.empty() || letters.size() > 4) return std::nullopt;
    Tint tint;
    for (size_t place = 0; place < letters.size(); ++place) {
        const size_t colour = colour_letters.find(letters[place]);
        if (place < 2 && colour != npos) {
            tint.mask |= place == 0 ? foreground_bits | bright : background_bits | blinking;
            tint.bits |= static_cast<Attribute>(colour << (place * background_shift));
        } else if (place >= 2 && (letters[place] == 'B' || letters[place] == 'I')) {
            const Attribute bit = letters[place] == 'B' ? blinking : bright;
            tint.mask |= bit;
            tint.bits |= bit;
        } else if (place >= 2 || letters[place] != 'X') {
            return std::nullopt;
        }
    }
    return tint;
}

/// Text is plain, bright, reversed or hidden. Terminals differ too much in underlining to use it for blue.
Attribute monochrome_form(Attribute attribute) {
    const Attribute kept = attribute & (bright | blinking);
    const int background = attribute & background_bits;
    const bool black_text = (attribute & foreground_bits) == 0;
    if (black_text && (background == 0 || background == background_bits)) return attribute;
    return kept | terminal::plain;
}

}  // namespace

std::string without_separators(std::string_view text) {
    std::string letters = to_upper(text);
    std::erase_if(letters, [](char letter) { return letter == ' ' || letter == '/'; });
    return letters;
}

void Palette::load_table(std::string_view replacement) {
    table_ = monochrome ? monochrome_table : colour_table;
    for (char& entry : table_) entry = static_cast<char>(from_colours(static_cast<Attribute>(entry)));
    const size_t half = replacement.size() / 2;
    table_.replace(0, half, replacement.substr(monochrome ? 0 : half, half));
}

Attribute Palette::resolve(StoredAttribute stored) const {
    if (!stored.is_code) return stored.value;
    return static_cast<Attribute>(table_[std::min<size_t>(stored.value, table_.size() - 1)]);
}

std::optional<Attribute> Palette::parse(std::string_view text) const {
    const std::string letters = without_separators(text);
    if (letters.starts_with('L')) {
        const auto entry = parse_decimal(letters.substr(1));
        if (!entry || *entry < 1) return std::nullopt;
        return resolve({static_cast<uint8_t>(std::min<int64_t>(*entry - 1, UINT8_MAX))});
    }
    if (extended) return PARSE_ATTRIBUTE_SPEC(to_upper(text), monochrome);
    const auto tint = parse_colour_letters(letters);
    return tint && tint->mask == UINT8_MAX ? std::optional(tint->bits) : std::nullopt;
}

std::optional<Tint> Palette::parse_tint(std::string_view letters) const {
    if (const auto whole = parse(letters)) return Tint{UINT8_MAX, *whole};
    return extended ? std::nullopt : parse_colour_letters(without_separators(letters));
}

Attribute Palette::from_colours(Attribute attribute) const {
    using namespace extended_bits;
    if (!extended) return attribute;
    const Colour foreground = foreground_of(attribute);
    const Colour background = background_of(attribute);
    const bool is_reversed = foreground == Colour::Black && background != Colour::Black;
    const Attribute look =
        monochrome ? attribute & (blink | intense) : from_colour(is_reversed ? background : foreground);
    return look | (is_reversed ? reverse : 0);
}

Attribute Palette::reversed(Attribute attribute) const {
    if (extended) return attribute ^ extended_bits::reverse;
    if (monochrome) return monochrome_form(attribute) & background_bits ? terminal::plain : background_bits;
    return (attribute & (bright | blinking)) | colours(background_of(attribute), foreground_of(attribute));
}

Attribute Palette::emphasised(Attribute attribute) const {
    if (extended) return monochrome ? attribute | extended_bits::intense : attribute ^ extended_bits::no_blue;
    const bool on_white = (attribute & background_bits) == background_bits;
    if (on_white && !monochrome) return colours(Colour::Red, Colour::White);
    return (attribute & background_bits) | terminal::plain | bright;
}

Attribute Palette::for_terminal(Attribute attribute) const {
    using namespace extended_bits;
    if (!extended) return monochrome ? monochrome_form(attribute) : attribute;
    if (monochrome && (attribute & invisible) == invisible) return colours(Colour::Black, Colour::Black);
    const Colour colour = monochrome ? Colour::White : to_colour(attribute);
    const Attribute style = monochrome ? attribute & (blink | intense) : 0;
    return style | (attribute & reverse ? colours(Colour::Black, colour) : colours(colour, Colour::Black));
}

}  // namespace tellurin::panel

#include "terminal/input_decoder.h"

#include <cwchar>

#include "base/text.h"

namespace tellurin::terminal {
namespace {

constexpr char escape = '\x1B';
constexpr size_t longest_sequence = 32;

struct NamedKey {
    int name;
    KeyCode code;
};

/// By the letter that ends the sequence.
constexpr NamedKey lettered_keys[] = {
    {'A', KeyCode::Up},     {'B', KeyCode::Down},   {'C', KeyCode::Right},  {'D', KeyCode::Left},
    {'H', KeyCode::Home},   {'F', KeyCode::End},    {'M', KeyCode::Enter},  {'P', function_key(1)},
    {'Q', function_key(2)}, {'R', function_key(3)}, {'S', function_key(4)},
};

/// By the number in a sequence that ends with a tilde.
constexpr NamedKey numbered_keys[] = {
    {1, KeyCode::Home},    {2, KeyCode::Insert},   {3, KeyCode::Delete},   {4, KeyCode::End},
    {5, KeyCode::PageUp},  {6, KeyCode::PageDown}, {7, KeyCode::Home},     {8, KeyCode::End},
    {11, function_key(1)}, {12, function_key(2)},  {13, function_key(3)},  {14, function_key(4)},
    {15, function_key(5)}, {17, function_key(6)},  {18, function_key(7)},  {19, function_key(8)},
    {20, function_key(9)}, {21, function_key(10)}, {23, function_key(11)}, {24, function_key(12)},
};

std::optional<Event> find_key(std::span<const NamedKey> keys, int name, Modifiers modifiers) {
    for (const NamedKey& key : keys) {
        if (key.name == name) return Key{key.code, modifiers};
    }
    return std::nullopt;
}

int parameter(std::string_view parameters, size_t index, int fallback) {
    const auto all = split(parameters, ';');
    const auto value = index < all.size() ? parse_decimal(all[index]) : std::nullopt;
    return value && *value >= 0 && *value <= UINT16_MAX ? static_cast<int>(*value) : fallback;
}

std::optional<Event> mouse_event(int code, int column, int row, bool released) {
    constexpr int button_bits = 0x03;
    constexpr int moving = 32;
    constexpr int wheel = 64;
    constexpr int no_button = 3;
    const int button = code & button_bits;
    const Point position{row - 1, column - 1};
    if (code & wheel) {
        if (button > 1) return std::nullopt;
        return Mouse{button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::Middle, position};
    }
    if (button == no_button) {
        if (code & moving) return std::nullopt;
        return Mouse{MouseAction::Release, MouseButton::Left, position};
    }
    const auto action = released ? MouseAction::Release : code & moving ? MouseAction::Drag : MouseAction::Press;
    return Mouse{action, static_cast<MouseButton>(button), position};
}

/// Terminals that do not know the decimal form of mouse reports send three bytes, each counted from the blank.
std::optional<Event> byte_mouse_event(const NextByte& next) {
    int values[3];
    for (int& value : values) {
        const auto byte = next();
        if (!byte) return std::nullopt;
        value = static_cast<unsigned char>(*byte) - ' ';
    }
    return mouse_event(values[0], values[1], values[2], false);
}

/// The Linux console's F1 to F5.
std::optional<Event> console_function_key(std::optional<char> letter) {
    if (!letter || *letter < 'A' || *letter > 'E') return std::nullopt;
    return Key{function_key(*letter - 'A' + 1)};
}

std::optional<Event> decode_sequence(char introducer, const NextByte& next) {
    std::string parameters;
    auto last = next();
    if (!last) return character_key(introducer, alt);
    for (; last && *last < '@' && parameters.size() < longest_sequence; last = next()) parameters += *last;
    if (!last) return std::nullopt;

    if (parameters.starts_with('<')) {
        const std::string_view numbers = std::string_view(parameters).substr(1);
        return mouse_event(parameter(numbers, 0, 0), parameter(numbers, 1, 1), parameter(numbers, 2, 1), *last == 'm');
    }
    if (introducer == '[' && *last == 'M') return byte_mouse_event(next);
    if (*last == '[') return console_function_key(next());
    if (*last == 'Z') return Key{KeyCode::Tab, shift};
    const int modifier_code = parameter(parameters, introducer == 'O' && parameters.size() == 1 ? 0 : 1, 1);
    const auto modifiers = static_cast<Modifiers>((modifier_code - 1) & (shift | alt | control));
    if (*last == '~') return find_key(numbered_keys, parameter(parameters, 0, 0), modifiers);
    return find_key(lettered_keys, *last, modifiers);
}

std::optional<Event> decode_character(char first, const NextByte& next, const CharacterSet& characters) {
    constexpr auto incomplete = static_cast<size_t>(-2);
    std::mbstate_t state{};
    for (std::optional<char> byte = first; byte; byte = next()) {
        wchar_t character = 0;
        if (std::mbrtowc(&character, &*byte, 1, &state) == incomplete) continue;
        std::string bytes = characters.bytes_of(character);
        if (bytes.empty()) break;
        return Key{KeyCode::Character, 0, std::move(bytes)};
    }
    return std::nullopt;
}

std::optional<Event> decode_plain(char first, const NextByte& next, const CharacterSet& characters) {
    switch (first) {
    case escape: return Key{KeyCode::Escape};
    case '\r':
    case '\n': return Key{KeyCode::Enter};
    case '\t': return Key{KeyCode::Tab};
    case '\b':
    case '\x7F': return Key{KeyCode::Backspace};
    }
    if (static_cast<unsigned char>(first) < ' ') return character_key(static_cast<char>(first + '@'), control);
    return decode_character(first, next, characters);
}

}  // namespace

std::optional<Event> decode_input(char first, const NextByte& next, const CharacterSet& characters) {
    const auto second = first == escape ? next() : std::nullopt;
    if (!second) return decode_plain(first, next, characters);
    if (*second == '[' || *second == 'O') return decode_sequence(*second, next);

    // Alt puts an escape in front of the key's own bytes.
    const auto third = *second == escape ? next() : std::nullopt;
    if (*second == escape && third != '[' && third != 'O') return Key{KeyCode::Escape};
    auto event = third ? decode_sequence(*third, next) : decode_plain(*second, next, characters);
    if (Key* key = event ? std::get_if<Key>(&*event) : nullptr) key->modifiers |= alt;
    return event;
}

}  // namespace tellurin::terminal

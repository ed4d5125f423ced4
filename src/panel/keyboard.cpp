/*
 * Turns terminal events into the strokes, actions and mouse events that panels read. GET_KEY first
 * serves the type-ahead buffer, which programs fill through PUSH_KEYS, and then polls the terminal
 * in short steps, so that it also notices the attention semaphore and the end of the waiting
 * program. Keys from the terminal pass through stroke_of, which finds character and scan code, and
 * both sources pass through with_cursor_meaning. The semaphore takes part once open_attention has
 * succeeded.
 */
#include "panel/keyboard.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "host/process.h"

namespace tellurin::panel {
namespace {

using terminal::Key;
using terminal::KeyCode;

/// How soon the attention semaphore, and the end of the waiting program, are noticed.
constexpr host::Duration watch_interval{100};

// A program stacks a character as itself and its scan code, a double-byte character as lead byte, scan code, trail
// byte and one more, and an action as its code behind two zero bytes.
constexpr size_t stroke_entry_size = 2;
constexpr size_t double_byte_entry_size = 4;
constexpr std::string_view action_mark("\0\0", 2);
constexpr size_t action_entry_size = action_mark.size() + 1;

// A row without its last member has Scan::None there, which means that Ctrl makes no difference to
// the key.
struct NamedKey {
    KeyCode code;
    char character;
    Scan scan;
    Scan with_control;
};

constexpr NamedKey named_keys[] = {
    {KeyCode::Enter, '\r', Scan::Enter},
    {KeyCode::Escape, '\x1B', Scan::Escape},
    {KeyCode::Tab, '\t', Scan::Tab},
    {KeyCode::Backspace, '\b', Scan::Backspace},
    {KeyCode::Up, 0, Scan::Up},
    {KeyCode::Down, 0, Scan::Down},
    {KeyCode::Left, 0, Scan::Left, Scan::ControlLeft},
    {KeyCode::Right, 0, Scan::Right, Scan::ControlRight},
    {KeyCode::Home, 0, Scan::Home, Scan::ControlHome},
    {KeyCode::End, 0, Scan::End, Scan::ControlEnd},
    {KeyCode::PageUp, 0, Scan::PageUp},
    {KeyCode::PageDown, 0, Scan::PageDown},
    {KeyCode::Insert, 0, Scan::Insert},
    {KeyCode::Delete, 0, Scan::Delete, Scan::ControlDelete},
};

/// Terminals send characters, so the scan code is that of the key which makes it on a US keyboard.
Scan scan_of(char character) {
    constexpr std::pair<int, std::string_view> rows[] = {
        {2, "1234567890-="}, {2, "!@#$%^&*()_+"},  {16, "QWERTYUIOP[]"}, {26, "{}"}, {30, "ASDFGHJKL;'`"},
        {39, ":\"~|"},       {43, "\\ZXCVBNM,./"}, {51, "<>?"},          {57, " "},
    };
    for (const auto& [first, keys] : rows) {
        // The place in the row is added to the row's first code: 's' becomes 'S', at 1 in the row
        // from 30, and gives 31. '@' at 1 in the row from 2 gives 3, the same as '2'.
        if (const size_t at = keys.find(to_upper(character)); at != npos) return Scan(first + static_cast<int>(at));
    }
    return Scan::None;
}

// The index counts from 0 for F1. Shift+F3 has index 2 and gives 84 + 2 = 86.
Stroke function_stroke(int index, terminal::Modifiers modifiers) {
    constexpr int keys_in_a_row = 10;
    if (index >= keys_in_a_row) return {0, Scan(to_number(Scan::F11) + index - keys_in_a_row)};
    // With several modifiers held, Alt goes before Ctrl, and Ctrl before Shift.
    const Scan first = modifiers & terminal::alt       ? Scan::AltF1
                       : modifiers & terminal::control ? Scan::ControlF1
                       : modifiers & terminal::shift   ? Scan::ShiftF1
                                                       : Scan::F1;
    return {0, Scan(to_number(first) + index)};
}

Stroke character_stroke(const Key& key) {
    const char character = key.text.front();
    if (key.modifiers & terminal::alt) return {0, scan_of(character)};
    // Character and scan code are the same number here: 'P' (80) less '@' (64) is 16, which makes
    // the stroke equal to help_stroke. The constants for Ctrl+Q, Ctrl+R and Ctrl+T rely on this
    // too.
    if (key.modifiers & terminal::control) return {static_cast<char>(character - '@'), Scan(character - '@')};
    if (key.text.size() > 1) return {character, Scan::None, key.text[1]};
    return {character, scan_of(character)};
}

/// The control characters that stand for cursor keys.
Stroke with_cursor_meaning(Stroke stroke) {
    constexpr std::pair<char, Scan> meanings[] = {
        {11, Scan::Home}, {24, Scan::Up},    {30, Scan::Up},    {25, Scan::Down},
        {31, Scan::Down}, {26, Scan::Right}, {28, Scan::Right}, {29, Scan::Left},
    };
    for (const auto& [character, scan] : meanings) {
        // Just the scan code changes; the character stays in the stroke. Where double-byte
        // characters are in use, these codes keep their own meaning.
        if (stroke.character == character && !dbcs_present()) stroke.scan = scan;
    }
    return stroke;
}

}  // namespace

Stroke stroke_of(const Key& key) {
    if (key.code == KeyCode::Character) return character_stroke(key);
    // Shift+Tab differs from Tab by its zero character, so it must be caught before the table,
    // which ignores Shift.
    if (key == Key{KeyCode::Tab, terminal::shift}) return {0, Scan::Tab};
    for (const NamedKey& named : named_keys) {
        if (named.code != key.code) continue;
        const bool differs = (key.modifiers & terminal::control) && named.with_control != Scan::None;
        return {named.character, differs ? named.with_control : named.scan};
    }
    // Whatever the table lacks is taken for a function key. A new key code therefore needs a row
    // in named_keys.
    return function_stroke(to_number(key.code) - to_number(KeyCode::F1), key.modifiers);
}

std::string Keyboard::attention_name() const {
    std::string number = concat(host::process_id());
    // The number always fills six places: process 4711 gives \SEM\DA4711nn.LCK.
    number.resize(6, 'n');
    return concat("\\SEM\\DA", number, ".LCK");
}

bool Keyboard::open_attention() {
    auto event = host::NamedEvent::open_or_create(attention_name());
    // The event is set at once because the cleared state is the signal. Left clear, it would end
    // the first wait.
    if (event) attention_.emplace(std::move(*event)).set();
    return attention_.has_value();
}

bool Keyboard::attention_called() {
    // Setting the event again uses up the call, so one clearing ends one wait.
    if (!attention_ || attention_->is_set()) return false;
    attention_->set();
    return true;
}

bool Keyboard::PUSH_KEYS(std::string_view entries) {
    // Entries go in whole or not at all: with 78 bytes waiting, 2 more fit, but 4 are refused.
    if (type_ahead_.size() + entries.size() > type_ahead_size) return false;
    type_ahead_.insert(0, entries);
    return true;
}

std::optional<Input> Keyboard::take_type_ahead() {
    if (type_ahead_.empty()) return std::nullopt;
    // A key without a character also starts with a zero byte, but its scan code follows: F1 is 0,
    // 59. Two zero bytes mark an action.
    const bool is_action = type_ahead_.starts_with(action_mark);
    const bool is_double_byte = !is_action && is_lead_byte(type_ahead_[0]);
    const size_t size = is_action ? action_entry_size : is_double_byte ? double_byte_entry_size : stroke_entry_size;
    const std::string unit = type_ahead_.substr(0, size);
    type_ahead_.erase(0, size);
    // An entry cut short at the end of the buffer is dropped, and GET_KEY goes on to the terminal.
    if (unit.size() < size) return std::nullopt;
    if (is_action) return static_cast<Action>(unit[action_mark.size()]);
    return with_cursor_meaning({unit[0], static_cast<Scan>(unit[1]), is_double_byte ? unit[2] : '\0'});
}

Input Keyboard::GET_KEY(host::Duration timeout, const Caller& waiting) {
    if (auto stacked = take_type_ahead()) return *stacked;
    for (;;) {
        if (attention_called()) return Action::TimedOut;
        // Short waits let the checks in this loop run again. A timeout of 250 is spent as 100, 100
        // and 50.
        const host::Duration wait = std::min(timeout, watch_interval);
        const terminal::Event event = terminal_->read(wait);
        // Ctrl+C must be caught before the general case, which would return it as an ordinary
        // stroke.
        if (event == terminal::Event(terminal::character_key('C', terminal::control))) return BreakKey{};
        if (const auto* key = std::get_if<Key>(&event)) return with_cursor_meaning(stroke_of(*key));
        if (const auto* mouse = std::get_if<terminal::Mouse>(&event)) return *mouse;

        const auto notice = std::get<terminal::Notice>(event);
        if (notice == terminal::Notice::Closed || waiting.has_ended()) return Action::Interrupted;
        if (notice == terminal::Notice::Timeout && timeout != host::forever) timeout -= wait;
        // The test follows the read, so a timeout of zero still takes a key that is already there.
        if (timeout == host::Duration::zero()) return Action::TimedOut;
    }
}

}  // namespace tellurin::panel

// Input as programs and panels know it: pairs of character and scan code, behind a type-ahead buffer.
#pragma once

#include <chrono>
#include <memory>

#include "host/semaphore.h"
#include "panel/action.h"
#include "panel/caller.h"
#include "panel/window.h"
#include "terminal/terminal.h"

namespace tellurin::panel {

enum class Scan : uint8_t {
    None = 0,
    Escape = 1,
    Backspace = 14,
    Tab = 15,
    Enter = 28,
    Space = 57,
    F1 = 59,
    F10 = 68,
    Home = 71,
    Up = 72,
    PageUp = 73,
    Left = 75,
    Right = 77,
    End = 79,
    Down = 80,
    PageDown = 81,
    Insert = 82,
    Delete = 83,
    ShiftF1 = 84,
    ControlF1 = 94,
    AltF1 = 104,
    AltF7 = 110,
    AltF10 = 113,
    ControlLeft = 115,
    ControlRight = 116,
    ControlEnd = 117,
    ControlHome = 119,
    F11 = 133,
    ControlDelete = 147,
};

struct Stroke {
    char character = 0;
    Scan scan = Scan::None;
    /// The second half of a double-byte character.
    char trail = 0;

    std::string text() const { return trail == 0 ? std::string{character} : std::string{character, trail}; }
    bool operator==(const Stroke&) const = default;
};

/// A key in the lists that variables hold, as ZENT and ZSKY: its scan code, then its character.
constexpr size_t key_entry_size = 2;
inline Stroke key_at(std::string_view list, size_t at) {
    return {list[at + 1], static_cast<Scan>(list[at])};
}

constexpr Stroke enter_stroke{'\r', Scan::Enter};
// Ctrl+P, Ctrl+Q, Ctrl+R and Ctrl+T.
constexpr Stroke help_stroke{'\x10', Scan{0x10}};
constexpr Stroke switch_stroke{'\x11', Scan{0x11}};
constexpr Stroke end_stroke{'\x12', Scan{0x12}};
constexpr Stroke select_stroke{'\x14', Scan{0x14}};

struct BreakKey {};
using Input = std::variant<Stroke, Action, terminal::Mouse, BreakKey>;

/// The last press of the left button. It outlives an input loop, because a press may be what ends one.
struct Click {
    std::weak_ptr<Window> window;
    size_t field = 0;
    std::chrono::steady_clock::time_point time;
    bool is_second = false;
};

class Keyboard {
public:
    static constexpr size_t type_ahead_size = 80;

    explicit Keyboard(std::shared_ptr<terminal::Terminal> terminal) : terminal_(std::move(terminal)) {}

    /// Makes the semaphore that a program clears to end a wait for input as a time-out would.
    bool open_attention();
    std::string attention_name() const;

    /// `Action::Interrupted` when the terminal is gone, or the program that waits for the answer.
    Input GET_KEY(host::Duration timeout, const Caller& waiting);

    /// Puts pairs of character and scan code in front of those that wait. False, with none added, without room.
    bool PUSH_KEYS(std::string_view entries);
    bool push(Stroke stroke) { return PUSH_KEYS(std::string{stroke.character, static_cast<char>(stroke.scan)}); }
    void FLUSH_KEYBOARD() { terminal_->discard_input(); }
    void empty_type_ahead() { type_ahead_.clear(); }

    bool insert_mode = false;
    Click last_click;

private:
    std::optional<Input> take_type_ahead();
    bool attention_called();

    std::shared_ptr<terminal::Terminal> terminal_;
    std::optional<host::NamedEvent> attention_;
    std::string type_ahead_;
};

Stroke stroke_of(const terminal::Key& key);

}  // namespace tellurin::panel

// What a person does at the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "terminal/screen.h"

namespace tellurin::terminal {

enum class KeyCode : uint8_t {
    Character,
    Enter,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    F1,  ///< followed by F2 to F12; see `function_key`
    F12 = F1 + 11,
};

constexpr KeyCode function_key(int number) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
}

using Modifiers = uint8_t;
constexpr Modifiers shift = 1;
constexpr Modifiers alt = 2;
constexpr Modifiers control = 4;

struct Key {
    KeyCode code = KeyCode::Character;
    Modifiers modifiers = 0;
    /// Of `Character`: its one or two bytes in the current code page. With `control` a letter is upper case.
    std::string text;

    bool operator==(const Key&) const = default;
};

inline Key character_key(char character, Modifiers modifiers = 0) {
    return {KeyCode::Character, modifiers, std::string(1, character)};
}

enum class MouseAction : uint8_t { Press, Release, Drag, WheelUp, WheelDown };
enum class MouseButton : uint8_t { Left, Middle, Right };

struct Mouse {
    MouseAction action = MouseAction::Press;
    MouseButton button = MouseButton::Left;
    Point position;

    bool operator==(const Mouse&) const = default;
};

enum class Notice : uint8_t {
    Timeout,
    Resized,  ///< the last screen has been shown again; whoever lays out by the size draws a new one
    Closed,   ///< the terminal is gone, and no input will ever come
};

using Event = std::variant<Notice, Key, Mouse>;

}  // namespace tellurin::terminal

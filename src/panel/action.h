#pragma once

#include <cstdint>

namespace tellurin::panel {

/// What keys, commands and the mouse ask for. Programs put these numbers into the type-ahead buffer.
enum class Action : uint8_t {
    None = 0,
    Help = 1,
    End = 2,
    NextKeySet = 3,
    Quit = 4,
    Return = 5,
    OtherCommand = 6,
    Select = 7,
    Switch = 10,
    SwitchArea = 12,
    ActionBar = 13,
    Picked = 15,
    HelpDialog = 16,
    StartOfField = 20,
    EndOfValue = 21,
    MouseButton = 22,
    NextField = 30,
    ToCommandField = 31,
    PreviousField = 32,
    Enter = 33,
    ScrollDown = 34,
    ScrollUp = 35,
    ScrollToEnd = 36,
    ScrollToStart = 37,
    Up = 38,
    Down = 39,
    ScrollLeft = 40,
    ScrollRight = 41,
    Right = 46,
    Left = 47,
    TimedOut = 48,
    StartOfRow = 49,
    EndOfRow = 50,
    FirstStop = 51,
    LastStop = 52,
    Interrupted = 152,
};

}  // namespace tellurin::panel

// Windows and buttons, so that all dialogs look and answer alike.
#pragma once

#include <string_view>

#include "terminal/message_box.h"
#include "terminal/terminal.h"

namespace tellurin::terminal {

constexpr Attribute desktop_colours = colours(Colour::White, Colour::Blue);
constexpr Attribute window_colours = colours(Colour::Black, Colour::White);
constexpr Attribute control_colours = colours(Colour::Black, Colour::Cyan);
constexpr Attribute focus_colours = colours(Colour::White, Colour::Blue) | bright;

/// An empty framed window with the title in its top edge.
void draw_window(Screen& screen, Rectangle space, std::string_view title);

/// "[ OK ]" for the label "~OK". The button that has the focus gets the cursor as well.
int button_width(std::string_view label);
void draw_button(Screen& screen, Point start, std::string_view label, bool has_focus);
/// Whether the key is the label's marked letter, alone or with Alt.
bool is_shortcut(const Key& key, std::string_view label);

/// Escape or Ctrl+C, or the terminal is gone.
bool cancels(const Event& event);

/// Shows the box over what the terminal shows, and that again afterwards.
Answer run_message_box(Terminal& terminal, const MessageBox& box);

/// What `show_message_box` looks up in this library. False when there is no terminal to ask at.
extern "C" bool TERMINAL_MESSAGE_BOX(const MessageBox* box, Answer* answer);

}  // namespace tellurin::terminal

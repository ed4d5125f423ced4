// Message boxes for code that may run headless. Link `message_box`; the terminal library is loaded only when needed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::terminal {

struct MessageBox {
    std::string title;
    std::string text;
    /// A tilde marks the letter that presses the button: "~OK".
    std::vector<std::string> buttons = {"~OK"};
    size_t default_button = 0;
    bool beep = false;
};

/// The index of the button that was pressed; nothing for Escape, Ctrl+C or a terminal that went away.
using Answer = std::optional<size_t>;

/// Shows the box and waits. Without a terminal, title and text go to standard error and the box counts as cancelled.
Answer show_message_box(const MessageBox& box);

/// Stored text as it may go to a terminal outside a screen: with a period in place of each control code.
std::string printable(std::string_view text);

}  // namespace tellurin::terminal

// A real terminal for a test: a tmux server of its own with one window. Link `terminal_support`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "terminal/screen.h"

namespace tellurin::testing {

/// Needs a `Sandbox`, whose root and variables the program gets.
class Tmux {
public:
    /// Runs a program of the installation, "PACEVIEW", or one by its native path. When that has ended the window
    /// stays, and shows "[exit 0]" or whatever the status was.
    explicit Tmux(std::string_view program, const std::vector<std::string>& arguments = {},
                  terminal::Size size = {25, 80});
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;
    ~Tmux();

    /// Keys by their tmux names: "Enter", "F3", "S-F1", "C-c", "BTab", "NPage".
    void press(const std::vector<std::string>& keys) const;
    void type(std::string_view text) const;
    void click(terminal::Point point) const;
    void resize(terminal::Size size) const;

    /// The window's text in UTF-8.
    std::string screen() const;
    /// Where the text starts on the screen; row -1 when it is not there.
    terminal::Point find(std::string_view text) const;

    /// These wait for it to become true. A failure carries the screen.
    ::testing::AssertionResult shows(std::string_view text) const;
    ::testing::AssertionResult stops_showing(std::string_view text) const;
    /// The program has ended with that status, and modes, cursor, mouse and screen are as it found them.
    ::testing::AssertionResult ends_cleanly(int status = 0) const;

private:
    std::string command(std::vector<std::string> words) const;

    std::string directory_;
};

}  // namespace tellurin::testing

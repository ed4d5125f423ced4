// A terminal in memory that plays a user's part. Link `terminal_support`.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "terminal/terminal.h"

namespace tellurin::testing {

/// When the script has run out, the terminal reads as closed.
class ScriptedTerminal final : public terminal::Terminal {
public:
    /// `terminal::open` returns the result for as long as it lives.
    static std::shared_ptr<ScriptedTerminal> install(terminal::Size size = {25, 80});

    ScriptedTerminal& send(terminal::Event event);
    ScriptedTerminal& press(terminal::KeyCode code, terminal::Modifiers modifiers = 0);
    ScriptedTerminal& type(std::string_view text);
    ScriptedTerminal& click(terminal::Point point, terminal::MouseButton button = terminal::MouseButton::Left);
    /// Looks at the screen once the events before have been handled and more input is asked for.
    ScriptedTerminal& then(std::function<void(const terminal::Screen&)> look);

    bool script_finished() const { return script_.empty(); }
    size_t steps_left() const { return script_.size(); }
    void forget_script() { script_.clear(); }
    int beeps() const { return beeps_; }

    terminal::Size size() const override { return size_; }
    terminal::Event read(host::Duration timeout) override;
    void discard_input() override {}
    void beep() override { ++beeps_; }
    void suspend() override {}
    void release_input() override {}

private:
    void present() override {}

    terminal::Size size_;
    std::deque<std::variant<terminal::Event, std::function<void(const terminal::Screen&)>>> script_;
    int beeps_ = 0;
};

}  // namespace tellurin::testing

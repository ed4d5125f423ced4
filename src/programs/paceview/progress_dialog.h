#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/progress_block.h"
#include "terminal/screen.h"

namespace tellurin::paceview {

/// What the progress window shows.
class PROGRESS_DIALOG {
public:
    PROGRESS_DIALOG(std::string title, std::string start_time);

    /// False, with nothing changed, for a status that has no text or that the run never sends.
    bool set_status(PROGRESS_STATUS_ID status);
    /// The bar never shrinks.
    void set_percent(uint16_t percent);
    void set_time(std::string time) { current_time_ = std::move(time); }

    /// The dialog in the middle of a terminal of that size, or (`line`) for output that is no terminal.
    terminal::Screen draw(terminal::Size size) const;
    std::string line() const;

private:
    void draw_bar(terminal::Screen& screen, terminal::Rectangle space) const;

    std::string title_;
    std::string start_time_;
    std::string current_time_;
    std::string_view status_text_;
    int percent_ = 0;
};

}  // namespace tellurin::paceview

#include "programs/paceview/progress_dialog.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "terminal/dialog.h"

namespace tellurin::paceview {

namespace {

using terminal::Rectangle;
using terminal::window_colours;

/// In the order of their ids, from `Initializing` on.
constexpr std::string_view status_texts[] = {
    "Initializing",
    "Checking the version of response file keywords",
    "Reading the response file",
    "Upgrading the configuration",
    "User Exit 1",
    "Changing the configuration",
    "Recording the configuration for User Exit 2",
    "User Exit 2",
    "Preparing for installation",
    "Done!",
};

constexpr terminal::Size dialog_size = {16, 68};
constexpr terminal::Size bar_size = {3, 52};  ///< with its frame
constexpr int label_column = 3;
constexpr int value_column = 18;
constexpr int full = 100;
constexpr int scale_step = 25;
constexpr char solid_block = '\xDB';

}  // namespace

PROGRESS_DIALOG::PROGRESS_DIALOG(std::string title, std::string start_time)
    : title_(std::move(title)),
      start_time_(std::move(start_time)),
      current_time_(start_time_),
      status_text_(status_texts[0]) {}

bool PROGRESS_DIALOG::set_status(PROGRESS_STATUS_ID status) {
    if (status <= PROGRESS_STATUS_ID::Initializing || status > PROGRESS_STATUS_ID::Done) return false;
    status_text_ = status_texts[to_number(status) - to_number(PROGRESS_STATUS_ID::Initializing)];
    return true;
}

void PROGRESS_DIALOG::set_percent(uint16_t percent) {
    percent_ = std::clamp<int>(percent, percent_, full);
}

std::string PROGRESS_DIALOG::line() const {
    const std::string percent = concat(percent_);
    return concat(std::string(concat(full).size() - percent.size(), ' '), percent, "%  ", status_text_, '\n');
}

terminal::Screen PROGRESS_DIALOG::draw(terminal::Size size) const {
    size = {std::max(size.rows, dialog_size.rows), std::max(size.columns, dialog_size.columns)};
    terminal::Screen screen(size, {' ', terminal::desktop_colours});
    const Rectangle window = terminal::centred(dialog_size, size);
    terminal::draw_window(screen, window, title_);

    const auto heading = [&](int row, std::string_view text) {
        screen.write_centred({window.top + row, window.left, 1, window.columns}, text, window_colours);
    };
    const auto field = [&](int row, std::string_view label, std::string_view value) {
        screen.write({window.top + row, window.left + label_column}, label, window_colours);
        screen.write({window.top + row, window.left + value_column}, value, window_colours);
    };
    heading(2, "Configuration and Installation Using Response Files");
    heading(3, "Please Wait...");
    field(5, "Currently:", status_text_);
    field(6, "Started at:", start_time_);
    field(7, "Current time:", current_time_);
    heading(9, "Percent of response file processing time ");
    draw_bar(screen,
             {window.top + 10, window.left + (window.columns - bar_size.columns) / 2, bar_size.rows, bar_size.columns});
    return screen;
}

void PROGRESS_DIALOG::draw_bar(terminal::Screen& screen, Rectangle space) const {
    const int width = space.columns - 2;
    screen.frame(space, window_colours);
    // A double-byte code page has no block character, but its blank can be black too.
    const auto filling =
        dbcs_present() ? terminal::Cell{' ', terminal::plain} : terminal::Cell{solid_block, window_colours};
    screen.fill({space.top + 1, space.left + 1, 1, (percent_ * width + full - 1) / full}, filling);

    for (int mark = 0; mark <= full; mark += scale_step) {
        const std::string label = concat(mark);
        const int column = space.left + mark * (space.columns - 1) / full - static_cast<int>(label.size() - 1) / 2;
        screen.write({space.bottom() + 1, column}, label, window_colours);
    }
}

}  // namespace tellurin::paceview

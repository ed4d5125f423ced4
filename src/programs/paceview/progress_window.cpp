#include "programs/paceview/progress_window.h"

#include <cstdlib>
#include <thread>

#include "formats/progress_block.h"
#include "host/console.h"
#include "response/reporter.h"
#include "terminal/dialog.h"

namespace tellurin::paceview {

namespace {

host::Duration poll_interval() {
    constexpr long long longest = 24 * 60 * 60 * 1000;
    const std::string tick = host::variable(progress_tick_variable).value_or("1000");
    return host::Duration(std::clamp(std::strtoll(tick.c_str(), nullptr, 10), 0LL, longest));
}

bool is_user_exit(PROGRESS_STATUS_ID status) {
    return status == PROGRESS_STATUS_ID::UserExit1 || status == PROGRESS_STATUS_ID::UserExit2;
}

}  // namespace

ProgressWindow::ProgressWindow(const PROGRESS_BLOCK& block, host::ProcessId starter, std::string title)
    : block_(block), starter_(starter), interval_(poll_interval()), dialog_(std::move(title), FORMAT_DATE_TIME().time) {
    show(true);
}

void ProgressWindow::follow() {
    auto last_seen = PROGRESS_STATUS_ID::NothingYet;
    while (wait_for_next_poll()) {
        const PROGRESS_STATUS_ID status = block_.status;
        if (status == PROGRESS_STATUS_ID::Close || (watches_starter_ && !host::is_alive(starter_))) return;
        dialog_.set_percent(block_.percent);
        dialog_.set_time(FORMAT_DATE_TIME().time);
        // A user exit may have written over the dialog; giving the terminal back has it drawn afresh.
        if (terminal_ && status != last_seen && is_user_exit(last_seen)) terminal_->suspend();
        show(status != last_seen && dialog_.set_status(status));
        last_seen = status;
    }
}

/// False when the user closes the window.
bool ProgressWindow::wait_for_next_poll() {
    if (terminal_) return !terminal::cancels(terminal_->read(interval_));
    std::this_thread::sleep_for(interval_);
    return true;
}

void ProgressWindow::show(bool phase_is_new) {
    if (terminal_) {
        terminal_->show(dialog_.draw(terminal_->size()));
    } else if (phase_is_new) {
        ignore_failure(host::write_output(dialog_.line()));
    }
}

}  // namespace tellurin::paceview

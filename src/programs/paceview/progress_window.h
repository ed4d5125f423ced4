#pragma once

#include <memory>

#include "host/process.h"
#include "programs/paceview/progress_dialog.h"
#include "terminal/terminal.h"

namespace tellurin::paceview {

/// Follows the shared block: in a dialog on a terminal, otherwise with a line of output for each phase.
class ProgressWindow {
public:
    /// The window is up when this returns.
    ProgressWindow(const PROGRESS_BLOCK& block, host::ProcessId starter, std::string title);

    /// Until the run says to close, the user closes the window, or a starter that was alive at set-up has ended.
    void follow();

private:
    bool wait_for_next_poll();
    void show(bool phase_is_new);

    const PROGRESS_BLOCK& block_;
    const host::ProcessId starter_;
    const bool watches_starter_ = host::is_alive(starter_);
    const host::Duration interval_;
    const std::shared_ptr<terminal::Terminal> terminal_ = terminal::open(terminal::InterruptKey::EndsPrograms);
    PROGRESS_DIALOG dialog_;
};

}  // namespace tellurin::paceview

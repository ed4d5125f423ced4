#pragma once

#include <optional>
#include <string>

#include "formats/progress_block.h"
#include "host/process.h"

namespace tellurin {

using Phase = PROGRESS_STATUS_ID;

/// The run's side of the progress window. A failure is traced, and the run goes on without a window.
class ProgressFeed {
public:
    /// Without a program nothing is ever shown.
    explicit ProgressFeed(std::optional<std::string> program) : program_(std::move(program)) {}

    /// `Initializing` starts the window and `Close` ends it; both wait until that has happened. Any other phase stays
    /// on show for a moment before this returns.
    void SEND_PROGRESS(Phase phase);

    /// Tells the window to close, for a process that is ending and cannot wait.
    void abandon() const;

private:
    void start_window();
    void wait_for_window_to_close();

    std::optional<std::string> program_;
    std::optional<host::Process> window_;
};

}  // namespace tellurin

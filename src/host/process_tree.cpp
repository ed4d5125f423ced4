/*
 * Runs programs in the foreground while SIGINT leaves this process alone, and tells when a program
 * and its orphans have all ended. A tree notes the children that exist before its start, and
 * `outcome`, called again and again, takes the status of any other child until none is left. All
 * trees and foreground runs share one counted shield, so the old SIGINT action returns with the
 * last of them.
 */
#include "host/process_tree.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <mutex>
#include <utility>

#include "base/scope_exit.h"
#include "base/text.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

class InterruptShield {
public:
    void raise() {
        const std::lock_guard lock(mutex_);
        // Only the first holder saves the old action. A second one would save the shield itself,
        // and `lower` could not bring the old action back.
        if (holders_++ > 0) return;
        sigaction(SIGINT, nullptr, &before_);
        // A handler that does nothing, because programs would inherit an ignored signal.
        struct sigaction shield {};
        shield.sa_handler = [](int) {};
        shield.sa_flags = SA_RESTART;
        if (before_.sa_handler != SIG_IGN) sigaction(SIGINT, &shield, nullptr);
    }

    void lower() {
        const std::lock_guard lock(mutex_);
        if (--holders_ == 0) sigaction(SIGINT, &before_, nullptr);
    }

private:
    std::mutex mutex_;
    int holders_ = 0;
    struct sigaction before_ {};
};

std::set<int> children() {
    std::set<int> found;
    siginfo_t any{};
    // Asks only whether there is any child at all, which spares the walk through /proc; WNOWAIT
    // leaves the status for whoever waits for it.
    if (waitid(P_ALL, 0, &any, WEXITED | WNOHANG | WNOWAIT) != 0) return found;
    for (const auto& name : native::names_in("/proc").value_or({})) {
        const auto process = static_cast<int>(parse_decimal(name).value_or(0));
        if (process != 0 && native::parent_of_process(process) == getpid()) found.insert(process);
    }
    return found;
}

}  // namespace

Result<ProcessTree> ProcessTree::start(std::string_view program, const std::vector<std::string>& arguments,
                                       const StartOptions& options) {
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return native::last_error();
    // Taken before the start, so that the new program and what it leaves behind are not in it.
    auto older_children = children();
    return ProcessTree(TRY(Process::start(program, arguments, options)), std::move(older_children));
}

ProcessTree::ProcessTree(Process first, std::set<int> older_children)
    : first_(std::move(first)), older_children_(std::move(older_children)) {
    native::process_state<InterruptShield>().raise();
}

ProcessTree::ProcessTree(ProcessTree&& other) noexcept
    : first_(std::move(other.first_)),
      older_children_(std::move(other.older_children_)),
      shields_(std::exchange(other.shields_, false)) {}

ProcessTree::~ProcessTree() {
    if (shields_) native::process_state<InterruptShield>().lower();
}

std::optional<ExitStatus> ProcessTree::outcome() {
    const auto status = first_.wait(Duration::zero());
    if (status.failed_with(Error::Timeout)) return std::nullopt;

    // An orphan that has just ended may have left orphans of its own, so only a look that finds none is the last.
    bool found_orphan = false;
    for (const int child : children()) {
        // Taking the status here would rob whoever waits for that child.
        if (older_children_.contains(child)) continue;
        found_orphan = true;
        waitpid(child, nullptr, WNOHANG);
    }
    // Say the first program exits with 0 and leaves one orphan: a call that finds the orphan gives
    // nothing, even if it takes its status, and a later call that finds none gives code 0.
    return found_orphan ? std::nullopt : std::optional(status.value_or({.code = 1}));
}

Result<ExitStatus> run_in_foreground(std::string_view program, const std::vector<std::string>& arguments,
                                     const StartOptions& options) {
    auto& shield = native::process_state<InterruptShield>();
    shield.raise();
    const ScopeExit lower([&shield] { shield.lower(); });
    return run_program(program, arguments, options);
}

}  // namespace tellurin::host

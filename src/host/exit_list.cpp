#include "host/exit_list.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "host/native.h"

namespace tellurin::host {
namespace {

constexpr int requests_to_end[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int failures[] = {SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr unsigned seconds_allowed = 10;

/// How many holds this thread has; only the outermost changes the mask.
thread_local unsigned holds_in_thread = 0;

struct ExitList {
    struct Entry {
        const std::function<void()>* routine;
        pid_t process;  ///< a forked copy does not run its parent's routines
    };

    std::recursive_mutex mutex;
    std::vector<Entry> entries;
    std::once_flag hooked;
};

ExitList& exit_list() {
    return native::process_state<ExitList>();
}

void run_routines() {
    auto& list = exit_list();
    while (true) {
        std::unique_lock lock(list.mutex);
        if (list.entries.empty()) return;
        const auto entry = list.entries.back();
        list.entries.pop_back();
        if (entry.process != getpid()) continue;
        // The routine may well destroy the object that holds it.
        const std::function<void()> routine = *entry.routine;
        lock.unlock();
        try {
            routine();
        } catch (...) {
            // The other routines must still get their turn.
        }
    }
}

void end_by_signal(int number) {
    signal(SIGALRM, SIG_DFL);
    alarm(seconds_allowed);
    run_routines();
    // Delivered when the handler returns, and by then with its default effect.
    raise(number);
}

sigset_t set_of_requests() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : requests_to_end) sigaddset(&set, number);
    return set;
}

/// What the program handles or ignores itself does not end it, and stays its own business.
void catch_if_default(int number) {
    struct sigaction action {};
    if (sigaction(number, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) return;
    action.sa_handler = end_by_signal;
    action.sa_mask = set_of_requests();
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(number, &action, nullptr);
}

/// `exit` destroys the main thread's objects before any static one, and a static one may own a routine.
struct MainThreadEnd {
    ~MainThreadEnd() { run_routines(); }
};

void hook_exits() {
    std::call_once(exit_list().hooked, [] {
        for (const int number : requests_to_end) catch_if_default(number);
        for (const int number : failures) catch_if_default(number);
        std::atexit(run_routines);
    });
    if (gettid() == getpid()) {
        [[maybe_unused]] thread_local const MainThreadEnd end;
    }
}

}  // namespace

ExitRoutine::ExitRoutine(std::function<void()> routine) : routine_(std::move(routine)) {
    const SignalHold hold;
    hook_exits();
    const std::lock_guard lock(exit_list().mutex);
    exit_list().entries.push_back({&routine_, getpid()});
}

ExitRoutine::~ExitRoutine() {
    const SignalHold hold;
    const std::lock_guard lock(exit_list().mutex);
    std::erase_if(exit_list().entries, [this](const auto& entry) { return entry.routine == &routine_; });
}

SignalHold::SignalHold() {
    held_already_ = holds_in_thread++ > 0;
    if (held_already_) return;
    const sigset_t requests = set_of_requests();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &requests, &before);
    held_already_ = sigismember(&before, SIGTERM) == 1;
}

SignalHold::~SignalHold() {
    --holds_in_thread;
    const sigset_t requests = set_of_requests();
    if (!held_already_) pthread_sigmask(SIG_UNBLOCK, &requests, nullptr);
}

}  // namespace tellurin::host

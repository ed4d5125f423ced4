#include "host/exit_list.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "host/native.h"

namespace tellurin::host {
namespace {

constexpr int requests_to_end[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int failures[] = {SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr unsigned seconds_allowed = 10;

/// How many holds this thread has, and the request to end that came during them.
thread_local unsigned holds_in_thread = 0;
thread_local volatile sig_atomic_t held_request = 0;

struct ExitList {
    struct Entry {
        const std::function<void()>* routine;
        pid_t process;  ///< a forked copy does not run its parent's routines
    };

    std::recursive_mutex mutex;
    std::vector<Entry> entries;
    std::once_flag requests_caught;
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

sigset_t set_of_requests() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : requests_to_end) sigaddset(&set, number);
    return set;
}

bool is_request_to_end(int number) {
    return std::find(std::begin(requests_to_end), std::end(requests_to_end), number) != std::end(requests_to_end);
}

void end_by_signal(int number);

void catch_with_end_by_signal(int number) {
    struct sigaction action {};
    action.sa_handler = end_by_signal;
    action.sa_mask = set_of_requests();
    // A held request returns to what it interrupted, which goes on as if nothing had come.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(number, &action, nullptr);
}

void end_by_signal(int number) {
    if (holds_in_thread > 0 && is_request_to_end(number)) {
        held_request = number;
        catch_with_end_by_signal(number);
        return;
    }
    signal(SIGALRM, SIG_DFL);
    alarm(seconds_allowed);
    run_routines();
    // Delivered when the handler returns, and by then with its default effect.
    raise(number);
}

/// What the program handles or ignores itself does not end it, and stays its own business.
void catch_if_default(int number) {
    struct sigaction action {};
    if (sigaction(number, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) catch_with_end_by_signal(number);
}

void catch_requests_to_end() {
    std::call_once(exit_list().requests_caught, [] {
        for (const int number : requests_to_end) catch_if_default(number);
    });
}

/// `exit` destroys the main thread's objects before any static one, and a static one may own a routine.
struct MainThreadEnd {
    ~MainThreadEnd() { run_routines(); }
};

void hook_exits() {
    catch_requests_to_end();
    std::call_once(exit_list().hooked, [] {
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
    if (holds_in_thread++ == 0) catch_requests_to_end();
}

SignalHold::~SignalHold() {
    if (--holds_in_thread == 0 && held_request != 0) raise(std::exchange(held_request, 0));
}

}  // namespace tellurin::host

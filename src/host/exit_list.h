#pragma once

#include <functional>

namespace tellurin::host {

/// While this object lives, its routine runs if the process exits or a catchable signal ends it; the latest first.
/// A signal may have interrupted anything, so a routine does little, and the process ends if it takes too long.
class ExitRoutine {
public:
    explicit ExitRoutine(std::function<void()> routine);
    ExitRoutine(const ExitRoutine&) = delete;
    ExitRoutine& operator=(const ExitRoutine&) = delete;
    ~ExitRoutine();

private:
    std::function<void()> routine_;
};

/// Keeps the signals that ask a process to end away from this thread while it lives: one that comes meanwhile takes
/// effect when the outermost hold ends. A program that handles such a signal itself is not held up.
class SignalHold {
public:
    SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;
    ~SignalHold();
};

}  // namespace tellurin::host

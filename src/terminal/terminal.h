// The process's one terminal. It is restored when its last user lets go, and on every exit that can be caught.
#pragma once

#include <memory>

#include "host/clock.h"
#include "terminal/event.h"
#include "terminal/screen.h"

namespace tellurin::terminal {

/// For one thread at a time.
class Terminal {
public:
    virtual ~Terminal() = default;

    virtual Size size() const = 0;

    /// Shows the cells from the top left corner, sending only those that changed. When the window is too small for
    /// them it says so instead, until it has been enlarged.
    void show(const Screen& screen) {
        shown_ = screen;
        present();
    }
    const Screen& shown() const { return shown_; }

    /// The next event. Input that is not asked for stays with the system, for whoever reads next.
    virtual Event read(host::Duration timeout = host::forever) = 0;
    virtual void discard_input() = 0;
    virtual void beep() = 0;

    /// Gives the terminal back as it was found, for another program to use. The next `show` or `read` takes it again.
    virtual void suspend() = 0;
    /// The same for keyboard and mouse alone: the screen stays up.
    virtual void release_input() = 0;

private:
    virtual void present() = 0;

    Screen shown_{Size{}};
};

enum class InterruptKey {
    IsKey,         ///< Ctrl+C arrives like any other key
    EndsPrograms,  ///< for a display beside a working program, which the user must still be able to stop
};

/// Null without a terminal, or with one that cannot place its cursor. Nothing is sent before the first `show` or
/// `read`. While one user holds the terminal, others get the same object and their choice does not count.
std::shared_ptr<Terminal> open(InterruptKey interrupt = InterruptKey::IsKey);

/// Makes `open` return this one for as long as it lives.
void substitute(const std::shared_ptr<Terminal>& terminal);

}  // namespace tellurin::terminal

/*
 * Hands out one shared terminal but holds it only weakly, so it goes when its last user lets go
 * and a later open may create another.
 */
#include "terminal/terminal.h"

#include "host/console.h"
#include "terminal/curses_terminal.h"

namespace tellurin::terminal {
namespace {

std::weak_ptr<Terminal> the_terminal;

}  // namespace

std::shared_ptr<Terminal> open(InterruptKey interrupt) {
    auto terminal = the_terminal.lock();
    if (!terminal && host::has_terminal()) the_terminal = terminal = open_curses_terminal(interrupt);
    return terminal;
}

void substitute(const std::shared_ptr<Terminal>& terminal) {
    the_terminal = terminal;
}

}  // namespace tellurin::terminal

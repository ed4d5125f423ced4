#pragma once

#include <memory>

#include "terminal/terminal.h"

namespace tellurin::terminal {

/// The terminal on the standard streams; null when it is of an unknown kind or cannot place its cursor.
std::shared_ptr<Terminal> open_curses_terminal(InterruptKey interrupt);

}  // namespace tellurin::terminal

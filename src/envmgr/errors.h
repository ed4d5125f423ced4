// Failures are remembered where they happen and put into words later, when a caller asks.
#pragma once

#include <tellurin/envmgr.h>

#include "base/message_catalog.h"

namespace tellurin::envmgr {

using Code = ENVMGR_RETURN_CODE;

/// Keeps the first five inserts for `display_error`.
void save_inserts(const Inserts& inserts);

/// Stores the code as the shared error word, and returns it.
Code set_error(Code code);

/// Shows and logs the code's message with the saved inserts; false when it has none. Only the code's low byte counts.
bool display_error(uint16_t code);

}  // namespace tellurin::envmgr

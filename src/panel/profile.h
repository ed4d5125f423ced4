// The profile pool's file.
#pragma once

#include "panel/caller.h"

namespace tellurin::panel {

class Dialog;

/// Replaces the pool by the application's file, of which a missing one counts as empty. A failure changes nothing.
Code READ_PROFILE_POOL(Dialog& dialog, std::string_view application);

/// An empty pool leaves the file alone.
Code WRITE_PROFILE_POOL(Dialog& dialog, std::string_view application);

}  // namespace tellurin::panel

// Writing a panel (panel_writing.cpp) and reading it (panel_reading.cpp).
#pragma once

#include "panel/caller.h"
#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

constexpr Code position_not_used = DWL_NOT_FOUND;
constexpr Code panel_table_full = DWL_TRUNCATED;

enum class Stay {
    Lasting,
    /// For a while only, over whatever is there: erasing it restores the whole screen.
    Passing,
};

/// Loads the panel and draws it, or draws it again when it is in the table. With a result up to `position_not_used`
/// it is the desktop's current window.
Code write_panel(Dialog& dialog, std::string_view name, std::string_view position = {}, Stay stay = Stay::Lasting);
void rewrite_panel(Dialog& dialog, const WindowPtr& window);

/// Takes the window off the screen and out of the table.
void erase_panel(Dialog& dialog, const WindowPtr& window);

/// Shows that set's function-key line; after the last set comes the first.
void select_key_set(Dialog& dialog, int set);

/// Writes a panel, reads it and erases it. The result is that of DISPLAY.
Code read_passing_panel(Dialog& dialog, std::string_view name);

}  // namespace tellurin::panel

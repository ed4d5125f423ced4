// Where the cursor goes when it leaves a field.
#pragma once

#include "panel/action.h"
#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

/// The point-and-shoot field that gets the cursor first is the action bar: cursor keys neither enter nor leave it.
std::optional<size_t> action_bar_of(const Panel& panel);

/// Where a field is entered: at its chosen row or first item, if it has one.
Place entrance_of(Dialog& dialog, const Window& window, size_t field);

/// The next input field after `from`, or the first one.
std::optional<Place> first_input_after(Dialog& dialog, const Window& window, std::optional<size_t> from);

/// Nothing when the action moves no cursor, or has nowhere to move it.
std::optional<Place> destination(Dialog& dialog, const Window& window, Place from, Action action);

bool moves_cursor(Action action);

/// By how many rows and columns one of the scrolling actions moves an area.
Point scroll_distance(const Field& area, Action action);

}  // namespace tellurin::panel

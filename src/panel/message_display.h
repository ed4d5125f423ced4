// The pending message is drawn over a copy of the screen, so nothing has to be restored when it goes.
#pragma once

#include "panel/desktop.h"

namespace tellurin::panel {

class Dialog;

/// In the window's message field, on the last row, or as a pop-up near the field. An error sounds the alarm once.
void SHOW_PENDING_MESSAGE(Dialog& dialog, Screen& screen, const Window* window, Rectangle near);

/// Shows the screen while no panel waits for input. A pop-up message waits for one that does.
void present_between_reads(Dialog& dialog);

/// The corner of a pop-up that belongs to a field: below or above it, or else, or when asked for, beside it.
Point place_near(Rectangle field, Size pop_up, Size screen, bool beside);

/// Whether ZMPL asks for the next pop-up beside its field. It is cleared by that.
bool take_side_request(Dialog& dialog);

}  // namespace tellurin::panel

// Selection fields. Each row is a choice; the selection variable holds the number of the chosen one.
#pragma once

#include <vector>

#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

/// For each visible row, whether it is chosen.
std::vector<bool> chosen_rows(Dialog& dialog, const Window& window, size_t field);

enum class Choosing { Toggles, Selects };

/// False, with a message, when the row is no choice.
bool choose(Dialog& dialog, const Window& window, Place place, Choosing how);

/// The choice of the field's group that a typed character stands for.
std::optional<Place> find_mnemonic(Dialog& dialog, const Window& window, size_t field, std::string_view typed);

void take_initial_choice(Dialog& dialog, const Window& window, size_t field);

/// Whether the group of this field must have a selection and has none.
bool lacks_choice(Dialog& dialog, const Window& window, size_t field);

/// All fields that have the same selection variable, in order.
std::vector<size_t> group_of(const Panel& panel, size_t field);

}  // namespace tellurin::panel

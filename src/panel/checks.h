// The rules of a panel: which characters a field takes, which values, and what ENTER demands and assigns.
#pragma once

#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

/// Whether the character may be typed at that position of the field's text, in front of what is there or over it.
bool admits(Dialog& dialog, const Field& field, std::string_view text, int position, std::string_view character,
            bool insert);

/// The value's counterpart in the translation, or the value itself.
std::string translate(Dialog& dialog, const std::optional<Translation>& translation, std::string_view value);

/// The identifier of the message that refuses the value; nothing when it passes.
std::optional<std::string> objection_to(Dialog& dialog, const Field& field, std::string_view value, int length,
                                        bool changed);

struct Omission {
    size_t field;
    std::string_view message;
};

/// The first required field that is empty, or else the first group that lacks its choice.
std::optional<Omission> first_omission(Dialog& dialog, const Window& window);

void APPLY_PANEL_ASSIGNMENTS(Dialog& dialog, const Panel& panel);

}  // namespace tellurin::panel

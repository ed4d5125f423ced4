// Filling the fields of a window from their variables.
#pragma once

#include "panel/attributes.h"
#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

/// The text that a field has for its variable: translated, and without the pad characters that it does not keep.
std::string text_for_display(Dialog& dialog, const Field& field);
std::string_view without_padding(const Field& field, std::string_view text);
char pad_of(const Field& field);

Attribute attribute_of(Dialog& dialog, const Window& window, size_t field);

/// Writes one line of a field, cut or padded to its length.
void draw_line(Dialog& dialog, const Window& window, size_t field, int row, std::string_view text);
void draw_field(Dialog& dialog, const Window& window, size_t field);
void draw_fields(Dialog& dialog, const Window& window);

/// The image, and then the fields.
void draw_window(Dialog& dialog, const Window& window);

}  // namespace tellurin::panel

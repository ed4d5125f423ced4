/*
 * Draws the dialog's pending message onto a Screen the caller passes in, as a pop-up box, inside
 * the panel's message field or on the last row. SHOW_PENDING_MESSAGE chooses among the three at
 * each redraw, but sounds the alarm and settles the side of a pop-up only the first time, and
 * keeps both facts in dialog.message. place_near is plain arithmetic on rectangles.
 * present_between_reads has no field at hand, so it leaves a pop-up undrawn and unannounced.
 */
#include "panel/message_display.h"

#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "panel/dialog.h"
#include "panel/field_display.h"

namespace tellurin::panel {
namespace {

constexpr int pop_up_text_width = 30;
constexpr int pop_up_margin = 3;

void draw_pop_up(Dialog& dialog, Screen& screen, Rectangle near) {
    const PendingMessage& message = dialog.message;
    const auto lines = terminal::wrap(message.text, pop_up_text_width);
    const int width = std::min(static_cast<int>(message.text.size()), pop_up_text_width);
    // Two rows go to the frame and a margin to both sides: a text of 20 bytes gets a box of 3 rows
    // and 26 columns.
    const Size size{static_cast<int>(lines.size()) + 2, width + 2 * pop_up_margin};
    const Point corner = place_near(near, size, screen.size(), message.beside);
    const Rectangle box{corner.row, corner.column, size.rows, size.columns};
    const Attribute attribute = message.attribute.value_or(dialog.desktop.palette.clear());

    // Has to run before the fill, while the cells under the box still hold their old characters.
    BLANK_SPLIT_DBCS(screen, box);
    screen.fill(box, {' ', attribute});
    screen.frame(box, attribute);
    int row = box.top;
    for (const std::string& line : lines) screen.write({++row, box.left + pop_up_margin}, line, attribute);
}

void draw_in_field(Dialog& dialog, Screen& screen, const Window& window, size_t field) {
    const auto length = static_cast<size_t>(window.line_length(field));
    const Attribute attribute = dialog.message.attribute.value_or(attribute_of(dialog, window, field));
    Place place{field};
    // Padding to the full length overwrites whatever the field showed before.
    for (const char character : padded_to(whole_characters(dialog.message.text, length), length)) {
        screen.put(window.point_of(place), {character, attribute});
        ++place.offset;
    }
}

void draw_on_last_row(Dialog& dialog, Screen& screen) {
    const auto length = static_cast<size_t>(screen.size().columns);
    screen.write({dialog.desktop.last_row(), 0}, padded_to(whole_characters(dialog.message.text, length), length),
                 dialog.message.attribute.value_or(dialog.desktop.palette.clear()));
}

}  // namespace

Point place_near(Rectangle field, Size pop_up, Size screen, bool beside) {
    const int last_row = screen.rows - 1;
    const auto on_screen = [&](int top, int left) {
        return Point{std::max(0, std::min(top, screen.rows - pop_up.rows)),
                     std::max(0, std::min(left, screen.columns - pop_up.columns))};
    };
    const int left = field.left + pop_up.columns <= screen.columns ? field.left : field.right() - pop_up.columns + 1;
    // The bottom row is inclusive: with 25 rows, a field on row 10 and a pop-up of 3 rows, 13 < 24
    // holds and rows 11 to 13 are covered. The strict comparison keeps the last row free.
    if (!beside && field.bottom() + pop_up.rows < last_row) return on_screen(field.bottom() + 1, left);
    if (!beside && pop_up.rows <= field.top) return on_screen(field.top - pop_up.rows, left);

    const int top = field.top + pop_up.rows <= last_row ? field.top : field.bottom() - pop_up.rows + 1;
    if (field.right() + pop_up.columns < screen.columns) return on_screen(top, field.right() + 1);
    if (pop_up.columns <= field.left) return on_screen(top, field.left - pop_up.columns);
    return on_screen(last_row - pop_up.rows - 1, screen.columns - pop_up.columns - 1);
}

bool take_side_request(Dialog& dialog) {
    const std::string request = dialog.variables.text("ZMPL");
    // A value that does not begin with R is used up as well.
    if (!request.empty()) dialog.variables.SET_VARIABLE_VALUE("ZMPL", "");
    return starts_with_ignoring_case(request, "R");
}

void SHOW_PENDING_MESSAGE(Dialog& dialog, Screen& screen, const Window* window, Rectangle near) {
    PendingMessage& message = dialog.message;
    if (message.text.empty()) return;
    if (!std::exchange(message.announced, true)) {
        if (message.severity == Severity::Error) dialog.ALARM();
        // take_side_request stands first so that ZMPL is cleared even when the setting alone would
        // decide. The result is stored because later redraws find ZMPL empty.
        message.beside = message.as_pop_up && (take_side_request(dialog) || dialog.settings.pop_ups_beside);
    }
    if (message.as_pop_up) {
        draw_pop_up(dialog, screen, near);
    } else if (window && window->panel.message_field) {
        draw_in_field(dialog, screen, *window, *window->panel.message_field);
    } else {
        draw_on_last_row(dialog, screen);
    }
}

void present_between_reads(Dialog& dialog) {
    Screen screen = dialog.desktop.screen();
    if (!dialog.message.as_pop_up) SHOW_PENDING_MESSAGE(dialog, screen, dialog.desktop.current.get(), {});
    dialog.desktop.present(std::move(screen));
}

}  // namespace tellurin::panel

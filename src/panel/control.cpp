// The CONTROL service.
#include <algorithm>

#include "base/dbcs.h"
#include "panel/dialog.h"
#include "panel/field_display.h"
#include "panel/panel_services.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

// This and the next name share one code, so the caller cannot tell a missing panel from a missing
// field.
constexpr Code no_such_panel = DWL_TRUNCATED;
constexpr Code no_such_field = DWL_TRUNCATED;
constexpr Code bad_attribute = 13;
constexpr Code too_many_states = 17;
constexpr Code no_room_for_keys = DWL_NOT_FOUND;

Code clear(Dialog& dialog, const Arguments&) {
    dialog.desktop.clear();
    return DWL_DONE;
}

Code colour(Dialog& dialog, const Arguments& arguments) {
    const auto width = PARSE_DECIMAL(arguments[1]);
    // Text that is not a number equals neither width and is refused here, which is what makes the
    // dereference below valid. The narrow width is refused with an extended palette.
    if (width != wide_columns && (width != narrow_columns || dialog.desktop.palette.extended)) return DWL_INVALID;
    dialog.desktop.set_mode(false, *width);
    return DWL_DONE;
}

Code mono(Dialog& dialog, const Arguments&) {
    dialog.desktop.set_mode(true, wide_columns);
    return DWL_DONE;
}

Code enter(Dialog& dialog, const Arguments&) {
    const std::string keys = dialog.variables.text("ZENT").empty() ? "" : dialog.variables.bytes("ZENT");
    // If ZENT holds less than one full key entry, the plain enter stroke is used; of a longer
    // value, the first entry counts.
    const Stroke key = keys.size() < key_entry_size ? enter_stroke : key_at(keys, 0);
    return dialog.keyboard.push(key) ? DWL_DONE : no_room_for_keys;
}

Code end(Dialog& dialog, const Arguments&) {
    return dialog.keyboard.push(end_stroke) ? DWL_DONE : no_room_for_keys;
}

Code help(Dialog& dialog, const Arguments&) {
    return dialog.keyboard.push(help_stroke) ? DWL_DONE : no_room_for_keys;
}

Code mark_return(Dialog& dialog, const Arguments&) {
    // Unlike END, this pushes no key; it leaves a flag in the dialog's selections.
    dialog.selections.return_pending = true;
    return DWL_DONE;
}

Code alarm(Dialog& dialog, const Arguments&) {
    dialog.desktop.beep();
    return DWL_DONE;
}

Code line(Dialog& dialog, const Arguments& arguments) {
    const auto row = PARSE_DECIMAL(arguments[1]);
    // Rows count from 0, and the last row itself is allowed.
    if (!row || *row < 0 || *row > dialog.desktop.last_row()) return DWL_INVALID;
    dialog.desktop.cursor = {{*row, 0}, terminal::CursorShape::Line};
    dialog.desktop.note_change();
    return DWL_DONE;
}

/// The cells from `offset` to `length`, both included, widened to whole characters.
std::optional<Mark> range_in(const Desktop& desktop, const Window& window, size_t index, const Arguments& arguments) {
    // The third argument is the end position and not a number of cells: length 5 with offset 2
    // covers cells 2 to 5, four in all.
    auto last = PARSE_DECIMAL(arguments[3]);
    auto first = PARSE_DECIMAL(arguments[4]);
    // For a field that is not an area the row argument is ignored and row 0 is used.
    const auto row = arguments[5].empty() || !window.field(index).is_area ? 0 : PARSE_DECIMAL(arguments[5]);
    if (!last || !first || !row || *first < 0 || *last < *first || *last >= window.line_length(index))
        return std::nullopt;
    if (*row < 0 || *row >= window.line_count(index)) return std::nullopt;

    const auto type_at = [&](int offset) {
        const Point point = window.point_of({index, offset, *row});
        // A cell off the screen has no row text to look into, so it counts as a single-byte
        // character.
        if (!desktop.screen().area().contains(point)) return DbcsType::Single;
        return DBCS_CHAR_TYPE(desktop.screen().row_text(point.row), static_cast<size_t>(point.column));
    };
    // Both ends move outwards, so that no double-byte character is coloured by half. If cell 3 is
    // a trail byte and cell 6 a lead byte, the range 3 to 6 becomes 2 to 7.
    if (type_at(*first) == DbcsType::Trail) --*first;
    if (type_at(*last) == DbcsType::Lead) ++*last;
    return Mark{{index, *first, *row}, *last - *first + 1};
}

Code field(Dialog& dialog, const Arguments& arguments) {
    const WindowPtr window = dialog.desktop.current;
    if (!window) return no_such_panel;
    // The search begins at the panel's search_start, which matters when a name occurs more than
    // once.
    const auto index = window->panel.find_field(name_in(arguments[1]), window->panel.search_start);
    if (!index) return no_such_field;
    const auto attribute = dialog.desktop.palette.parse(arguments[2]);
    if (!attribute) return bad_attribute;

    // Without a length the attribute replaces that of the whole field. With one, a mark is added
    // to those the window already has, and the field's own attribute stays.
    if (arguments[3].empty()) {
        window->field_attributes[*index] = *attribute;
    } else {
        auto mark = range_in(dialog.desktop, *window, *index, arguments);
        if (!mark) return DWL_INVALID;
        mark->attribute = *attribute;
        window->marks.push_back(*mark);
    }
    draw_field(dialog, *window, *index);
    return DWL_DONE;
}

Code keys(Dialog& dialog, const Arguments& arguments) {
    // The position of the letter in key_set_letters is the number of the set. Without an argument
    // the number after the current one is selected.
    const size_t set = key_set_letters.find(arguments.letter(1, ' '));
    if (!arguments[1].empty() && set == npos) return DWL_INVALID;
    select_key_set(dialog, arguments[1].empty() ? dialog.desktop.key_set + 1 : static_cast<int>(set));
    return DWL_DONE;
}

Code cursor(Dialog& dialog, const Arguments& arguments) {
    if (arguments[1].empty()) return no_such_field;
    // The position is recorded as a request; the cursor does not move here.
    return dialog.cursor_request.parse(arguments[1], arguments[2], arguments[3]) ? DWL_DONE : DWL_INVALID;
}

Code pop_up(Dialog& dialog, const Arguments&) {
    dialog.desktop.next_is_pop_up = true;
    return DWL_DONE;
}

Code refresh(Dialog& dialog, const Arguments& arguments) {
    // A copy, so that the iterators stay valid if drawing changes the desktop's own list.
    const std::vector<WindowPtr> windows = dialog.desktop.windows;
    const auto first = arguments[1].empty()
                           ? windows.begin()
                           : std::find(windows.begin(), windows.end(), dialog.desktop.find(name_in(arguments[1])));
    if (first == windows.end()) return no_such_panel;
    // The windows behind the named one in the list are redrawn too, in list order, so that they
    // come out on top of it again.
    std::for_each(first, windows.end(), [&](const WindowPtr& window) { draw_window(dialog, *window); });
    return DWL_DONE;
}

Code save(Dialog& dialog, const Arguments&) {
    if (dialog.desktop.windows.empty()) return no_such_panel;
    return dialog.desktop.save_state() ? DWL_DONE : too_many_states;
}

Code stack(Dialog& dialog, const Arguments&) {
    const std::string value = dialog.variables.bytes("ZKEYS");
    if (value.empty()) return DWL_SEVERE;
    // ZKEYS starts with a signed count byte, and the key entries follow it. A byte from 0x80 up is
    // negative, so 0xFF is -1 and asks for the keyboard to be emptied instead of filled.
    const auto length = static_cast<int8_t>(value[0]);
    if (length < 0) {
        dialog.keyboard.empty_type_ahead();
        dialog.keyboard.FLUSH_KEYBOARD();
        return DWL_WARNING;
    }
    if (length < 2) return DWL_INVALID;
    // Zero bytes at the end of a value do not survive its way into the shared pool.
    std::string entries = value.substr(1);
    // This restores lost zero bytes and also limits the size: a count of 4 with 3 bytes present
    // gets one zero byte added, and a count above type_ahead_size is cut to that size.
    entries.resize(std::min(static_cast<size_t>(length), Keyboard::type_ahead_size));
    if (!dialog.keyboard.PUSH_KEYS(entries)) return no_room_for_keys;
    // The keys that fitted have been pushed by now; the code tells the caller that the rest was
    // dropped.
    return entries.size() < static_cast<size_t>(length) ? DWL_TRUNCATED : DWL_DONE;
}

// Keywords are compared exactly, case included. A handler gets the full argument list, so its
// first operand is arguments[1].
constexpr std::pair<std::string_view, Service*> keywords[] = {
    {"CLEAR", clear},     {"COLOR", colour},       {"MONO", mono},     {"ENTER", enter},
    {"END", end},         {"RETURN", mark_return}, {"ALARM", alarm},   {"LINE", line},
    {"FIELD", field},     {"KEYS", keys},          {"CURSOR", cursor}, {"POPUP", pop_up},
    {"REFRESH", refresh}, {"HELP", help},          {"SAVE", save},     {"STACK", stack},
};

}  // namespace

Code service::CONTROL(Dialog& dialog, const Arguments& arguments) {
    for (const auto& [keyword, handler] : keywords) {
        if (keyword == arguments[0]) return handler(dialog, arguments);
    }
    return DWL_SEVERE;
}

}  // namespace tellurin::panel

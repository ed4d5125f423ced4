/*
 * Paints a window's panel and fields into the desktop. The image goes first, because fields whose
 * text is part of it are read back from the window's cells and drawn again with their current
 * attributes and marks. Each field is then drawn by kind, mostly through draw_line, which fits
 * text to the line and picks the attribute of each cell. Choice markers and mnemonics come last,
 * since drawing a line would paint over them. Cells are reached through the desktop's at and put,
 * so a partly covered window can be redrawn too.
 */
#include "panel/field_display.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "panel/area.h"
#include "panel/checks.h"
#include "panel/choices.h"
#include "panel/dialog.h"

namespace tellurin::panel {
namespace {

using enum FieldFlag;

constexpr size_t more_text_length = 8;

struct Markers {
    char chosen;
    char checked;
    char arrows[4];  ///< up, down, left, right
};

const Markers& markers() {
    static constexpr Markers single_byte{'\x10', '\xFE', {'\x18', '\x19', '\x1B', '\x1A'}};
    static constexpr Markers double_byte{'>', '\x0E', {'\x1C', '\x07', '\x1F', '\x1E'}};
    return dbcs_present() ? double_byte : single_byte;
}

/// Keeps the attributes that are there.
void put_characters(Desktop& desktop, const Window& window, Point point, std::string_view text) {
    for (const char character : text) {
        desktop.put(window, point, {character, desktop.at(window, point).attribute});
        ++point.column;
    }
}

// Reads the window's own cells, also beneath a pop-up, so the pop-up's text cannot end up in the
// field.
std::string text_on_screen(const Desktop& desktop, const Window& window, Place start, int length) {
    std::string text;
    for (; length > 0; --length, ++start.offset) text += desktop.at(window, window.point_of(start)).character;
    return text;
}

void draw_indicators(Dialog& dialog, const Window& window, const ScrollIndicators& indicators, uint8_t directions) {
    for (size_t arrow = 0; arrow < indicators.arrows.size(); ++arrow) {
        // Shifting the flag for above one bit to the right for each arrow requires the flags for
        // above, below, left and right to be adjacent bits in falling order. An arrow whose
        // direction has nothing more is overwritten with a blank.
        const char shown = directions & (DWL_MORE_ABOVE >> arrow) ? markers().arrows[arrow] : ' ';
        if (indicators.arrows[arrow])
            put_characters(dialog.desktop, window, window.on_screen(*indicators.arrows[arrow]), {&shown, 1});
    }
    if (!indicators.more_text) return;
    const std::string chosen = dialog.variables.text("ZMORE");
    // With no direction left the text is empty, and padding it to eight blanks wipes out the
    // earlier one. An empty ZMORE gives the usual text, itself eight characters long.
    const std::string text = directions == 0 ? "" : chosen.empty() ? "   MORE:" : chosen;
    put_characters(dialog.desktop, window, window.on_screen(*indicators.more_text), padded_to(text, more_text_length));
}

void draw_area(Dialog& dialog, const Window& window, size_t index) {
    Area area(dialog, window, index);
    for (int row = 0; row < window.line_count(index); ++row)
        draw_line(dialog, window, index, row, area.row(row).value_or(""));
    draw_indicators(dialog, window, window.field(index).indicators, area.state().directions);
}

/// The texts of the choices, where the panel's image does not hold them.
void draw_choice_texts(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    for (int row = 0; row < field.rows(); ++row) {
        const auto at = static_cast<size_t>(row);
        // A row without a listed text is written again from the screen, which renews its
        // attributes and marks and leaves its characters as they are.
        const bool has_text = field.choices && at < field.choices->texts.size();
        draw_line(dialog, window, index, row,
                  has_text ? SUBSTITUTE_VARIABLES(dialog, field.choices->texts[at])
                           : text_on_screen(dialog.desktop, window, {index, 0, row}, field.columns()));
    }
}

void highlight_mnemonic(Dialog& dialog, const Window& window, Place start, int length, char mnemonic) {
    const size_t found = DBCS_STRCHR(text_on_screen(dialog.desktop, window, start, length), mnemonic);
    if (found == npos) return;
    start.offset += static_cast<int>(found);
    const Palette& palette = dialog.desktop.palette;
    const Attribute usual = attribute_of(dialog, window, start.field);
    const auto tint = palette.parse_tint(dialog.variables.text("ZMNC"));
    // Tint or emphasis starts from the field's usual attribute, not from the cell's present one,
    // so a mark on this cell is replaced.
    dialog.desktop.put(window, window.point_of(start),
                       {mnemonic, tint ? tint->over(usual) : palette.emphasised(usual)});
}

void decorate_choices(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    const char marker = field.choices->flags & ChoiceListItem::CheckBoxes ? markers().checked : markers().chosen;
    int row = 0;
    for (const bool chosen : chosen_rows(dialog, window, index)) {
        const Point start = window.point_of({index, 0, row++});
        const Point before{start.row, start.column - 1};
        // The marker belongs one column left of the field. A field in the window's first column
        // has no room for it and goes without; an unchosen row gets a blank, which removes an old
        // marker.
        if (window.area().contains(before))
            put_characters(dialog.desktop, window, before, std::string{chosen ? marker : ' '});
    }
    for (const Mnemonic& mnemonic : field.choices->mnemonics) {
        // The list may hold mnemonics of other fields, which are highlighted when their own field
        // is drawn.
        if (mnemonic.field == index)
            highlight_mnemonic(dialog, window, {index, 0, mnemonic.row}, field.columns(), mnemonic.character);
    }
}

void draw_variable(Dialog& dialog, const Window& window, size_t index) {
    const std::string text = text_for_display(dialog, window.field(index));
    std::string_view rest = text;
    for (int row = 0; row < window.line_count(index); ++row) {
        draw_line(dialog, window, index, row, rest);
        // Advances by what draw_line could show, not by the line length. With lines of five cells
        // and two-byte characters, four bytes go on the first line and the third character starts
        // the next. Once the text is used up, the remaining lines are drawn as empty.
        rest.remove_prefix(whole_characters(rest, static_cast<size_t>(window.line_length(index))).size());
    }
}

}  // namespace

char pad_of(const Field& field) {
    return field.stored.pad == '\0' ? ' ' : field.stored.pad;
}

// Strips pads and blanks at the end, and at the start only from a left-justified field. With the
// pad '_', "__AB_ " becomes "AB" when left-justified and "__AB" otherwise. If the trimming took
// the trail byte of the last character, that one byte is added back.
std::string_view without_padding(const Field& field, std::string_view text) {
    const std::string pads{pad_of(field), ' '};
    if (field.has(LeftJustified)) text = trim_left(text, pads);
    const size_t end = trim_right(text, pads).size();
    // The second half of a character may look like the pad.
    return text.substr(0, end + (end < text.size() && DBCS_CHAR_TYPE(text, end) == DbcsType::Trail));
}

std::string text_for_display(Dialog& dialog, const Field& field) {
    std::string value = dialog.variables.text(field.name);
    // Translation comes first, so padding is stripped from the text as it will be shown.
    if (field.has(TranslatedForDisplay)) value = translate(dialog, field.display_translation, value);
    return std::string(without_padding(field, value));
}

Attribute attribute_of(Dialog& dialog, const Window& window, size_t index) {
    // An attribute set for this field in this window is final: neither the palette nor the
    // highlighting is applied to it.
    if (const auto own = window.field_attributes.find(index); own != window.field_attributes.end()) return own->second;
    const Palette& palette = dialog.desktop.palette;
    const Attribute usual = palette.resolve(window.field(index).attribute);
    return window.field(index).has(Highlighted) ? palette.emphasised(usual) : usual;
}

void draw_line(Dialog& dialog, const Window& window, size_t index, int row, std::string_view text) {
    const Field& field = window.field(index);
    const auto length = static_cast<size_t>(window.line_length(index));
    // The pad fills a line only when no text at all was passed; after a text the rest is blank. In
    // five cells "AB" is followed by three blanks, while an empty variable shows five pads.
    const bool shows_pad = text.empty() && field.has(ShowsVariable) && !field.is_rectangular();
    // Cutting at whole characters keeps half of a double-byte one out of the last cell.
    std::string cells(whole_characters(field.has(NonDisplay) ? "" : text, length));
    cells.resize(length, shows_pad ? window.pad : ' ');

    const Attribute usual = attribute_of(dialog, window, index);
    Place place{index, 0, row};
    for (const char character : cells) {
        Attribute attribute = usual;
        // The loop does not stop at a match, so where marks overlap the last in the list wins. A
        // mark at offset 3 with length 2 covers offsets 3 and 4.
        for (const Mark& mark : window.marks) {
            const int into_mark = place.offset - mark.first.offset;
            if (mark.first.field == index && mark.first.row == row && into_mark >= 0 && into_mark < mark.length)
                attribute = mark.attribute;
        }
        dialog.desktop.put(window, window.point_of(place), {character, attribute});
        ++place.offset;
    }
}

void draw_field(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    if (field.is_area) {
        // The order of these tests matters, as a field may meet several. A message field is not
        // drawn from a variable, and a field that meets none keeps what the image put there.
        draw_area(dialog, window, index);
    } else if (field.has(ShowsVariable) && window.panel.message_field != index) {
        draw_variable(dialog, window, index);
    } else if (field.is_selectable()) {
        draw_choice_texts(dialog, window, index);
    } else if (field.is_input) {
        draw_line(dialog, window, index, 0, text_on_screen(dialog.desktop, window, {index}, window.line_length(index)));
    }
    if (field.choices) decorate_choices(dialog, window, index);
    for (const PointAndShootItem& item : field.items) {
        if (item.available && item.mnemonic != '\0')
            highlight_mnemonic(dialog, window, start_of(index, item), item.place.columns, item.mnemonic);
    }
}

void draw_fields(Dialog& dialog, const Window& window) {
    for (size_t index = 0; index < window.panel.fields.size(); ++index) draw_field(dialog, window, index);
}

void draw_window(Dialog& dialog, const Window& window) {
    Desktop& desktop = dialog.desktop;
    const int columns = window.panel.size.columns;
    // Has to precede the drawing, because it looks for split characters in the cells that are
    // still on the screen.
    desktop.make_room_for(window);
    int position = 0;
    for (const auto& cell : window.panel.image) {
        // The position also counts empty image cells, which leave the screen as it is. In a panel
        // of 40 columns position 85 is row 2, column 5.
        const Point point = window.on_screen({position / columns, position % columns});
        if (cell) desktop.put(window, point, {cell->character, desktop.palette.resolve(cell->attribute)});
        ++position;
    }
    draw_fields(dialog, window);
}

}  // namespace tellurin::panel

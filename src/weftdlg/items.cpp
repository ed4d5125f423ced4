/*
 * Gives entries, buttons, lists and radio groups their look and behaviour behind the Item
 * interface. Item::make picks the class from the template; the dialog then draws the items and
 * hands them keys and mouse events, and the Effect returned tells it whether to act. Input moves
 * only the cursor or the current row, and the next draw scrolls the view to it. Positions in an
 * entry's text are bytes, and each byte counts as one column.
 */
#include "weftdlg/items.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "terminal/dialog.h"

namespace tellurin::weft {

using namespace terminal;

namespace {

constexpr int label_column = 3;

// The cut falls between characters and padding fills the rest: at width 5, three two-byte
// characters become two and one column of padding.
std::string fitted(std::string_view text, int width) {
    return padded_to(whole_characters(text, static_cast<size_t>(width)), static_cast<size_t>(width));
}

bool is_left(const Mouse& mouse, MouseAction action) {
    return mouse.button == MouseButton::Left && mouse.action == action;
}

class EntryItem : public Item {
public:
    using Item::Item;

    // The view goes back to the start, since its old position could lie inside a character of the
    // new text or behind its end. The template's limit is not applied here, only to typing.
    void set_text(std::string_view text) override {
        text_ = text;
        cursor_ = text_.size();
        first_shown_ = 0;
    }

    void draw(Screen& window, bool has_focus) override {
        const Rectangle space = shape.place;
        // When the cursor has moved left of the view, the view begins at the cursor.
        first_shown_ = std::min(first_shown_, cursor_);
        // A text that fills the field exactly stays in view, with the cursor behind it.
        while (cursor_ - first_shown_ > static_cast<size_t>(space.columns)) first_shown_ = after(first_shown_);

        draw_label(window);
        window.write({space.top, space.left}, fitted(text_.substr(first_shown_), space.columns),
                     has_focus ? focus_colours : control_colours);
        const Point cursor{space.top, space.left + static_cast<int>(cursor_ - first_shown_)};
        if (has_focus) window.cursor = {cursor, CursorShape::Line};
    }

    Effect press(const Key& key) override {
        // This comes before the switch, which leaves characters with Ctrl or Alt to the dialog.
        if (key == character_key('U', control)) return erase(0, text_.size());
        switch (key.code) {
        case KeyCode::Character: return key.modifiers & (control | alt) ? Effect::Unused : insert(key.text);
        case KeyCode::Backspace: return erase(before(cursor_), cursor_);
        case KeyCode::Delete: return erase(cursor_, after(cursor_));
        case KeyCode::Left: return move_to(before(cursor_));
        case KeyCode::Right: return move_to(after(cursor_));
        case KeyCode::Home: return move_to(0);
        case KeyCode::End: return move_to(text_.size());
        default: return Effect::Unused;
        }
    }

    Effect point(const Mouse& mouse) override {
        // The column counts from the first byte shown, and cutting at whole characters keeps the
        // cursor out of the middle of a two-byte one.
        const auto column = static_cast<size_t>(mouse.position.column - shape.place.left);
        return move_to(whole_characters(text_, first_shown_ + column).size());
    }

private:
    // Cutting one byte before the position drops the whole character that ends there: from 4,
    // behind a two-byte character, the prefix of 3 bytes shrinks to 2.
    size_t before(size_t position) const { return position == 0 ? 0 : whole_characters(text_, position - 1).size(); }
    size_t after(size_t position) const {
        return position < text_.size() ? position + character_at(text_, position).size() : position;
    }

    Effect move_to(size_t position) {
        cursor_ = position;
        return Effect::None;
    }

    Effect insert(std::string_view character) {
        // The limit counts bytes, so at 39 of 40 a two-byte character is refused whole. Unused
        // then makes the dialog beep.
        if (text_.size() + character.size() > shape.limit) return Effect::Unused;
        text_.insert(cursor_, character);
        cursor_ += character.size();
        return Effect::Changed;
    }

    Effect erase(size_t start, size_t end) {
        text_.erase(start, end - start);
        cursor_ = start;
        // Backspace at the start and Delete at the end have an empty range, which is no change to
        // report.
        return start == end ? Effect::None : Effect::Changed;
    }

    size_t cursor_ = 0;
    size_t first_shown_ = 0;
};

class ButtonItem : public Item {
public:
    using Item::Item;

    // The templates give only a button's corner. The width comes from the label, so that clicks
    // are matched against what is drawn.
    Rectangle place() const override { return {shape.place.top, shape.place.left, 1, button_width(shape.label)}; }

    void draw(Screen& window, bool has_focus) override {
        const Rectangle space = place();
        draw_button(window, {space.top, space.left}, shape.label, has_focus);
        if (is_default) {
            // Both marks take the attribute of the button's first cell, so they match it with and
            // without the focus.
            window.put({space.top, space.left + 1}, {'>', window.at({space.top, space.left}).attribute});
            window.put({space.top, space.right() - 1}, {'<', window.at({space.top, space.left}).attribute});
        }
        // The finished row is written over itself in one colour, so this has to come last.
        if (!enabled) {
            window.write({space.top, space.left}, window.copy(space).row_text(0), window_colours | bright);
        }
    }

    Effect press(const Key& key) override {
        return key.code == KeyCode::Enter || key == character_key(' ') ? Effect::Activated : Effect::Unused;
    }

    Effect point(const Mouse& mouse) override {
        // Only the release counts, so a click, which is a press and a release, activates once.
        return is_left(mouse, MouseAction::Release) ? Effect::Activated : Effect::None;
    }
};

}  // namespace

std::unique_ptr<Item> Item::make(const ItemTemplate& shape) {
    switch (shape.kind) {
    case ItemKind::Entry: return std::make_unique<EntryItem>(shape);
    case ItemKind::List:
    case ItemKind::Radio: return std::make_unique<ListItem>(shape);
    case ItemKind::Button: return std::make_unique<ButtonItem>(shape);
    default: return std::make_unique<Item>(shape);
    }
}

void Item::draw(Screen& window, bool) {
    draw_label(window);
    window.write({shape.place.top, shape.place.left}, fitted(text_, shape.place.columns), window_colours);
}

// The column is the same for every item, so a field's place must leave room for the label on its
// left.
void Item::draw_label(Screen& window) const {
    window.write({shape.place.top, label_column}, shape.label, window_colours);
}

ListItem::ListItem(const ItemTemplate& item_shape) : Item(item_shape), selected_(is_radio()) {
    for (const std::string_view row : split(shape.text, '|')) rows_.emplace_back(row);
}

void ListItem::set_rows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    current_ = top_ = 0;
    selected_ = false;
}

void ListItem::append_rows(const std::vector<std::string>& rows) {
    // Rows are added at the end only, so current_ and top_ still mean the same rows.
    rows_.insert(rows_.end(), rows.begin(), rows.end());
}

void ListItem::draw(Screen& window, bool has_focus) {
    const Rectangle space = shape.place;
    const auto height = static_cast<size_t>(space.rows);
    // The view moves no further than it must to hold the current row: with 8 lines and current_ at
    // 10, top_ may be 3 to 10. The place needs at least one line, or the lower bound would pass
    // the upper.
    top_ = std::clamp(top_, current_ < height ? 0 : current_ - height + 1, current_);

    const std::string extent = rows_.size() > height ? concat(" (", current_ + 1, " of ", rows_.size(), ')') : "";
    window.write({space.top - 1, space.left}, concat(shape.label, extent), window_colours);
    window.fill(space, {' ', control_colours});
    for (size_t row = top_; row < std::min(rows_.size(), top_ + height); ++row) {
        // The mark shows the selection and the colour the current row, so a list with nothing
        // selected still shows where the arrows will start.
        const bool marked = selected_ && row == current_;
        const std::string_view mark = is_radio() ? (marked ? "(*) " : "( ) ") : (marked ? "> " : "  ");
        window.write({space.top + static_cast<int>(row - top_), space.left},
                     fitted(concat(mark, rows_[row]), space.columns),
                     has_focus && row == current_ ? focus_colours : control_colours);
    }
    if (has_focus) window.cursor = {{space.top + static_cast<int>(current_ - top_), space.left + 1}, CursorShape::Line};
}

Effect ListItem::press(const Key& key) {
    // move_by needs at least one row, so an empty list stops here. Enter gives None and not
    // Unused, which keeps it from pressing the default button.
    if (rows_.empty()) return key.code == KeyCode::Enter ? Effect::None : Effect::Unused;
    if (key == character_key(' ')) return move_by(0);
    const auto all = static_cast<int>(rows_.size());
    switch (key.code) {
    // The first arrow selects the row that the list shows as current.
    case KeyCode::Up: return move_by(selected_ ? -1 : 0);
    case KeyCode::Down: return move_by(selected_ ? 1 : 0);
    case KeyCode::PageUp: return move_by(-shape.place.rows);
    case KeyCode::PageDown: return move_by(shape.place.rows);
    // A move by the full count overshoots, and move_by stops it at the first or the last row.
    case KeyCode::Home: return move_by(-all);
    case KeyCode::End: return move_by(all);
    // In a radio group Enter is left for the default button. In a list it first selects the
    // current row, and only Activated is reported.
    case KeyCode::Enter: return is_radio() ? Effect::Unused : (move_by(0), Effect::Activated);
    default: return Effect::Unused;
    }
}

/// A click selects a row, and one on the selected row chooses it.
Effect ListItem::point(const Mouse& mouse) {
    if (rows_.empty()) return Effect::None;
    if (mouse.action == MouseAction::WheelUp) return move_by(-1);
    if (mouse.action == MouseAction::WheelDown) return move_by(1);
    // With top_ at 3, a click on the third line means row 5; from current_ 1 that becomes a move
    // by 4.
    const size_t row = top_ + static_cast<size_t>(mouse.position.row - shape.place.top);
    if (!is_left(mouse, MouseAction::Release) || row >= rows_.size()) return Effect::None;
    if (selected_ && row == current_ && !is_radio()) return Effect::Activated;
    return move_by(static_cast<int>(row) - static_cast<int>(current_));
}

// The result is held within the rows: with 5 rows, 8 down from row 3 gives row 4. Changed comes
// back even when the row stays the same, so an arrow at either end does not move the focus away.
Effect ListItem::move_by(int rows) {
    const int last = static_cast<int>(rows_.size()) - 1;
    current_ = static_cast<size_t>(std::clamp(static_cast<int>(current_) + rows, 0, last));
    selected_ = true;
    return Effect::Changed;
}

}  // namespace tellurin::weft

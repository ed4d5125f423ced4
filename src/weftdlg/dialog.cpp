/*
 * Runs a modal dialog as a loop that draws, reads one event and acts on it. A key goes first to
 * the focused item, then to the buttons and the focus; a mouse event goes to the item under it.
 * The outcome is a beep, another round, a call of the procedure or the end. draw keeps the
 * window's place in corner_, which point needs, so a draw comes before every read.
 */
#include "weftdlg/dialog.h"

#include <algorithm>
#include <stdexcept>

#include "base/scope_exit.h"
#include "terminal/dialog.h"

namespace tellurin::weft {

using namespace terminal;

// The shape is kept by reference, and each item refers to its own part of it, so the template must
// outlive the dialog. The items stay in template order, which move_focus follows.
Dialog::Dialog(const DialogTemplate& shape, const std::vector<ItemId>& left_out) : shape_(shape) {
    for (const ItemTemplate& item : shape.items) {
        if (std::count(left_out.begin(), left_out.end(), item.id) == 0) items_.push_back(Item::make(item));
    }
}

Item& Dialog::item(ItemId id) const {
    for (const auto& item : items_) {
        if (item->shape.id == id) return *item;
    }
    throw std::out_of_range("the dialog has no such item");
}

// For an item that is neither a list nor a radio group the cast throws std::bad_cast.
ListItem& Dialog::list(ItemId id) const {
    return dynamic_cast<ListItem&>(item(id));
}

void Dialog::make_default(ItemId button) {
    for (const auto& item : items_) item->is_default = item->shape.id == button;
}

bool Dialog::run(std::string_view title, const Procedure& procedure) {
    const auto terminal = open();
    if (!terminal) return false;
    const Screen behind = terminal->shown();
    const ScopeExit uncover([&] { terminal->show(behind); });

    for (;;) {
        // The first item may be a text, and the procedure may have disabled the focused one, so
        // this is checked before each draw.
        if (!items_[focus_]->takes_focus()) move_focus(1);
        terminal->show(draw(terminal->size(), behind, title));
        const Event event = terminal->read();
        if (cancels(event)) return false;

        // An event that is neither key nor mouse leaves this as it is, and the loop just draws
        // again at the terminal's present size.
        Notification note{{}, Effect::None};
        if (const auto* key = std::get_if<Key>(&event)) note = press(*key);
        if (const auto* mouse = std::get_if<Mouse>(&event)) note = point(*mouse);

        if (note.effect == Effect::Unused) {
            terminal->beep();
        } else if (note.effect != Effect::None) {
            if (note.item == ItemId::Cancel) return false;
            // What the procedure puts on the screen should lie over the dialog as it is now.
            terminal->show(draw(terminal->size(), behind, title));
            if (procedure(note.item, note.effect) == Verdict::End) return true;
        }
    }
}

Screen Dialog::draw(Size size, const Screen& behind, std::string_view title) {
    Screen window(shape_.size);
    draw_window(window, window.area(), title);
    for (const auto& item : items_) item->draw(window, item == items_[focus_]);

    // A screen larger than the terminal makes that ask for more room.
    Screen screen({std::max(size.rows, shape_.size.rows), std::max(size.columns, shape_.size.columns)},
                  {' ', desktop_colours});
    const Rectangle place = centred(shape_.size, screen.size());
    corner_ = {place.top, place.left};
    screen.paste({}, behind);
    screen.paste(corner_, window);
    // The cursor is still relative to the window: with the corner at row 7, column 11, a cursor at
    // row 5, column 4 goes to row 12, column 15.
    const Point cursor = window.cursor.position;
    screen.cursor = {{corner_.row + cursor.row, corner_.column + cursor.column}, window.cursor.shape};
    return screen;
}

Dialog::Notification Dialog::press(const Key& key) {
    Item& focused = *items_[focus_];
    if (const Effect effect = focused.press(key); effect != Effect::Unused) return {focused.shape.id, effect};

    const bool in_entry = focused.shape.kind == ItemKind::Entry;
    // Enter in an entry is the entry's own activation and does not reach the default button.
    if (in_entry && key.code == KeyCode::Enter) return {focused.shape.id, Effect::Activated};
    // Letters typed into an entry are text, so there a button's shortcut counts only with Alt.
    if (!in_entry || (key.modifiers & alt)) {
        if (const auto button = button_for(key)) return {*button, Effect::Activated};
    }

    const bool backwards = key == Key{KeyCode::Tab, shift} || key.code == KeyCode::Up || key.code == KeyCode::Left;
    const bool forwards = key.code == KeyCode::Tab || key.code == KeyCode::Down || key.code == KeyCode::Right;
    if (!backwards && !forwards) return {{}, Effect::Unused};
    // Shift+Tab also passes the test for forwards, so backwards has to decide. A step of size
    // minus one goes back by one: with 5 items, from 2 to (2 + 4) % 5 = 1.
    move_focus(backwards ? items_.size() - 1 : 1);
    return {{}, Effect::None};
}

Dialog::Notification Dialog::point(Mouse mouse) {
    mouse.position = {mouse.position.row - corner_.row, mouse.position.column - corner_.column};
    for (size_t index = 0; index < items_.size(); ++index) {
        Item& item = *items_[index];
        if (!item.takes_focus() || !item.place().contains(mouse.position)) continue;
        // The focus moves here even when the item then makes nothing of the event.
        focus_ = index;
        return {item.shape.id, item.point(mouse)};
    }
    return {{}, Effect::None};
}

/// Every dialog has a Cancel button, so the search ends.
void Dialog::move_focus(size_t step) {
    do {
        focus_ = (focus_ + step) % items_.size();
    } while (!items_[focus_]->takes_focus());
}

std::optional<ItemId> Dialog::button_for(const Key& key) const {
    for (const auto& item : items_) {
        // Disabled buttons are passed over, and the first match in item order wins.
        if (item->shape.kind != ItemKind::Button || !item->enabled) continue;
        if (is_shortcut(key, item->shape.label) || (item->is_default && key.code == KeyCode::Enter)) {
            return item->shape.id;
        }
    }
    return std::nullopt;
}

}  // namespace tellurin::weft

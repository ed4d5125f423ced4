/*
 * Keeps one screen of cells for a stack of overlapping windows. The screen holds what is visible,
 * while a cell hidden by a pop-up lives in that pop-up's saved cells, so reads and writes climb
 * the windows above by stamp to find where a window's own cell is kept. Visible changes raise a
 * counter that tells callers to present again. Screen, table and current window can be set aside
 * together and come back in reverse order.
 */
#include "panel/desktop.h"

#include <algorithm>
#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "host/environment.h"

namespace tellurin::panel {
namespace {

constexpr size_t most_states = 10;

Point within(const SavedCells& saved, Point point) {
    return {point.row - saved.area.top, point.column - saved.area.left};
}

bool lies_lower(const Window* a, const Window* b) {
    return a->stamp < b->stamp;
}

}  // namespace

// A trail byte just inside the left edge or just past the right one means that a character
// straddles the border. With left 10 and five columns the edges tested are 10 and 15, and a split
// blanks columns 9 and 10 or 14 and 15.
void BLANK_SPLIT_DBCS(Screen& screen, Rectangle area) {
    for (int row = area.top; dbcs_present() && row <= area.bottom(); ++row) {
        const std::string text = screen.row_text(row);
        for (const int edge : {area.left, area.right() + 1}) {
            if (edge >= screen.size().columns || DBCS_CHAR_TYPE(text, static_cast<size_t>(edge)) != DbcsType::Trail)
                continue;
            screen.fill({row, edge - 1, 1, 2}, {' ', screen.at({row, edge}).attribute});
        }
    }
}

Desktop::Desktop(std::shared_ptr<terminal::Terminal> terminal) : terminal_(std::move(terminal)) {
    const std::string display = to_upper(host::setting("DISPLAY", "COLOUR"));
    palette.extended = display == "EXTENDED";
    set_mode(display == "MONO", size().columns);
}

void Desktop::set_mode(bool monochrome, int columns) {
    palette.monochrome = monochrome;
    // The palette has to be settled before the clear below, which takes the attribute of its
    // blanks from it.
    palette.load_table("");
    screen_ = Screen({size().rows, columns});
    clear();
}

void Desktop::clear(Rectangle area) {
    screen_.fill(area, {' ', palette.clear()});
    note_change();
}

std::vector<Window*> Desktop::windows_above(const Window& window) const {
    std::vector<Window*> above;
    for (const WindowPtr& other : windows) {
        if (lies_lower(&window, other.get())) above.push_back(other.get());
    }
    std::sort(above.begin(), above.end(), lies_lower);
    return above;
}

Cell Desktop::at(const Window& window, Point point) const {
    for (const Window* cover : windows_above(window)) {
        // The lowest cover that saved this point holds the window's own cell; higher ones saved
        // what the covers below them showed.
        if (cover->saved && cover->saved->area.contains(point))
            return cover->saved->cells.at(within(*cover->saved, point));
    }
    return screen_.at(point);
}

void Desktop::put(const Window& window, Point point, Cell cell) {
    for (Window* cover : windows_above(window)) {
        if (cover->saved) cover->saved->cells.put(within(*cover->saved, point), cell);
        // Saved cells may reach one column beyond the cover on either side. A point in that margin
        // is updated there and still goes on towards the screen, because the cover does not hide
        // it.
        if (cover->area().contains(point)) return;
    }
    screen_.put(point, cell);
    note_change();
}

SavedCells Desktop::save(Rectangle area) const {
    if (dbcs_present()) {
        // Takes in a neighbouring column on each side, since make_room_for may blank half a
        // character there; save therefore has to come first. Left 10 with five columns becomes
        // left 9 with seven, and the screen's borders limit both sides.
        const int left = std::max(area.left - 1, 0);
        area = {area.top, left, area.rows, std::min(area.right() + 2, size().columns) - left};
    }
    return {area, screen_.copy(area)};
}

WindowPtr Desktop::find(std::string_view name) const {
    const auto found = std::find_if(windows.begin(), windows.end(), [&](auto& window) { return window->name == name; });
    return found == windows.end() ? nullptr : *found;
}

WindowPtr Desktop::window_at(Point point) const {
    WindowPtr top;
    for (const WindowPtr& window : windows) {
        if (window->area().contains(point) && (!top || lies_lower(top.get(), window.get()))) top = window;
    }
    return top;
}

void Desktop::remove(const WindowPtr& window) {
    std::erase(windows, window);
    if (current == window) current = windows.empty() ? nullptr : windows.back();
}

void Desktop::erase(const WindowPtr& window, Attribute blank) {
    const SavedCells beneath =
        window->saved.value_or(SavedCells{window->area(), Screen(window->panel.size, {' ', blank})});
    for (int row = beneath.area.top; row <= beneath.area.bottom(); ++row) {
        for (int column = beneath.area.left; column <= beneath.area.right(); ++column) {
            // Going through put keeps windows above intact: where one covers this cell, the
            // restored cell lands in its saved cells.
            put(*window, {row, column}, beneath.cells.at(within(beneath, {row, column})));
        }
    }
    remove(window);
}

bool Desktop::save_state() {
    if (states_.size() >= most_states) return false;
    // The stamp counter is not reset, so windows raised later still lie above those that come
    // back.
    states_.push_back({screen_, std::exchange(windows, {}), std::exchange(current, {})});
    return true;
}

bool Desktop::restore_state() {
    if (states_.empty()) return false;
    screen_ = std::move(states_.back().screen);
    windows = std::move(states_.back().windows);
    current = std::move(states_.back().current);
    states_.pop_back();
    note_change();
    return true;
}

void Desktop::present(Screen cells) {
    for (int row = 0; row < size().rows; ++row) {
        for (int column = 0; column < size().columns; ++column) {
            const Cell cell = cells.at({row, column});
            // Only the passed copy gets terminal attributes; screen_ keeps the palette's own,
            // which later reads and saves rely on.
            cells.put({row, column}, {cell.character, palette.for_terminal(cell.attribute)});
        }
    }
    cells.cursor = cursor;
    terminal_->show(cells);
    visible_ = true;
}

void Desktop::suspend() {
    if (terminal_) terminal_->suspend();
    visible_ = false;
}

}  // namespace tellurin::panel

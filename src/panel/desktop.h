// The dialog's screen and the panel table.
#pragma once

#include "panel/attributes.h"
#include "panel/window.h"
#include "terminal/terminal.h"

namespace tellurin::panel {

using terminal::Cell;
using terminal::Screen;

/// The screen widths that CONTROL COLOR chooses between. An old panel of the narrow width is centred on a wider screen.
constexpr int wide_columns = terminal::standard_screen.columns;
constexpr int narrow_columns = 40;

/// Blanks the double-byte characters that the left or the right edge of the area would cut.
void BLANK_SPLIT_DBCS(Screen& screen, Rectangle area);

class Desktop {
public:
    /// The setting DISPLAY chooses between COLOUR, MONO and EXTENDED.
    explicit Desktop(std::shared_ptr<terminal::Terminal> terminal);

    const Screen& screen() const { return screen_; }
    Size size() const { return screen_.size(); }
    int last_row() const { return size().rows - 1; }
    void set_mode(bool monochrome, int columns);

    void clear() { clear(screen_.area()); }
    void clear(Rectangle area);

    /// A window's own cell, also where it is covered: beneath a pop-up that is among the cells the pop-up saved.
    Cell at(const Window& window, Point point) const;
    void put(const Window& window, Point point, Cell cell);

    /// Puts the window on top of all others.
    void raise(Window& window) { window.stamp = ++last_stamp_; }
    SavedCells save(Rectangle area) const;
    void make_room_for(const Window& window) { BLANK_SPLIT_DBCS(screen_, window.area()); }

    WindowPtr find(std::string_view name) const;
    /// The topmost window at that cell.
    WindowPtr window_at(Point point) const;
    /// Takes a window out of the table, and `erase` off the screen too. Unless it saved what was beneath, blanks
    /// remain.
    void remove(const WindowPtr& window);
    void erase(const WindowPtr& window, Attribute blank);

    /// Sets table and screen aside, to go on with an empty table. False when ten states are kept already, or none.
    bool save_state();
    bool restore_state();

    /// Shows the screen, or a copy of it with passing marks.
    void present(Screen cells);
    /// Grows whenever the screen has to be shown again.
    uint64_t changes() const { return changes_; }
    void note_change() { ++changes_; }

    bool has_terminal() const { return terminal_ != nullptr; }
    bool is_visible() const { return visible_; }
    void suspend();
    void release_input() { terminal_->release_input(); }
    void beep() { terminal_->beep(); }

    Palette palette;
    terminal::Cursor cursor;
    std::vector<WindowPtr> windows;
    /// The one that was written or read last.
    WindowPtr current;
    /// Base, shift, control or alt: 0 to 3.
    int key_set = 0;
    bool next_is_pop_up = false;
    /// What was picked last, beside which the next pop-up belongs.
    std::optional<Rectangle> picked;

private:
    struct State {
        Screen screen;
        std::vector<WindowPtr> windows;
        WindowPtr current;
    };

    /// From the lowest up.
    std::vector<Window*> windows_above(const Window& window) const;

    std::shared_ptr<terminal::Terminal> terminal_;
    Screen screen_;
    std::vector<State> states_;
    int last_stamp_ = 0;
    uint64_t changes_ = 0;
    bool visible_ = false;
};

constexpr std::string_view key_set_letters = "BSCA";

}  // namespace tellurin::panel

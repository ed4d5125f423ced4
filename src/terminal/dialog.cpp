#include "terminal/dialog.h"

#include "base/dbcs.h"
#include "base/entry.h"
#include "base/text.h"

namespace tellurin::terminal {
namespace {

constexpr int widest_text = 60;
constexpr int margin = 3;
constexpr int button_gap = 2;
/// The frame, the buttons, and a blank row above and below the text.
constexpr int rows_around_text = 5;
/// Below the frame and the blank row.
constexpr int text_top = 2;
constexpr std::string_view button_opening = "[ ";
constexpr std::string_view button_closing = " ]";

std::string button_text(std::string_view label) {
    std::string text(label);
    if (const size_t mark = DBCS_STRCHR(text, '~'); mark != npos) text.erase(mark, 1);
    return concat(button_opening, text, button_closing);
}

class BoxDialog {
public:
    BoxDialog(Terminal& terminal, const MessageBox& box)
        : terminal_(terminal), box_(box), behind_(terminal.shown()), focus_(box.default_button) {}

    Answer run() {
        if (box_.beep) terminal_.beep();
        for (;;) {
            terminal_.show(draw());
            const Event event = terminal_.read();
            const bool cancelled = cancels(event);
            if (cancelled || presses_button(event)) {
                terminal_.show(behind_);
                return cancelled ? Answer() : focus_;
            }
        }
    }

private:
    Screen draw() {
        Screen screen(terminal_.size(), {' ', desktop_colours});
        screen.paste({}, behind_);
        const auto lines = wrap(box_.text, std::min(widest_text, screen.size().columns - 2 * margin));
        const int text_rows = std::min(static_cast<int>(lines.size()), screen.size().rows - rows_around_text);

        int width = std::max(buttons_width(), static_cast<int>(box_.title.size()));
        for (const auto& line : lines) width = std::max(width, static_cast<int>(line.size()));
        const Rectangle window = centred({text_rows + rows_around_text, width + 2 * margin}, screen.size());

        draw_window(screen, window, box_.title);
        for (int row = 0; row < text_rows; ++row) {
            screen.write_centred({window.top + text_top + row, window.left, 1, window.columns},
                                 lines[static_cast<size_t>(row)], window_colours);
        }
        draw_buttons(screen, {window.bottom() - 1, window.left + (window.columns - buttons_width()) / 2});
        return screen;
    }

    int buttons_width() const {
        int width = -button_gap;
        for (const auto& label : box_.buttons) width += button_width(label) + button_gap;
        return width;
    }

    void draw_buttons(Screen& screen, Point start) {
        places_.clear();
        for (const auto& label : box_.buttons) {
            draw_button(screen, start, label, places_.size() == focus_);
            places_.push_back({start.row, start.column, 1, button_width(label)});
            start.column += button_width(label) + button_gap;
        }
    }

    /// Moves the focus as the event asks; true when the button that then has it was pressed.
    bool presses_button(const Event& event) {
        if (box_.buttons.empty()) return false;
        if (const auto* key = std::get_if<Key>(&event)) return presses_button(*key);
        const auto* mouse = std::get_if<Mouse>(&event);
        if (!mouse || mouse->button != MouseButton::Left) return false;
        for (size_t button = 0; button < places_.size(); ++button) {
            if (!places_[button].contains(mouse->position)) continue;
            focus_ = button;
            return mouse->action == MouseAction::Release;
        }
        return false;
    }

    bool presses_button(const Key& key) {
        const size_t count = box_.buttons.size();
        if (key.code == KeyCode::Left || key == Key{KeyCode::Tab, shift}) {
            focus_ = (focus_ + count - 1) % count;
        } else if (key.code == KeyCode::Right || key.code == KeyCode::Tab) {
            focus_ = (focus_ + 1) % count;
        }
        for (size_t button = 0; button < count; ++button) {
            if (!is_shortcut(key, box_.buttons[button])) continue;
            focus_ = button;
            return true;
        }
        return key.code == KeyCode::Enter || key == character_key(' ');
    }

    Terminal& terminal_;
    const MessageBox& box_;
    const Screen behind_;
    size_t focus_;
    std::vector<Rectangle> places_;
};

}  // namespace

void draw_window(Screen& screen, Rectangle space, std::string_view title) {
    screen.fill(space, {' ', window_colours});
    screen.frame(space, window_colours);
    if (title.empty()) return;
    screen.write_centred({space.top, space.left + 1, 1, space.columns - 2}, concat(' ', title, ' '), window_colours);
}

int button_width(std::string_view label) {
    return static_cast<int>(button_text(label).size());
}

void draw_button(Screen& screen, Point start, std::string_view label, bool has_focus) {
    screen.write(start, button_text(label), has_focus ? focus_colours : control_colours);
    if (has_focus) {
        screen.cursor = {{start.row, start.column + static_cast<int>(button_opening.size())}, CursorShape::Line};
    }
}

bool is_shortcut(const Key& key, std::string_view label) {
    const size_t mark = DBCS_STRCHR(label, '~');
    if (mark == npos || key.code != KeyCode::Character || (key.modifiers & control)) return false;
    return equals_ignoring_case(key.text, label.substr(mark + 1, 1));
}

bool cancels(const Event& event) {
    return event == Event(Notice::Closed) || event == Event(Key{KeyCode::Escape}) ||
           event == Event(character_key('C', control));
}

Answer run_message_box(Terminal& terminal, const MessageBox& box) {
    return BoxDialog(terminal, box).run();
}

bool TERMINAL_MESSAGE_BOX(const MessageBox* box, Answer* answer) {
    return guarded_entry(false, [&] {
        const auto terminal = open();
        if (terminal) *answer = run_message_box(*terminal, *box);
        return terminal != nullptr;
    });
}

}  // namespace tellurin::terminal

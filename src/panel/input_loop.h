// The user's turn on one panel. Keys are in input_keys.cpp, the mouse in input_mouse.cpp.
#pragma once

#include "panel/dialog.h"
#include "panel/field_editor.h"

namespace tellurin::panel {

/// What the option variables say when the turn begins.
struct InputOptions {
    InputOptions(Dialog& dialog, const Panel& panel);

    Pool key_pool;
    host::Duration timeout = host::forever;
    std::optional<Tint> cursor_field;
    std::optional<Tint> current_choice;
    /// The mouse actions that end the display.
    uint8_t reported_buttons = 0;
    bool enter_chooses;
    bool choice_submits;
    bool drag_highlights;
    /// Lists of scan code and character; in the first, each key is followed by its replacement.
    std::string remapped_keys;
    std::string selection_keys;
    std::string enter_keys;
};

class InputLoop {
public:
    InputLoop(Dialog& dialog, WindowPtr window, bool is_help);

    /// The action that ends the turn. The cursor's field has been stored by then, unless the user gives the panel up.
    Action run();

    /// After `Action::Switch`, the window that the user pointed at, if they did.
    const WindowPtr& next_window() const { return next_window_; }
    /// After `Action::HelpDialog`, what to select.
    const std::string& help_dialog() const { return help_dialog_; }

private:
    const Field& field() const { return window_.field(cursor_->field); }
    bool is_editing() const { return cursor_ && field().takes_typing() && has_row_; }
    Place place() const { return {cursor_->field, editor_.visible_cursor(), cursor_->row}; }
    Action refuse();

    std::optional<Place> first_place();
    void enter_field(Place place);
    /// Stores the cursor's field; false, with a message, when a check forbids it.
    bool store_field();
    bool store_value(std::string_view value);
    bool go_to(Place place);
    void leave_panel(Action action);

    void present();
    void decorate_cursor_field(Screen& screen);
    Action read_action();

    Action perform(Action action);
    Action take_command(Action action);
    Action run_command(std::string_view text);
    Action give_up(Action action);
    Action move(Action action);
    Action submit();
    Action select();
    Action pick();
    Action scroll(Action action);
    bool scroll_by(size_t area, Point distance);

    Action on_key(Stroke stroke);
    Action on_function_key(int number);
    Action on_editing_key(Stroke stroke);
    Action on_cursor_key(Scan scan);
    Action on_choice_character(const std::string& character);
    Action type(std::string character);
    Action edited(bool accepted);

    Action TRACK_MOUSE(const terminal::Mouse& mouse);
    Action on_press(const WindowPtr& window, Point point);
    Action on_release(Point point);
    Action report_button(uint8_t button, const Window& window, Point point);
    bool scroll_at_indicator(Point point);
    bool confirms(const Window& window, Place place);

    Dialog& dialog_;
    const WindowPtr holder_;
    Window& window_;
    const bool is_help_;
    const InputOptions options_;

    /// Nothing on a panel without input fields. The offset within the field is the editor's.
    std::optional<Place> cursor_;
    FieldEditor editor_;
    /// False in a row of an area that the program does not have.
    bool has_row_ = true;
    Stroke last_key_;
    bool by_mouse_ = false;
    /// What ZCMD becomes if the action at hand ends the turn.
    std::optional<std::string> command_;
    WindowPtr next_window_;
    std::string help_dialog_;
};

}  // namespace tellurin::panel

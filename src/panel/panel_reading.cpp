// The panels of one dialog step: the one that was asked for, its neighbours, and the help, next and end panels.
#include <algorithm>

#include "base/scope_exit.h"
#include "panel/checks.h"
#include "panel/input_loop.h"
#include "panel/panel_services.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr Code no_saved_state = DWL_TRUNCATED;
constexpr Code not_in_table = DWL_TRUNCATED;

// How a panel came into the chain. What a help panel leads to is Help too, so that leaving help
// drops all of it. Outside help, going back steps to the previous panel only from a Next one.
enum class Role { Asked, Next, End, Help };

// Reads panels until an action of the user ends the step. The input loop gives run an action, and
// follow either turns it into the result or changes the chain, whose last window the next round
// reads. The destructor takes down what was added, so the first window of the chain outlasts the
// step.
class DialogStep {
public:
    /// The user may move between `window` and the others of `together`.
    DialogStep(Dialog& dialog, WindowPtr window, const std::vector<WindowPtr>& together)
        : dialog_(dialog), desktop_(dialog.desktop), chain_{{std::move(window), Role::Asked}} {
        // The search for a neighbour stays within a level: the windows of together get 1, others
        // 0, and panels chained later 2 and up.
        for (const WindowPtr& other : desktop_.windows)
            other->level = std::count(together.begin(), together.end(), other) ? 1 : 0;
        chain_.front().window->level = 1;
    }

    ~DialogStep() { unwind_to(1); }

    Code run() {
        for (;;) {
            InputLoop input(dialog_, window(), is_in_help());
            const auto result = follow(input.run(), input);
            if (!result) continue;
            // Set while the chain still stands, so ZPAN names the panel where the step ended,
            // which may be a chained one.
            dialog_.variables.SET_VARIABLE_VALUE("ZPAN", window()->name);
            return *result;
        }
    }

private:
    struct Link {
        WindowPtr window;
        Role role;
    };

    /// The result of the step; nothing while it goes on.
    using Outcome = std::optional<Code>;

    const WindowPtr& window() const { return chain_.back().window; }
    bool is_in_help() const { return chain_.back().role == Role::Help; }

    Outcome follow(Action action, const InputLoop& input) {
        switch (action) {
        case Action::Enter: APPLY_PANEL_ASSIGNMENTS(dialog_, window()->panel); return go_on(DWL_ENTERED);
        case Action::TimedOut: return go_on(DWL_TIMED_OUT);
        case Action::End: return go_back(DWL_END);
        case Action::Quit: return go_back(DWL_QUIT);
        case Action::Help: show_help(); return std::nullopt;
        case Action::HelpDialog: run_help_dialog(input.help_dialog()); return std::nullopt;
        case Action::Switch:
            // Replaces the window of the last link instead of adding one, so a switch leaves
            // nothing to go back to.
            chain_.back().window = input.next_window() ? input.next_window() : neighbour();
            return std::nullopt;
        case Action::Picked: return DWL_PICKED;
        case Action::MouseButton: return DWL_MOUSE_BUTTON;
        // While this is pending, DISPLAY and PANREAD return DWL_RETURN at once and read nothing.
        case Action::Return: dialog_.selections.return_pending = true; return DWL_RETURN;
        default: SET_MESSAGE_BY_ID(dialog_, message::input_failed); return DWL_SEVERE;
        }
    }

    Outcome go_on(Code result) {
        const std::string next(window()->panel.header.next_panel.trimmed());
        if (!next.empty()) return chain_to(next, is_in_help() ? Role::Help : Role::Next) ? Outcome() : DWL_SEVERE;
        return is_in_help() ? leave_help() : result;
    }

    // A named end panel comes first, then leaving help, then one step back. After A, B and C by
    // way of next panels, END in C shows B again, and END in A gives the result, as it does in an
    // end panel that names no other.
    Outcome go_back(Code result) {
        const std::string end(window()->panel.header.end_panel.trimmed());
        if (!end.empty()) return chain_to(end, is_in_help() ? Role::Help : Role::End) ? Outcome() : DWL_SEVERE;
        if (is_in_help()) return leave_help();
        if (chain_.back().role != Role::Next) return result;
        unwind_to(chain_.size() - 1);
        return std::nullopt;
    }

    Outcome leave_help() {
        while (is_in_help()) unwind_to(chain_.size() - 1);
        return std::nullopt;
    }

    bool chain_to(const std::string& name, Role role) {
        // Panels that name each other do not pile up.
        const auto known =
            std::find_if(chain_.begin(), chain_.end(), [&](const Link& link) { return link.window->name == name; });
        if (known != chain_.end()) {
            // Everything behind the known panel goes, and it keeps its old role: a next panel that
            // leads back to the first leaves a chain of one.
            unwind_to(static_cast<size_t>(known - chain_.begin()) + 1);
            return true;
        }
        if (write_panel(dialog_, name, {}, Stay::Passing) > position_not_used) return false;
        chain_.push_back({desktop_.current, role});
        window()->level = static_cast<int>(chain_.size());
        return true;
    }

    void unwind_to(size_t length) {
        // Goes from the last to the first, because each panel was drawn over those before it and
        // erasing it puts their screen back.
        for (; chain_.size() > length; chain_.pop_back()) desktop_.erase(window(), desktop_.palette.clear());
    }

    void show_help() {
        const Window& asking = *window();
        // The field under the cursor is asked first, then the panel. The name is a copy, as
        // chain_to may take the window away.
        std::string name = asking.cursor ? asking.field(asking.cursor->field).help_panel : "";
        if (name.empty()) name = asking.panel.header.help_panel.trimmed();
        if (name.empty() || !chain_to(name, Role::Help)) SET_MESSAGE_BY_ID(dialog_, message::no_help);
    }

    void run_help_dialog(const std::string& selection) {
        if (selection.empty() || !desktop_.save_state()) {
            SET_MESSAGE_BY_ID(dialog_, message::no_help);
            return;
        }
        // The dialog that asked for help keeps its own next selection.
        Variables& variables = dialog_.variables;
        // The old values are caught here, before ZRET is cleared, and come back however the help
        // dialog ends. Its result does not count: the step goes on.
        const ScopeExit restore(
            [&, next = variables.text("ZSEL", Pool::Shared), back = variables.text("ZRET", Pool::Shared)] {
                variables.SET_VARIABLE_VALUE("ZSEL", next, Pool::Shared);
                variables.SET_VARIABLE_VALUE("ZRET", back, Pool::Shared);
                desktop_.restore_state();
            });
        variables.SET_VARIABLE_VALUE("ZRET", "", Pool::Shared);
        service::SELECT(dialog_, {.rest = selection});
    }

    /// The next window of this level that takes input, or else the current one.
    WindowPtr neighbour() const {
        const auto& windows = desktop_.windows;
        const auto own = static_cast<size_t>(std::find(windows.begin(), windows.end(), window()) - windows.begin());
        // Starts behind the current window and wraps round: of 4 windows, number 2 tries 3, 0 and
        // 1. With a single window the loop does not run.
        for (size_t steps = 1; steps < windows.size(); ++steps) {
            const WindowPtr& other = windows[(own + steps) % windows.size()];
            const auto& fields = other->panel.fields;
            const auto takes_input = [](const Field& field) { return field.is_input || field.is_selectable(); };
            if (other->level == window()->level && std::any_of(fields.begin(), fields.end(), takes_input)) return other;
        }
        return window();
    }

    Dialog& dialog_;
    Desktop& desktop_;
    std::vector<Link> chain_;
};

Code read_panel(Dialog& dialog, const WindowPtr& window, const std::vector<WindowPtr>& together = {}) {
    // The step is destroyed before this returns, so the chained panels are erased by then.
    return DialogStep(dialog, window, together).run();
}

/// Makes the panel that DISPLAY is to read the current one.
Code prepare_display(Dialog& dialog, std::string_view name, std::string_view position) {
    Desktop& desktop = dialog.desktop;
    if (name.starts_with("-R")) return desktop.restore_state() && desktop.current ? DWL_DONE : no_saved_state;
    if (name.empty() || name.starts_with('(')) {
        if (desktop.windows.empty()) return DWL_SEVERE;
        rewrite_panel(dialog, WindowPtr(desktop.windows.back()));
        return DWL_DONE;
    }
    // The old windows go first, so the table has lost them even if the new panel cannot be
    // written.
    desktop.windows.clear();
    desktop.current.reset();
    return write_panel(dialog, name, position);
}

}  // namespace

Code read_passing_panel(Dialog& dialog, std::string_view name) {
    // Its caller may be in the middle of reading other panels.
    const ScopeExit restore([&, saved = dialog.desktop.save_state()] {
        // Runs on every return, also when the panel could not be written, and after erase_panel
        // has taken the panel down.
        if (saved) dialog.desktop.restore_state();
    });
    const Code written = write_panel(dialog, name, {}, Stay::Passing);
    if (written > position_not_used) return written;
    const WindowPtr window = dialog.desktop.current;
    const Code code = read_panel(dialog, window);
    erase_panel(dialog, window);
    return code;
}

Code service::DISPLAY(Dialog& dialog, const Arguments& arguments) {
    if (dialog.selections.return_pending) return DWL_RETURN;
    if (const Code prepared = prepare_display(dialog, arguments[0], arguments[1]); prepared > position_not_used)
        return prepared;
    const WindowPtr window = dialog.desktop.current;
    const Code code = read_panel(dialog, window);
    // A pop-up is taken down after reading unless the result is a pick; other windows stay.
    if (window->is_pop_up && code != DWL_PICKED) erase_panel(dialog, window);
    return code;
}

Code service::PANREAD(Dialog& dialog, const Arguments& arguments) {
    if (dialog.selections.return_pending) return DWL_RETURN;
    const std::vector<WindowPtr> windows = dialog.desktop.windows;
    const bool is_named = !arguments[0].empty();
    const WindowPtr window = is_named          ? dialog.desktop.find(name_in(arguments[0]))
                             : windows.empty() ? nullptr
                                               : windows.back();
    if (!window) return is_named ? not_in_table : DWL_SEVERE;
    // Drops the cursor that an earlier reading or writing may have left in the window.
    window->cursor.reset();
    // A named window is read by itself. Without a name the last one is read, and the user may move
    // among all that were in the table.
    return is_named ? read_panel(dialog, window) : read_panel(dialog, window, windows);
}

}  // namespace tellurin::panel

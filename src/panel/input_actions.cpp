// What the actions and commands of a panel do. Each function returns the action that ends the turn, or none.
#include "base/text.h"
#include "panel/area.h"
#include "panel/checks.h"
#include "panel/choices.h"
#include "panel/field_display.h"
#include "panel/input_loop.h"
#include "panel/navigation.h"
#include "panel/panel_services.h"

namespace tellurin::panel {
namespace {

using enum Action;

constexpr std::pair<std::string_view, Action> commands[] = {
    {"HELP", Help},       {"END", End},         {"RETURN", Return},     {"UP", ScrollUp},
    {"DOWN", ScrollDown}, {"LEFT", ScrollLeft}, {"RIGHT", ScrollRight}, {"SELECT", Select},
    {"SWITCH", Switch},   {"KEYS", NextKeySet}, {"QUIT", Quit},         {"VSWITCH", SwitchArea},
    {"AAB", ActionBar},
};

constexpr std::string_view stack_command = "STACK ";

std::string key_entries(std::string_view text) {
    std::string entries;
    for (const char byte : text) entries += {byte, static_cast<char>(stroke_of(terminal::character_key(byte)).scan)};
    return entries;
}

/// The area that scrolls: the cursor's, or else the panel's first.
std::optional<size_t> area_to_scroll(const Panel& panel, const std::optional<Place>& cursor) {
    if (cursor && panel.fields[cursor->field].is_area) return cursor->field;
    for (size_t index = 0; index < panel.fields.size(); ++index) {
        if (panel.fields[index].is_area) return index;
    }
    return std::nullopt;
}

int direction_of(Point distance) {
    if (distance.row != 0) return distance.row < 0 ? DWL_MORE_ABOVE : DWL_MORE_BELOW;
    return distance.column < 0 ? DWL_MORE_LEFT : DWL_MORE_RIGHT;
}

bool is_checked_with_others(const Panel& panel) {
    return panel.is_old() || panel.has(PANEL_HEADER::ChecksGroups) || panel.has(PANEL_HEADER::CheckedWithOthers);
}

}  // namespace

Action InputLoop::perform(Action action) {
    action = take_command(action);
    switch (action) {
    case None: return None;
    case Enter:
    case OtherCommand: return submit();
    case Select: return select();
    case Help:
    case HelpDialog:
    case End:
    case Quit:
    case Return:
    case TimedOut:
    case Interrupted: return give_up(action);
    case Switch:
    case Picked:
    case MouseButton: return store_field() ? action : None;
    case NextKeySet: select_key_set(dialog_, dialog_.desktop.key_set + 1); return None;
    case StartOfField: editor_.move_to(0); return None;
    case EndOfValue: editor_.move_to_end(); return None;
    case ScrollDown:
    case ScrollUp:
    case ScrollLeft:
    case ScrollRight:
    case ScrollToEnd:
    case ScrollToStart: return scroll(action);
    default: return move(action);
    }
}

/// What is typed into the command field counts when the cursor leaves that.
Action InputLoop::take_command(Action action) {
    const bool leaves = action >= NextField && action != TimedOut && action != Interrupted;
    if (!leaves || command_ || !is_editing() || window_.panel.command_field != cursor_->field) return action;
    const std::string text(trim(editor_.text()));
    if (text.empty()) return action;
    const Action commanded = run_command(text);
    if (commanded != OtherCommand) editor_.clear();
    return commanded;
}

Action InputLoop::run_command(std::string_view text) {
    const std::string command = dialog_.alphabet.upper(text);
    command_ = text;
    if (command.starts_with(stack_command)) {
        return dialog_.keyboard.PUSH_KEYS(key_entries(text.substr(stack_command.size()))) ? None : refuse();
    }
    if (command == "HKEYS" || command == "HINDEX") {
        help_dialog_ = dialog_.variables.text(command == "HKEYS" ? "ZKYP" : "ZIXP");
        return HelpDialog;
    }
    if (const size_t set = key_set_letters.find(command.back());
        command.size() == 2 && command[0] == 'K' && set != text.npos) {
        select_key_set(dialog_, static_cast<int>(set));
        return None;
    }
    for (const auto& [name, action] : commands) {
        if (name == command) return action;
    }
    return OtherCommand;
}

/// A value that fails its checks is not stored, but it does not keep the user from leaving or from asking for help.
Action InputLoop::give_up(Action action) {
    if (action == Interrupted || store_field()) return action;
    dialog_.message = {};
    if (action == Help || action == HelpDialog) window_.unchecked_text = editor_.text();
    return action;
}

Action InputLoop::move(Action action) {
    if (!cursor_) return refuse();
    if (field().has(FieldFlag::EntersOnLeaving) && moves_cursor(action)) return submit();
    const auto target = destination(dialog_, window_, place(), action);
    if (!target) return refuse();
    const bool is_tab = action == NextField || action == PreviousField;
    if (field().has(FieldFlag::NoAutoSkip) && !is_tab && target->field != cursor_->field) return None;
    // Tab leaves a field even when it is the only one.
    if ((is_tab && !store_field()) || !go_to(*target)) return None;
    if (!field().is_selectable() && (action == EndOfRow || action == LastStop)) {
        editor_.move_to_end();
    } else {
        editor_.move_to(target->offset);
    }
    return None;
}

Action InputLoop::submit() {
    if (cursor_ && !command_) {
        if (action_bar_of(window_.panel) == cursor_->field) return pick();
        const uint8_t flags = field().choices ? field().choices->flags : 0;
        const bool is_menu = (flags & ChoiceListItem::MouseEnters) && !(flags & ChoiceListItem::CheckBoxes);
        if (is_menu && options_.enter_chooses && !choose(dialog_, window_, place(), Choosing::Selects)) return None;
    }
    if (!store_field()) return None;
    if (const auto omission = first_omission(dialog_, window_)) {
        enter_field(entrance_of(dialog_, window_, omission->field));
        SET_MESSAGE_BY_ID(dialog_, omission->message);
        return None;
    }
    for (const WindowPtr& other : std::vector(dialog_.desktop.windows)) {
        if (other == holder_ || other->level != window_.level || !is_checked_with_others(other->panel)) continue;
        const auto omission = first_omission(dialog_, *other);
        if (!omission) continue;
        other->cursor = Place{omission->field};
        next_window_ = other;
        SET_MESSAGE_BY_ID(dialog_, omission->message);
        return Switch;
    }
    return Enter;
}

Action InputLoop::select() {
    if (!cursor_ || !field().is_selectable()) return refuse();
    if (!field().choices) return pick();
    const bool submits =
        options_.choice_submits || (by_mouse_ && (field().choices->flags & ChoiceListItem::MouseEnters));
    if (!choose(dialog_, window_, place(), submits ? Choosing::Selects : Choosing::Toggles)) return None;
    for (const size_t member : group_of(window_.panel, cursor_->field)) draw_field(dialog_, window_, member);
    return submits ? submit() : None;
}

Action InputLoop::pick() {
    Place picked = place();
    Rectangle cells = window_.bounds(picked.field);
    if (!field().items.empty()) {
        const auto* item = field().item_at({picked.row, picked.offset});
        if (!item || !item->available) {
            SET_MESSAGE_BY_ID(dialog_, message::invalid_choice);
            return None;
        }
        picked = start_of(picked.field, *item);
        const Point start = window_.point_of(picked);
        cells = {start.row, start.column, 1, item->place.columns};
    }
    dialog_.variables.SET_VARIABLE_VALUE("ZAFD", field().name);
    dialog_.variables.SET_VARIABLE_VALUE("ZAFC", concat(picked.offset));
    dialog_.variables.SET_VARIABLE_VALUE("ZAFR", concat(picked.row));
    dialog_.desktop.picked = cells;
    return Picked;
}

Action InputLoop::scroll(Action action) {
    const auto area = area_to_scroll(window_.panel, cursor_);
    if (!area) return refuse();
    const Field& shape = window_.field(*area);
    const Point distance = scroll_distance(shape, action);
    if (!scroll_by(*area, distance)) return refuse();
    // The last row has become the first, but a full page looks more like an end.
    if (action == ScrollToEnd) scroll_by(*area, scroll_distance(shape, ScrollUp));
    return None;
}

bool InputLoop::scroll_by(size_t index, Point distance) {
    const bool holds_cursor = cursor_ && cursor_->field == index;
    if (holds_cursor && !store_field()) return false;
    {
        Area area(dialog_, window_, index);
        if (!(area.state().directions & direction_of(distance))) return false;
        area.request(DWL_SCROLL, {}, distance.row, distance.column);
        while (holds_cursor && cursor_->row > 0 && !area.row(cursor_->row)) --cursor_->row;
    }
    draw_field(dialog_, window_, index);
    if (holds_cursor) enter_field(place());
    return true;
}

}  // namespace tellurin::panel

// The cursor's field: entering it, showing it and storing it.
#include "panel/input_loop.h"

#include "base/dbcs.h"
#include "base/text.h"
#include "panel/area.h"
#include "panel/attributes.h"
#include "panel/checks.h"
#include "panel/field_display.h"
#include "panel/message_display.h"
#include "panel/navigation.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr host::Duration timeout_unit{1024};

// How many bytes of each list of keys count.
constexpr size_t longest_remapping = 32;
constexpr size_t longest_selection_keys = 2;
constexpr size_t longest_enter_keys = 64;

host::Duration timeout_of(Variables& variables, const Panel& panel) {
    auto seconds = PARSE_DECIMAL(variables.text(panel.timeout ? "ZTMP" : "ZTMO"));
    if (!seconds) seconds = panel.timeout;
    return seconds && *seconds >= 0 ? *seconds * timeout_unit + host::Duration(1) : host::forever;
}

Pool key_pool_of(Dialog& dialog, const Panel& panel) {
    const std::string letter = panel.has(PANEL_HEADER::UsesKeyPool) ? dialog.variables.text("ZHSR") : "";
    return letter == "S" || letter == "P" || letter == "F" ? Pool{letter[0]} : Pool::Any;
}

/// The text that a choice occupies: its item, or else its row.
std::pair<int, int> choice_extent(const Field& field, Place place) {
    if (const auto* item = field.item_at({place.row, place.offset})) return {item->place.left, item->place.columns};
    return {0, field.choices ? field.columns() : 0};
}

}  // namespace

InputOptions::InputOptions(Dialog& dialog, const Panel& panel)
    : key_pool(key_pool_of(dialog, panel)), timeout(timeout_of(dialog.variables, panel)) {
    Variables& variables = dialog.variables;
    const auto says = [&](const char* name, const char* letter) {
        return starts_with_ignoring_case(variables.text(name), letter);
    };
    enter_chooses = !says("ZSIN", "N");
    choice_submits = says("ZVAL", "Y");
    drag_highlights = says("ZMUHL", "Y");
    reported_buttons = static_cast<uint8_t>(variables.text("ZBTN", key_pool)[0]);
    remapped_keys = variables.bytes("ZKBD").substr(0, longest_remapping);
    selection_keys = variables.bytes("ZSKY").substr(0, longest_selection_keys);
    enter_keys = variables.text("ZENT").empty() ? "" : variables.bytes("ZENT").substr(0, longest_enter_keys);

    const std::string letters = without_separators(panel.highlight ? *panel.highlight : variables.text("ZATR"));
    cursor_field = dialog.desktop.palette.parse_tint(letters.substr(0, 2));
    if (letters.size() > 2) current_choice = dialog.desktop.palette.parse_tint(letters.substr(2));
    variables.SET_VARIABLE_VALUE("ZDEL", ";", Pool::Shared);
}

InputLoop::InputLoop(Dialog& dialog, WindowPtr window, bool is_help)
    : dialog_(dialog),
      holder_(std::move(window)),
      window_(*holder_),
      is_help_(is_help),
      options_(dialog, window_.panel) {}

Action InputLoop::run() {
    dialog_.desktop.current = holder_;
    if (std::exchange(window_.was_read, true)) {
        dialog_.variables.SET_VARIABLE_VALUE("ZCMD", "");
        draw_fields(dialog_, window_);
    }
    if (const auto start = first_place()) enter_field(*start);

    Action ending = Action::None;
    while (ending == Action::None) {
        present();
        command_.reset();
        next_window_.reset();
        ending = perform(read_action());
    }
    leave_panel(ending);
    return ending;
}

std::optional<Place> InputLoop::first_place() {
    const Panel& panel = window_.panel;
    const CursorRequest request = std::exchange(dialog_.cursor_request, {});
    for (size_t index = 0; index < panel.fields.size() && !request.field.empty(); ++index) {
        const Field& named = panel.fields[index];
        if (named.name != request.field || !(named.is_input || named.is_selectable())) continue;
        window_.unchecked_text.reset();
        return Place{index, request.position, std::clamp(request.row, 0, window_.line_count(index) - 1)};
    }
    if (window_.cursor) return window_.cursor;
    if (panel.first_cursor_field) return entrance_of(dialog_, window_, *panel.first_cursor_field);
    if (const auto input = first_input_after(dialog_, window_, panel.cursor_start)) return input;
    for (size_t index = 0; index < panel.fields.size(); ++index) {
        if (panel.fields[index].is_selectable()) return entrance_of(dialog_, window_, index);
    }
    return std::nullopt;
}

void InputLoop::enter_field(Place place) {
    cursor_ = place;
    const int length = window_.line_length(place.field);
    FieldEditor::Shape shape{.width = length, .capacity = std::min<int>(length, longest_value), .pad = pad_of(field())};
    std::optional<std::string> text = "";
    if (field().is_area) {
        text = Area(dialog_, window_, place.field).row(place.row);
    } else if (!field().is_selectable()) {
        if (field().has(FieldFlag::ShowsVariable)) text = text_for_display(dialog_, field());
        if (field().has(FieldFlag::Long) && field().takes_typing()) shape.capacity = longest_value;
        if (field().rows() > 1) shape.row_length = window_.row_length(place.field);
        shape.first_row = shape.row_length - field().start.column;
    }
    has_row_ = text.has_value();
    const auto unchecked = std::exchange(window_.unchecked_text, std::nullopt);
    editor_ = FieldEditor(unchecked.value_or(text.value_or("")), shape);
    editor_.set_changed(unchecked.has_value());
    editor_.move_to(place.offset);
}

bool InputLoop::store_value(std::string_view value) {
    Variables& variables = dialog_.variables;
    if (field().is_area) {
        Area area(dialog_, window_, cursor_->field);
        area.request(DWL_STORE, padded_to(value, static_cast<size_t>(field().columns())), cursor_->row);
        if (area.wants(AreaExitItem::WantsStartAndEnd)) area.request(DWL_WHOLE_VALUE, value, cursor_->row);
        return !area.has_failed();
    }
    if (!field().has(FieldFlag::ShowsVariable)) return true;
    const bool stored = variables.SET_VARIABLE_VALUE(field().name, value) == DWL_DONE &&
                        (!field().has(FieldFlag::KeptInProfile) ||
                         variables.SET_VARIABLE_VALUE(field().name, value, Pool::Profile) == DWL_DONE);
    if (!stored) SET_MESSAGE_BY_ID(dialog_, message::value_not_stored);
    return stored;
}

bool InputLoop::store_field() {
    if (!is_editing() || (field().is_area && !editor_.is_changed())) return true;
    // The user mends a refused value from where the cursor is drawn, which is never behind the last position.
    const auto refused = [this] {
        editor_.move_to(editor_.cursor());
        return false;
    };
    std::string value(without_padding(field(), editor_.text()));
    if (const auto objection =
            objection_to(dialog_, field(), value, window_.line_length(cursor_->field), editor_.is_changed())) {
        SET_MESSAGE_BY_ID(dialog_, *objection);
        return refused();
    }
    if (field().has(FieldFlag::TranslatedAfterEntry)) value = translate(dialog_, field().entry_translation, value);
    if (!store_value(value)) return refused();
    editor_.set_changed(false);
    draw_field(dialog_, window_, cursor_->field);
    return true;
}

bool InputLoop::go_to(Place place) {
    const bool stays_in_line = cursor_ && cursor_->field == place.field && cursor_->row == place.row;
    if (!stays_in_line && !store_field()) return false;
    const bool stays_in_field = cursor_ && cursor_->field == place.field;
    if (stays_in_line) {
        editor_.move_to(editor_.scrolled() + place.offset);
    } else {
        enter_field(place);
    }
    if (stays_in_field && field().is_area && (field().exit.flags & AreaExitItem::WantsCursor)) {
        Area(dialog_, window_, place.field).request(DWL_CURSOR_MOVED, {}, place.row, place.offset);
    }
    return true;
}

void InputLoop::leave_panel(Action action) {
    Variables& variables = dialog_.variables;
    Desktop& desktop = dialog_.desktop;
    const Place last = cursor_ ? place() : Place{};
    if (command_) variables.SET_VARIABLE_VALUE("ZCMD", *command_);
    variables.SET_VARIABLE_VALUE("ZFLD", cursor_ ? field().name : "");
    variables.SET_VARIABLE_VALUE("ZRSP", std::string{static_cast<char>(last_key_.scan), last_key_.character});
    variables.SET_VARIABLE_VALUE("ZCRS", concat(last.offset));
    variables.SET_VARIABLE_VALUE("ZROW", concat(last.row));

    const bool comes_back =
        action == Action::Help || action == Action::HelpDialog || action == Action::Switch || action == Action::Picked;
    window_.cursor = cursor_ && comes_back ? std::optional(last) : std::nullopt;
    desktop.cursor.shape = terminal::CursorShape::Hidden;
    desktop.note_change();
    if (!is_editing()) return;
    // The position stays visible while the cursor is elsewhere.
    const Point point = window_.point_of(last);
    const int cells = is_lead_byte(desktop.at(window_, point).character) ? 2 : 1;
    for (int column = point.column; column < point.column + cells; ++column) {
        const Cell cell = desktop.at(window_, {point.row, column});
        desktop.put(window_, {point.row, column}, {cell.character, desktop.palette.reversed(cell.attribute)});
    }
}

void InputLoop::decorate_cursor_field(Screen& screen) {
    const Palette& palette = dialog_.desktop.palette;
    const auto is_uncovered = [this](Point point) {
        const WindowPtr top = dialog_.desktop.window_at(point);
        return !top || top->stamp <= window_.stamp;
    };
    const Place start{cursor_->field, 0, cursor_->row};
    const int length = window_.line_length(start.field);
    const Attribute usual = attribute_of(dialog_, window_, start.field);
    const auto& tint = field().is_selectable() ? options_.current_choice : options_.cursor_field;

    const auto [first, count] =
        field().is_selectable() ? choice_extent(field(), place()) : std::pair(0, tint ? length : 0);
    for (int offset = first; offset < first + count; ++offset) {
        const Point point = window_.point_of({start.field, offset, start.row});
        const Cell cell = screen.at(point);
        if (is_uncovered(point))
            screen.put(point, {cell.character, tint ? tint->over(cell.attribute) : palette.reversed(usual)});
    }
    if (!dialog_.settings.brackets || !is_editing()) return;

    const uint8_t directions = field().is_area ? Area(dialog_, window_, start.field).state().directions : 0;
    const Point left = window_.point_of(start);
    const Point right = window_.point_of({start.field, length - 1, start.row});
    const std::pair<Point, char> brackets[] = {
        {{left.row, left.column - 1}, directions & DWL_MORE_LEFT ? '<' : '['},
        {{right.row, right.column + 1}, directions & DWL_MORE_RIGHT ? '>' : ']'}};
    for (const auto& [point, bracket] : brackets) {
        if (is_uncovered(point)) screen.put(point, {bracket, usual});
    }
}

void InputLoop::present() {
    using terminal::CursorShape;
    Desktop& desktop = dialog_.desktop;
    if (is_editing()) draw_line(dialog_, window_, cursor_->field, cursor_->row, editor_.visible_text());
    Screen screen = desktop.screen();
    Rectangle near{window_.origin.row, window_.origin.column, 1, 1};
    desktop.cursor = {window_.origin, CursorShape::Hidden};
    if (cursor_) {
        decorate_cursor_field(screen);
        near = window_.bounds(cursor_->field);
        desktop.cursor = {window_.point_of(place()),
                          dialog_.keyboard.insert_mode ? CursorShape::Block : CursorShape::Line};
    }
    SHOW_PENDING_MESSAGE(dialog_, screen, &window_, near);
    desktop.present(std::move(screen));
}

Action InputLoop::read_action() {
    const Input input = dialog_.keyboard.GET_KEY(options_.timeout, *dialog_.variables.requester.caller);
    const auto* mouse = std::get_if<terminal::Mouse>(&input);
    const auto* stroke = std::get_if<Stroke>(&input);
    // A message stays until the user does something new. What merely closes a pop-up does nothing else.
    if (!mouse || mouse->action == terminal::MouseAction::Press) {
        const PendingMessage shown = std::exchange(dialog_.message, {});
        const bool closes = mouse || (stroke && (stroke->scan == Scan::Enter || stroke->scan == Scan::Escape));
        if (shown.as_pop_up && !shown.text.empty() && closes) {
            dialog_.keyboard.last_click = {};
            return Action::None;
        }
    }
    by_mouse_ = mouse != nullptr;
    if (stroke) return on_key(*stroke);
    if (mouse) return TRACK_MOUSE(*mouse);
    if (const auto* action = std::get_if<Action>(&input)) return *action;
    dialog_.END_REQUESTED();
    return Action::None;
}

Action InputLoop::refuse() {
    dialog_.ALARM();
    return Action::None;
}

}  // namespace tellurin::panel

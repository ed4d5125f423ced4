// What the mouse does on the panels that are being read.
#include "base/text.h"
#include "panel/area.h"
#include "panel/input_loop.h"

namespace tellurin::panel {
namespace {

using terminal::MouseAction;

// The time runs from the first press of a pair, as on_press does not renew it at the second one.
constexpr std::chrono::milliseconds double_click_interval{500};

/// The bits of ZBTN and the values of ZBTR.
enum ButtonAction : uint8_t { DoubleClick = 1, RightPress = 2, RightRelease = 4, RightDrag = 8 };

// Rows come first, then columns: up, down, left, right. The order must match that of the
// indicators' arrows, since scroll_at_indicator uses one index for both.
constexpr Point arrow_steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::optional<Place> field_at(const Window& window, Point point) {
    // Input fields come last, and win where fields overlap.
    for (size_t index = window.panel.fields.size(); index-- > 0;) {
        if (const auto place = window.place_at(point, index)) return place;
    }
    return std::nullopt;
}

std::optional<Place> stop_at(const Window& window, Point point) {
    const auto place = field_at(window, point);
    // The test is made on the winning field alone. A display field that wins hides an input field
    // beneath it, and the answer is then nothing.
    return place && (window.field(place->field).is_input || window.field(place->field).is_selectable()) ? place
                                                                                                        : std::nullopt;
}

bool is_recent(const Click& click) {
    return std::chrono::steady_clock::now() - click.time <= double_click_interval;
}

}  // namespace

// Sorts a mouse event by wheel, right button and left button, in that order. In the panel's own
// window the left button moves the cursor when pressed and selects when released, so a press there
// does not end the turn.
Action InputLoop::TRACK_MOUSE(const terminal::Mouse& mouse) {
    const WindowPtr window = dialog_.desktop.window_at(mouse.position);
    // Another window counts just when it lies on the same level as this panel. Events elsewhere
    // are dropped.
    if (!window || (window != holder_ && window->level != window_.level)) return Action::None;

    if (mouse.action == MouseAction::WheelUp || mouse.action == MouseAction::WheelDown) {
        const auto place = window == holder_ ? field_at(window_, mouse.position) : std::nullopt;
        if (place && window_.field(place->field).is_area)
            scroll_by(place->field, {mouse.action == MouseAction::WheelUp ? -1 : 1, 0});
        return Action::None;
    }
    if (mouse.button == terminal::MouseButton::Right) {
        // The wheel has been dealt with above, so whatever is neither press nor drag is taken for
        // a release.
        const uint8_t action = mouse.action == MouseAction::Press  ? RightPress
                               : mouse.action == MouseAction::Drag ? RightDrag
                                                                   : RightRelease;
        return report_button(action, *window, mouse.position);
    }
    if (mouse.button != terminal::MouseButton::Left) return Action::None;
    if (mouse.action == MouseAction::Release) return window == holder_ ? on_release(mouse.position) : Action::None;
    if (mouse.action == MouseAction::Drag && window == holder_) {
        const auto place = stop_at(window_, mouse.position);
        // Dragging moves the cursor from choice to choice but selects nothing. That is left to the
        // release.
        if (place && options_.drag_highlights && window_.field(place->field).is_selectable()) go_to(*place);
        return Action::None;
    }
    return on_press(window, mouse.position);
}

Action InputLoop::on_press(const WindowPtr& window, Point point) {
    Click& click = dialog_.keyboard.last_click;
    // Clearing the click makes on_release ignore the release that follows, which would otherwise
    // select whatever lies under the arrow.
    if (window == holder_ && scroll_at_indicator(point)) {
        click = {};
        return Action::None;
    }
    const auto hit = field_at(*window, point);
    const size_t field = hit ? hit->field : SIZE_MAX;
    // A second press must hit the same window and field; SIZE_MAX lets two presses outside the
    // fields match as well. The first press's time is kept, and is_second makes a third press
    // start a new pair.
    if (click.window.lock() == window && click.field == field && !click.is_second && is_recent(click)) {
        click.is_second = true;
    } else {
        click = {window, field, std::chrono::steady_clock::now()};
    }

    auto place = stop_at(*window, point);
    // A refused place is forgotten, but a press in another window still switches to it.
    if (place && !confirms(*window, *place)) place.reset();
    if (window == holder_) {
        if (place) go_to(*place);
        return Action::None;
    }
    // Without a usable place the other window keeps the cursor it had.
    if (place) window->cursor = place;
    next_window_ = window;
    return Action::Switch;
}

Action InputLoop::on_release(Point point) {
    const Click& click = dialog_.keyboard.last_click;
    // The press began in another window or on a scroll arrow, so its release means nothing here.
    if (click.window.lock() != holder_) return Action::None;
    // This comes before selection, as one release cannot do both. With presses at 0 and 300 ms, a
    // release at 450 ms is reported, while one at 600 ms is handled as a single click.
    if (click.is_second && is_recent(click) && (options_.reported_buttons & DoubleClick))
        return report_button(DoubleClick, window_, point);
    const auto place = stop_at(window_, point);
    // The order matters: go_to moves the cursor, so it runs last, once the field is known to be
    // selectable and the area has agreed.
    if (!place || !window_.field(place->field).is_selectable() || !confirms(window_, *place) || !go_to(*place))
        return Action::None;
    return Action::Select;
}

Action InputLoop::report_button(uint8_t button, const Window& window, Point point) {
    // The option is a set of bits: 5 reports the double click (1) and the right release (4), but
    // not the right press (2).
    if (!(options_.reported_buttons & button)) return Action::None;
    const auto place = field_at(window, point);
    if (place && !confirms(window, *place)) return Action::None;
    Variables& variables = dialog_.variables;
    // The value is stored as one byte, not as a digit: a right release gives the character with
    // code 4.
    variables.SET_VARIABLE_VALUE("ZBTR", std::string(1, static_cast<char>(button)), Pool::Shared);
    variables.SET_VARIABLE_VALUE("ZMSP", window.name, Pool::Shared);
    variables.SET_VARIABLE_VALUE("ZMSF", place ? window.field(place->field).name : "", Pool::Shared);
    // Over a field, row and offset are those of the place. Elsewhere they count from the window's
    // origin, so screen row 12 in a window that starts at row 10 gives 2.
    variables.SET_VARIABLE_VALUE("ZMSR", concat(place ? place->row : point.row - window.origin.row), Pool::Shared);
    variables.SET_VARIABLE_VALUE("ZMSC", concat(place ? place->offset : point.column - window.origin.column),
                                 Pool::Shared);
    return Action::MouseButton;
}

bool InputLoop::scroll_at_indicator(Point point) {
    for (size_t index = 0; index < window_.panel.fields.size(); ++index) {
        const Field& area = window_.field(index);
        for (size_t arrow = 0; area.is_area && arrow < area.indicators.arrows.size(); ++arrow) {
            // An area may lack some of its arrows. Those are skipped before their position is
            // read.
            if (!area.indicators.arrows[arrow] || window_.on_screen(*area.indicators.arrows[arrow]) != point) continue;
            scroll_by(index, arrow_steps[arrow]);
            return true;
        }
    }
    return false;
}

/// The routine behind an area hears of each click, and may refuse it.
bool InputLoop::confirms(const Window& window, Place place) {
    // Fields outside areas pass at once, without an Area being made.
    return !window.field(place.field).is_area ||
           Area(dialog_, window, place.field, Area::Notice::Always).row(place.row);
}

}  // namespace tellurin::panel

/*
 * Computes where the cursor goes for an action, without moving it. destination is the entry point:
 * field and area actions walk the panel's lists in circles, while the cursor keys use a map of
 * stops, built anew for each call and sorted by screen position. The action bar and the other
 * fields form separate maps, so cursor keys stay on their side. A result of nothing means there is
 * no place to go.
 */
#include "panel/navigation.h"

#include <algorithm>
#include <tuple>

#include "panel/area.h"
#include "panel/choices.h"
#include "panel/dialog.h"

namespace tellurin::panel {
namespace {

/// An entry of the navigation map: a run of cells in one row.
struct Stop {
    Place place;
    Point start;
    int length;

    // Zero inside the stop. One that starts at column 10 with length 5 ends at 14, so columns 7
    // and 17 are both 3 away.
    int distance_to(int column) const {
        return std::max({start.column - column, column - (start.column + length - 1), 0});
    }
};

void add_stops(Dialog& dialog, const Window& window, size_t index, std::vector<Stop>& stops) {
    const Field& field = window.field(index);
    const auto add = [&](Place place, int length) { stops.push_back({place, window.point_of(place), length}); };
    // Each item is a stop of its own; a field without items gives one stop per row.
    for (const PointAndShootItem& item : field.items) add(start_of(index, item), item.place.columns);
    if (!field.items.empty()) return;

    std::optional<Area> area;
    if (field.is_area) area.emplace(dialog, window, index);
    for (int row = 0; row < window.line_count(index); ++row) {
        // Rows for which the area has nothing are no stops.
        if (!area || area->row(row)) add({index, 0, row}, window.line_length(index));
    }
}

/// In the order of the screen.
std::vector<Stop> stops_around(Dialog& dialog, const Window& window, Place from) {
    const auto bar = action_bar_of(window.panel);
    std::vector<Stop> stops;
    for (size_t index = 0; index < window.panel.fields.size(); ++index) {
        // Both comparisons must agree: from the bar only the bar's own stops are kept, from
        // elsewhere only the others. Without a bar both are false and all qualify.
        const Field& field = window.field(index);
        if ((field.is_input || field.is_selectable()) && (bar == index) == (bar == from.field))
            add_stops(dialog, window, index, stops);
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::tie(a.start.row, a.start.column) < std::tie(b.start.row, b.start.column);
    });
    return stops;
}

// Prefers the nearest row in the direction, then the nearest column. Rows not ahead get once_round
// added, which ranks them behind those that are and makes the search wrap: going down from row 20,
// a stop on row 22 counts 2, one on row 5 counts 1009 and one on row 18 counts 1022. The stops
// must not be empty.
Place vertical_neighbour(const std::vector<Stop>& stops, const Window& window, Place from, int direction) {
    constexpr int once_round = 1024;
    const Point cursor = window.point_of(from);
    const auto remoteness = [&](const Stop& stop) {
        const int rows = (stop.start.row - cursor.row) * direction;
        return std::pair(rows > 0 ? rows : rows + once_round, stop.distance_to(cursor.column));
    };
    Place place = std::min_element(stops.begin(), stops.end(), [&](auto& a, auto& b) {
                      return remoteness(a) < remoteness(b);
                  })->place;
    // Moving between rows of one area keeps the column.
    if (place.field == from.field && window.field(from.field).is_area) place.offset = from.offset;
    return place;
}

Place horizontal_neighbour(const std::vector<Stop>& stops, const Window& window, Place from, int direction) {
    // In a field that is not rectangular the position inside it does not matter, so its start is
    // used.
    const Point cursor = window.point_of(window.field(from.field).is_rectangular() ? from : Place{from.field});
    const auto next = std::find_if(stops.begin(), stops.end(), [&](const Stop& stop) {
        return std::tie(stop.start.row, stop.start.column) > std::tie(cursor.row, cursor.column);
    });
    // The one before the next is the cursor's own.
    const auto count = static_cast<ptrdiff_t>(stops.size());
    // With 4 stops and the cursor in stop 1, next is 2: right gives 2, left gives (2 + 6) % 4 = 0.
    // Adding count twice keeps the sum from going negative when there is a single stop.
    return stops[static_cast<size_t>((next - stops.begin() + (direction > 0 ? 0 : 2 * count - 2)) % count)].place;
}

std::optional<Place> destination_on_map(Dialog& dialog, const Window& window, Place from, Action action) {
    auto stops = stops_around(dialog, window, from);
    if (action == Action::StartOfRow || action == Action::EndOfRow) {
        std::erase_if(stops, [row = window.point_of(from).row](const Stop& stop) { return stop.start.row != row; });
        // No stop begins in this row, so the cursor goes to the start of its own field's row.
        if (stops.empty()) return Place{from.field, 0, from.row};
    }
    if (stops.empty()) return std::nullopt;
    switch (action) {
    case Action::Up: return vertical_neighbour(stops, window, from, -1);
    case Action::Down: return vertical_neighbour(stops, window, from, 1);
    case Action::Left: return horizontal_neighbour(stops, window, from, -1);
    case Action::Right: return horizontal_neighbour(stops, window, from, 1);
    case Action::StartOfRow:
    case Action::FirstStop: return stops.front().place;
    default: return stops.back().place;
    }
}

// A step of count - 1 walks backwards without negative numbers: with 5 fields, from 1 the indexes
// are 0, 4, 3, 2, 1. The starting field comes last, and is returned when it is the only input
// field.
std::optional<Place> input_field_from(Dialog& dialog, const Window& window, size_t from, size_t step) {
    const size_t count = window.panel.fields.size();
    for (size_t steps = 1; steps <= count; ++steps) {
        const size_t index = (from + steps * step) % count;
        if (window.field(index).is_input && action_bar_of(window.panel) != index)
            return entrance_of(dialog, window, index);
    }
    return std::nullopt;
}

std::optional<Place> next_area(Dialog& dialog, const Window& window, Place from) {
    const auto& areas = window.panel.areas;
    const Point cursor = window.point_of(from);
    const auto own = std::find_if(areas.begin(), areas.end(), [&](const SwitchArea& area) {
        // Areas are placed relative to the window, the cursor relative to the screen.
        return area.place.contains({cursor.row - window.origin.row, cursor.column - window.origin.column});
    });
    // Outside all areas the search begins with the first one. When every area is skipped, the
    // cursor stays where it is.
    const size_t first = own == areas.end() ? 0 : static_cast<size_t>(own - areas.begin()) + 1;
    for (size_t steps = 0; steps < areas.size(); ++steps) {
        const SwitchArea& area = areas[(first + steps) % areas.size()];
        if (!area.skipped) return entrance_of(dialog, window, area.field);
    }
    return from;
}

}  // namespace

std::optional<size_t> action_bar_of(const Panel& panel) {
    const auto first = panel.first_cursor_field;
    return first && panel.fields[*first].is_point_and_shoot ? first : std::nullopt;
}

Place entrance_of(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    if (!field.items.empty()) return start_of(index, field.items.front());
    if (!field.choices) return {index};
    const auto chosen = chosen_rows(dialog, window, index);
    const auto row = std::find(chosen.begin(), chosen.end(), true);
    // With several rows chosen the first counts; with none, row 0.
    return {index, 0, row == chosen.end() ? 0 : static_cast<int>(row - chosen.begin())};
}

std::optional<Place> first_input_after(Dialog& dialog, const Window& window, std::optional<size_t> from) {
    // Starting from the last field makes the first step wrap to index 0. In a panel without fields
    // the search loop does not run, so the index is never used.
    return input_field_from(dialog, window, from.value_or(window.panel.fields.size() - 1), 1);
}

// An action added here also needs a case in destination or destination_on_map, or it goes to the
// last stop.
bool moves_cursor(Action action) {
    using enum Action;
    constexpr Action moves[] = {NextField,  PreviousField, ToCommandField, Up,       Down,       Left,     Right,
                                StartOfRow, EndOfRow,      FirstStop,      LastStop, SwitchArea, ActionBar};
    return std::find(std::begin(moves), std::end(moves), action) != std::end(moves);
}

Point scroll_distance(const Field& area, Action action) {
    // One row of the old page stays in view, yet an area of one row still moves: 10 rows give 9, 1
    // row gives 1.
    const int page = std::max(area.rows() - 1, 1);
    // Rounded up, so that a narrow area moves too: 80 columns give 27, 1 column gives 1.
    const int third = (area.columns() + 2) / 3;
    switch (action) {
    case Action::ScrollDown: return {page, 0};
    case Action::ScrollUp: return {-page, 0};
    case Action::ScrollToEnd: return {INT16_MAX, 0};
    case Action::ScrollToStart: return {-INT16_MAX, 0};
    case Action::ScrollRight: return {0, third};
    default: return {0, -third};
    }
}

std::optional<Place> destination(Dialog& dialog, const Window& window, Place from, Action action) {
    const Panel& panel = window.panel;
    switch (action) {
    case Action::NextField: return first_input_after(dialog, window, from.field);
    case Action::PreviousField: return input_field_from(dialog, window, from.field, panel.fields.size() - 1);
    case Action::ToCommandField: return panel.command_field ? std::optional(Place{*panel.command_field}) : std::nullopt;
    case Action::SwitchArea: return next_area(dialog, window, from);
    case Action::ActionBar: {
        const auto bar = action_bar_of(panel);
        if (!bar) return std::nullopt;
        // Works as a toggle: from the bar it leads back to the input fields, from elsewhere onto
        // the bar.
        return bar == from.field ? first_input_after(dialog, window, panel.cursor_start)
                                 : entrance_of(dialog, window, *bar);
    }
    default: return moves_cursor(action) ? destination_on_map(dialog, window, from, action) : std::nullopt;
    }
}

}  // namespace tellurin::panel

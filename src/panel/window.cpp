#include "panel/window.h"

namespace tellurin::panel {
namespace {

constexpr int screen_columns = 80;

Point corner_for(const Window& window, const Field& field) {
    return field.is_absolute ? Point{} : window.origin;
}

}  // namespace

int Window::row_length(size_t index) const {
    return field(index).is_absolute ? screen_columns : panel.size.columns;
}

int Window::line_length(size_t index) const {
    const Field& shape = field(index);
    return shape.columns() + (shape.is_rectangular() ? 0 : (shape.rows() - 1) * row_length(index));
}

Point Window::point_of(Place place) const {
    const Field& shape = field(place.field);
    const Point corner = corner_for(*this, shape);
    const int column = shape.start.column + place.offset;
    const int width = row_length(place.field);
    return {corner.row + shape.start.row + place.row + column / width, corner.column + column % width};
}

std::optional<Place> Window::place_at(Point point, size_t index) const {
    if (!bounds(index).contains(point)) return std::nullopt;
    const Point start = point_of({index});
    Place place{index, point.column - start.column, point.row - start.row};
    if (!field(index).is_rectangular()) place = {index, place.offset + place.row * row_length(index)};
    return place.offset >= 0 && place.offset < line_length(index) ? std::optional(place) : std::nullopt;
}

Rectangle Window::bounds(size_t index) const {
    const Field& shape = field(index);
    const Point start = point_of({index});
    if (shape.is_rectangular() || shape.rows() == 1) return {start.row, start.column, shape.rows(), shape.columns()};
    return {start.row, corner_for(*this, shape).column, shape.rows(), row_length(index)};
}

bool overlap(Rectangle a, Rectangle b) {
    return a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() && b.top <= a.bottom();
}

}  // namespace tellurin::panel

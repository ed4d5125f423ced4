// A panel on the screen: an entry of the panel table.
#pragma once

#include <map>
#include <memory>

#include "panel/panel.h"

namespace tellurin::panel {

/// A cell of a field. In a field that flows, the offset counts through all rows and `row` is 0.
struct Place {
    size_t field = 0;
    int offset = 0;
    int row = 0;

    bool operator==(const Place&) const = default;
};

inline Place start_of(size_t field, const PointAndShootItem& item) {
    return {field, item.place.left, item.place.top};
}

struct SavedCells {
    Rectangle area;
    terminal::Screen cells;
};

/// Some cells of a field that CONTROL FIELD gave another attribute.
struct Mark {
    Place first;
    int length = 0;
    Attribute attribute = 0;
};

struct Window {
    std::string name;
    Panel panel;
    Point origin;
    /// A window with a higher one lies on top.
    int stamp = 0;
    /// Windows of one level are read together; 0 for none.
    int level = 0;
    bool is_pop_up = false;
    std::optional<SavedCells> saved;

    /// What an empty field shows.
    char pad = ' ';
    std::map<size_t, Attribute> field_attributes;
    std::vector<Mark> marks;

    std::optional<Place> cursor;
    bool was_read = false;
    /// Text of the cursor's field that failed its checks when the user went to look at the help.
    std::optional<std::string> unchecked_text;

    const Field& field(size_t index) const { return panel.fields[index]; }
    Rectangle area() const { return {origin.row, origin.column, panel.size.rows, panel.size.columns}; }
    Point on_screen(Point point) const { return {origin.row + point.row, origin.column + point.column}; }

    /// The cells of one row of a rectangular field, or all cells of one that flows.
    int line_length(size_t index) const;
    int line_count(size_t index) const { return field(index).is_rectangular() ? field(index).rows() : 1; }
    /// The distance between two cells of a flowing field that lie above each other.
    int row_length(size_t index) const;

    Point point_of(Place place) const;
    std::optional<Place> place_at(Point point, size_t index) const;
    Rectangle bounds(size_t index) const;
};

using WindowPtr = std::shared_ptr<Window>;

bool overlap(Rectangle a, Rectangle b);

}  // namespace tellurin::panel

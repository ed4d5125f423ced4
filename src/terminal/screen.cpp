/*
 * Keeps a grid of cells, row after row in one vector, and draws on it. Drawing ends in put and
 * reading goes through at; both check the position, so the other methods may take areas that lie
 * partly outside. Frames are built from fill, and copy is a paste into a new screen.
 */
#include "terminal/screen.h"

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::terminal {
namespace {

struct FrameCharacters {
    char across, down, top_left, top_right, bottom_left, bottom_right;
};

// The single-byte code pages agree on these six; the double-byte ones use the values as lead bytes and letters.
constexpr FrameCharacters line_frame{'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'};
constexpr FrameCharacters plain_frame{'-', '|', '+', '+', '+', '+'};

}  // namespace

// Negative dimensions count as 0. The number of cells is computed from size_, so size_ must stay
// declared before cells_.
Screen::Screen(Size size, Cell filling)
    : size_{std::max(size.rows, 0), std::max(size.columns, 0)},
      cells_(static_cast<size_t>(size_.rows * size_.columns), filling) {}

Cell Screen::at(Point point) const {
    return area().contains(point) ? cells_[index_of(point)] : Cell{};
}

void Screen::put(Point point, Cell cell) {
    if (area().contains(point)) cells_[index_of(point)] = cell;
}

void Screen::write(Point start, std::string_view text, Attribute attribute) {
    for (const char character : text) put({start.row, start.column++}, {character, attribute});
}

void Screen::write_centred(Rectangle space, std::string_view text, Attribute attribute) {
    // Cut first, so that text wider than the space starts at its left edge. Five bytes in ten
    // columns start at (10 - 5) / 2 = 2, with the odd blank on the right.
    text = whole_characters(text, static_cast<size_t>(std::max(space.columns, 0)));
    write({space.top, space.left + (space.columns - static_cast<int>(text.size())) / 2}, text, attribute);
}

void Screen::fill(Rectangle space, Cell cell) {
    for (int row = space.top; row <= space.bottom(); ++row) {
        for (int column = space.left; column <= space.right(); ++column) put({row, column}, cell);
    }
}

void Screen::frame(Rectangle space, Attribute attribute) {
    const FrameCharacters& line = dbcs_present() ? plain_frame : line_frame;
    for (const int row : {space.top, space.bottom()})
        fill({row, space.left, 1, space.columns}, {line.across, attribute});
    for (const int column : {space.left, space.right()})
        fill({space.top, column, space.rows, 1}, {line.down, attribute});
    // The corners come last because the lines run through them.
    put({space.top, space.left}, {line.top_left, attribute});
    put({space.top, space.right()}, {line.top_right, attribute});
    put({space.bottom(), space.left}, {line.bottom_left, attribute});
    put({space.bottom(), space.right()}, {line.bottom_right, attribute});
}

Screen Screen::copy(Rectangle space) const {
    Screen part({space.rows, space.columns});
    // The negative corner moves the cell at top, left to 0, 0. Places outside this screen stay
    // blank, and the cursor is not copied.
    part.paste({-space.top, -space.left}, *this);
    return part;
}

void Screen::paste(Point corner, const Screen& cells) {
    for (int row = 0; row < cells.size_.rows; ++row) {
        for (int column = 0; column < cells.size_.columns; ++column) {
            put({corner.row + row, corner.column + column}, cells.at({row, column}));
        }
    }
}

std::string Screen::row_text(int row) const {
    std::string text;
    for (int column = 0; column < size_.columns; ++column) text += at({row, column}).character;
    return text;
}

std::string Screen::text() const {
    std::string text;
    for (int row = 0; row < size_.rows; ++row) text += concat(trim_right(row_text(row), " "), '\n');
    return text;
}

std::vector<std::string> wrap(std::string_view text, int width) {
    // A double-byte character takes two cells; with a limit of 1 a line might take nothing and the
    // loop would not end.
    const auto limit = static_cast<size_t>(std::max(width, 2));
    std::vector<std::string> lines;
    for (std::string_view rest : split_lines(text)) {
        while (rest.size() > limit) {
            // The search includes the position just after the limit: "hello world" at width 5
            // finds the blank at 5 and gives "hello" and "world". A blank at 0 would give an empty
            // line, so it counts as none.
            const size_t blank = rest.rfind(' ', limit);
            const auto line = blank == npos || blank == 0 ? whole_characters(rest, limit) : rest.substr(0, blank);
            lines.emplace_back(trim_right(line));
            rest = trim_left(rest.substr(line.size()));
        }
        lines.emplace_back(rest);
    }
    return lines;
}

}  // namespace tellurin::terminal

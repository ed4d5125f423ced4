// The screen as cells. Drawing changes cells and needs no terminal; `Terminal::show` makes them visible.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tellurin::terminal {

/// Counted from 0 at the top left.
struct Point {
    int row = 0;
    int column = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int rows = 0;
    int columns = 0;

    bool operator==(const Size&) const = default;
};

struct Rectangle {
    int top = 0;
    int left = 0;
    int rows = 0;
    int columns = 0;

    /// The last row and the last column that belong to it.
    constexpr int bottom() const { return top + rows - 1; }
    constexpr int right() const { return left + columns - 1; }
    constexpr bool contains(Point point) const {
        return point.row >= top && point.row <= bottom() && point.column >= left && point.column <= right();
    }
    bool operator==(const Rectangle&) const = default;
};

/// A rectangle of that size in the middle of `space`.
constexpr Rectangle centred(Size size, Size space) {
    return {std::max(0, (space.rows - size.rows) / 2), std::max(0, (space.columns - size.columns) / 2), size.rows,
            size.columns};
}

enum class Colour : uint8_t { Black, Blue, Green, Cyan, Red, Magenta, Brown, White };

/// The foreground colour in bits 0-2 and the background colour in bits 4-6, with the two bits below.
using Attribute = uint8_t;
constexpr Attribute foreground_bits = 0x07;
constexpr Attribute background_bits = 0x70;
constexpr int background_shift = 4;
constexpr Attribute bright = 0x08;
constexpr Attribute blinking = 0x80;
constexpr int colour_count = 8;

constexpr Attribute colours(Colour foreground, Colour background) {
    return static_cast<Attribute>(static_cast<int>(foreground) | static_cast<int>(background) << background_shift);
}
constexpr Colour foreground_of(Attribute attribute) {
    return static_cast<Colour>(attribute & foreground_bits);
}
constexpr Colour background_of(Attribute attribute) {
    return static_cast<Colour>((attribute & background_bits) >> background_shift);
}

constexpr Attribute plain = colours(Colour::White, Colour::Black);

/// One byte of the current code page. Every value is a picture, also those below the blank; a double-byte character
/// takes two cells.
struct Cell {
    char character = ' ';
    Attribute attribute = plain;

    bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Line, Block };

struct Cursor {
    Point position;
    CursorShape shape = CursorShape::Hidden;
};

/// The size that panels and dialogs are made for.
constexpr Size standard_screen{25, 80};

/// What falls outside the screen is not drawn, and reads as blank.
class Screen {
public:
    explicit Screen(Size size = standard_screen, Cell filling = {});

    Size size() const { return size_; }
    Rectangle area() const { return {0, 0, size_.rows, size_.columns}; }

    Cell at(Point point) const;
    void put(Point point, Cell cell);
    void write(Point start, std::string_view text, Attribute attribute);
    /// In the middle of the first row of `space`, cut to its width.
    void write_centred(Rectangle space, std::string_view text, Attribute attribute);
    void fill(Rectangle space, Cell cell);
    /// A line along the rectangle's own edge cells.
    void frame(Rectangle space, Attribute attribute);

    Screen copy(Rectangle space) const;
    void paste(Point corner, const Screen& cells);

    /// The characters of one row, and of all rows without their trailing blanks, each ended by a line feed.
    std::string row_text(int row) const;
    std::string text() const;

    /// The cells alone count.
    bool operator==(const Screen& other) const { return size_ == other.size_ && cells_ == other.cells_; }

    Cursor cursor;

private:
    size_t index_of(Point point) const {
        return static_cast<size_t>(point.row) * static_cast<size_t>(size_.columns) + static_cast<size_t>(point.column);
    }

    Size size_;
    std::vector<Cell> cells_;
};

/// The text in lines of at most `width` cells, broken at line ends and, where there are any, at blanks.
std::vector<std::string> wrap(std::string_view text, int width);

}  // namespace tellurin::terminal

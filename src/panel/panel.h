// A panel as the runtime works with it. Every position lies within its panel and every index names a field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "formats/panel_file.h"
#include "terminal/screen.h"

namespace tellurin::panel {

using terminal::Attribute;
using terminal::Point;
using terminal::Rectangle;
using terminal::Size;

/// An attribute byte, or the number of an entry of the attribute table.
struct StoredAttribute {
    uint8_t value = 0;
    bool is_code = true;
};

struct ImageCell {
    char character = ' ';
    StoredAttribute attribute;
};

using TextList = std::vector<std::string>;

struct Translation {
    TextList from;
    TextList to;  ///< of the same length
};

struct AllowedValues {
    TextList values;
    std::string message;
};

struct Range {
    int minimum = 0;
    int maximum = 0;
    std::string message;
};

struct Mnemonic {
    char character = 0;
    size_t field = 0;
    int row = 0;
};

/// Each row of the field is a choice. Fields with the same variable form a group, and number their choices through.
struct ChoiceList {
    std::string variable;
    int count = 0;
    uint8_t flags = 0;  ///< ChoiceListItem::Flags
    std::vector<Mnemonic> mnemonics;
    TextList texts;
    std::string invalid_message;
    std::string initial_variable;
};

struct AreaExit {
    std::string name;
    std::string parameters;
    uint8_t flags = 0;  ///< AreaExitItem::Flags
};

struct ScrollIndicators {
    std::array<std::optional<Point>, 4> arrows;  ///< up, down, left, right
    std::optional<Point> more_text;
};

struct PointAndShootItem {
    Rectangle place;  ///< from the field's corner
    char mnemonic = 0;
    bool available = true;
};

struct Field {
    PANEL_FIELD stored{};
    std::string name;
    Point start;
    Point end;
    StoredAttribute attribute;
    bool is_absolute = false;
    bool is_input = false;
    /// Its rows are elements of an array, or come from an exit routine.
    bool is_area = false;
    bool is_point_and_shoot = false;

    std::optional<Translation> display_translation;
    std::optional<Translation> entry_translation;
    std::optional<AllowedValues> allowed;
    std::optional<Range> range;
    std::optional<ChoiceList> choices;
    std::string help_panel;
    AreaExit exit;
    ScrollIndicators indicators;
    std::vector<PointAndShootItem> items;

    bool has(FieldFlag flag) const { return stored.flags & to_number(flag); }
    bool is_selectable() const { return choices || is_point_and_shoot; }
    bool takes_typing() const { return is_input && has(FieldFlag::Unprotected) && !is_selectable(); }
    /// Otherwise it is one run of text, which flows from row to row.
    bool is_rectangular() const { return is_area || is_selectable(); }
    /// The item that holds that cell of the field, if one does.
    const PointAndShootItem* item_at(Point point) const;
    int rows() const { return end.row - start.row + 1; }
    int columns() const { return end.column - start.column + 1; }
};

/// When `variable` has the value `comparison`, `target` gets `text`.
struct Assignment {
    std::string variable;
    std::string comparison;
    std::string target;
    std::string text;
};

struct SwitchArea {
    Rectangle place;
    size_t field = 0;
    bool skipped = false;
};

struct Panel {
    PANEL_HEADER header{};
    Size size;
    size_t size_kept = 0;
    /// Row by row; a cell that the image leaves out keeps what is on the screen.
    std::vector<std::optional<ImageCell>> image;

    std::vector<Field> fields;
    size_t search_start = 0;
    std::optional<size_t> command_field;
    std::optional<size_t> message_field;
    std::optional<size_t> cursor_start;
    std::optional<size_t> first_cursor_field;

    std::vector<Assignment> assignments;
    std::vector<SwitchArea> areas;
    std::optional<int> timeout;
    std::optional<std::string> highlight;

    bool has(PANEL_HEADER::Flags flag) const { return header.flags & flag; }
    bool has(PANEL_HEADER::MoreFlags flag) const { return header.more_flags & flag; }
    bool is_old() const { return header.kind == PanelKind::Old; }
    std::optional<size_t> find_field(std::string_view name, size_t from = 0) const;
};

enum class LoadError {
    Unusable = 100,
    ImageCut = 103,
    AttributeCut = 104,
    BadFormat = 107,
    TooWide = 110,
};

template <class T = void>
using Loaded = Result<T, LoadError>;

Loaded<Panel> decode_panel(std::string_view file);

}  // namespace tellurin::panel

/*
 * Turns the bytes of a panel file into a Panel, in file order: the header gives the size of the
 * cell grid, the image stream fills the grid, and the body behind the image goes to decode_body.
 * The stream is a run of characters with escapes after a zero byte, and Painter carries the
 * position and the attribute along from one to the next. The first error ends the decoding.
 * Lookups by position and by name work on the finished panel.
 */
#include "panel/panel.h"

#include "base/dbcs.h"
#include "panel/panel_decoding.h"

namespace tellurin::panel {
namespace {

class Painter {
public:
    Painter(ByteReader& reader, Panel& panel)
        : reader_(reader),
          panel_(panel),
          marker_(panel.is_old() && dbcs_present() ? old_dbcs_field_marker : panel_field_marker) {}

    Loaded<> paint_all() {
        while (!ended_) {
            const uint8_t byte = TRY(next());
            TRY(byte == 0 ? follow_escape() : paint_character(static_cast<char>(byte)));
        }
        return {};
    }

private:
    Loaded<uint8_t> next(LoadError if_missing = LoadError::ImageCut) {
        return expect(reader_.take<uint8_t>(), if_missing);
    }

    void paint(char character, StoredAttribute attribute) {
        panel_.image[position_] = ImageCell{character == marker_ ? ' ' : character, attribute};
        position_ = (position_ + 1) % panel_.image.size();
    }

    Loaded<> paint_character(char character) {
        StoredAttribute attribute = attribute_;
        if (per_character_) attribute = {TRY(next(LoadError::AttributeCut)), panel_.has(PANEL_HEADER::CodedAttributes)};
        paint(character, attribute);
        return {};
    }

    Loaded<> repeat() {
        const auto character = static_cast<char>(TRY(next()));
        for (int count = TRY(next()); count > 0; --count) paint(character, attribute_);
        return {};
    }

    // The row counts from 0 and the column from 1: in a panel 80 columns wide, row 2 and column 5
    // give position 2 * 80 + 4 = 164. Column 0 becomes -1 and is refused.
    Loaded<> move() {
        const int row = TRY(next());
        const int column = TRY(next()) - 1;
        if (row >= panel_.size.rows || column < 0 || column >= panel_.size.columns) return LoadError::BadFormat;
        position_ = static_cast<size_t>(row) * static_cast<size_t>(panel_.size.columns) + static_cast<size_t>(column);
        return {};
    }

    Loaded<> follow_escape() {
        const auto escape = static_cast<ImageEscape>(TRY(next()));
        // Any escape ends the mode in which an attribute byte follows each character, unless it
        // asks for that mode again.
        per_character_ = escape == ImageEscape::AttributePerCharacter;
        switch (escape) {
        case ImageEscape::Attribute: attribute_ = {TRY(next()), false}; return {};
        case ImageEscape::AttributePerCharacter: return {};
        case ImageEscape::Repeat: return repeat();
        case ImageEscape::Move: return move();
        case ImageEscape::End: ended_ = true; return {};
        }
        // What is left below Attribute is itself the number of a table entry, so no further byte
        // is taken for it.
        if (escape > ImageEscape::Attribute) return LoadError::BadFormat;
        attribute_ = {to_number(escape), true};
        return {};
    }

    ByteReader& reader_;
    Panel& panel_;
    const char marker_;
    StoredAttribute attribute_;
    size_t position_ = 0;
    bool per_character_ = false;
    bool ended_ = false;
};

}  // namespace

const PointAndShootItem* Field::item_at(Point point) const {
    for (const PointAndShootItem& item : items) {
        if (item.place.contains(point)) return &item;
    }
    return nullptr;
}

// To find the next field of the same name, pass the last result plus one as from; a from past the
// end finds nothing.
std::optional<size_t> Panel::find_field(std::string_view name, size_t from) const {
    for (size_t index = from; index < fields.size(); ++index) {
        if (fields[index].name == name) return index;
    }
    return std::nullopt;
}

Loaded<Panel> decode_panel(std::string_view file) {
    ByteReader reader(file);
    Panel panel;
    panel.header = TRY(expect(reader.take<PANEL_HEADER>(), LoadError::Unusable));
    const PANEL_HEADER& header = panel.header;
    if (header.kind < PanelKind::Old || header.kind > PanelKind::Later) return LoadError::Unusable;

    panel.size = {header.last_cell.row + 1, header.last_cell.column + 1};
    // Counts the header as well. Of an old panel the body ends with the field table, so its size
    // follows from fields_end.
    panel.size_kept = panel.is_old() ? sizeof header + header.fields_end : header.size_kept.get();
    panel.image.resize(static_cast<size_t>(panel.size.rows) * static_cast<size_t>(panel.size.columns));
    TRY(Painter(reader, panel).paint_all());
    TRY(decode_body(TRY(expect(reader.take_behind(sizeof header, panel.size_kept), LoadError::Unusable)), panel));
    return panel;
}

}  // namespace tellurin::panel

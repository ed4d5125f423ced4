// The field table of a panel file and the blocks of items in it.
#include <algorithm>
#include <map>

#include "panel/panel_decoding.h"

namespace tellurin::panel {
namespace {

/// Of the names of panels, messages and variables that a panel file holds, blank-padded.
constexpr size_t name_width = 8;

struct Item {
    PanelItem tag;
    std::string_view data;
};

// The length counts its own two bytes, so a length of 7 brings 5 bytes of data.
Loaded<std::string_view> take_counted(ByteReader& reader) {
    const uint16_t length = TRY(expect(reader.take<Le16>()));
    return expect(reader.take_behind(sizeof(Le16), length));
}

// The block is cut off as a whole first, so reader stands behind it whatever the items hold. The
// data of an item stays a view into the file.
Loaded<std::vector<Item>> take_items(ByteReader& reader) {
    std::vector<Item> items;
    for (ByteReader block(TRY(take_counted(reader))); !block.at_end();) {
        const auto head = TRY(expect(block.take<PanelItemHead>()));
        items.push_back({head.tag, TRY(expect(block.take_behind(sizeof head, head.length)))});
    }
    return items;
}

/// Counted texts, ended by a zero word or (the assignments) by a zero byte.
Loaded<TextList> take_list(ByteReader& reader, size_t end_mark_size = sizeof(Le16)) {
    const std::string end_mark(end_mark_size, '\0');
    // A list without its end mark fails in take_counted once the data runs out, so the loop does
    // not run on.
    TextList texts;
    while (!reader.rest().starts_with(end_mark)) texts.emplace_back(TRY(take_counted(reader)));
    reader.take(end_mark_size);
    return texts;
}

// The two lists follow each other in the data, and entry n of the first belongs to entry n of the
// second. The length check lets later code use one index for both.
Loaded<Translation> translation_from(ByteReader reader, size_t end_mark_size = sizeof(Le16)) {
    Translation lists;
    lists.from = TRY(take_list(reader, end_mark_size));
    lists.to = TRY(take_list(reader, end_mark_size));
    if (lists.from.size() != lists.to.size()) return LoadError::BadFormat;
    return lists;
}

std::string name_from(std::string_view bytes) {
    return std::string(unpadded(bytes.substr(0, name_width)));
}

Point point_of(PanelPosition position) {
    return {position.row, position.column};
}

bool lies_in(Size size, Point point) {
    return Rectangle{0, 0, size.rows, size.columns}.contains(point);
}

// Both corners belong to the rectangle, hence the 1 that is added: rows 2 to 4 are 3 rows, and
// equal corners make one cell.
Loaded<Rectangle> rectangle_in(Size size, Point start, Point end) {
    if (!lies_in(size, start) || !lies_in(size, end) || start.row > end.row || start.column > end.column)
        return LoadError::BadFormat;
    return Rectangle{start.row, start.column, end.row - start.row + 1, end.column - start.column + 1};
}

// Works in passes, because the file refers to fields by their offset in the body and may name one
// that comes later. First the fields are read and their offsets noted, then the references of the
// header and the mnemonics are turned into indexes, then the shapes are checked, and last come the
// items of the header.
class BodyDecoder {
public:
    BodyDecoder(std::string_view body, Panel& panel) : body_(body), panel_(panel), header_(panel.header) {}

    Loaded<> decode() {
        // Keeps the subtraction and both substr calls below in range.
        if (header_.first_field > header_.fields_end || header_.fields_end > body_.size()) return LoadError::Unusable;
        ByteReader table(body_.substr(header_.first_field, header_.fields_end - header_.first_field));
        while (!table.at_end()) {
            // The offset is where the unread rest begins: with fields_end at 300 and 220 bytes
            // left, the field is at 80. It must be noted before take_field moves the table on.
            indexes_[header_.fields_end - table.rest().size()] = panel_.fields.size();
            panel_.fields.push_back(TRY(take_field(table)));
        }
        TRY(resolve_header());
        for (const auto& [field, table_offset] : mnemonic_tables_) TRY(add_mnemonics(field, table_offset));
        // Needs message_field from resolve_header, since a message field of several rows is text
        // that flows and not an area.
        for (size_t index = 0; index < panel_.fields.size(); ++index) TRY(settle_shape(index));

        if (panel_.is_old() || !panel_.has(PANEL_HEADER::HasExtension)) return {};
        ByteReader rest(body_.substr(header_.fields_end));
        for (const Item& item : TRY(take_items(rest))) TRY(add_header_item(item));
        return {};
    }

private:
    Loaded<size_t> field_at(size_t offset, LoadError error = LoadError::BadFormat) const {
        const auto found = indexes_.find(offset);
        if (found == indexes_.end()) return error;
        return found->second;
    }

    // An offset equal to fields_end means that there is no such field. Any other must hit the
    // start of a field exactly.
    Loaded<std::optional<size_t>> header_field(size_t offset) const {
        if (offset == header_.fields_end) return std::nullopt;
        return TRY(field_at(offset, LoadError::Unusable));
    }

    // Fields are input from the first input field to the end of the table, so their order in the
    // file matters. Where the header names no field, count stands in: no field becomes input, and
    // the search start lies past the last one. A search start in front of the field table is
    // raised to the first field.
    Loaded<> resolve_header() {
        const size_t count = panel_.fields.size();
        const size_t first_input = TRY(header_field(header_.first_input_field)).value_or(count);
        for (size_t index = first_input; index < count; ++index) panel_.fields[index].is_input = true;
        panel_.search_start =
            TRY(header_field(std::max(header_.search_start.get(), header_.first_field.get()))).value_or(count);
        panel_.command_field = TRY(header_field(header_.command_field));
        panel_.message_field = TRY(header_field(header_.message_field));
        panel_.cursor_start = TRY(header_field(header_.cursor_start));
        return {};
    }

    Loaded<> settle_shape(size_t index) {
        Field& field = panel_.fields[index];
        const bool has_text_of_its_own = field.has(FieldFlag::ShowsVariable) || field.is_selectable();
        field.is_area = field.has(FieldFlag::DynamicArea) ||
                        (field.rows() > 1 && !has_text_of_its_own && panel_.message_field != index);

        const Size space = field.is_absolute ? terminal::standard_screen : panel_.size;
        const bool flows = field.rows() > 1 && !field.is_rectangular();
        if (!lies_in(space, field.start) || !lies_in(space, field.end)) return LoadError::BadFormat;
        // Flowing text may end left of where it starts: from row 3, column 70 to row 4, column 10,
        // columns() is -59, and that is valid. Other fields need at least one column.
        if (field.rows() < 1 || (field.columns() < 1 && !flows)) return LoadError::BadFormat;
        return {};
    }

    // In the table a field is its fixed part, then its options, then a block of items, the last
    // two only when flags or options call for them. Each part that is there has to be taken, even
    // if nothing uses it, because the next field begins right behind.
    Loaded<Field> take_field(ByteReader& table) {
        Field field;
        field.stored = TRY(expect(table.take<PANEL_FIELD>()));
        const auto name = field.stored.name.view();
        field.is_absolute = name.front() == absolute_field_mark;
        field.name = name_from(name.substr(field.is_absolute ? 1 : 0));
        field.start = point_of(field.stored.start);
        field.end = point_of(field.stored.end);
        field.attribute = {field.stored.attribute, panel_.has(PANEL_HEADER::CodedAttributes)};

        const uint8_t options = field.has(FieldFlag::HasOptions) ? TRY(expect(table.take<FieldOptions>())).options : 0;
        field.is_point_and_shoot = options & point_and_shoot_option;
        if ((field.stored.flags & flags_with_extension) || options >= point_and_shoot_option) {
            for (const Item& item : TRY(take_items(table))) TRY(add_field_item(field, item));
        }
        // The flag and the list have to come together; one without the other is refused.
        if (field.has(FieldFlag::Selection) != field.choices.has_value()) return LoadError::BadFormat;
        return field;
    }

    Loaded<> add_field_item(Field& field, const Item& item) {
        ByteReader data(item.data);
        switch (item.tag) {
        case PanelItem::DisplayTranslation: field.display_translation = TRY(translation_from(data)); break;
        case PanelItem::EntryTranslation: field.entry_translation = TRY(translation_from(data)); break;
        case PanelItem::AllowedValues:
            field.allowed = {TRY(take_list(data))};
            field.allowed->message = name_from(data.rest());
            break;
        case PanelItem::Range: {
            // The message may be missing or cut short, but what stands in front of it has to be
            // whole.
            if (item.data.size() < offsetof(RangeItem, message)) return LoadError::BadFormat;
            const auto range = load_padded<RangeItem>(text_bytes(item.data));
            field.range = {range.minimum, range.maximum, name_from(range.message.view())};
            break;
        }
        case PanelItem::HelpPanel: field.help_panel = name_from(item.data); break;
        case PanelItem::AlternativeHelp:
            // A name from HelpPanel wins in either order: it is kept here when it came first, and
            // overwrites this one when it comes later.
            if (field.help_panel.empty()) field.help_panel = name_from(item.data);
            break;
        case PanelItem::ChoiceList: field.choices = TRY(choice_list_from(data)); break;
        case PanelItem::AreaExit: {
            const auto exit = TRY(expect(data.take<AreaExitItem>()));
            field.exit = {name_from(exit.name.view()), std::string(unpadded(data.rest())), exit.flags};
            break;
        }
        case PanelItem::ScrollIndicators: return add_indicators(field.indicators, data);
        case PanelItem::PointAndShoot: return field.is_point_and_shoot ? add_point_and_shoot(field, data) : Loaded<>();
        default: break;
        }
        return {};
    }

    // The three offsets count from the first byte behind the item, and each may point at the very
    // end. The invalid message is read only when its offset lies in front of the choice texts;
    // otherwise the name stays empty.
    Loaded<ChoiceList> choice_list_from(ByteReader data) {
        const auto item = TRY(expect(data.take<ChoiceListItem>()));
        const std::string_view texts = data.rest();
        for (const size_t offset : {item.invalid_message, item.choice_texts, item.initial_variable}) {
            if (offset > texts.size()) return LoadError::BadFormat;
        }
        ChoiceList list{name_from(item.variable.view()), item.count, item.flags};
        if (item.invalid_message < item.choice_texts)
            list.invalid_message = name_from(texts.substr(item.invalid_message));
        list.initial_variable = name_from(texts.substr(item.initial_variable));
        // Each text ends with a zero byte, which the step skips: with texts from 8 to 19, "Open"
        // at 8 leads to "Close" at 13, and that to 19, where the loop stops. An empty text still
        // moves on by one.
        for (size_t at = item.choice_texts; at < item.initial_variable; at += list.texts.back().size() + 1) {
            list.texts.emplace_back(texts.substr(at, texts.find('\0', at) - at));
        }
        if ((item.flags & ChoiceListItem::HasMnemonics) && item.mnemonic_table != 0) {
            // The field is not in the panel yet, so the present size is the index it will get. The
            // table waits until all offsets are known, as its entries may name later fields.
            mnemonic_tables_[panel_.fields.size()] = item.mnemonic_table;
        }
        return list;
    }

    // All entries go to the list of the owner, but each names the field that has the choice. Rows
    // are counted for each such field on its own: entries for A, A, B, A get rows 0, 1, 0, 2.
    Loaded<> add_mnemonics(size_t owner, size_t offset) {
        if (offset > body_.size()) return LoadError::BadFormat;
        ByteReader rest(body_.substr(offset));
        std::map<size_t, int> next_row;
        for (ByteReader table(TRY(take_counted(rest))); !table.at_end();) {
            const auto entry = TRY(expect(table.take<MnemonicEntry>()));
            const size_t field = TRY(field_at(entry.field));
            const int row = next_row[field]++;
            if (!panel_.fields[field].choices || row >= panel_.fields[field].rows()) return LoadError::BadFormat;
            panel_.fields[owner].choices->mnemonics.push_back({entry.mnemonic, field, row});
        }
        return {};
    }

    // A negative row or column means that there is no such indicator; a position beyond the panel
    // is an error.
    Loaded<std::optional<Point>> take_indicator(ByteReader& data) const {
        const auto position = TRY(expect(data.take<IndicatorPosition>()));
        if (position.row < 0 || position.column < 0) return std::nullopt;
        if (!lies_in(panel_.size, {position.row, position.column})) return LoadError::BadFormat;
        return Point{position.row, position.column};
    }

    Loaded<> add_indicators(ScrollIndicators& indicators, ByteReader data) const {
        for (auto& arrow : indicators.arrows) arrow = TRY(take_indicator(data));
        if (!data.at_end()) indicators.more_text = TRY(take_indicator(data));
        return {};
    }

    Loaded<> add_point_and_shoot(Field& field, ByteReader data) const {
        while (!data.at_end()) {
            const auto entry = TRY(expect(data.take<PointAndShootEntry>()));
            // The file counts from the panel's corner, an item from the field's: in a field that
            // starts at row 5, column 10, the position 6, 12 becomes 1, 2.
            const auto in_field = [&](PanelPosition at) {
                return Point{at.row - field.start.row, at.column - field.start.column};
            };
            const Rectangle place =
                TRY(rectangle_in({field.rows(), field.columns()}, in_field(entry.start), in_field(entry.end)));
            field.items.push_back({place, entry.mnemonic, entry.unavailable == 0});
        }
        return {};
    }

    Loaded<> add_header_item(const Item& item) {
        ByteReader data(item.data);
        switch (item.tag) {
        case PanelItem::Assignments: return add_assignments(data);
        case PanelItem::Timeout: panel_.timeout = TRY(expect(data.take<Le16>())); break;
        case PanelItem::AreaList: return add_areas(data);
        case PanelItem::FirstCursorField:
            panel_.first_cursor_field = TRY(field_at(TRY(expect(data.take<Le16>()))));
            break;
        case PanelItem::Highlight: panel_.highlight = unpadded(item.data); break;
        default: break;
        }
        return {};
    }

    // Each text holds two parts, split at its first zero byte. With that byte at index 8, the
    // second part starts at 9, and it may be empty. A text without a zero byte is refused.
    Loaded<> add_assignments(ByteReader data) {
        const Translation lists = TRY(translation_from(data, 1));
        for (size_t index = 0; index < lists.from.size(); ++index) {
            const std::string& condition = lists.from[index];
            const std::string& action = lists.to[index];
            const size_t variable_end = condition.find('\0');
            const size_t target_end = action.find('\0');
            if (variable_end == std::string::npos || target_end == std::string::npos) return LoadError::BadFormat;
            panel_.assignments.push_back({name_from(condition), condition.substr(variable_end + 1), name_from(action),
                                          action.substr(target_end + 1)});
        }
        return {};
    }

    Loaded<> add_areas(ByteReader data) {
        while (!data.at_end()) {
            const auto entry = TRY(expect(data.take<AreaListEntry>()));
            const Rectangle place = TRY(rectangle_in(panel_.size, point_of(entry.start), point_of(entry.end)));
            panel_.areas.push_back({place, TRY(field_at(entry.field)), (entry.flags & AreaListEntry::Skipped) != 0});
        }
        return {};
    }

    const std::string_view body_;
    Panel& panel_;
    const PANEL_HEADER& header_;
    std::map<size_t, size_t> indexes_;          ///< of the fields, by their body offsets
    std::map<size_t, size_t> mnemonic_tables_;  ///< body offsets, by the indexes of their fields
};

}  // namespace

// Expects a panel without fields, as the passes run over all that it has. After an error it is
// left partly filled.
Loaded<> decode_body(std::string_view body, Panel& panel) {
    return BodyDecoder(body, panel).decode();
}

}  // namespace tellurin::panel

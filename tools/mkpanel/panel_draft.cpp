/*
 * Collects one panel and lays it out as the bytes of its file. The constructor fills the header
 * and the background cells, then add_row and add_statement change cells and add fields. encode
 * writes the header, the compressed image and a body made of the fields, the panel's own items and
 * the mnemonic tables. Fields are referred to by name until encode_body has put them in their
 * final order and filled offsets_, which offset_of and encode_header_items depend on.
 */
#include "mkpanel/panel_draft.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "panel/byte_reader.h"

namespace tellurin::panel {
namespace {

constexpr std::pair<std::string_view, uint8_t> flag_words[] = {
    {"popup", PANEL_HEADER::PopUp},
    {"clear", PANEL_HEADER::ClearsScreen},
    {"bottom", PANEL_HEADER::AtBottom},
    {"keys", PANEL_HEADER::WithKeyLine},
};

constexpr std::pair<std::string_view, uint8_t> more_flag_words[] = {
    {"groups", PANEL_HEADER::ChecksGroups},
    {"checked", PANEL_HEADER::CheckedWithOthers},
    {"keypool", PANEL_HEADER::UsesKeyPool},
};

/// A shorter run is smaller as it stands.
constexpr size_t shortest_repeat = 5;

// Every escape in an image starts with a zero byte, so a plain zero character cannot be written as
// it stands.
std::string escape(ImageEscape code) {
    return {'\0', static_cast<char>(code)};
}

bool same(StoredAttribute a, StoredAttribute b) {
    return a.value == b.value && a.is_code == b.is_code;
}

/// An entry of the assignments. Their lists end with a zero byte, which a length must therefore not begin with.
std::string assignment_entry(std::string_view name, std::string_view text) {
    std::string entry = counted(concat(name_from(name), '\0', text));
    // The count is stored low byte first. Up to 255 that byte is the count itself and not zero,
    // but an entry of 256 bytes would begin with zero and look like the end of the list.
    if (entry.size() > UINT8_MAX) refuse("the text is too long");
    return entry;
}

}  // namespace

PanelDraft::PanelDraft(SourceLine& line)
    : size_(size_from(line.take("the panel's size"))), colour_(attribute_from(line.option("colour").value_or("WE"))) {
    // Columns are stored in one byte; size_from already limits the rows in the same way.
    if (size_.columns > UINT8_MAX) refuse("the panel is too wide");
    header_.kind = line.flag("old") ? PanelKind::Old : PanelKind::Standard;
    // The column comes first here, although the source writes the row first.
    header_.last_cell = {static_cast<uint8_t>(size_.columns - 1), static_cast<uint8_t>(size_.rows - 1)};
    header_.home = position_from(line.option("at").value_or("0,0"));
    header_.pad = ' ';
    header_.next_panel.assign(name_from(line.option("next").value_or("")));
    header_.end_panel.assign(name_from(line.option("end").value_or("")));
    header_.help_panel.assign(name_from(line.option("help").value_or("")));
    for (const auto& [word, flag] : flag_words) set_flag(header_.flags, flag, line.flag(word));
    for (const auto& [word, flag] : more_flag_words) set_flag(header_.more_flags, flag, line.flag(word));
    // Only names are kept, as the fields they mean are not yet read and have no offsets.
    for (const char* role : {"command", "messages", "cursor"}) {
        if (const auto field = line.option(role)) roles_[role] = name_from(*field);
    }
    if (const auto seconds = line.option("timeout")) {
        simple_items_ +=
            item_of(PanelItem::Timeout, stored_form(Le16{static_cast<uint16_t>(number_from(*seconds, 0, INT16_MAX))}));
    }
    if (const auto letters = line.option("highlight")) simple_items_ += item_of(PanelItem::Highlight, *letters);

    terminal::Screen background(size_);
    // A frame moves the rows of text one row down and one column in. Fields and painted areas do
    // not use the margin: their positions count from the panel's corner.
    next_row_ = margin_ = line.flag("frame") ? 1 : 0;
    if (margin_ != 0) background.frame(background.area(), terminal::plain);
    for (int row = 0; row < size_.rows; ++row) {
        // The cells are stored row by row, the order by which cell computes its index.
        for (const char character : background.row_text(row)) cells_.push_back({character, colour_});
    }
}

ImageCell& PanelDraft::cell(int row, int column) {
    if (row >= size_.rows || column >= size_.columns) refuse("this reaches beyond the panel");
    // In a panel 80 wide, row 2 and column 5 is cell 165.
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(size_.columns) + static_cast<size_t>(column)];
}

// An empty text still uses up a row.
void PanelDraft::add_row(std::string_view text) {
    int column = margin_;
    for (const char character : text) cell(next_row_, column++).character = character;
    ++next_row_;
}

void PanelDraft::add_statement(std::string_view keyword, SourceLine& line) {
    if (FieldDraft::is_kind(keyword)) {
        const PanelPosition end = fields_.emplace_back(keyword, line, size_.columns, colour_).fixed.end;
        // The cell itself is not needed: the call refuses a field that ends outside the panel.
        cell(end.row, end.column);
        // The header has a single flag for the attributes of all fields, so a mixture could not be
        // stored. Comparing each new field with the first is enough.
        if (fields_.back().has_coded_attribute != fields_.front().has_coded_attribute) {
            refuse("the fields of a panel have either colours or table entries");
        }
    } else if (keyword == "paint") {
        paint(line);
    } else if (keyword == "when") {
        add_assignment(line);
    } else if (keyword == "switch") {
        while (!line.at_end()) switch_fields_.push_back(name_from(line.take("a field")));
    } else {
        refuse(concat('"', keyword, "\" starts no statement of a panel"));
    }
}

// Changes only the attributes and leaves the characters. Unlike a field, an area that is too wide
// does not go on in the next row but is refused by cell.
void PanelDraft::paint(SourceLine& line) {
    const PanelPosition start = position_from(line.take("the position"));
    const Size size = size_from(line.take("the width"));
    const StoredAttribute attribute = attribute_from(line.take("the colour"));
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column)
            cell(start.row + row, start.column + column).attribute = attribute;
    }
}

void PanelDraft::add_assignment(SourceLine& line) {
    const std::string variable = line.take("the variable");
    // The two lists stay in step: the first condition belongs to the first assignment, so each
    // rule adds one entry to both.
    conditions_ += assignment_entry(variable, line.take("the value to compare with"));
    if (line.take("\"set\"") != "set") refuse("a rule is written: when VARIABLE VALUE set TARGET TEXT");
    const std::string target = line.take("the target");
    assignments_ += assignment_entry(target, line.take("the text"));
}

std::string PanelDraft::encode_image() const {
    std::string image;
    for (size_t at = 0; at < cells_.size();) {
        const auto [character, attribute] = cells_[at];
        // An attribute holds until the next one, so it is written at the first cell and then only
        // where it changes.
        if (at == 0 || !same(attribute, cells_[at - 1].attribute)) {
            // A code follows a lone zero byte, a colour follows the two bytes of an escape.
            image += attribute.is_code ? std::string(1, '\0') : escape(ImageEscape::Attribute);
            image += static_cast<char>(attribute.value);
        }
        size_t run = 1;
        // The count is one byte, so 300 equal cells become runs of 255 and 45. A run may pass the
        // end of a row.
        while (run < UINT8_MAX && at + run < cells_.size() && cells_[at + run].character == character &&
               same(cells_[at + run].attribute, attribute)) {
            ++run;
        }
        // A repeat takes four bytes, so five equal characters are the first to gain by it. A zero
        // character is always written as a repeat, even alone, because it would start an escape.
        image += run < shortest_repeat && character != '\0'
                     ? std::string(run, character)
                     : concat(escape(ImageEscape::Repeat), character, static_cast<char>(run));
        at += run;
    }
    return image + escape(ImageEscape::End);
}

uint16_t PanelDraft::offset_of(const std::string& name) const {
    // Both names are in upper case from name_from. If two fields share a name, the first in the
    // final order is found.
    for (size_t index = 0; index < fields_.size(); ++index) {
        if (fields_[index].name == name) return offsets_[index];
    }
    refuse(concat("the panel has no field ", name));
}

std::string PanelDraft::encode_header_items() const {
    std::string items = simple_items_;
    if (!conditions_.empty()) items += item_of(PanelItem::Assignments, concat(conditions_, '\0', assignments_, '\0'));
    if (roles_.contains("cursor")) {
        items += item_of(PanelItem::FirstCursorField, stored_form(Le16{offset_of(roles_.at("cursor"))}));
    }
    std::string areas;
    for (const std::string& name : switch_fields_) {
        const uint16_t offset = offset_of(name);
        // Every field takes up at least its fixed record, so no two offsets are equal and this
        // finds the right index.
        const auto index = static_cast<size_t>(std::find(offsets_.begin(), offsets_.end(), offset) - offsets_.begin());
        areas += stored_form(
            AreaListEntry{.start = fields_[index].fixed.start, .end = fields_[index].fixed.end, .field = offset});
    }
    return areas.empty() ? items : items + item_of(PanelItem::AreaList, areas);
}

std::string PanelDraft::encode_body() {
    // Output fields go before input fields, each group in source order, so one offset marks where
    // input begins. This must precede the offsets, which follow the final order.
    const auto first_input =
        std::stable_partition(fields_.begin(), fields_.end(), [](auto& field) { return !field.is_input; });
    offsets_ = {0};
    // The offsets of the tables are still unknown, but they do not change a field's length. Fields
    // of 30 and 40 bytes give 0, 30 and 70, the last being the end of the fields.
    for (const FieldDraft& field : fields_)
        offsets_.push_back(static_cast<uint16_t>(offsets_.back() + field.encode().size()));

    const auto role = [this](const char* name) {
        // A role that no field has points to the end of the fields.
        return roles_.contains(name) ? offset_of(roles_.at(name)) : offsets_.back();
    };
    header_.first_input_field = offsets_[static_cast<size_t>(first_input - fields_.begin())];
    header_.fields_end = header_.cursor_start = offsets_.back();
    header_.command_field = role("command");
    header_.message_field = role("messages");
    set_flag(header_.flags, PANEL_HEADER::CodedAttributes, !fields_.empty() && fields_.front().has_coded_attribute);

    // Looks up fields by name, so it needs the offsets from above.
    const std::string items = encode_header_items();
    set_flag(header_.more_flags, PANEL_HEADER::HasExtension, !items.empty());
    std::string trailer = items.empty() ? "" : counted(items);

    std::map<std::string, std::string> mnemonics_by_group;
    for (size_t index = 0; index < fields_.size(); ++index) {
        for (const char mnemonic : fields_[index].mnemonics) {
            // Fields of one group add to the same table, and each entry holds the offset of its
            // own field.
            mnemonics_by_group[fields_[index].choice_variable] +=
                stored_form(MnemonicEntry{mnemonic, {}, offsets_[index]});
        }
    }
    std::map<std::string, uint16_t> tables;
    for (const auto& [group, entries] : mnemonics_by_group) {
        // Taken before the table is appended, so it is where the table will start, counted from
        // the start of the body.
        tables[group] = static_cast<uint16_t>(offsets_.back() + trailer.size());
        trailer += counted(entries);
    }

    std::string body;
    // A field without a table gets 0 from the map, which encode reads as no mnemonics.
    for (const FieldDraft& field : fields_) body += field.encode(tables[field.choice_variable]);
    return body + trailer;
}

std::string PanelDraft::encode() {
    // Must come first, since it also fills in the offsets and flags of the header that is written
    // below.
    const std::string body = encode_body();
    // The image is left out of this size.
    header_.size_kept = static_cast<uint16_t>(sizeof header_ + body.size());
    std::string file = concat(stored_form(header_), encode_image(), body);
    // Loading the finished bytes catches a panel that the reader would reject while its source is
    // still at hand.
    if (const auto loaded = decode_panel(file); !loaded) refuse(concat("the panel would not load: ", loaded.error()));
    return file;
}

}  // namespace tellurin::panel

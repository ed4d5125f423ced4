/*
 * Turns one field line of a panel source into the bytes of a field record. The constructor takes
 * the name, position and width in order and finds options by their names, and its helpers append
 * finished items to items_. A choice list waits apart in choices_, because it holds the offset of
 * a mnemonic table that is known only once the whole panel is laid out. encode then joins the
 * fixed record, the options and the items, and changes nothing in the draft, so it can run once to
 * measure and again to write.
 */
#include "mkpanel/field_draft.h"

#include "base/text.h"
#include "panel/byte_reader.h"
#include "panel/pool_file.h"

namespace tellurin::panel {
namespace {

using enum FieldFlag;

constexpr std::pair<std::string_view, FieldFlag> field_words[] = {
    {"erase", ErasedAtFirstKey}, {"stay", NoAutoSkip},      {"enter", EntersOnLeaving}, {"long", Long},
    {"justify", LeftJustified},  {"upper", UpperCase},      {"profile", KeptInProfile}, {"filled", MustBeFilled},
    {"required", Required},      {"name", NameCharacters},  {"hex", Hexadecimal},       {"point", DecimalPoint},
    {"digits", Digits},          {"signed", Signed},        {"letters", Alphabetic},    {"hidden", NonDisplay},
    {"bright", Highlighted},     {"editable", Unprotected},
};

constexpr std::pair<std::string_view, uint8_t> choice_words[] = {
    {"menu", ChoiceListItem::MouseEnters},
    {"boxes", ChoiceListItem::CheckBoxes},
    {"optional", ChoiceListItem::MayBeCleared},
    {"needed", ChoiceListItem::GroupNeedsChoice},
};

constexpr std::pair<std::string_view, uint8_t> exit_words[] = {
    {"batches", AreaExitItem::Batches},
    {"keys", AreaExitItem::WantsKeys},
    {"cursor", AreaExitItem::WantsCursor},
    {"whole", AreaExitItem::WantsStartAndEnd},
};

// Asks for every word in the table, since a word that stays in the line is refused by
// SourceLine::finish.
uint8_t take_flags(SourceLine& line, std::span<const std::pair<std::string_view, uint8_t>> words) {
    uint8_t flags = 0;
    for (const auto& [word, flag] : words) flags |= line.flag(word) ? flag : 0;
    return flags;
}

// Each text carries its own count and a zero word ends the list. A count includes itself, so even
// an empty text has a count above zero and cannot pass for the end.
std::string list_of(const std::vector<std::string_view>& texts) {
    std::string list;
    for (const auto text : texts) list += counted(text);
    return concat(list, stored_form(Le16{0}));
}

/// "Y:yes,N:no".
std::string translation_of(std::string_view pairs) {
    // The two lists run in parallel: the first text of one belongs to the first of the other.
    // "Y:yes,N:no" gives Y, N and then yes, no.
    std::vector<std::string_view> from;
    std::vector<std::string_view> to;
    for (const auto pair : split(pairs, ',')) {
        const auto sides = split(pair, ':');
        // Exactly one colon is allowed, so neither side can contain a colon, nor a comma, which
        // separates the pairs.
        if (sides.size() != 2) refuse(concat('"', pair, "\" is not a translation: from:to"));
        from.push_back(sides[0]);
        to.push_back(sides[1]);
    }
    return list_of(from) + list_of(to);
}

std::string indicator_of(const std::optional<std::string>& text) {
    // A missing position becomes 255,255, which the casts to int8_t below turn into -1,-1.
    const PanelPosition position = text ? position_from(*text) : PanelPosition{UINT8_MAX, UINT8_MAX};
    return std::string(
        stored_form(IndicatorPosition{static_cast<int8_t>(position.row), static_cast<int8_t>(position.column)}));
}

}  // namespace

std::string counted(std::string_view piece) {
    return concat(stored_form(Le16{static_cast<uint16_t>(sizeof(Le16) + piece.size())}), piece);
}

std::string item_of(PanelItem tag, std::string_view data) {
    // The length in the head covers the head as well as the data.
    return concat(stored_form(PanelItemHead{tag, static_cast<uint16_t>(sizeof(PanelItemHead) + data.size())}), data);
}

// PanelDraft asks this before it makes a FieldDraft; the constructor does not check the word again
// and would treat an unknown one as an input field.
bool FieldDraft::is_kind(std::string_view word) {
    return word == "output" || word == "input" || word == "area" || word == "choice" || word == "pick";
}

FieldDraft::FieldDraft(std::string_view kind, SourceLine& line, int panel_width, StoredAttribute usual)
    : name(name_from(line.take("the field's name"))), is_input(kind != "output") {
    fixed.name.assign_nul_padded(name);
    // Only the first character counts, and "pad=" with nothing behind it gives a zero byte.
    fixed.pad = line.option("pad").value_or(" ")[0];
    const auto colour = line.option("colour");
    const StoredAttribute attribute = colour ? attribute_from(*colour) : usual;
    fixed.attribute = attribute.value;
    has_coded_attribute = attribute.is_code;
    // The position and width must be the first words left once the name, pad and colour are gone.
    // This has to run before add_choices, which counts rows from fixed.start and fixed.end.
    place(line, panel_width);

    // An output or input field settles the question before the word is looked for, so "variable"
    // is taken only from the other kinds.
    if (kind == "output" || kind == "input" || line.flag("variable")) add_flag(ShowsVariable);
    if (kind == "input") add_flag(Unprotected);
    if (kind == "area" || line.flag("scrolls")) add_area(line);
    if (kind == "choice") add_choices(line);
    if (kind == "pick") add_point_and_shoot(line);
    add_checks(line);
    for (const auto& [word, flag] : field_words) {
        if (line.flag(word)) add_flag(flag);
    }
    if (const auto help = line.option("help")) {
        add_flag(OwnHelp);
        items_ += item_of(PanelItem::HelpPanel, padded_to(name_from(*help), longest_name));
    }
}

void FieldDraft::place(SourceLine& line, int panel_width) {
    fixed.start = position_from(line.take("the field's position"));
    const Size size = size_from(line.take("the field's width"));
    // A run that is longer than its row goes on in the next.
    const int last = fixed.start.column + size.columns - 1;
    // Both ends are inclusive. With a panel 80 wide, a field at row 5, column 70 of width 20 has
    // last = 89, so it ends at row 6, column 9.
    fixed.end = {.column = static_cast<uint8_t>(last % panel_width),
                 .row = static_cast<uint8_t>(fixed.start.row + size.rows - 1 + last / panel_width)};
}

void FieldDraft::add_checks(SourceLine& line) {
    // Taken once here because the range and the list of values may both carry it.
    const std::string message = padded_to(name_from(line.option("message").value_or("")), longest_name);
    if (const auto range = line.option("range")) {
        const size_t dots = range->find("..");
        if (dots == range->npos) refuse("a range is written 1..10");
        const auto limit = [](const std::string& text) {
            // The lower limit is -32767, so the range is symmetric and -32768 is refused.
            return static_cast<int16_t>(number_from(text, -INT16_MAX, INT16_MAX));
        };
        add_flag(Checked);
        items_ +=
            item_of(PanelItem::Range, stored_form(RangeItem{limit(range->substr(0, dots)),
                                                            limit(range->substr(dots + 2)), Text<8>::padded(message)}));
    }
    if (const auto values = line.option("values")) {
        add_flag(Checked);
        // The message can follow directly because the list ends with its own zero word.
        items_ += item_of(PanelItem::AllowedValues, list_of(split(*values, ',')) + message);
    }
    if (const auto pairs = line.option("show")) {
        add_flag(TranslatedForDisplay);
        items_ += item_of(PanelItem::DisplayTranslation, translation_of(*pairs));
    }
    if (const auto pairs = line.option("store")) {
        add_flag(TranslatedAfterEntry);
        items_ += item_of(PanelItem::EntryTranslation, translation_of(*pairs));
    }
}

void FieldDraft::add_area(SourceLine& line) {
    add_flag(DynamicArea);
    add_flag(FieldFlag::AreaExit);
    // The exit goes by the field's own name unless the line gives another.
    const AreaExitItem exit{.name = Text<8>::padded(name_from(line.option("exit").value_or(name))),
                            .flags = take_flags(line, exit_words)};
    // The parameters have no count of their own: they run to the end of the item, whose length is
    // in its head.
    items_ += item_of(PanelItem::AreaExit, concat(stored_form(exit), line.option("parameters").value_or("")));

    std::string positions;
    // All five positions are written in this order, the missing ones too, so each is found by its
    // place.
    for (const char* word : {"up", "down", "left", "right", "more"}) positions += indicator_of(line.option(word));
    items_ += item_of(PanelItem::ScrollIndicators, positions);
}

void FieldDraft::add_choices(SourceLine& line) {
    add_flag(Selection);
    // Fields that name the same group share this variable, and PanelDraft gathers their mnemonics
    // into one table under it.
    choice_variable = name_from(line.option("group").value_or(name));
    mnemonics = line.option("mnemonics").value_or("");
    const int rows = fixed.end.row - fixed.start.row + 1;
    if (!mnemonics.empty() && static_cast<int>(mnemonics.size()) != rows) refuse("each row needs one mnemonic");

    ChoiceListItem& item = choices_.emplace();
    item.variable.assign_nul_padded(choice_variable);
    const auto count = line.option("count");
    item.count = static_cast<uint16_t>(count ? number_from(*count, 1, INT16_MAX) : rows);
    item.flags = take_flags(line, choice_words);

    // Each text ends with a zero byte. here gives the offset of the next one, counted from the
    // start of the texts and not of the item.
    const auto add_text = [this](std::string_view text) { choice_texts_ += concat(text, '\0'); };
    const auto here = [this] { return static_cast<uint16_t>(choice_texts_.size()); };
    // The order of these calls is the layout: invalid name, choice texts, initial variable. With
    // texts=A,BC and neither name given, choice_texts is 1, initial_variable 6 and texts_end 7.
    add_text(name_from(line.option("invalid").value_or("")));
    item.choice_texts = here();
    const std::string texts = line.option("texts").value_or("");
    for (const auto text : split(texts, ',')) add_text(text);
    item.initial_variable = here();
    const auto initial = line.option("initial");
    // An empty name is stored when there is none, and the flag below tells the two cases apart.
    add_text(name_from(initial.value_or("")));
    item.texts_end = here();
    set_flag(item.flags, ChoiceListItem::InitialFromVariable, initial.has_value());
}

void FieldDraft::add_point_and_shoot(SourceLine& line) {
    add_flag(HasOptions);
    is_point_and_shoot_ = true;
    std::string entries;
    // "row,column/width", then perhaps "/mnemonic" and "/unavailable".
    while (const auto text = line.option("item")) {
        // Each pass takes the first "item=" that is left, so entries keep the order of the line.
        // "3,10/5/A" covers columns 10 to 14 of row 3 and has the mnemonic A.
        const auto pieces = split(*text, '/');
        if (pieces.size() < 2) refuse("an item is written row,column/width");
        PointAndShootEntry entry{.start = position_from(pieces[0])};
        entry.end = {static_cast<uint8_t>(entry.start.column + number_from(pieces[1], 1, UINT8_MAX) - 1),
                     entry.start.row};
        // An empty third piece means no mnemonic, which leaves room for "3,10/5//unavailable".
        entry.mnemonic = pieces.size() > 2 && !pieces[2].empty() ? pieces[2][0] : '\0';
        entry.unavailable = pieces.back() == "unavailable";
        entries += stored_form(entry);
    }
    items_ += item_of(PanelItem::PointAndShoot, entries);
}

std::string FieldDraft::encode(uint16_t mnemonic_table) const {
    std::string bytes(stored_form(fixed));
    // The options come straight after the fixed record and before the counted items.
    if (is_point_and_shoot_) bytes += stored_form(FieldOptions{point_and_shoot_option});
    std::string items = items_;
    // This is a copy, so the table offset of one call does not stay in the draft.
    if (auto item = choices_) {
        item->mnemonic_table = mnemonic_table;
        set_flag(item->flags, ChoiceListItem::HasMnemonics, mnemonic_table != 0);
        items += item_of(PanelItem::ChoiceList, concat(stored_form(*item), choice_texts_));
    }
    // A field without items gets no count word at all.
    return items.empty() ? bytes : bytes + counted(items);
}

}  // namespace tellurin::panel

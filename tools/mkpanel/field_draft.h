#pragma once

#include <string>
#include <vector>

#include "mkpanel/source_line.h"

namespace tellurin::panel {

/// A piece with the word in front that counts it and itself.
std::string counted(std::string_view piece);
std::string item_of(PanelItem tag, std::string_view data);

/// A field on its way into a panel file.
class FieldDraft {
public:
    /// `kind` is the first word of the line, and the rest of the line is used up.
    FieldDraft(std::string_view kind, SourceLine& line, int panel_width, StoredAttribute usual);

    static bool is_kind(std::string_view word);

    /// The item of a choice list holds the body offset of its mnemonic table; its length does not depend on it.
    std::string encode(uint16_t mnemonic_table = 0) const;

    PANEL_FIELD fixed{};
    std::string name;
    bool is_input = false;
    bool has_coded_attribute = false;
    /// Of a choice list: its variable, and one character for each row.
    std::string choice_variable;
    std::string mnemonics;

private:
    void add_flag(FieldFlag flag) { fixed.flags |= to_number(flag); }
    void place(SourceLine& line, int panel_width);
    void add_checks(SourceLine& line);
    void add_area(SourceLine& line);
    void add_choices(SourceLine& line);
    void add_point_and_shoot(SourceLine& line);

    std::string items_;
    std::optional<ChoiceListItem> choices_;
    std::string choice_texts_;
    bool is_point_and_shoot_ = false;
};

}  // namespace tellurin::panel

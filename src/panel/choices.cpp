/*
 * Keeps selection fields and their variables in step. Fields with the same selection variable form
 * a group whose choices are numbered through from 1, and first_number turns a visible row into
 * such a number and back. Plain choices store that number in the variable, while check boxes store
 * "0" or "1" in an array element for each row. Both chosen_rows and choose therefore branch on
 * has_boxes, and lacks_choice builds on the result of chosen_rows.
 */
#include "panel/choices.h"

#include <algorithm>

#include "base/text.h"
#include "panel/area.h"
#include "panel/dialog.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr size_t most_digit_choices = 9;

bool has_boxes(const Field& field) {
    return field.choices->flags & ChoiceListItem::CheckBoxes;
}

// A plain field may have more rows than choices: 5 rows with a count of 3 give 3. A scrollable
// area counts all its rows, so a row found here may still lie behind the end of the data.
int visible_choices(const Field& field) {
    return field.is_area ? field.rows() : std::min(field.rows(), field.choices->count);
}

/// The number of the choice in the field's first visible row.
int first_number(Dialog& dialog, const Window& window, size_t index) {
    // Numbering continues from field to field: after a plain field with 3 visible choices, the
    // next one in the group starts at 4.
    int number = 1;
    for (const size_t member : group_of(window.panel, index)) {
        if (member < index) number += visible_choices(window.field(member));
    }
    // Scrolling shifts the numbers: with a top row of 10, a lone area starts at 11.
    return number + (window.field(index).is_area ? Area(dialog, window, index).state().top_row : 0);
}

// Text that is not a number counts as 0, the number that stands for no choice.
int chosen_number(Dialog& dialog, const ChoiceList& list) {
    return PARSE_DECIMAL(dialog.variables.text(list.variable)).value_or(0);
}

/// Check boxes are the elements of an array that is named like the selection variable.
Area boxes_of(Dialog& dialog, const Window& window, size_t index) {
    return {dialog, window, index, Area::Notice::IfWanted, window.field(index).choices->variable};
}

bool is_checked(const std::optional<std::string>& box) {
    return box && !trim(*box).empty() && trim(*box) != "0";
}

}  // namespace

// The given field must have choices. It is itself part of the result.
std::vector<size_t> group_of(const Panel& panel, size_t field) {
    std::vector<size_t> group;
    for (size_t index = 0; index < panel.fields.size(); ++index) {
        const auto& list = panel.fields[index].choices;
        if (list && list->variable == panel.fields[field].choices->variable) group.push_back(index);
    }
    return group;
}

std::vector<bool> chosen_rows(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    // The result has an entry for each row of the field; rows without a choice stay false.
    std::vector<bool> chosen(static_cast<size_t>(field.rows()));
    if (has_boxes(field)) {
        Area boxes = boxes_of(dialog, window, index);
        for (int row = 0; row < visible_choices(field); ++row)
            chosen[static_cast<size_t>(row)] = is_checked(boxes.row(row));
    } else {
        // If choice 5 is stored and this field starts at 4, row 1 is marked. A negative result
        // belongs to an earlier field or to a row scrolled off the top.
        const int row = chosen_number(dialog, *field.choices) - first_number(dialog, window, index);
        if (row >= 0 && row < visible_choices(field)) chosen[static_cast<size_t>(row)] = true;
    }
    return chosen;
}

bool choose(Dialog& dialog, const Window& window, Place place, Choosing how) {
    const Field& field = window.field(place.field);
    const ChoiceList& list = *field.choices;
    // The area is asked as well, because its data may end before its visible rows do.
    if (place.row >= visible_choices(field) || (field.is_area && !Area(dialog, window, place.field).row(place.row))) {
        SET_MESSAGE_BY_ID(dialog, list.invalid_message.empty() ? message::invalid_choice : list.invalid_message);
        return false;
    }
    // Check boxes can be switched off without a flag, a single choice only with MayBeCleared.
    // Choosing::Selects leaves a chosen row chosen.
    const bool may_clear =
        how == Choosing::Toggles && (has_boxes(field) || (list.flags & ChoiceListItem::MayBeCleared));
    const bool clears = may_clear && chosen_rows(dialog, window, place.field)[static_cast<size_t>(place.row)];
    if (has_boxes(field))
        return boxes_of(dialog, window, place.field).request(DWL_STORE, clears ? "0" : "1", place.row).code == DWL_DONE;

    const int number = clears ? 0 : first_number(dialog, window, place.field) + place.row;
    if (dialog.variables.SET_VARIABLE_VALUE(list.variable, concat(number)) == DWL_DONE) return true;
    SET_MESSAGE_BY_ID(dialog, message::value_not_stored);
    return false;
}

std::optional<Place> find_mnemonic(Dialog& dialog, const Window& window, size_t index, std::string_view typed) {
    const auto& mnemonics = window.field(index).choices->mnemonics;
    for (const Mnemonic& mnemonic : mnemonics) {
        if (dialog.alphabet.upper({&mnemonic.character, 1}) == dialog.alphabet.upper(typed))
            return Place{mnemonic.field, 0, mnemonic.row};
    }
    // One digit cannot name a tenth choice, so digits are dropped as a shortcut when there are
    // more than nine mnemonics.
    if (mnemonics.size() > most_digit_choices || !is_digit(typed[0])) return std::nullopt;
    for (const size_t member : group_of(window.panel, index)) {
        // The digit is compared with the numbers in view: in a lone area with top row 3, "5" means
        // row 1. A "0" gives a negative row and finds nothing.
        const int row = typed[0] - '0' - first_number(dialog, window, member);
        if (row >= 0 && row < visible_choices(window.field(member))) return Place{member, 0, row};
    }
    return std::nullopt;
}

void take_initial_choice(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    if (!(field.choices->flags & ChoiceListItem::InitialFromVariable)) return;
    std::string value = dialog.variables.text(field.choices->initial_variable);
    // For an area with an exit, the value is first offered to the exit for translation into a
    // number. If that fails, the original value is kept and tested below.
    if (!value.empty() && field.has(FieldFlag::AreaExit)) {
        const Value translated = Area(dialog, window, index).request(DWL_SCROLL_STATE, value);
        if (translated.code == DWL_DONE && PARSE_DECIMAL(translated.text)) value = translated.text;
    }
    // A value that is no number leaves the selection variable untouched.
    if (PARSE_DECIMAL(value)) dialog.variables.SET_VARIABLE_VALUE(field.choices->variable, value);
}

bool lacks_choice(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    // Fields without choices are accepted here, because first_omission asks about each field of
    // the panel.
    if (!field.choices || !(field.choices->flags & ChoiceListItem::GroupNeedsChoice)) return false;
    // The chosen row of a list may have been scrolled out of sight.
    if (field.is_area && !has_boxes(field)) return chosen_number(dialog, *field.choices) <= 0;
    // One chosen row in any field of the group is enough.
    for (const size_t member : group_of(window.panel, index)) {
        const auto chosen = chosen_rows(dialog, window, member);
        if (std::find(chosen.begin(), chosen.end(), true) != chosen.end()) return false;
    }
    return true;
}

}  // namespace tellurin::panel

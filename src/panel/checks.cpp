/*
 * Judges typed characters, finished values and whole panels against the flags and lists of the
 * fields. A keystroke is tested by admits, a completed value by objection_to, and the panel as a
 * whole by first_omission, which leaves the question of missing choices to lacks_choice. Value
 * lists and translations share position_in, so their entries are compared after variable
 * substitution and the outcome depends on the dialog's current variables. APPLY_PANEL_ASSIGNMENTS
 * is the part that writes variables.
 */
#include "panel/checks.h"

#include "base/text.h"
#include "host/country.h"
#include "panel/choices.h"
#include "panel/dialog.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

using enum FieldFlag;

// As a list entry or a comparison this matches whatever value is there; as a result it means that
// the value stays as it is.
constexpr std::string_view anything = "*";

bool is_sign(char character) {
    return character == '+' || character == '-';
}

/// `staying` is the field's text without the character that is typed over.
bool admits_in_number(const Field& field, std::string_view staying, size_t position, char character, bool insert) {
    // Nothing may be inserted in front of a sign, which has to stay at position 0: a 5 put before
    // "-12" would give "5-12".
    if (insert && position == 0 && !staying.empty() && is_sign(staying.front())) return false;
    if (is_sign(character)) return field.has(Signed) && position == 0;
    if (character != host::number_format().decimal_separator) return is_digit(character);
    return field.has(DecimalPoint) && staying.find(character) == staying.npos;
}

// The first match wins, so entries behind a "*" are not reached. Trailing blanks are removed from
// the entry but not from the value.
std::optional<size_t> position_in(Dialog& dialog, const TextList& list, std::string_view value) {
    for (size_t index = 0; index < list.size(); ++index) {
        if (list[index] == anything || trim_right(SUBSTITUTE_VARIABLES(dialog, list[index]), " ") == value)
            return index;
    }
    return std::nullopt;
}

std::string own_or(const std::string& own, message::Id usual) {
    return own.empty() ? std::string(usual) : own;
}

// A comparison of one blank stands for the empty value.
bool matches(const Assignment& rule, std::string_view value) {
    return rule.comparison == anything || rule.comparison == value || (rule.comparison == " " && value.empty());
}

}  // namespace

bool admits(Dialog& dialog, const Field& field, std::string_view text, int position, std::string_view character,
            bool insert) {
    const bool is_number = field.has(Digits) || field.has(Signed) || field.has(DecimalPoint);
    // A character of several bytes fits neither numbers nor hexadecimal fields. The code below
    // looks at one byte and needs at least that one.
    if (character.size() > 1) return !is_number && !field.has(Hexadecimal) && !field.has(NonDisplay);
    const char byte = character[0];
    if (is_number) {
        const auto at = static_cast<size_t>(position);
        std::string staying(text);
        // Overtyping takes the old character out first, so with a point as separator, typing "."
        // over the one in "1.5" is tested against "15" and passes.
        if (!insert && at < staying.size()) staying.erase(at, 1);
        return admits_in_number(field, staying, at, byte, insert);
    }
    if (byte == ' ') return true;
    if (field.has(Hexadecimal)) return is_hex_digit(byte);
    if (field.has(NameCharacters)) return is_digit(byte) || dialog.alphabet.is_name_letter(byte);
    return !field.has(Alphabetic) || dialog.alphabet.is_name_letter(byte);
}

std::string translate(Dialog& dialog, const std::optional<Translation>& translation, std::string_view value) {
    const auto index = translation ? position_in(dialog, translation->from, value) : std::nullopt;
    // The index comes from the list `from`, so `to` needs an entry at each position that can
    // match.
    if (!index || translation->to[*index] == anything) return std::string(value);
    return SUBSTITUTE_VARIABLES(dialog, translation->to[*index]);
}

std::optional<std::string> objection_to(Dialog& dialog, const Field& field, std::string_view value, int length,
                                        bool changed) {
    // An empty value passes here; whether the field may stay empty is asked in first_omission.
    if (field.has(MustBeFilled) && !value.empty() && static_cast<int>(value.size()) < length)
        return std::string(message::must_be_filled);
    // This stands before the test of `changed`, so an empty field with a range is refused even
    // when nobody touched it.
    if (field.has(Checked) && field.range && value.empty()) return std::string(message::number_required);
    if (!changed || !(field.has(Checked) || field.has(TranslatedAfterEntry))) return std::nullopt;

    if (const auto& range = field.range) {
        const auto number = PARSE_DECIMAL(value);
        if (!number || *number < range->minimum || *number > range->maximum)
            return own_or(range->message, message::out_of_range);
    }
    if (field.allowed && !position_in(dialog, field.allowed->values, value))
        return own_or(field.allowed->message, message::not_in_list);
    if (field.entry_translation && !position_in(dialog, field.entry_translation->from, value))
        return std::string(message::not_in_list);
    return std::nullopt;
}

// Two passes: an empty required field at the end of the panel is reported before a missing choice
// at its top.
std::optional<Omission> first_omission(Dialog& dialog, const Window& window) {
    const Panel& panel = window.panel;
    for (size_t index = 0; index < panel.fields.size(); ++index) {
        const Field& field = panel.fields[index];
        if (!field.is_input || field.is_area || !field.has(Required)) continue;
        if (dialog.variables.text(field.name).empty()) return Omission{index, message::entry_required};
    }
    if (panel.is_old() || !panel.has(PANEL_HEADER::ChecksGroups)) return std::nullopt;
    for (size_t index = 0; index < panel.fields.size(); ++index) {
        if (lacks_choice(dialog, window, index)) return Omission{index, message::choice_required};
    }
    return std::nullopt;
}

void APPLY_PANEL_ASSIGNMENTS(Dialog& dialog, const Panel& panel) {
    for (const Assignment& rule : panel.assignments) {
        // The value is read anew for each rule, so a later rule sees what an earlier one has
        // assigned.
        const Value value = dialog.variables.GET_VARIABLE_VALUE(rule.variable);
        if (!value.found() || !matches(rule, value.text)) continue;
        dialog.variables.SET_VARIABLE_VALUE(
            rule.target == anything ? rule.variable : rule.target,
            rule.text == anything ? value.text : SUBSTITUTE_VARIABLES(dialog, rule.text));
    }
}

}  // namespace tellurin::panel

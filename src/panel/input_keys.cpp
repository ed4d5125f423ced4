// What each key means on a panel. A key that the editor deals with gives no action.
#include "base/text.h"
#include "panel/area.h"
#include "panel/checks.h"
#include "panel/choices.h"
#include "panel/input_loop.h"
#include "panel/navigation.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

using enum Action;

constexpr int keys_in_a_set = 10;
constexpr int help_index_key = 5;
constexpr int keys_help_key = 9;

constexpr std::pair<Stroke, Action> action_keys[] = {
    {{0, Scan::Tab}, PreviousField},
    {{0, Scan::PageUp}, ScrollUp},
    {{0, Scan::PageDown}, ScrollDown},
    {{0, Scan::End}, EndOfRow},
    {{0, Scan::ControlEnd}, LastStop},
    {{0, Scan::ControlHome}, FirstStop},
    {{0, Scan::ControlLeft}, StartOfField},
    {{0, Scan::ControlRight}, EndOfValue},
    {help_stroke, Help},
    {end_stroke, End},
    {select_stroke, Select},
    {switch_stroke, Switch},
    {{'\x14', Scan{0x25}}, Switch},
};

/// ZKBD pairs the key pressed with the key it stands for.
constexpr size_t remapping_size = 2 * key_entry_size;

/// Where the key is in a list of entries of that size that each start with a key.
std::optional<size_t> find_key(std::string_view list, Stroke stroke, size_t entry_size = key_entry_size) {
    const std::string key{static_cast<char>(stroke.scan), stroke.character};
    for (size_t at = 0; at + entry_size <= list.size(); at += entry_size) {
        if (list.substr(at, key.size()) == key) return at;
    }
    return std::nullopt;
}

/// 1 to 10, and 11 to 40 with shift, control and alt.
std::optional<int> function_key_number(Stroke stroke) {
    const int scan = to_number(stroke.scan);
    if (stroke.character != 0) return std::nullopt;
    if (stroke.scan >= Scan::F1 && stroke.scan <= Scan::F10) return scan - to_number(Scan::F1) + 1;
    if (stroke.scan >= Scan::ShiftF1 && stroke.scan <= Scan::AltF10)
        return scan - to_number(Scan::ShiftF1) + keys_in_a_set + 1;
    return std::nullopt;
}

}  // namespace

Action InputLoop::on_key(Stroke stroke) {
    const std::string& remapped = options_.remapped_keys;
    if (const auto at = find_key(remapped, stroke, remapping_size)) stroke = key_at(remapped, *at + key_entry_size);
    last_key_ = stroke;
    if (find_key(options_.selection_keys, stroke)) return Select;
    if (find_key(options_.enter_keys, stroke)) return Enter;

    const bool erases = stroke.scan == Scan::AltF7 && dialog_.variables.text("ZF37", options_.key_pool).empty();
    if (const auto number = function_key_number(stroke); number && !erases) return on_function_key(*number);
    if (!is_control(stroke.character))
        return cursor_ && field().is_selectable() ? on_choice_character(stroke.text()) : type(stroke.text());

    for (const auto& [key, action] : action_keys) {
        if (key == stroke) return action;
    }
    switch (stroke.character) {
    case '\t': return NextField;
    case '\r': return options_.enter_keys.empty() ? Enter : NextField;
    case '\x1B': return Quit;
    default: return on_editing_key(stroke);
    }
}

Action InputLoop::on_function_key(int number) {
    if (number <= keys_in_a_set) number += keys_in_a_set * dialog_.desktop.key_set;
    if (is_help_ && (number == help_index_key || number == keys_help_key)) {
        help_dialog_ = dialog_.variables.text(number == help_index_key ? "ZIXP" : "ZKYP");
        if (!help_dialog_.empty()) {
            command_ = help_dialog_;
            return HelpDialog;
        }
    }
    const std::string command =
        dialog_.variables.text("ZF" + decimal(static_cast<uint64_t>(number), 2), options_.key_pool);
    return command.empty() ? refuse() : run_command(command);
}

Action InputLoop::on_editing_key(Stroke stroke) {
    if (stroke.character == '\b') return edited(is_editing() && editor_.backspace());
    switch (stroke.scan) {
    case Scan::Insert: dialog_.keyboard.insert_mode ^= true; return None;
    case Scan::Delete: return edited(is_editing() && editor_.delete_character());
    case Scan::AltF7:
    case Scan::ControlDelete:
        if (is_editing()) editor_.erase_to_end();
        return edited(is_editing());
    case Scan::Home: return dialog_.settings.home_is_command_field ? ToCommandField : StartOfRow;
    default: return cursor_ ? on_cursor_key(stroke.scan) : refuse();
    }
}

Action InputLoop::on_cursor_key(Scan scan) {
    const bool by_character = !field().choices && field().items.empty();
    if (scan == Scan::Left) return by_character && editor_.move_left() ? None : Left;
    if (scan == Scan::Right) return by_character && editor_.move_right() ? None : Right;
    if (scan != Scan::Up && scan != Scan::Down) return refuse();

    Place target = place();
    target.offset += (scan == Scan::Up ? -1 : 1) * window_.row_length(target.field);
    if (target.offset < 0 || target.offset >= window_.line_length(target.field)) return scan == Scan::Up ? Up : Down;
    go_to(target);
    return None;
}

Action InputLoop::on_choice_character(const std::string& character) {
    if (character == " " || character == double_byte_blank)
        return action_bar_of(window_.panel) == cursor_->field ? refuse() : Select;
    std::optional<Place> choice =
        field().choices ? find_mnemonic(dialog_, window_, cursor_->field, character) : std::nullopt;
    for (const PointAndShootItem& item : field().items) {
        if (choice || dialog_.alphabet.upper({&item.mnemonic, 1}) != dialog_.alphabet.upper(character)) continue;
        choice = start_of(cursor_->field, item);
    }
    return choice && go_to(*choice) ? Select : refuse();
}

Action InputLoop::type(std::string character) {
    if (!is_editing()) return refuse();
    if (field().has(FieldFlag::UpperCase)) character = dialog_.alphabet.upper(character);
    FieldEditor typed = editor_;
    if (field().has(FieldFlag::ErasedAtFirstKey) && !typed.is_changed()) typed.clear();
    const bool insert = dialog_.keyboard.insert_mode;
    if (!admits(dialog_, field(), typed.text(), typed.cursor(), character, insert) || !typed.type(character, insert)) {
        return refuse();
    }
    editor_ = std::move(typed);
    if (field().is_area && (field().exit.flags & AreaExitItem::WantsKeys)) {
        Area(dialog_, window_, cursor_->field)
            .request(DWL_KEY_TYPED, character, cursor_->row, editor_.visible_cursor());
    }
    if (!editor_.is_at_limit()) return None;

    const Point onward = scroll_distance(field(), ScrollRight);
    if (field().is_area && scroll_by(cursor_->field, onward)) {
        editor_.move_to(field().columns() - onward.column);
        return None;
    }
    return field().has(FieldFlag::NoAutoSkip) ? None : NextField;
}

Action InputLoop::edited(bool accepted) {
    return accepted ? None : refuse();
}

}  // namespace tellurin::panel

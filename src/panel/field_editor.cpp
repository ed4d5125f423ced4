#include "panel/field_editor.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::panel {

FieldEditor::FieldEditor(std::string_view text, Shape shape)
    : text_(whole_characters(text, static_cast<size_t>(shape.capacity))), shape_(shape) {}

bool FieldEditor::is_trail(int position) const {
    const auto at = static_cast<size_t>(position);
    return at < text_.size() && DBCS_CHAR_TYPE(text_, at) == DbcsType::Trail;
}

int FieldEditor::size_at(int position) const {
    return is_trail(position + 1) ? 2 : 1;
}

bool FieldEditor::ends_row(int position) const {
    const int beyond_first_row = position - scrolled_ + 1 - shape_.first_row;
    return shape_.row_length > 0 && beyond_first_row >= 0 && beyond_first_row % shape_.row_length == 0;
}

int FieldEditor::visible_cursor() const {
    const int last = shape_.capacity - 1;
    return std::max((is_at_limit() ? last - is_trail(last) : cursor_) - scrolled_, 0);
}

std::string FieldEditor::visible_text() const {
    const std::string_view rest =
        std::string_view(text_).substr(std::min(static_cast<size_t>(scrolled_), text_.size()));
    std::string visible(rest);
    if (is_trail(scrolled_)) visible.front() = ' ';
    return std::string(whole_characters(visible, static_cast<size_t>(shape_.width)));
}

void FieldEditor::follow_cursor() {
    const int last_needed = std::min(cursor_ + size_at(cursor_), shape_.capacity) - 1;
    scrolled_ = std::min(std::max(scrolled_, last_needed - shape_.width + 1), std::min(cursor_, last_needed));
}

void FieldEditor::move_to(int position) {
    cursor_ = std::clamp(position, 0, shape_.capacity - 1);
    if (is_trail(cursor_)) --cursor_;
    follow_cursor();
}

bool FieldEditor::move_left() {
    if (cursor_ == 0) return false;
    move_to(cursor_ - 1);
    return true;
}

bool FieldEditor::move_right() {
    if (cursor_ + size_at(cursor_) >= shape_.capacity) return false;
    move_to(cursor_ + size_at(cursor_));
    return true;
}

bool FieldEditor::type(std::string_view character, bool insert) {
    // A double-byte character does not straddle two rows.
    const std::string bytes = concat(character.size() == 2 && ends_row(cursor_) ? " " : "", character);
    const int end = cursor_ + static_cast<int>(bytes.size());

    std::string text(trim_right(text_, {&shape_.pad, 1}));
    if (!insert) text = text_;
    text.resize(std::max(text.size(), position()), shape_.pad);
    if (!insert && is_trail(end)) text[static_cast<size_t>(end)] = ' ';
    text.replace(position(), insert ? 0 : bytes.size(), bytes);
    if (static_cast<int>(text.size()) > shape_.capacity) return false;

    text_ = std::move(text);
    cursor_ = end;
    changed_ = true;
    follow_cursor();
    return true;
}

bool FieldEditor::backspace() {
    if (!move_left()) return false;
    delete_character();
    return true;
}

bool FieldEditor::delete_character() {
    move_to(cursor_);
    if (position() >= text_.size()) return false;
    text_.erase(position(), static_cast<size_t>(size_at(cursor_)));
    changed_ = true;
    return true;
}

void FieldEditor::erase_to_end() {
    move_to(cursor_);
    text_.resize(std::min(text_.size(), position()));
    changed_ = true;
}

void FieldEditor::clear() {
    move_to(0);
    erase_to_end();
}

}  // namespace tellurin::panel

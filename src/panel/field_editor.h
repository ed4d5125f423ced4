#pragma once

#include <string>
#include <string_view>

namespace tellurin::panel {

/// The text of the cursor's field while it is edited. The cursor never stands within a double-byte character.
class FieldEditor {
public:
    struct Shape {
        int width = 1;     ///< the cells on the screen
        int capacity = 1;  ///< more than that for a long field, which scrolls
        /// Of a field that flows over several rows: the cells of its first row, and of each further one.
        int first_row = 0;
        int row_length = 0;
        char pad = ' ';
    };

    FieldEditor() = default;
    FieldEditor(std::string_view text, Shape shape);

    const std::string& text() const { return text_; }
    bool is_changed() const { return changed_; }
    void set_changed(bool changed) { changed_ = changed; }

    /// In the text. After a character has been typed into the last position, it stands behind that.
    int cursor() const { return cursor_; }
    bool is_at_limit() const { return cursor_ == shape_.capacity; }
    /// How much of a long text lies before the field's first cell.
    int scrolled() const { return scrolled_; }
    int visible_cursor() const;
    std::string visible_text() const;

    void move_to(int position);
    void move_to_end() { move_to(static_cast<int>(text_.size())); }
    /// These return false, and change nothing, at an edge or without room.
    bool move_left();
    bool move_right();
    bool type(std::string_view character, bool insert);
    bool backspace();
    bool delete_character();

    void erase_to_end();
    void clear();

private:
    size_t position() const { return static_cast<size_t>(cursor_); }
    int size_at(int position) const;
    bool is_trail(int position) const;
    bool ends_row(int position) const;
    void follow_cursor();

    std::string text_;
    Shape shape_;
    int cursor_ = 0;
    int scrolled_ = 0;
    bool changed_ = false;
};

}  // namespace tellurin::panel

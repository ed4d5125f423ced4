// The parts of a dialog: how each kind looks and what it makes of keys and clicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "terminal/event.h"
#include "weftdlg/templates.h"

namespace tellurin::weft {

/// What an input did to an item.
enum class Effect {
    Unused,    ///< it is the dialog's to act on
    None,      ///< nothing that a dialog procedure is told of
    Changed,   ///< an entry's text, or which row is selected
    Activated  ///< a button was pressed, or a row chosen
};

/// A text, and the base of the other kinds. Positions are those within the dialog's window.
class Item {
public:
    static std::unique_ptr<Item> make(const ItemTemplate& shape);

    explicit Item(const ItemTemplate& item_shape) : shape(item_shape), text_(item_shape.text) {}
    virtual ~Item() = default;

    bool takes_focus() const { return enabled && shape.kind != ItemKind::Text; }
    virtual terminal::Rectangle place() const { return shape.place; }

    const std::string& text() const { return text_; }
    virtual void set_text(std::string_view text) { text_ = text; }

    virtual void draw(terminal::Screen& window, bool has_focus);
    virtual Effect press(const terminal::Key&) { return Effect::Unused; }
    virtual Effect point(const terminal::Mouse&) { return Effect::None; }

    const ItemTemplate& shape;
    bool enabled = true;
    bool is_default = false;  ///< marked as the button that Enter stands for

protected:
    void draw_label(terminal::Screen& window) const;

    std::string text_;
};

/// A list, or a radio group, which is a list that always has a selection.
class ListItem : public Item {
public:
    explicit ListItem(const ItemTemplate& item_shape);

    /// Nothing is selected afterwards.
    void set_rows(std::vector<std::string> rows);
    void append_rows(const std::vector<std::string>& rows);

    /// The row that the last `Changed` or `Activated` was about.
    size_t current() const { return current_; }
    const std::string& current_text() const { return rows_.at(current_); }

    void draw(terminal::Screen& window, bool has_focus) override;
    Effect press(const terminal::Key& key) override;
    Effect point(const terminal::Mouse& mouse) override;

private:
    bool is_radio() const { return shape.kind == ItemKind::Radio; }
    Effect move_by(int rows);

    std::vector<std::string> rows_;
    size_t current_ = 0;
    size_t top_ = 0;
    bool selected_ = false;
};

}  // namespace tellurin::weft

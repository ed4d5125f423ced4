// WEFTDLG: modal dialogs on the terminal, made from templates. A dialog's items can be read and set as soon as it
// exists; only `run` needs a terminal. A dialog procedure may show boxes and run other dialogs, which lie over its own.
#pragma once

#include <functional>
#include <optional>

#include "terminal/terminal.h"
#include "weftdlg/items.h"

namespace tellurin::weft {

enum class Verdict { GoOn, End };

class Dialog {
public:
    /// Gets `Changed` and `Activated`; an entry is activated by Enter. Escape, Ctrl+C and the loss of the terminal
    /// cancel the dialog as its Cancel button does, without a call.
    using Procedure = std::function<Verdict(ItemId item, Effect effect)>;

    explicit Dialog(const DialogTemplate& shape, const std::vector<ItemId>& left_out = {});

    /// These throw std::out_of_range for an item that the dialog does not have.
    Item& item(ItemId id) const;
    ListItem& list(ItemId id) const;

    void make_default(ItemId button);

    /// False when the user cancels it, or when there is no terminal.
    bool run(std::string_view title, const Procedure& procedure);

private:
    struct Notification {
        ItemId item;
        Effect effect;
    };

    terminal::Screen draw(terminal::Size size, const terminal::Screen& behind, std::string_view title);
    Notification press(const terminal::Key& key);
    Notification point(terminal::Mouse mouse);
    void move_focus(size_t step);
    std::optional<ItemId> button_for(const terminal::Key& key) const;

    const DialogTemplate& shape_;
    std::vector<std::unique_ptr<Item>> items_;
    size_t focus_ = 0;
    terminal::Point corner_;
};

}  // namespace tellurin::weft

#pragma once

#include "panel/definition.h"
#include "panel/members.h"
#include "panel/window.h"

namespace tellurin::panel {

class Dialog;

/// The program's side of a dynamic area, for a batch of requests. The first failure becomes the message and ends it.
class Area {
public:
    enum class Notice { IfWanted, Always };

    /// `name` is for rows that come from another variable than the field's own.
    Area(Dialog& dialog, const Window& window, size_t field, Notice notice = Notice::IfWanted, std::string name = {});
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;
    ~Area();

    bool is_defined() const { return variable_.has_value(); }
    bool wants(AreaExitItem::Flags flag) const { return field_.exit.flags & flag; }
    bool has_failed() const { return failed_; }

    Value request(uint16_t operation, std::string_view text = {}, int row = 0, int column = 0);
    /// Rows count from the first visible one. Nothing for a row that the program does not have.
    std::optional<std::string> row(int row);
    DWL_SCROLL_RECORD state();

private:
    Dialog& dialog_;
    const Field& field_;
    std::string name_;
    std::optional<VARIABLE_ENTRY> variable_;
    bool is_open_ = false;
    bool failed_ = false;
    IfMissing if_message_missing_ = IfMissing::AskUser;
};

/// Tells the exit through ZXTN and ZEFS where it is used, and lets it initialise.
void introduce_area(Dialog& dialog, const Window& window, size_t field);

}  // namespace tellurin::panel

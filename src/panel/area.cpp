#include "panel/area.h"

#include <cstring>

#include "base/text.h"
#include "panel/byte_reader.h"
#include "panel/dialog.h"

namespace tellurin::panel {
namespace {

const std::string& exit_name_of(const Field& field) {
    return field.exit.name.empty() ? field.name : field.exit.name;
}

PanelPosition stored_position(int row, int column) {
    return {static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
}

}  // namespace

Area::Area(Dialog& dialog, const Window& window, size_t field, Notice notice, std::string name)
    : dialog_(dialog),
      field_(window.field(field)),
      name_(name.empty() ? std::string(exit_name_of(field_)) : std::move(name)),
      variable_(dialog.variables.definition_for(name_)) {
    if (!variable_ || !variable_->is_served() || (notice == Notice::IfWanted && !wants(AreaExitItem::Batches))) return;
    request(DWL_NOTIFY, "OPEN");
    is_open_ = !failed_;
}

Area::~Area() {
    // The routine hears of the end of a batch even when a failure ended it.
    failed_ = false;
    // A user who is asked for a message file may abandon the request, and nothing can be thrown from here.
    if_message_missing_ = IfMissing::Fail;
    if (is_open_) request(DWL_NOTIFY, "CLOSE");
}

Value Area::request(uint16_t operation, std::string_view text, int row, int column) {
    if (!variable_ || failed_) return {DWL_SEVERE};
    size_t length = text.size();
    if (operation == DWL_FETCH) length = static_cast<size_t>(field_.columns());
    if (operation == DWL_SCROLL_STATE && text.empty()) length = sizeof(DWL_SCROLL_RECORD);
    const Transfer transfer{operation,
                            name_,
                            std::string(text),
                            static_cast<uint16_t>(length),
                            static_cast<int16_t>(row),
                            static_cast<int16_t>(column)};
    Value value = TRANSFER_DEFINED_VARIABLE(*variable_, transfer, dialog_.variables.converter());
    failed_ = value.code > DWL_NOT_FOUND;
    if (failed_) set_message_from_exit(dialog_, value.text.substr(0, value.text.find('\0')), if_message_missing_);
    return value;
}

std::optional<std::string> Area::row(int row) {
    Value value = request(DWL_FETCH, {}, row);
    return value.code == DWL_DONE ? std::optional(std::move(value.text)) : std::nullopt;
}

DWL_SCROLL_RECORD Area::state() {
    DWL_SCROLL_RECORD record{};
    const Value value = request(DWL_SCROLL_STATE, {}, field_.rows(), field_.columns());
    if (value.code == DWL_DONE && value.text.size() == sizeof record)
        std::memcpy(&record, value.text.data(), sizeof record);
    return record;
}

void introduce_area(Dialog& dialog, const Window& window, size_t index) {
    const Field& field = window.field(index);
    const std::string& name = exit_name_of(field);
    const auto variable = dialog.variables.definition_for(name);
    if (!variable) {
        dialog.variables.SET_VARIABLE_VALUE("ZSUB", name, Pool::Shared);
        SET_MESSAGE_BY_ID(dialog, message::area_not_defined);
    }
    if (!variable || !variable->is_served()) return;

    PANEL_FIELD placed = field.stored;
    const Rectangle bounds = window.bounds(index);
    placed.start = stored_position(bounds.top, bounds.left);
    placed.end = stored_position(bounds.bottom(), bounds.right());
    dialog.variables.SET_VARIABLE_VALUE("ZXTN", concat(name, ' ', field.exit.parameters));
    dialog.variables.SET_VARIABLE_VALUE("ZEFS", stored_form(placed));
    if (field.exit.flags & AreaExitItem::WantsStartAndEnd) Area(dialog, window, index).request(DWL_INITIALISE);
}

}  // namespace tellurin::panel

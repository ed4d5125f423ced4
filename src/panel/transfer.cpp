// An array seen through a window, whose corner is given by the program's top-row and left-column words.
#include <algorithm>

#include "base/dbcs.h"
#include "base/text.h"
#include "panel/definition.h"
#include "panel/message_ids.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr int integer_width = 6;
constexpr int converted_number_width = 80;
/// Stands for the second half of a character whose first half has been scrolled away.
constexpr char dbcs_filler = '\x0B';

class ArrayWindow {
public:
    ArrayWindow(const VARIABLE_ENTRY& array, const Converter& converter)
        : array_(array), converter_(converter), top_(word_at(array.address_1)), left_(word_at(array.address_2)) {}

    Value fetch(const Transfer& transfer) const {
        const auto element = element_at(transfer.row);
        if (!element) return {DWL_WARNING};
        Value value = read_storage(*element, converter_);
        if (value.code != DWL_DONE) return value;

        const size_t column = std::min(column_of(transfer), value.text.size());
        if (column < value.text.size() && DBCS_CHAR_TYPE(value.text, column) == DbcsType::Trail)
            value.text[column] = dbcs_filler;
        std::string text = cut_to(value.text.substr(column), transfer.length).text;
        if (array_.format != Format::Bits)
            text.resize(without_trailing_blanks(trim_right(text, std::string_view("\0", 1))).size());
        return {DWL_DONE, text};
    }

    Value store(const Transfer& transfer) const {
        const auto element = element_at(transfer.row);
        const size_t column = column_of(transfer);
        if (!element || column >= static_cast<size_t>(width())) return {DWL_WARNING};
        if (array_.is_number()) {
            return {write_storage(*element, transfer.value, converter_) == DWL_DONE ? DWL_DONE : DWL_INVALID};
        }
        Value old = read_storage(*element, converter_);
        if (old.code != DWL_DONE) return old;
        std::string& text = old.text;
        if (array_.format != Format::Bits) text.resize(trim_right(text, std::string_view("\0", 1)).size());
        text.resize(std::max(text.size(), column + transfer.value.size()), ' ');
        // The filler stood for half of a character that stays.
        const size_t kept = dbcs_present() && transfer.value.starts_with(dbcs_filler) ? 1 : 0;
        text.replace(column + kept, transfer.value.size() - kept, transfer.value.substr(kept));
        return {write_storage(*element, trim_right(text, " "), converter_)};
    }

    Value scroll(const Transfer& transfer) const {
        const auto moved = [this](Address word, int position, int count) {
            return array_.owner.write_word(word,
                                           static_cast<uint16_t>(std::clamp(position, 0, std::max(count - 1, 0))));
        };
        const bool rows_moved = transfer.row == 0 || moved(array_.address_1, top_ + transfer.row, array_.count);
        const bool columns_moved = transfer.column == 0 || moved(array_.address_2, left_ + transfer.column, width());
        return {rows_moved && columns_moved ? DWL_DONE : DWL_WARNING};
    }

    /// The transfer's row and column are the size of the window.
    Value state(const Transfer& transfer) const {
        const int directions =
            (top_ > 0 ? DWL_MORE_ABOVE : 0) | (top_ + transfer.row < array_.count ? DWL_MORE_BELOW : 0) |
            (left_ > 0 ? DWL_MORE_LEFT : 0) | (left_ + transfer.column < width() ? DWL_MORE_RIGHT : 0);
        const DWL_SCROLL_RECORD record{static_cast<uint16_t>(top_), static_cast<uint16_t>(left_),
                                       static_cast<uint16_t>(transfer.row), static_cast<uint16_t>(transfer.column),
                                       static_cast<uint8_t>(directions)};
        return {DWL_DONE, std::string(reinterpret_cast<const char*>(&record), sizeof record)};
    }

private:
    int word_at(Address address) const { return static_cast<int16_t>(array_.owner.read_word(address).value_or(0)); }

    int width() const {
        if (array_.is_number()) return array_.format == Format::Integer ? integer_width : converted_number_width;
        return static_cast<int>(array_.capacity());
    }

    size_t column_of(const Transfer& transfer) const {
        return static_cast<size_t>(std::max(left_ + transfer.column, 0));
    }

    std::optional<VARIABLE_ENTRY> element_at(int row) const {
        const int index = top_ + row;
        if (index < 0 || index >= array_.count || array_.storage == 0) return std::nullopt;
        VARIABLE_ENTRY element = array_;
        element.storage += static_cast<size_t>(index) * array_.stride();
        return element;
    }

    const VARIABLE_ENTRY& array_;
    const Converter& converter_;
    const int top_;
    const int left_;
};

Value transfer_on_array(const VARIABLE_ENTRY& array, const Transfer& transfer, const Converter& converter) {
    const ArrayWindow window(array, converter);
    switch (transfer.operation) {
    case DWL_STORE: return window.store(transfer);
    case DWL_SCROLL: return window.scroll(transfer);
    case DWL_SCROLL_STATE: return window.state(transfer);
    default: return window.fetch(transfer);
    }
}

}  // namespace

Value TRANSFER_DEFINED_VARIABLE(const VARIABLE_ENTRY& variable, const Transfer& transfer, const Converter& converter) {
    if (variable.is_served()) {
        return variable.owner.caller->call(
            {variable.address_1, variable.storage, variable.address_2, variable.length, variable.count, transfer});
    }
    // A single value acts as an array of one element.
    VARIABLE_ENTRY array = variable;
    if (!array.is_array) array.count = 1;
    Value value = transfer_on_array(array, transfer, converter);
    if (value.code > DWL_NOT_FOUND) {
        const bool is_about_value = value.code == DWL_INVALID || value.code == DWL_TRUNCATED;
        value.text = variable.owner.uses_descriptors() && !is_about_value ? message::string_not_stored
                                                                          : message::value_not_stored;
    }
    return value;
}

}  // namespace tellurin::panel

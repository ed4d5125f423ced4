// OVK.PRO, the settings file of the product's first release: records of a head and a value, to the end of the file.
#pragma once

#include <optional>
#include <string_view>

#include "base/fields.h"
#include "base/text.h"

namespace tellurin {

struct SettingsRecordHead {
    static constexpr uint8_t only_type = 1;

    uint8_t type;
    Text<8> name;   ///< padded with NULs
    int8_t length;  ///< of the value
    Reserved<1> length_high_byte;
};
static_assert(sizeof(SettingsRecordHead) == 11 && offsetof(SettingsRecordHead, length) == 9);

/// The first value of that name that is not empty, up to its line end. Nothing when the file is damaged before it.
inline std::optional<std::string_view> find_settings_record(ByteView file, std::string_view name) {
    while (const auto head = load<SettingsRecordHead>(file)) {
        if (head->type != SettingsRecordHead::only_type || head->length < 0) break;
        const auto bytes = slice(file, sizeof *head, static_cast<size_t>(head->length));
        if (!bytes) break;
        const std::string_view value = unpadded(text_of(*bytes).substr(0, text_of(*bytes).find_first_of(crlf)));
        if (equals_ignoring_case(head->name.until_nul(), name) && !value.empty()) return value;
        file = file.subspan(sizeof *head + bytes->size());
    }
    return std::nullopt;
}

}  // namespace tellurin

// The translate tables and code pages that a new session or keyboard definition starts with. They follow the settings
// KEYBOARD (layout and sub-layout, "FR189"), KEYBOARD_ID (the hardware id, hexadecimal) and COUNTRY.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tellurin {

struct KeyboardAndCountry {
    std::string layout;
    std::string sub_layout;
    uint16_t code_page = 0;
    uint16_t hardware_id = 0;
    uint16_t country = 0;
};

/// Nothing when a setting is malformed.
std::optional<KeyboardAndCountry> QUERY_KEYBOARD_AND_COUNTRY();

/// Japan has two sets of tables; elsewhere the kind makes no difference.
enum class TableKind : uint16_t { Standard = 1, Katakana = 2 };

enum class TableLookup : uint16_t { Found = 0, NoRow = 1, QueryFailed = 8 };

struct TRANSLATE_TABLE_DEFAULTS {
    std::string first_table;   ///< for the AT keyboard: "OVKCATUS"
    std::string second_table;  ///< for the enhanced keyboard: "OVKCENUS"
    std::string third_table;   ///< only in double-byte countries
    uint16_t host_code_page;
    uint16_t pc_code_page;
    KeyboardAndCountry keyboard;
    TableLookup result;  ///< the other fields are usable whatever it is: they fall back on the US values

    /// What a new definition of an enhanced keyboard starts from: the third table where there is one, unless the
    /// keyboard's hardware has chosen the second.
    const std::string& enhanced_table() const;
};

TRANSLATE_TABLE_DEFAULTS DEFAULT_TRANSLATE_TABLES(TableKind kind);

}  // namespace tellurin

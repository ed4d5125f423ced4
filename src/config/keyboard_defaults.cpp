/*
 * Chooses translate tables and code pages by matching the host's keyboard and country settings
 * against fixed rows. The settings are queried first, then the double-byte rows are searched, then
 * the single-byte ones, and the US row serves when nothing fits. The row's short names become full
 * table names, after which the Katakana kind or a particular hardware id may change some of them.
 * The outcome of the search travels along in the result, so a caller can tell a match from a
 * fallback.
 */
#include "config/keyboard_defaults.h"

#include <span>
#include <string_view>

#include "base/text.h"
#include "host/country.h"
#include "host/environment.h"

namespace tellurin {

namespace {

constexpr size_t layout_length = 2;
constexpr std::string_view usual_hardware_id = "AB41";
constexpr uint16_t long_keyboard_id = 0xAB86;
constexpr std::string_view long_keyboard_table = "OVKCEJUS";
constexpr uint16_t katakana_host_code_page = 930;

// The table names lack the "OVK" that `table_name` adds, and an empty one means that the row has
// no such table. An empty `sub_layout` matches every sub-layout, since rows are compared as
// prefixes.
struct TableRow {
    std::string_view layout;
    std::string_view sub_layout;
    uint16_t country;
    std::string_view first;
    std::string_view second;
    std::string_view third;
    uint16_t host_code_page;
    uint16_t pc_code_page;
};

// Also lends its first table to rows that have none, such as "HU".
constexpr TableRow fallback = {"US", "103", 1, "CATUS", "CENUS", "", 37, 437};

// clang-format off
constexpr TableRow double_byte_rows[] = {
    {"JP", "", 81, "CAKJS", "CGKJS", "CEKJS", 939, 942},
    {"KR", "", 82, "CAKKR", "CGKKR", "CEKKR", 933, 944},
    {"TW", "", 88, "CAKTW", "CGKTW", "CEKTW", 937, 948},
};

// Order counts where a country has several rows: the first one serves when the keyboard itself is
// not listed. "FR999" with country 33 gets the "120" row, hence "CENF0". Rows that differ only in
// the country, such as the two for "GR", let either code find the same tables.
constexpr TableRow single_byte_rows[] = {
    {"BE", "120", 32, "CATBE", "CENBE", "", 500, 850},
    {"CF", "058", 2, "CATCF", "CENCF", "", 37, 850},
    {"CS", "243", 42, "", "CENCZ", "", 870, 852},
    {"CS", "245", 42, "", "CENCS", "", 870, 852},
    {"DK", "159", 45, "CATDK", "CENDK", "", 277, 850},
    {"FR", "120", 33, "CATFR", "CENF0", "", 297, 850},
    {"FR", "189", 33, "CATFR", "CENFR", "", 297, 850},
    {"GR", "129", 43, "CATGR", "CENGR", "", 273, 850},
    {"GR", "129", 49, "CATGR", "CENGR", "", 273, 850},
    {"HU", "208", 36, "", "CENHU", "", 870, 852},
    {"IS", "197", 354, "", "CENIS", "", 871, 850},
    {"IT", "141", 39, "CATIT", "CENIT", "", 280, 850},
    {"IT", "142", 39, "CATIT", "CENI0", "", 280, 850},
    {"LA", "171", 3, "CATLA", "CENLA", "", 284, 437},
    {"NL", "143", 31, "CATNL", "CENNL", "", 37, 850},
    {"NO", "155", 47, "CATNO", "CENNO", "", 277, 850},
    {"PL", "214", 48, "", "CENPL", "", 870, 852},
    {"PO", "163", 351, "CATPO", "CENPO", "", 37, 850},
    {"SF", "150F", 41, "CATSF", "CENSF", "", 500, 850},
    {"SG", "150G", 41, "CATSG", "CENSG", "", 500, 850},
    {"SP", "172", 34, "CATSP", "CENSP", "", 284, 850},
    {"SU", "153", 358, "CATSV", "CENSV", "", 278, 850},
    {"SV", "153", 46, "CATSV", "CENSV", "", 278, 850},
    {"TR", "179", 90, "", "CENTR", "", 1026, 857},
    {"UK", "166", 44, "CATUK", "CENUK", "", 285, 850},
    {"UK", "168", 44, "CATUK", "CENU0", "", 285, 850},
    {"US", "103", 1, "CATUS", "CENUS", "", 37, 437},
    {"US", "103", 61, "CATUS", "CENUS", "", 37, 437},
    {"YU", "234", 38, "", "CENYU", "", 870, 852},
};
// clang-format on

/// The row of the keyboard, or else the first one of the country.
const TableRow* find_row(std::span<const TableRow> rows, const KeyboardAndCountry& keyboard) {
    const TableRow* of_country = nullptr;
    for (const TableRow& row : rows) {
        if (starts_with_ignoring_case(keyboard.layout, row.layout) &&
            starts_with_ignoring_case(keyboard.sub_layout, row.sub_layout)) {
            return &row;
        }
        // Only remembered, because a later row may still match the keyboard exactly.
        if (!of_country && row.country == keyboard.country) of_country = &row;
    }
    return of_country;
}

// A country match among the double-byte rows wins over an exact keyboard match among the
// single-byte ones: "US103" with country 81 gets the "JP" row.
const TableRow* LOOKUP_TRANSLATE_TABLES(const KeyboardAndCountry& keyboard) {
    const TableRow* row = find_row(double_byte_rows, keyboard);
    return row ? row : find_row(single_byte_rows, keyboard);
}

std::string table_name(std::string_view name) {
    return name.empty() ? "" : concat("OVK", name);
}

}  // namespace

std::optional<KeyboardAndCountry> QUERY_KEYBOARD_AND_COUNTRY() {
    const std::string keyboard = host::keyboard();
    const auto hardware_id = parse_hex(host::setting("KEYBOARD_ID", usual_hardware_id));
    // The length check keeps both `substr` calls in range, and the limit on the id keeps the cast
    // below from cutting off digits. A keyboard of just two letters is accepted, with an empty
    // sub-layout.
    if (keyboard.size() < layout_length || !hardware_id || *hardware_id > UINT16_MAX) return std::nullopt;
    return KeyboardAndCountry{keyboard.substr(0, layout_length), keyboard.substr(layout_length), host::code_page(),
                              static_cast<uint16_t>(*hardware_id), host::country().code};
}

// Recognizes the hardware's choice by the table name that `DEFAULT_TRANSLATE_TABLES` puts in, so
// both must use the same constant.
const std::string& TRANSLATE_TABLE_DEFAULTS::enhanced_table() const {
    return third_table.empty() || second_table == long_keyboard_table ? second_table : third_table;
}

TRANSLATE_TABLE_DEFAULTS DEFAULT_TRANSLATE_TABLES(TableKind kind) {
    const auto keyboard = QUERY_KEYBOARD_AND_COUNTRY();
    const TableRow* found = keyboard ? LOOKUP_TRANSLATE_TABLES(*keyboard) : nullptr;
    const TableRow& row = found ? *found : fallback;

    // `row` is always usable here, while `keyboard` stays zero and empty after a failed query. Its
    // hardware id then cannot equal the long keyboard's.
    TRANSLATE_TABLE_DEFAULTS defaults{
        .first_table = table_name(row.first.empty() ? fallback.first : row.first),
        .second_table = table_name(row.second),
        .third_table = table_name(row.third),
        .host_code_page = row.host_code_page,
        .pc_code_page = row.pc_code_page,
        .keyboard = keyboard.value_or(KeyboardAndCountry{}),
        .result = found      ? TableLookup::Found
                  : keyboard ? TableLookup::NoRow
                             : TableLookup::QueryFailed,
    };
    if (kind == TableKind::Katakana && row.layout == "JP") {
        // Turns "OVKCAKJS" into "OVKCAKJP", and the other two likewise. `back()` needs text in all
        // three names, which the "JP" row provides; a row with an empty table must not get here.
        defaults.first_table.back() = defaults.second_table.back() = defaults.third_table.back() = 'P';
        defaults.host_code_page = katakana_host_code_page;
    } else if (defaults.keyboard.hardware_id == long_keyboard_id) {
        // Replaces the second table whatever the country. Katakana tables are left alone, as that
        // case is handled first.
        defaults.second_table = long_keyboard_table;
    }
    return defaults;
}

}  // namespace tellurin

/*
 * Turns a country code into the name of a shipped keyboard definition, and puts the codes that
 * have one into words. Both answers come from one table of countries, so a row added or blanked
 * changes the lookup and the wording together. The highest codes are kept by hand beside the table
 * and have to follow it.
 */
#include "groups/keyboards.h"

#include <iterator>
#include <string>
#include <vector>

#include "base/text.h"
#include "groups/value_words.h"

namespace tellurin::keyboards {
namespace {

struct Country {
    int32_t code;
    std::string_view at_name;  ///< empty when the country has no such keyboard
    std::string_view enhanced_name;
};

// clang-format off
constexpr Country countries[] = {
    {1,  "OVKCATBE", "OVKCENBE"}, {2,  "OVKCATCF", "OVKCENCF"}, {3,   "",         "OVKCENCS"},
    {4,  "",         "OVKCENCZ"}, {5,  "OVKCATDK", "OVKCENDK"}, {6,   "",         "OVKCENF0"},
    {7,  "",         "OVKCENFR"}, {8,  "OVKCATFR", ""},         {9,   "OVKCATGR", "OVKCENGR"},
    {10, "",         "OVKCENHU"}, {11, "",         "OVKCENIS"}, {12,  "",         "OVKCENIT"},
    {13, "",         "OVKCENI0"}, {14, "OVKCATIT", ""},         {15,  "OVKCATLA", "OVKCENLA"},
    {16, "OVKCATNL", "OVKCENNL"}, {17, "OVKCATNO", "OVKCENNO"}, {18,  "",         "OVKCENPL"},
    {19, "OVKCATPO", "OVKCENPO"}, {20, "OVKCATSF", "OVKCENSF"}, {21,  "OVKCATSG", "OVKCENSG"},
    {22, "OVKCATSP", "OVKCENSP"}, {23, "OVKCATSV", "OVKCENSV"}, {24,  "",         "OVKCENTR"},
    {25, "",         "OVKCENUK"}, {26, "",         "OVKCENUO"}, {27,  "OVKCATUK", ""},
    {28, "OVKCATUS", "OVKCENUS"}, {29, "",         "OVKCENYU"}, {122, "",         "OVKCEJUS"},
};
// clang-format on

constexpr int32_t last_at_code = 28;
// Only an upper limit: codes 30 to 121 lie below it but have no row.
constexpr int32_t last_enhanced_code = 122;

std::string_view name_of(ItemType type, const Country& country) {
    return type == ItemType::AtKeyboard ? country.at_name : country.enhanced_name;
}

/// Runs of codes, as "14 to 17".
std::vector<std::string> spans_of(ItemType type) {
    std::vector<std::string> spans;
    for (auto row = std::begin(countries); row != std::end(countries); ++row) {
        if (name_of(type, *row).empty()) continue;
        auto last = row;
        // The end is tested before the neighbour is read. Codes must be consecutive to form a run,
        // so 29 does not join 122.
        while (std::next(last) != std::end(countries) && std::next(last)->code == last->code + 1 &&
               !name_of(type, *std::next(last)).empty()) {
            ++last;
        }
        // A run of two becomes two entries, as 1 and 2 do for AT keyboards; 14, 15, 16 and 17
        // become "14 to 17".
        spans.push_back(last - row > 1 ? concat(row->code, " to ", last->code) : concat(row->code));
        if (last - row == 1) spans.push_back(concat(last->code));
        row = last;
    }
    return spans;
}

std::string in_words(const std::vector<std::string>& spans) {
    return choices_in_words(std::vector<std::string_view>(spans.begin(), spans.end()));
}

}  // namespace

std::string_view countries_in_words(ItemType type) {
    // Both texts are built on the first call and kept, so the returned view stays valid after the
    // return.
    static const std::string at = in_words(spans_of(ItemType::AtKeyboard));
    static const std::string enhanced = in_words(spans_of(ItemType::EnhancedKeyboard));
    return type == ItemType::AtKeyboard ? at : enhanced;
}

ValueResult<std::string_view> definition_of_country(ItemType type, std::string_view country) {
    const bool is_at = type == ItemType::AtKeyboard;
    const Conversion conversion{ValueType::Short, CharClass::Decimal, 1, is_at ? last_at_code : last_enhanced_code};
    const int32_t code = TRY(CONVERT_KEYWORD_VALUE(country, conversion)).number;
    for (const Country& row : countries) {
        if (row.code != code) continue;
        const std::string_view name = name_of(type, row);
        // The country is known but lacks this type: code 3 is invalid for an AT keyboard and valid
        // for an enhanced one.
        if (name.empty()) return Msg::InvalidValue;
        return name;
    }
    // Reached by enhanced codes in the gap, such as 50; the AT codes 1 to 28 all have a row.
    return Msg::OutOfRange;
}

}  // namespace tellurin::keyboards

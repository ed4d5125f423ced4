#include "groups/keyboards.h"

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
constexpr int32_t last_enhanced_code = 122;

}  // namespace

ValueResult<std::string_view> definition_of_country(ItemType type, std::string_view country) {
    const bool is_at = type == ItemType::AtKeyboard;
    const Conversion conversion{ValueType::Short, CharClass::Decimal, 1, is_at ? last_at_code : last_enhanced_code};
    const int32_t code = TRY(CONVERT_KEYWORD_VALUE(country, conversion)).number;
    for (const Country& row : countries) {
        if (row.code != code) continue;
        const std::string_view name = is_at ? row.at_name : row.enhanced_name;
        if (name.empty()) return Msg::InvalidValue;
        return name;
    }
    return Msg::OutOfRange;
}

}  // namespace tellurin::keyboards

#include "host/country.h"

#include "base/text.h"
#include "host/environment.h"

namespace tellurin::host {
namespace {

using enum DateOrder;

constexpr Country countries[] = {
    {1, MonthDayYear, '-', ':', false}, {2, YearMonthDay, '-', ':', true},  {33, DayMonthYear, '/', ':', true},
    {41, DayMonthYear, '.', ':', true}, {44, DayMonthYear, '/', ':', true}, {46, YearMonthDay, '-', '.', true},
    {49, DayMonthYear, '.', ':', true}, {81, YearMonthDay, '-', ':', true}, {82, YearMonthDay, '-', ':', true},
    {86, YearMonthDay, '-', ':', true}, {88, YearMonthDay, '/', ':', true}, {886, YearMonthDay, '/', ':', true},
};

constexpr uint16_t default_code_page = 850;

std::string_view lead_bytes_of(uint16_t page) {
    constexpr struct {
        uint16_t page;
        std::string_view ranges;
    } double_byte_pages[] = {
        {932, "81-9F,E0-FC"}, {942, "81-9F,E0-FC"}, {943, "81-9F,E0-FC"},
        {949, "81-FE"},       {950, "81-FE"},       {1381, "81-FE"},
    };
    for (const auto& row : double_byte_pages) {
        if (row.page == page) return row.ranges;
    }
    return {};
}

}  // namespace

Country country() {
    const auto code = static_cast<uint16_t>(number_setting("COUNTRY", countries[0].code));
    for (const Country& known : countries) {
        if (known.code == code) return known;
    }
    return {code, DayMonthYear, '/', ':', true};
}

uint16_t code_page() {
    return static_cast<uint16_t>(number_setting("CODE_PAGE", default_code_page));
}

std::string keyboard() {
    return to_upper(setting("KEYBOARD", "US"));
}

std::vector<LeadByteRange> lead_byte_ranges() {
    const std::string list = setting("LEAD_BYTES", lead_bytes_of(code_page()));
    std::vector<LeadByteRange> ranges;
    for (const auto range : split(list, ',')) {
        const auto ends = split(range, '-');
        const auto bytes = ends.size() == 2 ? parse_hex_bytes(concat(ends[0], ends[1])) : std::nullopt;
        if (bytes && bytes->size() == 2) ranges.push_back({bytes->front(), bytes->back()});
    }
    return ranges;
}

}  // namespace tellurin::host

bool tellurin::DBCS_INIT() {
    set_lead_bytes(host::lead_byte_ranges());
    return dbcs_present();
}

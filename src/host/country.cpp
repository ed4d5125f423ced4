/*
 * Derives national conventions from the settings, looking up built-in tables for dates, numbers
 * and double-byte ranges. Nothing is cached here: each call asks for its settings again. The
 * country and the code page are independent settings, so one does not change the other. The lead
 * bytes follow the code page, and `DBCS_INIT` hands them to the double-byte routines.
 */
#include "host/country.h"

#include <algorithm>

#include "base/text.h"
#include "host/environment.h"

namespace tellurin::host {
namespace {

using enum DateOrder;

// The first entry is also the default country, so it has to stay first.
constexpr Country countries[] = {
    {1, MonthDayYear, '-', ':', false}, {2, YearMonthDay, '-', ':', true},  {33, DayMonthYear, '/', ':', true},
    {41, DayMonthYear, '.', ':', true}, {44, DayMonthYear, '/', ':', true}, {46, YearMonthDay, '-', '.', true},
    {49, DayMonthYear, '.', ':', true}, {81, YearMonthDay, '-', ':', true}, {82, YearMonthDay, '-', ':', true},
    {86, YearMonthDay, '-', ':', true}, {88, YearMonthDay, '/', ':', true}, {886, YearMonthDay, '/', ':', true},
};

constexpr uint16_t default_code_page = multilingual_code_page;

// Ranges in the form that LEAD_BYTES takes, so that one parser serves both; empty for a page of
// single bytes.
std::string_view lead_bytes_of(uint16_t page) {
    constexpr uint16_t japanese[] = {932, 942, 943};
    constexpr uint16_t korean_and_chinese[] = {934, 936, 938, 944, 946, 948, 949, 950};
    if (std::count(std::begin(japanese), std::end(japanese), page) != 0) return "81-9F,E0-FC";
    if (std::count(std::begin(korean_and_chinese), std::end(korean_and_chinese), page) != 0) return "81-FE";
    return {};
}

}  // namespace

Country country() {
    const auto code = static_cast<uint16_t>(number_setting("COUNTRY", countries[0].code));
    for (const Country& known : countries) {
        if (known.code == code) return known;
    }
    // An unknown code is kept as it was set, with day, month and year order and a 24-hour clock.
    return {code, DayMonthYear, '/', ':', true};
}

NumberFormat number_format() {
    constexpr std::pair<uint16_t, NumberFormat> formats[] = {
        {33, {',', "EUR"}}, {41, {'.', "CHF"}}, {44, {'.', "GBP"}}, {46, {',', "SEK"}}, {49, {',', "EUR"}},
        {81, {'.', "JPY"}}, {82, {'.', "KRW"}}, {86, {'.', "CNY"}}, {88, {'.', "NT$"}}, {886, {'.', "NT$"}},
    };
    // Goes through `country`, so that the default country applies here too.
    const uint16_t current = country().code;
    for (const auto& [code, format] : formats) {
        if (code == current) return format;
    }
    // Countries 1 and 2 end here, as does each code that has no entry above.
    return {'.', "$"};
}

uint16_t code_page() {
    return static_cast<uint16_t>(number_setting("CODE_PAGE", default_code_page));
}

std::string keyboard() {
    return to_upper(setting("KEYBOARD", "US"));
}

// The setting replaces the ranges of the code page rather than adding to them.
std::vector<LeadByteRange> lead_byte_ranges() {
    const std::string list = setting("LEAD_BYTES", lead_bytes_of(code_page()));
    std::vector<LeadByteRange> ranges;
    for (const auto range : split(list, ',')) {
        const auto ends = split(range, '-');
        // "81-9F" is joined to "819F" and read as the two bytes 0x81 and 0x9F. A range that does
        // not come to two ends and two bytes is left out, and the others still count.
        const auto bytes = ends.size() == 2 ? parse_hex_bytes(concat(ends[0], ends[1])) : std::nullopt;
        if (bytes && bytes->size() == 2) ranges.push_back({bytes->front(), bytes->back()});
    }
    return ranges;
}

// Begins with each byte weighing as its upper case, then gives accented letters the weight of the
// plain one.
std::array<uint8_t, byte_values> collating_table() {
    std::array<uint8_t, byte_values> weights{};
    for (size_t byte = 0; byte < weights.size(); ++byte) weights[byte] = to_upper(static_cast<char>(byte));

    // The accented letters that the two western code pages have in common, from 0x80 on.
    constexpr std::string_view plain_letters = "CUEAAAACEEEIIIAAEAAOOOUUYOU-----AIOUNN";
    const uint16_t page = code_page();
    // For another code page the loop ends before its first step, since those bytes may mean
    // something else there.
    for (size_t i = 0; (page == us_code_page || page == multilingual_code_page) && i < plain_letters.size(); ++i) {
        // Position 0 is 'C', so 0x80 sorts with C; a '-' marks a byte that is no letter and keeps
        // the weight it had.
        if (is_letter(plain_letters[i])) weights[0x80 + i] = plain_letters[i];
    }
    return weights;
}

}  // namespace tellurin::host

// The ranges have to be set before the question whether there are any. A later change of the code
// page takes effect there only when this is called again.
bool tellurin::DBCS_INIT() {
    set_lead_bytes(host::lead_byte_ranges());
    return dbcs_present();
}

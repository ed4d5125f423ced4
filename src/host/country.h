// National conventions, from the settings COUNTRY (default 1), CODE_PAGE (850), LEAD_BYTES and KEYBOARD ("US").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/dbcs.h"

namespace tellurin::host {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct Country {
    uint16_t code;  ///< the country's telephone prefix
    DateOrder date_order;
    char date_separator;
    char time_separator;
    bool clock_24_hours;

    /// The day, the month and the year in the order in which the country writes a date.
    constexpr std::array<int, 3> in_date_order(int day, int month, int year) const {
        switch (date_order) {
        case DateOrder::DayMonthYear: return {day, month, year};
        case DateOrder::YearMonthDay: return {year, month, day};
        case DateOrder::MonthDayYear: break;
        }
        return {month, day, year};
    }
};

struct NumberFormat {
    char decimal_separator;
    std::string_view currency;  ///< at most four characters
};

/// The two western code pages, whose accented letters the rules of case and sorting know.
constexpr uint16_t us_code_page = 437;
constexpr uint16_t multilingual_code_page = 850;

Country country();
NumberFormat number_format();
uint16_t code_page();
std::string keyboard();

/// The ranges of the code page (the Japanese, Korean and Chinese ones have some), or those of LEAD_BYTES:
/// "81-9F,E0-FC".
std::vector<LeadByteRange> lead_byte_ranges();

/// The weight of each byte when names are sorted for people: letters weigh the same whatever their case and accent.
std::array<uint8_t, byte_values> collating_table();

}  // namespace tellurin::host

namespace tellurin {

/// Makes the routines of base/dbcs.h follow the current code page; true when it has double-byte characters.
bool DBCS_INIT();

}  // namespace tellurin

#pragma once

#include <chrono>
#include <cstdint>

namespace tellurin::host {

using Timestamp = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;
using Duration = std::chrono::milliseconds;

/// As a time-out.
constexpr Duration forever = Duration::max();

/// Local time.
struct DateTime {
    int year = 0;
    int month = 0;  ///< 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    int weekday = 0;  ///< 0 is Sunday
};

Timestamp now();

/// The clock that dates files moves in steps and lags behind `now` by less than this, so a file dated this far back is
/// older than any change made to it afterwards.
constexpr Duration file_clock_lag{20};
DateTime local_time(Timestamp time = now());

/// The file system's packed forms of a date and a time, as stored files hold them: years since 1980, month and day in
/// 7, 4 and 5 bits; hours, minutes and pairs of seconds in 5, 6 and 5 bits. A year before 1980 counts as 1980.
uint16_t packed_date(const DateTime& time);
uint16_t packed_time(const DateTime& time);

/// A long time-out of the product's, cut to the setting WAIT_LIMIT (milliseconds) so that a test can see it run out.
Duration long_wait(Duration timeout);

/// One of the product's fixed pauses, cut to the setting PAUSE_LIMIT (milliseconds).
void pause(Duration duration);

}  // namespace tellurin::host

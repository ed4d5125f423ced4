/*
 * Reads the system clock, breaks a time into local calendar fields, packs those fields into 16-bit
 * words, and shortens waits by settings. `long_wait` only computes a time-out for its caller,
 * whereas `pause` sleeps.
 */
#include "host/clock.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include "host/environment.h"

namespace tellurin::host {
namespace {

// The duration is its own default, so without the setting it stays as it is; a larger limit never
// lengthens it.
Duration limited(Duration duration, std::string_view limit_setting) {
    return std::min(duration, Duration(number_setting(limit_setting, duration.count())));
}

}  // namespace

Timestamp now() {
    return std::chrono::system_clock::now();
}

DateTime local_time(Timestamp time) {
    using Hundredths = std::chrono::duration<int, std::centi>;
    constexpr int first_year = 1900;

    // Rounds down rather than towards zero, so that a time before 1970 still leaves 0 to 99
    // hundredths.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t since_epoch = seconds.time_since_epoch().count();
    std::tm local{};
    // A time that cannot be converted gives a DateTime of zeros, whose month and day are not valid
    // ones.
    if (!localtime_r(&since_epoch, &local)) return {};
    return {
        .year = first_year + local.tm_year,
        .month = local.tm_mon + 1,
        .day = local.tm_mday,
        .hour = local.tm_hour,
        .minute = local.tm_min,
        .second = local.tm_sec,
        .hundredths = std::chrono::floor<Hundredths>(time - seconds).count(),
        .weekday = local.tm_wday,
    };
}

uint16_t packed_date(const DateTime& time) {
    constexpr int first_year = 1980;
    constexpr int month_shift = 5;
    constexpr int year_shift = 9;
    // 15 March 2024 gives 44 << 9 | 3 << 5 | 15, which is 0x586F.
    return static_cast<uint16_t>(std::max(time.year - first_year, 0) << year_shift | time.month << month_shift |
                                 time.day);
}

uint16_t packed_time(const DateTime& time) {
    constexpr int minute_shift = 5;
    constexpr int hour_shift = 11;
    // 13:45:30 gives 13 << 11 | 45 << 5 | 15, which is 0x6DAF; 13:45:31 gives the same.
    return static_cast<uint16_t>(time.hour << hour_shift | time.minute << minute_shift | time.second / 2);
}

Duration long_wait(Duration timeout) {
    return limited(timeout, "WAIT_LIMIT");
}

void pause(Duration duration) {
    std::this_thread::sleep_for(limited(duration, "PAUSE_LIMIT"));
}

}  // namespace tellurin::host

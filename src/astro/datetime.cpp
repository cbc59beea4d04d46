// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/datetime.h"

#include <cmath>
#include <cstdint>

namespace umbrak {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86400000;

// Days from 1 March of year 0 style epoch, after the classic era-based algorithm: the year is
// taken to start in March so that the leap day falls at its end.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 11 and 12 of the year before, so the shifted year is
    // one less for them.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: year -1 gives era -1, not
    // 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                                  // [0, 399]
    // Days since 1 March of the shifted year: 1 March gives (0 + 2) / 5 = 0, and 1 February gives
    // (1683 + 2) / 5 = 337.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1; // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    return era * 146097 + doe - 719468; // days since 1970-01-01
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

DateTimeValue EncodeDateTime(const CivilDateTime& when) {
    const std::int64_t days = DaysFromCivil(when.year, when.month, when.day) - kEpoch;
    const double fraction =
        (((when.hour * 60.0 + when.minute) * 60.0 + when.second) * 1000.0 + when.millisecond) /
        kMillisecondsPerDay;
    return static_cast<double>(days) + fraction;
}

CivilDateTime DecodeDateTime(DateTimeValue value) {
    // Rounds to whole milliseconds before splitting, and a negative remainder moves back one day:
    // -0.25 gives days 0 and ms -21600000, corrected to day -1 at 64800000 ms, that is 29 December
    // 1899 at 18:00.
    auto total = static_cast<std::int64_t>(std::llround(value * kMillisecondsPerDay));
    std::int64_t days = total / kMillisecondsPerDay;
    std::int64_t ms = total % kMillisecondsPerDay;
    if (ms < 0) {
        ms += kMillisecondsPerDay;
        --days;
    }
    CivilDateTime when;
    // Adding kEpoch back turns the day count into days since 1970-01-01, which CivilFromDays
    // expects.
    CivilFromDays(days + kEpoch, when.year, when.month, when.day);
    when.hour = static_cast<int>(ms / 3600000);
    when.minute = static_cast<int>(ms / 60000 % 60);
    when.second = static_cast<int>(ms / 1000 % 60);
    when.millisecond = static_cast<int>(ms % 1000);
    return when;
}

} // namespace umbrak

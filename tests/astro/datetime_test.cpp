// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/datetime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace umbrak {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

std::string Text(const CivilDateTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return buffer;
}

bool Same(const CivilDateTime& a, const CivilDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

TEST(DateTimeTest, KnownDayCounts) {
    // Reference: day differences from 30 December 1899 taken with Python's datetime.date
    // (proleptic Gregorian); 25569 for 1970 and 36526 for 2000 are the well-known day counts
    // of this epoch. Every value here is exact in binary.
    struct Case {
        CivilDateTime when;
        double value;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 12, 0, 0, 0}, 1.5},
        {{1900, 1, 1, 6, 0, 0, 0}, 2.25},
        {{1900, 2, 28, 0, 0, 0, 0}, 60.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0}, // 1900 has no 29 February
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
        {{2000, 2, 29, 18, 0, 0, 0}, 36585.75}, // 2000 has one
        {{2024, 2, 29, 0, 0, 0, 0}, 45351.0},
        {{2024, 2, 29, 12, 0, 0, 0}, 45351.5},
        {{2024, 3, 1, 0, 0, 0, 0}, 45352.0},
        // Before the epoch the count is negative and time still runs forward: 6:00 on the day
        // before is a quarter day after -1.
        {{1899, 12, 29, 0, 0, 0, 0}, -1.0},
        {{1899, 12, 29, 6, 0, 0, 0}, -0.75},
        {{1899, 12, 28, 18, 0, 0, 0}, -1.25},
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
        {{1600, 1, 1, 12, 0, 0, 0}, -109570.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDateTime(c.when), c.value) << Text(c.when);
        EXPECT_EQ(Text(DecodeDateTime(c.value)), Text(c.when)) << c.value;
    }
}

TEST(DateTimeTest, DaysFollowTheGregorianCalendarAndRoundTripToTheMillisecond) {
    // Walks every day from 1600 to 2400 with the calendar's own rules: each day is one after
    // the one before, and any time of it comes back to the millisecond, the first and the last
    // millisecond of the day included.
    const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double previous = EncodeDateTime({1599, 12, 31, 0, 0, 0, 0});
    std::int64_t n = 0;
    int failures = 0;
    for (int year = 1600; year <= 2400; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int days = monthDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
            for (int day = 1; day <= days; ++day, ++n) {
                const double midnight = EncodeDateTime({year, month, day, 0, 0, 0, 0});
                if (midnight != previous + 1.0) {
                    ADD_FAILURE() << year << "-" << month << "-" << day << ": " << midnight
                                  << " after " << previous;
                    ++failures;
                }
                previous = midnight;
                const auto ms = static_cast<int>((n * 7919 * 104729) % 86400000);
                const CivilDateTime times[] = {
                    {year, month, day, 0, 0, 0, 0},
                    {year, month, day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000},
                    {year, month, day, 23, 59, 59, 999},
                };
                for (const CivilDateTime& t : times) {
                    const CivilDateTime back = DecodeDateTime(EncodeDateTime(t));
                    if (!Same(back, t)) {
                        ADD_FAILURE() << Text(t) << " came back as " << Text(back);
                        ++failures;
                    }
                }
                if (failures > 10) {
                    return;
                }
            }
        }
    }
}

TEST(DateTimeTest, TheEndOfADayRoundsToTheNearestMillisecond) {
    // A value less than half a millisecond before midnight is midnight of the next day (and
    // of the next year); more than half a millisecond before, it is still the day before.
    struct Case {
        double value;
        CivilDateTime want;
    };
    const double quarter = 0.25 / kMillisecondsPerDay; // a quarter of a millisecond
    const Case cases[] = {
        {1.0 - 1.0 / kMillisecondsPerDay, {1899, 12, 30, 23, 59, 59, 999}},
        {1.0 - quarter, {1899, 12, 31, 0, 0, 0, 0}},
        {1.0 - 3 * quarter, {1899, 12, 30, 23, 59, 59, 999}},
        {45658.0 - quarter, {2025, 1, 1, 0, 0, 0, 0}},
        {45658.0 - 3 * quarter, {2024, 12, 31, 23, 59, 59, 999}},
        {-quarter, {1899, 12, 30, 0, 0, 0, 0}},
        {-3 * quarter, {1899, 12, 29, 23, 59, 59, 999}},
        {-36522.0 - 3 * quarter, {1799, 12, 31, 23, 59, 59, 999}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(DecodeDateTime(c.value)), Text(c.want)) << c.value;
    }
    // The last millisecond of a day comes before the next day.
    EXPECT_LT(EncodeDateTime({2023, 12, 31, 23, 59, 59, 999}),
              EncodeDateTime({2024, 1, 1, 0, 0, 0, 0}));
    EXPECT_LT(EncodeDateTime({1850, 6, 30, 23, 59, 59, 999}),
              EncodeDateTime({1850, 7, 1, 0, 0, 0, 0}));
}

TEST(DateTimeTest, TenSecondsLaterIsLaterBeforeTheEpochToo) {
    // The clock adds ten seconds' worth of days to the simulated instant.
    const double tenSeconds = 10.0 / 86400.0;
    struct Case {
        CivilDateTime from;
        CivilDateTime want;
    };
    const Case cases[] = {
        {{1899, 12, 29, 6, 0, 0, 0}, {1899, 12, 29, 6, 0, 10, 0}},
        {{1899, 12, 29, 23, 59, 55, 0}, {1899, 12, 30, 0, 0, 5, 0}},
        {{1750, 3, 14, 12, 30, 0, 0}, {1750, 3, 14, 12, 30, 10, 0}},
        {{2024, 12, 31, 23, 59, 59, 0}, {2025, 1, 1, 0, 0, 9, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(DecodeDateTime(EncodeDateTime(c.from) + tenSeconds)), Text(c.want))
            << Text(c.from);
    }
}

} // namespace
} // namespace umbrak

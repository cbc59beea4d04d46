// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/eotseries.h"

#include <gtest/gtest.h>

#include "support/expectnear.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "astro/ephemeris.h"

namespace umbrak {
namespace {

using test::ExpectNear;

// Calendar day and month of the n-th day (1-based) of 2000, counted on a plain
// table of the leap year's month lengths.
std::array<int, 2> DayMonthOf2000(int n) {
    static constexpr std::array<int, 12> kLengths{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    while (n > kLengths[static_cast<std::size_t>(month - 1)]) {
        n -= kLengths[static_cast<std::size_t>(month - 1)];
        ++month;
    }
    return {n, month};
}

TEST(EquationOfTimeSeriesTest, HasOnePointPerDayOnTheDatesOf2000) {
    const std::vector<EquationOfTimePoint> points = EquationOfTimeSeries();
    ASSERT_EQ(points.size(), 365u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const EquationOfTimePoint& p = points[k];
        const int day = static_cast<int>(k) + 1;
        EXPECT_EQ(p.day, day);
        const std::array<int, 2> want = DayMonthOf2000(day);
        EXPECT_EQ(p.dateDay, want[0]) << "day " << day;
        EXPECT_EQ(p.dateMonth, want[1]) << "day " << day;
        if (k > 0) {
            EXPECT_DOUBLE_EQ(p.date - points[k - 1].date, 1.0) << "day " << day;
        }
        // The curve shows the equation of time with its sign inverted, the analemma with its own.
        EXPECT_EQ(p.curveMinutes, -p.analemmaMinutes) << "day " << day;
    }
    // The leap day of 2000 shifts the later days: day 60 on 29/02, day 365 on 30/12.
    EXPECT_EQ(points[59].dateDay, 29);
    EXPECT_EQ(points[59].dateMonth, 2);
    EXPECT_EQ(points[364].dateDay, 30);
    EXPECT_EQ(points[364].dateMonth, 12);
    // 1 January 2000 is day 36526 of the day count that starts on 30 December 1899.
    EXPECT_DOUBLE_EQ(points[0].date, 36526.0);
}

TEST(EquationOfTimeSeriesTest, SampleDaysMatchAnIndependentEvaluation) {
    // Reference: the ephemeris series evaluated in Python (IEEE double): the
    // equation of time in seconds and the declination in radians.
    struct Case {
        int day;
        double eotSeconds;
        double declinationRad;
    };
    const Case cases[] = {
        {1, -219.33071317811414, -0.40091620619427354},
        {80, -428.1696334513423, 0.006574337865461415},
        {172, -106.6196774637438, 0.409088036216092},
        {307, 988.1622614585929, -0.264797118676888},
    };
    const std::vector<EquationOfTimePoint> points = EquationOfTimeSeries();
    ASSERT_EQ(points.size(), 365u);
    for (const Case& c : cases) {
        const EquationOfTimePoint& p = points[static_cast<std::size_t>(c.day - 1)];
        const std::string day = "day " + std::to_string(c.day);
        ExpectNear(p.curveMinutes, -c.eotSeconds / 60.0, 1e-8L, "curve, " + day);
        ExpectNear(p.analemmaMinutes, c.eotSeconds / 60.0, 1e-8L, "analemma, " + day);
        ExpectNear(p.declinationDegrees, c.declinationRad * 180.0 / std::numbers::pi, 1e-9L,
                   "declination, " + day);
    }
    // The first point: +3.66 minutes on 1 January.
    ExpectNear(points[0].curveMinutes, 3.66L, 0.005L, "curve on 1 January");
}

TEST(EquationOfTimeSeriesTest, ExtremesFallOnDays42And307) {
    const std::vector<EquationOfTimePoint> points = EquationOfTimeSeries();
    ASSERT_EQ(points.size(), 365u);
    const auto byCurve = [](const EquationOfTimePoint& a, const EquationOfTimePoint& b) {
        return a.curveMinutes < b.curveMinutes;
    };
    const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(), byCurve);
    EXPECT_EQ(highest->day, 42);
    EXPECT_EQ(highest->dateDay, 11);
    EXPECT_EQ(highest->dateMonth, 2);
    ExpectNear(highest->curveMinutes, 14.3L, 0.1L, "highest value of the curve");
    EXPECT_EQ(lowest->day, 307);
    EXPECT_EQ(lowest->dateDay, 2);
    EXPECT_EQ(lowest->dateMonth, 11);
    ExpectNear(lowest->curveMinutes, -16.5L, 0.1L, "lowest value of the curve");

    // The analemma spans the same minutes, mirrored, and the declinations of the solstices.
    const auto byDeclination = [](const EquationOfTimePoint& a, const EquationOfTimePoint& b) {
        return a.declinationDegrees < b.declinationDegrees;
    };
    const auto [south, north] = std::minmax_element(points.begin(), points.end(), byDeclination);
    ExpectNear(south->declinationDegrees, -23.44L, 0.01L, "southernmost declination");
    ExpectNear(north->declinationDegrees, 23.44L, 0.01L, "northernmost declination");
    ExpectNear(lowest->analemmaMinutes, 16.5L, 0.1L, "rightmost analemma point");
    ExpectNear(highest->analemmaMinutes, -14.3L, 0.1L, "leftmost analemma point");
}

TEST(EquationOfTimeSeriesTest, IgnoresADeclinationOverriddenInTheSunTable) {
    BuildSunTable();
    const double before = EquationOfTimeSeries()[171].declinationDegrees;
    OverrideSunDeclination(172, 0.0);
    const double after = EquationOfTimeSeries()[171].declinationDegrees;
    BuildSunTable();
    EXPECT_EQ(after, before);
    ExpectNear(after, 23.44L, 0.01L, "declination of day 172");
}

} // namespace
} // namespace umbrak

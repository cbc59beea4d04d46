// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/ephemeris.h"

#include <gtest/gtest.h>

#include "support/expectnear.h"

#include <cmath>
#include <cstddef>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "astro/trigo.h"

namespace umbrak {
namespace {

using test::ExpectNear;

long double Deg(long double degrees) {
    return DegToRad(degrees);
}

// Every test starts from a freshly built table (one test overrides a day).
class EphemerisTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSunTable(); }
};

TEST(DayOfYearTest, NumbersDaysOfACommonYear) {
    // Reference: a common-year calendar.
    struct Case {
        int day;
        int month;
        int want;
        int dayAfter; // the caller's day variable after the call
    };
    const Case cases[] = {
        {1, 1, 1, 1},      {31, 1, 31, 31}, {1, 2, 32, 1},    {28, 2, 59, 28},
        {29, 2, 59, 28}, // no leap day: 29 February reads, and becomes, 28 February
        {30, 2, 0, 30},    {1, 3, 60, 1},   {30, 4, 120, 30}, {31, 4, 0, 31},
        {31, 12, 365, 31}, {32, 12, 0, 32}, {0, 5, 0, 0},     {-3, 5, 0, -3},
        {10, 13, 0, 10},   {10, 0, 0, 10},  {29, 3, 88, 29},
    };
    for (const Case& c : cases) {
        int day = c.day;
        int month = c.month;
        EXPECT_EQ(DayOfYear(day, month), c.want) << "day " << c.day << ", month " << c.month;
        EXPECT_EQ(day, c.dayAfter) << "day " << c.day << ", month " << c.month;
        EXPECT_EQ(month, c.month);
    }
}

TEST(DayOfYearTest, KnowsTheLengthOfEveryMonth) {
    // Reference: a common-year calendar, day number of each month's first day.
    struct Case {
        int month;
        int length;
        int firstDay;
    };
    const Case cases[] = {
        {1, 31, 1},   {2, 28, 32},  {3, 31, 60},  {4, 30, 91},   {5, 31, 121},  {6, 30, 152},
        {7, 31, 182}, {8, 31, 213}, {9, 30, 244}, {10, 31, 274}, {11, 30, 305}, {12, 31, 335},
    };
    for (const Case& c : cases) {
        int month = c.month;
        int first = 1;
        int last = c.length;
        // The day after the last is invalid; in February 29 folds into 28, so 30 is tried.
        int pastEnd = c.month == 2 ? 30 : c.length + 1;
        EXPECT_EQ(DayOfYear(first, month), c.firstDay) << "first day of month " << c.month;
        EXPECT_EQ(DayOfYear(last, month), c.firstDay + c.length - 1)
            << "last day of month " << c.month;
        EXPECT_EQ(DayOfYear(pastEnd, month), 0) << "day " << pastEnd << " of month " << c.month;
    }
}

TEST(EphemerisSeriesTest, EquationOfTimeAndDeclinationOfSampleDays) {
    // Reference: the same two series evaluated independently in Python (IEEE
    // double); they agree with the extended-precision code to about 1e-12.
    struct Case {
        long double d;
        long double eotSeconds;
        long double declination; // radians
    };
    const Case cases[] = {
        {1.0L, -219.33071317811414L, -0.40091620619427354L},
        {32.0L, -818.4936402507296L, -0.29662593723984515L},
        {80.0L, -428.1696334513423L, 0.006574337865461415L}, // +0.377 degrees, near the equinox
        {134.0L, 220.47657315967803L, 0.32662131859776344L},
        {172.0L, -106.6196774637438L, 0.409088036216092L},     // June solstice, +23.439 degrees
        {266.0L, 458.8636638321623L, -0.0037089010715179774L}, // -0.213 degrees
        {307.0L, 988.1622614585929L, -0.264797118676888L},     // about +16.5 minutes
        {355.0L, 110.02006257439903L, -0.40908433383013637L},  // December solstice
    };
    for (const Case& c : cases) {
        const std::string day = "day " + std::to_string(c.d);
        ExpectNear(EquationOfTime(c.d), c.eotSeconds, 1e-6L, "EquationOfTime, " + day);
        ExpectNear(SunDeclination(c.d), c.declination, 1e-12L, "SunDeclination, " + day);
    }
}

TEST(EphemerisSeriesTest, EquationOfTimeExtremaFallOnAlmanacDates) {
    // Reference: the equation of time tabulated in nautical and astronomical
    // almanacs: -14 min 14 s about 11 February, +3 min 41 s about 14 May,
    // -6 min 30 s about 26 July, +16 min 25 s about 3 November. The series is
    // a fit, so the check allows two days and five seconds; a reversed sign or
    // a shifted phase fails it by far.
    struct Case {
        int day; // day of the year of the extremum
        long double seconds;
        bool maximum;
    };
    const Case cases[] = {
        {42, -854.0L, false},
        {134, 221.0L, true},
        {207, -390.0L, false},
        {307, 985.0L, true},
    };
    for (const Case& c : cases) {
        int best = c.day - 3;
        for (int n = c.day - 3; n <= c.day + 3; ++n) {
            const bool better = c.maximum ? EquationOfTime(n) > EquationOfTime(best)
                                          : EquationOfTime(n) < EquationOfTime(best);
            if (better) {
                best = n;
            }
        }
        // An interior extremum within two days of the almanac's date.
        EXPECT_GT(best, c.day - 3) << "extremum near day " << c.day;
        EXPECT_LT(best, c.day + 3) << "extremum near day " << c.day;
        ExpectNear(EquationOfTime(best), c.seconds, 5.0L,
                   "extremum near day " + std::to_string(c.day));
    }
}

TEST(EphemerisSeriesTest, SeriesRepeatAfterATropicalYear) {
    // Reference: the series are periodic in the tropical year of 365.2422 days;
    // fractional days are accepted.
    const long double days[] = {1.0L, 45.25L, 172.0L, 306.5L, 364.9L};
    for (long double d : days) {
        const std::string what = "day " + std::to_string(d);
        ExpectNear(EquationOfTime(d + 365.2422L), EquationOfTime(d), 1e-6L,
                   "EquationOfTime, " + what);
        ExpectNear(SunDeclination(d + 365.2422L), SunDeclination(d), 1e-12L,
                   "SunDeclination, " + what);
    }
}

TEST_F(EphemerisTest, SunTableHoldsHourAngleAndDeclinationPerDay) {
    // Reference: the Python evaluation above, the equation of time converted
    // to an hour angle as E / 3600 * pi / 12.
    struct Case {
        int day;
        double eot;
        double declination;
    };
    const Case cases[] = {
        {1, -0.0159501795654392, -0.40091620619427354},
        {172, -0.00775360174648636, 0.409088036216092},
        {307, 0.07186118752668962, -0.264797118676888},
        {365, -0.013389735958112972, -0.4026599368087136},
    };
    for (const Case& c : cases) {
        const SunTableEntry& e = SunTable[static_cast<std::size_t>(c.day)];
        const std::string what = "SunTable[" + std::to_string(c.day) + "]";
        ExpectNear(e.eot, c.eot, 1e-12L, what + ".eot");
        ExpectNear(e.declination, c.declination, 1e-12L, what + ".declination");
    }
    // Entry 0 is what an invalid date reads: a neutral sun.
    EXPECT_EQ(SunTable[0].eot, 0.0);
    EXPECT_EQ(SunTable[0].declination, 0.0);
}

TEST_F(EphemerisTest, OverrideReplacesOneDeclinationOnly) {
    const auto before = SunTable;
    const double overridden = 0.25;
    OverrideSunDeclination(100, overridden);
    for (std::size_t n = 0; n < SunTable.size(); ++n) {
        EXPECT_EQ(SunTable[n].eot, before[n].eot) << "day " << n;
        EXPECT_EQ(SunTable[n].declination, n == 100 ? overridden : before[n].declination)
            << "day " << n;
    }

    // Days outside 1..365 are ignored: entry 0 stays zero and nothing is written past the end.
    const auto afterOverride = SunTable;
    const int outside[] = {0, -1, 366, 1000};
    for (int day : outside) {
        OverrideSunDeclination(day, 1.0);
    }
    for (std::size_t n = 0; n < SunTable.size(); ++n) {
        EXPECT_EQ(SunTable[n].declination, afterOverride[n].declination) << "day " << n;
    }

    // Rebuilding the table drops the override.
    BuildSunTable();
    EXPECT_EQ(SunTable[100].declination, before[100].declination);
}

TEST(SunAltitudeTest, AtTrueNoonIsNinetyMinusLatitudeLessDeclination) {
    // Reference: at H = 0 the sun stands in the meridian, 90 - |phi - delta| high.
    struct Case {
        long double latitudeDeg;
        long double declinationDeg;
    };
    const Case cases[] = {
        {48.85L, 23.44L},                // Paris, June solstice
        {48.85L, -23.44L},               // Paris, December solstice
        {-33.9L, 23.44L},                // southern hemisphere, its winter
        {10.0L, 20.0L},                  // tropics: the sun passes north of the zenith
        {90.0L, 23.44L},                 // north pole: altitude is the declination
        {-60.0L, -10.0L},  {0.0L, 0.0L}, // equator at equinox: the zenith
    };
    for (const Case& c : cases) {
        const long double want = Deg(90.0L - std::fabs(c.latitudeDeg - c.declinationDeg));
        ExpectNear(SunAltitude(0.0L, Deg(c.declinationDeg), Deg(c.latitudeDeg)), want, 1e-13L,
                   "latitude " + std::to_string(c.latitudeDeg) + ", declination " +
                       std::to_string(c.declinationDeg));
    }
}

TEST(SunAltitudeTest, FollowsTheHourAngleSymmetrically) {
    // Reference: at the equator at equinox the sun rises through the zenith,
    // altitude = 90 degrees - |H|; at the pole it circles at the declination.
    const long double hourAngles[] = {0.3L, 0.9L, 1.4L, kHalfPi};
    for (long double h : hourAngles) {
        const std::string what = "H = " + std::to_string(h);
        ExpectNear(SunAltitude(h, 0.0L, 0.0L), kHalfPi - h, 1e-13L, "equator, " + what);
        ExpectNear(SunAltitude(-h, 0.0L, 0.0L), kHalfPi - h, 1e-13L, "equator, -" + what);
        ExpectNear(SunAltitude(h, Deg(15.0L), kHalfPi), Deg(15.0L), 1e-13L, "pole, " + what);
    }
}

TEST(HalfDayArcTest, SunriseHourAngleInCommonAndPolarCases) {
    // Reference: pi for midnight sun, 0 for polar night, pi/2 on the equator
    // or at equinox; Paris at the June solstice from Python's math.acos of
    // -tan(phi) tan(delta), about 16 hours of geometric daylight.
    struct Case {
        long double latitudeDeg;
        long double declinationDeg;
        long double want;
        long double tol;
    };
    const Case cases[] = {
        {70.0L, 23.44L, kPi, 0.0L},    // midnight sun
        {70.0L, -23.44L, 0.0L, 0.0L},  // polar night
        {-70.0L, 23.44L, 0.0L, 0.0L},  // southern polar night
        {90.0L, 10.0L, kPi, 0.0L},     // the pole itself stays finite
        {0.0L, 23.44L, kHalfPi, 0.0L}, // equator: twelve hours all year
        {48.85L, 0.0L, kHalfPi, 0.0L}, // equinox: twelve hours everywhere
        {48.85L, 23.44L, 2.0899360442251904L, 1e-13L},
    };
    for (const Case& c : cases) {
        ExpectNear(HalfDayArc(Deg(c.latitudeDeg), Deg(c.declinationDeg)), c.want, c.tol,
                   "latitude " + std::to_string(c.latitudeDeg) + ", declination " +
                       std::to_string(c.declinationDeg));
    }
}

TEST(HalfDayArcTest, OppositeSeasonsAddUpToHalfATurn) {
    // Reference: geometry of the horizon. The sunset hour angles at
    // declinations delta and -delta add up to pi (the long day of one season
    // is the long night of the other), and the two hemispheres mirror each other.
    const long double latitudes[] = {-65.0L, -40.0L, -12.5L, 5.0L, 33.3L, 51.5L, 64.0L};
    const long double declinations[] = {-23.44L, -11.0L, 4.0L, 17.5L, 23.44L};
    for (long double phi : latitudes) {
        for (long double delta : declinations) {
            const std::string what =
                "latitude " + std::to_string(phi) + ", declination " + std::to_string(delta);
            const long double h0 = HalfDayArc(Deg(phi), Deg(delta));
            ExpectNear(h0 + HalfDayArc(Deg(phi), Deg(-delta)), kPi, 1e-13L,
                       "opposite season, " + what);
            ExpectNear(HalfDayArc(Deg(-phi), Deg(-delta)), h0, 1e-13L,
                       "mirrored hemisphere, " + what);
        }
    }
}

TEST_F(EphemerisTest, LegalTimeGivesHourAngleNegativeInTheMorning) {
    // Reference: UT = T - zone offset; local mean time = UT - west longitude / 15;
    // apparent time = mean time + E. The table gives, per row, the local mean
    // time minus 12 h worked out by hand; the expected hour angle adds the
    // day's equation of time, already an hour angle in the table.
    struct Case {
        long double legalHours;
        int day;
        long double longitudeDeg; // west positive
        int zoneHours;
        int zoneMinutes;
        long double meanHoursFromNoon;
        const char* note;
    };
    const Case cases[] = {
        {12.0L, 307, 0.0L, 0, 0, 0.0L, "Greenwich noon: H is the equation of time"},
        {12.0L, 307, 15.0L, 0, 0, -1.0L, "15 degrees west: the sun comes an hour later"},
        {12.0L, 307, -15.0L, 0, 0, 1.0L, "15 degrees east: an hour earlier"},
        {13.0L, 172, 0.0L, 1, 0, 0.0L, "an hour's zone offset on its own meridian"},
        {6.0L, 32, 0.0L, 0, 0, -6.0L, "morning: negative hour angle"},
        {18.0L, 32, 0.0L, 0, 0, 6.0L, "evening: positive hour angle"},
        {12.0L, 100, -82.5L, 5, 30, 0.0L, "zone +5:30 on its meridian, 82.5 degrees east"},
        {12.0L, 100, 52.5L, -3, -30, 0.0L, "zone -3:30 on its meridian, 52.5 degrees west"},
        {14.0L, 172, -2.35L, 2, 0, 2.35L / 15.0L, "Paris summer time, 2.35 degrees east"},
        {12.0L, 0, 0.0L, 0, 0, 0.0L, "invalid date (day 0): no equation of time"},
    };
    for (const Case& c : cases) {
        const long double eot = SunTable[static_cast<std::size_t>(c.day)].eot; // hour angle of E
        const long double wantHourAngle = c.meanHoursFromNoon * kPi / 12.0L + eot;
        const long double wantSolarTime = 12.0L + c.meanHoursFromNoon + eot * 12.0L / kPi;
        ExpectNear(
            HourAngleFromLegalTime(c.legalHours, c.day, c.longitudeDeg, c.zoneHours, c.zoneMinutes),
            wantHourAngle, 1e-15L, c.note);
        ExpectNear(
            ApparentSolarTime(c.legalHours, c.day, c.longitudeDeg, c.zoneHours, c.zoneMinutes),
            wantSolarTime, 1e-14L, c.note);
    }

    // Early November the sundial is ahead of the clock: at Greenwich noon the sun has already
    // passed.
    EXPECT_GT(HourAngleFromLegalTime(12.0L, 307, 0.0L, 0, 0), 0.0L);
}

TEST_F(EphemerisTest, DaysOutsideTheTableReadNoEquationOfTime) {
    // Reference: a day the table does not hold is treated like entry 0.
    const int days[] = {-5, 366, 1000};
    for (int day : days) {
        ExpectNear(HourAngleFromLegalTime(15.0L, day, 0.0L, 0, 0), kPi / 4.0L, 1e-15L,
                   "day " + std::to_string(day));
    }
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precisesun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace umbrak {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

CivilInstant Utc(int year, int month, int day, int hour, int minute, double second = 0.0) {
    return {year, month, day, hour, minute, second, 0.0};
}

// The worked example of the apparent sun in Meeus, Astronomical Algorithms (2nd ed.), 25.b:
// 1992 October 13 at 0 h dynamical time (UTC + 59.184 s that year) the sun stands at
// 13 h 13 min 30.749 s, -7° 47' 01.74".
TEST(PreciseSunTest, ApparentPlaceMatchesTheAlmanacExample) {
    const auto sun = ApparentGeocentricSun(Utc(1992, 10, 12, 23, 59, 0.816));
    ASSERT_TRUE(sun);
    const double expectedHours = 13 + 13 / 60.0 + 30.749 / 3600.0;
    const double expectedDeg = -(7 + 47 / 60.0 + 1.74 / 3600.0);
    EXPECT_NEAR(sun->rightAscensionHours, expectedHours, 0.02 / 3600.0); // 0.02 s of time
    EXPECT_NEAR(sun->declinationDeg, expectedDeg, 0.3 / 3600.0);         // 0.3"
}

// Meeus, Astronomical Algorithms (2nd ed.), example 28.b: on 1992 October 13 at 0 h dynamical
// time the equation of time is +13 min 42.6 s (a sundial ahead of the clock). Meeus's mean sun is
// the sun's mean longitude less the aberration; universal time's, through sidereal time, stood
// 0.2 s of time behind it that year. Leaving out the equation of the equinoxes (1.0 s that day)
// would show.
TEST(PreciseSunTest, EquationOfTimeMatchesTheAlmanacExample) {
    const auto minutes = EquationOfTimeMinutes(Utc(1992, 10, 12, 23, 59, 0.816));
    ASSERT_TRUE(minutes);
    EXPECT_NEAR(*minutes * 60.0, 13 * 60 + 42.6, 0.3);
}

// At the equinoxes and solstices the apparent sun crosses 0 h, 6 h, 12 h and 18 h of right
// ascension. The almanac gives the instants of 2024 to the minute, in which the sun moves by
// about 0.15 s of right ascension.
TEST(PreciseSunTest, CrossesTheColuresAtThePublishedEquinoxesAndSolstices) {
    struct Case {
        CivilInstant when;
        double rightAscensionHours;
    };
    const Case cases[] = {
        {Utc(2024, 3, 20, 3, 6), 0.0},
        {Utc(2024, 6, 20, 20, 51), 6.0},
        {Utc(2024, 9, 22, 12, 44), 12.0},
        {Utc(2024, 12, 21, 9, 21), 18.0},
    };
    for (const Case& c : cases) {
        const auto sun = ApparentGeocentricSun(c.when);
        ASSERT_TRUE(sun);
        double difference = sun->rightAscensionHours - c.rightAscensionHours;
        difference -= 24.0 * std::round(difference / 24.0);
        EXPECT_NEAR(difference, 0.0, 0.5 / 3600.0) << c.when.month;
    }
    const auto marchEquinox = ApparentGeocentricSun(cases[0].when);
    EXPECT_NEAR(marchEquinox->declinationDeg, 0.0, 2.0 / 3600.0);
}

// The place in the sky from the apparent place and the sidereal time, written out here with the
// classic formulae (mean sidereal time of Meeus 12.4; the equation of the equinoxes, at most
// 1.2 s, is left out): an independent check of the topocentric step, to a few seconds of arc.
void ExpectHorizontalPlace(const CivilInstant& when, const ObserverPlace& place) {
    const auto apparent = ApparentGeocentricSun(when);
    const auto seen = PreciseSun(when, place, false);
    ASSERT_TRUE(apparent && seen);
    const double days = [&] {
        // Days from J2000.0 (2000 January 1, 12 h UT).
        const int a = (14 - when.month) / 12;
        const int y = when.year + 4800 - a;
        const int m = when.month + 12 * a - 3;
        const long jdn =
            when.day + (153 * m + 2) / 5 + 365L * y + y / 4 - y / 100 + y / 400 - 32045;
        return static_cast<double>(jdn - 2451545) + (when.hour - 12) / 24.0 + when.minute / 1440.0 +
               (when.second - when.utcOffsetMinutes * 60) / 86400.0;
    }();
    const double t = days / 36525.0;
    const double meanSiderealDeg =
        280.46061837 + 360.98564736629 * days + 0.000387933 * t * t - t * t * t / 38710000.0;
    const double hourAngle =
        (meanSiderealDeg + place.eastLongitudeDeg - apparent->rightAscensionHours * 15) * kDeg;
    const double phi = place.latitudeDeg * kDeg;
    const double delta = apparent->declinationDeg * kDeg;
    const double altitude = std::asin(std::sin(phi) * std::sin(delta) +
                                      std::cos(phi) * std::cos(delta) * std::cos(hourAngle));
    // From the north toward the east.
    double azimuth = std::atan2(-std::cos(delta) * std::sin(hourAngle),
                                std::cos(phi) * std::sin(delta) -
                                    std::sin(phi) * std::cos(delta) * std::cos(hourAngle));
    azimuth = std::fmod(azimuth / kDeg + 360.0, 360.0);
    EXPECT_NEAR(seen->altitudeDeg, altitude / kDeg, 0.005);
    double dAzimuth = seen->azimuthDeg - azimuth;
    dAzimuth -= 360.0 * std::round(dAzimuth / 360.0);
    EXPECT_NEAR(dAzimuth * std::cos(altitude), 0.0, 0.005);
    // The vector says the same as the angles.
    EXPECT_NEAR(seen->up, std::sin(seen->altitudeDeg * kDeg), 1e-12);
    EXPECT_NEAR(std::atan2(seen->east, seen->north) / kDeg,
                seen->azimuthDeg > 180 ? seen->azimuthDeg - 360 : seen->azimuthDeg, 1e-9);
}

TEST(PreciseSunTest, HorizontalPlaceAgreesWithTheClassicFormulae) {
    // Paris in summer (legal time UTC+2), Sydney in winter morning, Quito at noon, Tromsø.
    ExpectHorizontalPlace({2026, 6, 21, 15, 30, 0.0, 120.0}, {48.8566, 2.3522, 35.0});
    ExpectHorizontalPlace({2025, 7, 14, 9, 5, 30.0, 600.0}, {-33.8688, 151.2093, 0.0});
    ExpectHorizontalPlace(Utc(2027, 3, 1, 17, 20), {-0.1807, -78.4678, 2850.0});
    ExpectHorizontalPlace({2026, 12, 1, 11, 0, 0.0, 60.0}, {69.6492, 18.9553, 0.0});
}

TEST(PreciseSunTest, RefractionLiftsTheSunAsTheStandardAtmosphereDoes) {
    const CivilInstant when{2026, 4, 10, 16, 0, 0.0, 120.0};
    const ObserverPlace place{45.0, 5.0, 0.0};
    const auto plain = PreciseSun(when, place, false);
    const auto refracted = PreciseSun(when, place, true);
    ASSERT_TRUE(plain && refracted);
    ASSERT_GT(plain->altitudeDeg, 20.0);
    // The refraction of a plane-parallel atmosphere, (n - 1) tan z, with the refractivity of
    // dry air at 15 °C, 1013.25 hPa and 550 nm (Ciddor, 1996: 2.7776e-4), less the curvature
    // term 0.067" tan^3 z.
    const double tanZ = std::tan((90.0 - refracted->altitudeDeg) * kDeg);
    const double seconds = 2.7776e-4 / kDeg * 3600.0 * tanZ - 0.067 * tanZ * tanZ * tanZ;
    EXPECT_NEAR(refracted->altitudeDeg - plain->altitudeDeg, seconds / 3600.0, 0.5 / 3600.0);
    EXPECT_NEAR(refracted->azimuthDeg, plain->azimuthDeg, 1e-9);
}

TEST(PreciseSunTest, TheClockOffsetNamesTheSameInstantAndBadDatesAreRefused) {
    const ObserverPlace place{43.6, 1.44, 0.0};
    const auto legal = PreciseSun({2026, 8, 1, 0, 30, 0.0, 120.0}, place);
    const auto universal = PreciseSun(Utc(2026, 7, 31, 22, 30), place);
    ASSERT_TRUE(legal && universal);
    EXPECT_EQ(legal->azimuthDeg, universal->azimuthDeg);
    EXPECT_EQ(legal->altitudeDeg, universal->altitudeDeg);

    EXPECT_FALSE(PreciseSun(Utc(2026, 2, 29, 12, 0), place));
    EXPECT_FALSE(PreciseSun(Utc(2026, 13, 1, 12, 0), place));
    EXPECT_FALSE(PreciseSun(Utc(2026, 5, 1, 24, 0), place));
    EXPECT_FALSE(PreciseSun(Utc(2026, 5, 1, 12, 60), place));
    EXPECT_FALSE(ApparentGeocentricSun(Utc(2026, 4, 31, 12, 0)));
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
// The sun position texts from the real sun of a year, against the perpetual sun's and against
// the precise sun read directly at the minutes they name.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>

#include "astro/ephemeris.h"
#include "astro/precisesun.h"
#include "astro/sunposition.h"

namespace umbrak {
namespace {

constexpr double kRiseSetAltitudeDeg = -50.0 / 60.0;

class PreciseSunPositionTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSunTable(); }
};

// The number after `prefix` in `text` (decimal point).
double NumberAfter(const std::string& text, const std::string& prefix) {
    EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
    double value = 0.0;
    std::from_chars(text.data() + prefix.size(), text.data() + text.size(), value);
    return value;
}

// The signed azimuth of an "Azimuth: ..." text, west positive.
double Azimuth(const std::string& text) {
    const double value = NumberAfter(text, "Azimuth: ");
    return text.ends_with("Est") ? -value : value;
}

// The clock minutes of a text ending in "Xh Ym".
int ClockMinutes(const std::string& text, const std::string& prefix) {
    EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
    const std::string clock = text.substr(prefix.size());
    int hours = 0;
    int minutes = 0;
    const auto h = std::from_chars(clock.data(), clock.data() + clock.size(), hours);
    std::from_chars(h.ptr + 2, clock.data() + clock.size(), minutes); // past "h "
    return hours * 60 + minutes;
}

// The difference of two azimuths, wrapped into [-180, 180).
double AzimuthDifference(double a, double b) {
    return std::remainder(a - b, 360.0);
}

struct Place {
    const char* name;
    SunPlace place;
    int year;
    SunClock when;
};

// Places either side of the equator and dates through the year; the clock times keep the sun
// well above the horizon, where the perpetual sun's altitude lacks only a small refraction, and
// away from the zenith, where an azimuth means little.
const Place kPlaces[] = {
    {"Paris, summer afternoon", {48.85, -2.35, 2, 0}, 2026, {21, 6, 16, 30, 0}},
    {"Paris, November morning", {48.85, -2.35, 1, 0}, 2026, {3, 11, 10, 15, 0}},
    {"Sydney, winter morning", {-33.87, -151.21, 10, 0}, 2025, {14, 7, 10, 0, 0}},
    {"Quito, equinox morning", {-0.18, 78.47, -5, 0}, 2027, {20, 3, 9, 30, 0}},
    {"Delhi, February", {28.61, -77.21, 5, 30}, 2024, {11, 2, 14, 0, 0}},
    {"Reykjavik, May evening", {64.15, 21.94, 0, 0}, 2030, {10, 5, 18, 0, 0}},
};

TEST_F(PreciseSunPositionTest, AgreesWithThePerpetualSunWithinItsAccuracy) {
    for (const Place& c : kPlaces) {
        SCOPED_TRACE(c.name);
        const auto precise = ComputePreciseSunPositionTexts(c.place, c.year, c.when, ".");
        ASSERT_TRUE(precise);
        const SunPositionTexts perpetual = ComputeSunPositionTexts(c.place, c.when, ".");
        EXPECT_NEAR(AzimuthDifference(Azimuth(precise->azimuth), Azimuth(perpetual.azimuth)), 0.0,
                    0.5)
            << precise->azimuth << " / " << perpetual.azimuth;
        EXPECT_NEAR(NumberAfter(precise->altitude, "Hauteur:  "),
                    NumberAfter(perpetual.altitude, "Hauteur:  "), 0.5);
        EXPECT_NEAR(NumberAfter(precise->declination, "Déclinaison du soleil à midi: "),
                    NumberAfter(perpetual.declination, "Déclinaison du soleil à midi: "), 0.5);
        const std::string passage = "Passage du soleil au méridien local à ";
        EXPECT_NEAR(ClockMinutes(precise->meridianPassage, passage),
                    ClockMinutes(perpetual.meridianPassage, passage), 2);
        // The place texts do not depend on the sun.
        EXPECT_EQ(precise->longitude, perpetual.longitude);
        EXPECT_EQ(precise->latitude, perpetual.latitude);
    }
}

// A quantity of the sun at a minute of the legal clock of a place's date.
using SunAt = std::function<double(int minute)>;

// `quantity` reaches `target` within half a minute of `minute`, the rounding of the texts, and
// a second of search: it lies within that much of its motion from there, and moves the right
// way.
void ExpectReachedAt(const SunAt& quantity, int minute, double target, double sign,
                     const std::string& what) {
    const double rate = (quantity(minute + 1) - quantity(minute - 1)) / 2.0;
    EXPECT_GT(rate * sign, 0.0) << what;
    EXPECT_LE(std::fabs(quantity(minute) - target), std::fabs(rate) * 31.0 / 60.0)
        << what << ": " << quantity(minute) << " at minute " << minute;
}

// Sunrise, meridian passage and sunset read from the texts, checked on the precise sun itself:
// the centre 50' below the horizon (unrefracted) while climbing, then due south, then 50' below
// again while sinking.
TEST_F(PreciseSunPositionTest, RiseNoonAndSetStandWhereTheSunDoes) {
    for (const Place& c : kPlaces) {
        if (c.place.latitudeDeg < 30.0) {
            continue; // the noon sun must stand in the south for the azimuth check
        }
        SCOPED_TRACE(c.name);
        const auto texts = ComputePreciseSunPositionTexts(c.place, c.year, c.when, ".");
        ASSERT_TRUE(texts);
        const ObserverPlace observer{c.place.latitudeDeg, -c.place.longitudeDeg, 0.0};
        const double zone = c.place.timeZoneHours * 60.0 + c.place.timeZoneMinutes;
        const auto sunAt = [&](int minute, bool refraction) {
            const CivilInstant when{c.year, c.when.month, c.when.day, 0, 0, 0.0, zone - minute};
            const auto sun = PreciseSun(when, observer, refraction);
            EXPECT_TRUE(sun);
            return sun.value_or(PreciseSunPosition{});
        };
        const SunAt altitude = [&](int minute) { return sunAt(minute, false).altitudeDeg; };
        const SunAt azimuth = [&](int minute) { return sunAt(minute, true).azimuthDeg; };
        ExpectReachedAt(altitude, ClockMinutes(texts->sunrise, "Lever du soleil à "),
                        kRiseSetAltitudeDeg, +1.0, texts->sunrise);
        ExpectReachedAt(
            azimuth, ClockMinutes(texts->meridianPassage, "Passage du soleil au méridien local à "),
            180.0, +1.0, texts->meridianPassage);
        ExpectReachedAt(altitude, ClockMinutes(texts->sunset, "Coucher du soleil à "),
                        kRiseSetAltitudeDeg, -1.0, texts->sunset);
    }
}

// Rising and setting are for the centre 50' below the horizon, not on it: near the polar circles
// the real sun still shows at a solstice where the geometric centre stays below all day, and
// stays up where it dips just under at midnight.
TEST_F(PreciseSunPositionTest, PolarDayAndNightCountRefractionAndSemiDiameter) {
    struct Case {
        double latitude;
        SunClock when;
        const char* sunrise; // the whole text, or the start of a rising's
        bool sets;
    };
    const Case cases[] = {
        {80.0, {21, 6, 12, 0, 0}, "Jour permanent", false},
        {80.0, {21, 12, 12, 0, 0}, "Nuit permanente", false},
        {-80.0, {21, 6, 12, 0, 0}, "Nuit permanente", false},
        {-80.0, {21, 12, 12, 0, 0}, "Jour permanent", false},
        // Culminating 0.44 degrees below the horizon: still a short day.
        {67.0, {21, 12, 12, 0, 0}, "Lever du soleil à 11h ", true},
        {68.0, {21, 12, 12, 0, 0}, "Nuit permanente", false},
        // Lowest at 0.66 degrees below at midnight: no sunset.
        {65.9, {21, 6, 12, 0, 0}, "Jour permanent", false},
        {65.0, {21, 6, 12, 0, 0}, "Lever du soleil à ", true},
    };
    for (const Case& c : cases) {
        const auto texts =
            ComputePreciseSunPositionTexts({c.latitude, 0.0, 0, 0}, 2026, c.when, ",");
        ASSERT_TRUE(texts) << c.latitude;
        EXPECT_EQ(texts->sunrise.rfind(c.sunrise, 0), 0U) << c.latitude << ": " << texts->sunrise;
        EXPECT_EQ(texts->sunset.empty(), !c.sets) << c.latitude << ": " << texts->sunset;
    }
}

TEST_F(PreciseSunPositionTest, OnlyDatesAndTimesOfTheCalendarAreComputed) {
    const SunPlace paris{48.85, -2.35, 1, 0};
    EXPECT_TRUE(ComputePreciseSunPositionTexts(paris, 2024, {29, 2, 12, 0, 0}, ","));
    EXPECT_FALSE(ComputePreciseSunPositionTexts(paris, 2026, {29, 2, 12, 0, 0}, ","));
    EXPECT_FALSE(ComputePreciseSunPositionTexts(paris, 2026, {31, 4, 12, 0, 0}, ","));
    EXPECT_FALSE(ComputePreciseSunPositionTexts(paris, 2026, {1, 4, 24, 0, 0}, ","));
}

} // namespace
} // namespace umbrak

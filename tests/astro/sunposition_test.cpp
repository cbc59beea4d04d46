// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunposition.h"

#include <gtest/gtest.h>

#include "support/expectnear.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "astro/ephemeris.h"
#include "astro/trigo.h"

namespace umbrak {
namespace {

using test::ExpectNear;

// Every test starts from, and leaves, a freshly built table.
class SunPositionTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSunTable(); }
    void TearDown() override { BuildSunTable(); }
};

int Day(int day, int month) {
    return DayOfYear(day, month);
}

TEST_F(SunPositionTest, EquationOfTimeIsShownToTwentySeconds) {
    struct Case {
        long double seconds;
        const char* want;
    };
    const Case cases[] = {
        {-853.0L, "Equation du temps: -14 Minutes -20 Secondes"}, // -42.65 steps -> -43
        {850.0L, "Equation du temps: 14 Minutes 0 Secondes"},     // 42.5 steps -> 42 (even)
        {990.0L, "Equation du temps: 16 Minutes 40 Secondes"},    // 49.5 steps -> 50 (even)
        {-10.0L, "Equation du temps: 0 Minutes 0 Secondes"},
        {95.4L, "Equation du temps: 1 Minutes 40 Secondes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquationOfTimeText(c.seconds), c.want) << static_cast<double>(c.seconds);
    }
}

TEST_F(SunPositionTest, NoonAzimuthIsZeroOrDueNorth) {
    const long double lat43 = DegToRad(43.0L);
    const long double dec10 = DegToRad(10.0L);
    EXPECT_EQ(AzimuthText(SunAzimuthDeg(0.0L, dec10, lat43), ","), "Azimuth: 0,0 Degrés");
    // A tropical summer sun culminates north of the observer: due north, whatever the sign of
    // a zero hour angle.
    const long double lat10 = DegToRad(10.0L);
    const long double dec23 = DegToRad(23.0L);
    EXPECT_EQ(AzimuthText(SunAzimuthDeg(0.0L, dec23, lat10), ","), "Azimuth: 180,0 DegrésOuest");
    EXPECT_EQ(AzimuthText(SunAzimuthDeg(-0.0L, dec23, lat10), ","), "Azimuth: 180,0 DegrésOuest");
    EXPECT_EQ(AzimuthText(-42.25L, "."), "Azimuth: 42.2 DegrésEst");
}

TEST_F(SunPositionTest, MeridianPassageFollowsLongitudeAndZone) {
    const int n = Day(15, 4);
    SunTable[static_cast<std::size_t>(n)].eot = 0.0; // a day with no equation of time
    const SunPositionTexts texts =
        ComputeSunPositionTexts({43.0, -3.0, 1, 0}, {15, 4, 10, 0, 0}, ",");
    EXPECT_EQ(texts.meridianPassage, "Passage du soleil au méridien local à 12h 48m");
    EXPECT_EQ(texts.latitude, "Latitude: 43°Nord");
    EXPECT_EQ(texts.longitude, "Longitude: 3°Est  Heure: GMT  +1 h.");
}

TEST_F(SunPositionTest, AnAbsurdLongitudeBoundsTheClockInsteadOfOverflowing) {
    // 3e19 degrees west put the passage 2e18 hours after noon, beyond a 64-bit count of minutes;
    // the clock stops at 1e15 minutes.
    const SunPositionTexts texts =
        ComputeSunPositionTexts({43.0, 3e19, 0, 0}, {15, 4, 10, 0, 0}, ",");
    EXPECT_EQ(texts.meridianPassage, "Passage du soleil au méridien local à 16666666666666h 40m");
}

TEST_F(SunPositionTest, PolarDayAndNightAt80North) {
    const SunPositionTexts summer =
        ComputeSunPositionTexts({80.0, 0.0, 0, 0}, {21, 6, 12, 0, 0}, ",");
    EXPECT_EQ(summer.sunrise, "Jour permanent");
    EXPECT_EQ(summer.sunset, "");
    const SunPositionTexts winter =
        ComputeSunPositionTexts({80.0, 0.0, 0, 0}, {21, 12, 12, 0, 0}, ",");
    EXPECT_EQ(winter.sunrise, "Nuit permanente");
    EXPECT_EQ(winter.sunset, "");
    // At 43 degrees north the sun rises and sets, symmetrically about the meridian passage.
    const SunPositionTexts paris =
        ComputeSunPositionTexts({43.0, 0.0, 0, 0}, {21, 3, 12, 0, 0}, ",");
    EXPECT_EQ(paris.sunrise.rfind("Lever du soleil à 6h ", 0), 0U) << paris.sunrise;
    EXPECT_EQ(paris.sunset.rfind("Coucher du soleil à 18h ", 0), 0U) << paris.sunset;
}

// Near the polar circle the half-day arc shrinks to minutes at the December solstice and grows
// to nearly twelve hours at the June one. The latitude of each case makes the arc,
// acos(-tan phi tan delta), the wanted number of minutes (720 minutes of time are pi); the day
// has no equation of time and the place no longitude or zone, so the sun rises and sets that
// many minutes either side of 12h. Within a minute of no day at all, or of a whole one, the
// texts speak of permanent night or day instead.
TEST_F(SunPositionTest, HalfDayArcsOfAFewMinutes) {
    struct Case {
        int day;
        int month;
        long double halfDayMinutes;
        const char* sunrise;
        const char* sunset;
    };
    const Case cases[] = {
        // 11h 55.6m and 12h 4.4m, to the nearest minute.
        {21, 12, 4.4L, "Lever du soleil à 11h 56m", "Coucher du soleil à 12h 4m"},
        {21, 12, 1.3L, "Lever du soleil à 11h 59m", "Coucher du soleil à 12h 1m"},
        {21, 12, 0.7L, "Nuit permanente", ""},
        // 0h 4.4m and 23h 55.6m.
        {21, 6, 720.0L - 4.4L, "Lever du soleil à 0h 4m", "Coucher du soleil à 23h 56m"},
        {21, 6, 720.0L - 0.7L, "Jour permanent", ""},
    };
    for (const Case& c : cases) {
        const int n = Day(c.day, c.month);
        SunTable[static_cast<std::size_t>(n)].eot = 0.0;
        const long double delta = SunDeclination(n);
        const long double arc = c.halfDayMinutes / 720.0L * kPi;
        const double latitude =
            static_cast<double>(RadToDeg(std::atan(-std::cos(arc) / std::tan(delta))));
        const SunPositionTexts texts =
            ComputeSunPositionTexts({latitude, 0.0, 0, 0}, {c.day, c.month, 12, 0, 0}, ",");
        EXPECT_EQ(texts.sunrise, c.sunrise) << "latitude " << latitude;
        EXPECT_EQ(texts.sunset, c.sunset) << "latitude " << latitude;
    }
}

TEST_F(SunPositionTest, PlaceTexts) {
    struct Case {
        double latitude;
        double longitude;
        int hours;
        int minutes;
        const char* wantLatitude;
        const char* wantLongitude;
    };
    const Case cases[] = {
        {0.0, 0.0, 0, 0, "Latitude: 0°", "Longitude: 0°  Heure: GMT  +0 h."},
        {-33.56, 123.456, -5, 30, "Latitude: 33,6°Sud",
         "Longitude: 123°Ouest  Heure: GMT  -5 h.  30 Min."},
        {48.8566, -2.35, 1, 0, "Latitude: 48,9°Nord", "Longitude: 2,35°Est  Heure: GMT  +1 h."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SunLatitudeText(c.latitude, ","), c.wantLatitude);
        EXPECT_EQ(SunLongitudeText(c.longitude, c.hours, c.minutes, ","), c.wantLongitude);
    }
}

TEST_F(SunPositionTest, OverriddenDeclinationMovesOnlyTheAzimuth) {
    const SunPlace place{43.0, -3.0, 1, 0};
    const SunClock when{10, 5, 16, 30, 0};
    const SunPositionTexts before = ComputeSunPositionTexts(place, when, ",");
    OverrideSunDeclination(Day(10, 5), static_cast<double>(DegToRad(-20.0L)));
    const SunPositionTexts after = ComputeSunPositionTexts(place, when, ",");
    EXPECT_NE(after.azimuth, before.azimuth);
    EXPECT_EQ(after.altitude, before.altitude);
    EXPECT_EQ(after.declination, before.declination);
    EXPECT_EQ(after.equationOfTime, before.equationOfTime);
    EXPECT_EQ(after.meridianPassage, before.meridianPassage);
    EXPECT_EQ(after.sunrise, before.sunrise);
    EXPECT_EQ(after.sunset, before.sunset);
}

// The signed azimuth (degrees, west positive) read back from its text.
double ParseAzimuth(const std::string& text) {
    const std::string prefix = "Azimuth: ";
    EXPECT_EQ(text.rfind(prefix, 0), 0U) << text;
    const char* first = text.c_str() + prefix.size();
    double value = 0.0;
    const auto parsed = std::from_chars(first, text.c_str() + text.size(), value);
    const std::string side(parsed.ptr);
    if (side == " DegrésEst") {
        return -value;
    }
    EXPECT_TRUE(side == " DegrésOuest" || (side == " Degrés" && value == 0.0)) << text;
    return value;
}

TEST_F(SunPositionTest, AzimuthAndAltitudeMatchTheSunsDirection) {
    struct Case {
        SunPlace place;
        SunClock when;
    };
    const Case cases[] = {
        {{-33.87, -151.21, 10, 0}, {21, 6, 9, 0, 0}},    // Sydney, winter morning
        {{-33.87, -151.21, 10, 0}, {21, 12, 17, 30, 0}}, // Sydney, summer evening
        {{-33.87, -151.21, 10, 0}, {21, 12, 12, 5, 0}},  // Sydney, summer noon: sun north
        {{10.0, -77.0, 5, 30}, {21, 6, 12, 10, 0}},      // tropics, sun north at noon
        {{80.0, 0.0, 0, 0}, {21, 6, 23, 50, 0}},         // midnight sun, north
        {{43.0, -3.0, 1, 0}, {10, 8, 8, 15, 0}},         // temperate north, morning
        {{-55.0, 68.0, -4, 0}, {15, 1, 20, 0, 0}},       // far south, summer evening
    };
    for (const Case& c : cases) {
        int day = c.when.day;
        int month = c.when.month;
        const int n = DayOfYear(day, month);
        const long double legal = c.when.hours + c.when.minutes / 60.0L + c.when.seconds / 3600.0L;
        const long double h = HourAngleFromLegalTime(
            legal, n, c.place.longitudeDeg, c.place.timeZoneHours, c.place.timeZoneMinutes);
        const long double dec = SunDeclination(n);
        const long double phi = DegToRad(c.place.latitudeDeg);
        // The sun as a unit vector of the celestial sphere, turned into the horizon frame:
        // zenith (cos phi, 0, sin phi), north (-sin phi, 0, cos phi), east (0, 1, 0).
        const long double x = std::cos(dec) * std::cos(h);
        const long double y = -std::cos(dec) * std::sin(h);
        const long double z = std::sin(dec);
        const long double up = std::cos(phi) * x + std::sin(phi) * z;
        const long double north = -std::sin(phi) * x + std::cos(phi) * z;
        const long double east = y;
        const long double wantAzimuth = RadToDeg(std::atan2(-east, -north));
        const long double wantAltitude = RadToDeg(std::asin(up));

        const SunPositionTexts texts = ComputeSunPositionTexts(c.place, c.when, ".");
        const std::string what = texts.azimuth + " / " + texts.altitude;
        long double gotAzimuth = ParseAzimuth(texts.azimuth);
        if (std::fabs(gotAzimuth - wantAzimuth) > 180.0L) {
            gotAzimuth -= std::copysign(360.0L, gotAzimuth); // +180 and -180 are one direction
        }
        ExpectNear(gotAzimuth, wantAzimuth, 0.051L, what);
        double gotAltitude = 0.0;
        const std::string altitudeNumber = texts.altitude.substr(std::string("Hauteur:  ").size());
        std::from_chars(altitudeNumber.data(), altitudeNumber.data() + altitudeNumber.size(),
                        gotAltitude);
        ExpectNear(gotAltitude, wantAltitude, 0.051L, what);
    }
}

TEST_F(SunPositionTest, SydneyMorningSunStandsNorthEast) {
    const SunPositionTexts texts =
        ComputeSunPositionTexts({-33.87, -151.21, 10, 0}, {21, 6, 9, 0, 0}, ",");
    const std::string side = "DegrésEst";
    ASSERT_GT(texts.azimuth.size(), side.size());
    EXPECT_EQ(texts.azimuth.substr(texts.azimuth.size() - side.size()), side) << texts.azimuth;
    std::string number = texts.azimuth.substr(std::string("Azimuth: ").size());
    number = number.substr(0, number.find(' '));
    number[number.find(',')] = '.';
    double magnitude = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), magnitude);
    EXPECT_GT(magnitude, 90.0) << texts.azimuth;
    EXPECT_LT(magnitude, 180.0) << texts.azimuth;
}

} // namespace
} // namespace umbrak

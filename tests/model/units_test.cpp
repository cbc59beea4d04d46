// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/units.h"

#include <gtest/gtest.h>

#include <climits>

namespace umbrak {
namespace {

// Ties go to the even neighbour (0.5 to 0, 2.5 to 2, -1.5 to -2) and other values to the nearest
// integer. Magnitudes beyond int clamp to INT_MAX or INT_MIN instead of overflowing.
TEST(Units, RoundHalfEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0},    {1.5, 2},      {2.5, 2},        {-0.5, 0},       {-1.5, -2},
                 {2.4999, 2}, {238.73, 239}, {-238.73, -239}, {1e30, INT_MAX}, {-1e30, INT_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    }
}

// TenthsToMm drops the remainder toward zero on both sides: 15 and 9 give 1 and 0, and -15 and -9
// give -1 and 0. MmToTenths is an exact multiplication by 10.
TEST(Units, TenthsAndMillimetres) {
    const struct {
        int tenths, mm;
    } cases[] = {{7500, 750}, {15, 1}, {-15, -1}, {9, 0}, {-9, 0}, {-4000, -400}};
    for (const auto& c : cases) {
        EXPECT_EQ(TenthsToMm(c.tenths), c.mm) << c.tenths;
    }
    EXPECT_EQ(MmToTenths(750), 7500);
    EXPECT_EQ(MmToTenths(-1500), -15000);
}

TEST(Units, DegreesAndMinutesOfAnAngle) {
    const struct {
        double angle;
        int degrees, minutes;
    } cases[] = {
        {-10.5, 10, 30},  {12.345, 12, 21},  {0.999, 0, 59}, // 59.94 rounds to 60: bounded
        {12.999, 12, 59}, {180.5, 180, 30},  {0.0, 0, 0},
        {90.0, 90, 0},    {1.0 / 120, 0, 0}, // half a minute, to the even 0
        {0.025, 0, 2},                       // 1.5 minutes, to the even 2 (0.025 is a hair above)
    };
    for (const auto& c : cases) {
        const DegreesMinutes dm = SplitDegrees(c.angle);
        EXPECT_EQ(dm.degrees, c.degrees) << c.angle;
        EXPECT_EQ(dm.minutes, c.minutes) << c.angle;
    }
    // Degrees clamp like RoundHalfEven, so a huge angle cannot overflow the int field.
    EXPECT_EQ(SplitDegrees(1e30).degrees, INT_MAX); // a corrupt file does not overflow
}

// JoinDegrees adds minutes over 60, so 12 + 21/60 = 12.35. At 180 the minutes are dropped.
// DeclinationFromFields negates the joined angle when its flag is true.
TEST(Units, AnglesOfTheFields) {
    EXPECT_DOUBLE_EQ(JoinDegrees(12, 21), 12.35);
    EXPECT_DOUBLE_EQ(JoinDegrees(10, 30), 10.5);
    EXPECT_EQ(JoinDegrees(180, 30), 180.0); // minutes ignored at 180
    EXPECT_EQ(DeclinationFromFields(10, 30, true), -10.5);
    EXPECT_EQ(DeclinationFromFields(10, 30, false), 10.5);
    EXPECT_EQ(DeclinationFromFields(180, 30, true), -180.0);
    EXPECT_EQ(DeclinationFromFields(90, 0, true), -90.0);
}

// The join is negated so every split also shows that the sign is discarded. ASSERT stops at the
// first mismatch instead of flooding thousands of failures.
TEST(Units, EveryWholeMinuteSurvivesARoundTrip) {
    for (int d = 0; d < kHalfTurnDeg; ++d) {
        for (int m = 0; m <= kMaxArcMinutes; ++m) {
            const DegreesMinutes dm = SplitDegrees(-JoinDegrees(d, m));
            ASSERT_EQ(dm.degrees, d) << d << " " << m;
            ASSERT_EQ(dm.minutes, m) << d << " " << m;
        }
    }
}

// Diameter is width over pi, rounded: 750/pi = 238.73 gives 239, and 3000/pi = 954.93 gives 955.
// Width is diameter times pi: 239·pi = 750.84 gives 751.
TEST(Units, CylinderDiameterAndWidth) {
    EXPECT_EQ(DiameterFromWidth(750), 239);
    EXPECT_EQ(DiameterFromWidth(3000), 955);
    EXPECT_EQ(WidthFromDiameter(239), 751);
    EXPECT_EQ(WidthFromDiameter(1000), 3142); // the width field then bounds it to 3000
}

// The result is the smallest divisor of 60 not below the typed value, clamped to 1..60. So 7
// becomes 10, 13 becomes 15, 0 and -5 become 1, and 75 becomes 60.
TEST(Units, HourIntervalRaisedToADivisorOf60) {
    const struct {
        int typed, expected;
    } cases[] = {{7, 10},  {8, 10},  {9, 10},  {6, 6},   {75, 60}, {0, 1},   {-5, 1},
                 {11, 12}, {13, 15}, {14, 15}, {16, 20}, {19, 20}, {21, 30}, {29, 30},
                 {31, 60}, {59, 60}, {60, 60}, {1, 1},   {999, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(RaiseToDivisorOf60(c.typed), c.expected) << c.typed;
    }
    // Exhaustive over 1..60, checking that each result divides 60 and nothing between the input
    // and the result does.
    for (int v = 1; v <= 60; ++v) {
        const int r = RaiseToDivisorOf60(v);
        EXPECT_EQ(60 % r, 0) << v;
        for (int smaller = v; smaller < r; ++smaller) {
            EXPECT_NE(60 % smaller, 0) << v; // the smallest divisor not below v
        }
    }
}

TEST(Units, OneDecimalFormat) {
    const struct {
        double x;
        const char* separator;
        const char* expected;
    } cases[] = {
        {159.9, ",", "159,9"},
        {1599 / 10.0, ".", "159.9"},
        {575.0, ",", "575,0"},
        {4.9697, ",", "5,0"},
        {-400.0, ",", "-400,0"},
        {0.0, ",", "0,0"},
        {-0.04, ",", "0,0"}, // a zero has no sign
        {-0.0, ".", "0.0"},
        {2.5e-8, ",", "0,0"},
        {123456.78, ",", "123456,8"},   // seven significant digits
        {1234567.89, ",", "1234568,0"}, // rounded to seven digits first
        {12345678.0, ",", "1,234568E+07"},
        {90.0, "\xC2\xB7",
         "90\xC2\xB7"
         "0"}, // any separator, in UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOneDecimal(c.x, c.separator), c.expected) << c.x;
    }
}

} // namespace
} // namespace umbrak

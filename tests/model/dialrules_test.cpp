// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialrules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

#include "astro/ephemeris.h"

namespace umbrak {
namespace {

// The page's fields hold whole millimetres of a height kept in tenths: each value is truncated,
// and the vertical wire is six fifths of the horizontal wire's truncated millimetres.
TEST(DialRulesTest, AutomaticStyleAndWiresFollowTheHeight) {
    struct Case {
        int heightTenths;
        AutomaticStyleMm style;
        AutomaticWiresMm wires;
    };
    const Case cases[] = {
        {5000, {50, 0, 100}, {50, 60, 0, 100}},
        // 49 mm gives 58 (49 * 6 / 5 = 58.8); six fifths of the untruncated 49.99 would be 59.
        {4999, {49, 0, 99}, {49, 58, 0, 99}},
        {120, {1, 0, 2}, {1, 1, 0, 2}},
        {0, {0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const AutomaticStyleMm style = AutomaticStyle(c.heightTenths);
        EXPECT_EQ(style.length, c.style.length) << c.heightTenths;
        EXPECT_EQ(style.footX, c.style.footX) << c.heightTenths;
        EXPECT_EQ(style.footY, c.style.footY) << c.heightTenths;
        const AutomaticWiresMm wires = AutomaticWires(c.heightTenths);
        EXPECT_EQ(wires.horizontal, c.wires.horizontal) << c.heightTenths;
        EXPECT_EQ(wires.vertical, c.wires.vertical) << c.heightTenths;
        EXPECT_EQ(wires.crossingX, c.wires.crossingX) << c.heightTenths;
        EXPECT_EQ(wires.crossingY, c.wires.crossingY) << c.heightTenths;
    }
}

// The sun enters Aquarius, Pisces, Taurus and Gemini at ecliptic longitudes 300, 330, 30 and
// 60 degrees, where its declination is asin(sin 23.44 sin longitude): -20.15, -11.47, +11.47
// and +20.15 degrees. The presets take the 21st of the month, up to three days from the true
// entry, and the declination moves at most 0.4 degree a day: 1.5 degrees is near enough, and a
// month off is 8 degrees or more away.
TEST(DialRulesTest, ZodiacPresetsAreTheSignEntriesTheSolsticeArcsLack) {
    const double obliquity = 23.44 * std::numbers::pi / 180;
    const double longitudes[] = {300, 330, 30, 60};
    ASSERT_EQ(kZodiacArcDates.size(), std::size(longitudes));
    int previousSlot = 12; // after the twelve slots of the first-of-month preset
    for (std::size_t i = 0; i < kZodiacArcDates.size(); ++i) {
        const ArcPreset& preset = kZodiacArcDates[i];
        EXPECT_GT(preset.slot, previousSlot) << "slot " << preset.slot;
        EXPECT_LE(preset.slot, 18) << "slot " << preset.slot;
        previousSlot = preset.slot;

        int day = preset.day;
        int month = preset.month;
        const int n = DayOfYear(day, month);
        ASSERT_NE(n, 0) << preset.day << "/" << preset.month;
        const double want =
            std::asin(std::sin(obliquity) * std::sin(longitudes[i] * std::numbers::pi / 180)) *
            180 / std::numbers::pi;
        const double got = static_cast<double>(SunDeclination(n)) * 180 / std::numbers::pi;
        EXPECT_NEAR(got, want, 1.5) << preset.day << "/" << preset.month;
    }
}

} // namespace
} // namespace umbrak

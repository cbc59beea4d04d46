// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallmeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrak {
namespace {

// The conversion factor to radians, with pi written out as a literal.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Lit, written out here: the sun above the horizon and on the side the face looks to.
bool LitAt(const WallSite& site, double declination, double inclination, int month, int minute) {
    // The place is given with longitude east positive, hence the negated west longitude. The legal
    // offset is passed in minutes. The year 2026 and the 21st match the SunlitSpans call below.
    // The minute of the day is split into hour and minute.
    const auto sun =
        PreciseSun({2026, month, 21, minute / 60, minute % 60, 0.0, site.legalOffsetHours * 60.0},
                   {site.latitudeDeg, -site.westLongitudeDeg, 0.0});
    const double d = declination * kDeg;
    const double i = inclination * kDeg;
    // The sun vector dotted with the face's outward normal. For i = 90, d = 0 it reduces to -north
    // (a south face), for d = 90 to east, and for i = 0 to up (a horizontal face).
    const double towardFace = sun->east * std::sin(d) * std::sin(i) -
                              sun->north * std::cos(d) * std::sin(i) + sun->up * std::cos(i);
    // A sun above the horizon but behind the face counts as unlit, as does any sun below the
    // horizon.
    return sun->up > 0 && towardFace > 0;
}

TEST(WallSunlightTest, SpansBeginAndEndAtTheMinuteTheWallIsLitOrNot) {
    struct Case {
        WallSite site;
        double declination;
        double inclination;
        int month;
        std::size_t spans;
    };
    // The north wall at 45.76 N sees the June sun only early and late, so two spans; in December
    // none. At 33.87 S the winter sun stands in the north, so there is a single span.
    const Case cases[] = {
        {{45.76, -4.84, 1.0, 90.0}, 12.5, 88.6, 6, 1},      // south-south-east wall, Lyon
        {{45.76, -4.84, 1.0, 90.0}, 180.0, 90.0, 6, 2},     // north wall: morning and evening
        {{45.76, -4.84, 1.0, 90.0}, 180.0, 90.0, 12, 0},    // north wall in winter
        {{-33.87, -151.21, 10.0, 90.0}, 180.0, 90.0, 6, 1}, // north wall, Sydney winter
        {{69.65, -18.96, 1.0, 90.0}, 0.0, 0.0, 6, 1},       // horizontal, midnight sun
    };
    for (const Case& c : cases) {
        const auto spans = SunlitSpans(c.site, c.declination, c.inclination, 2026, c.month, 21);
        ASSERT_EQ(spans.size(), c.spans) << c.site.latitudeDeg << " " << c.declination;
        // Each span's two ends must be lit and the minute just outside each end unlit.
        for (const SunlitSpan& span : spans) {
            EXPECT_TRUE(LitAt(c.site, c.declination, c.inclination, c.month, span.firstMinute));
            EXPECT_TRUE(LitAt(c.site, c.declination, c.inclination, c.month, span.lastMinute));
            // A span that starts at midnight or ends at 23:59 has no outside minute to check that
            // day, as with the midnight sun.
            if (span.firstMinute > 0) {
                EXPECT_FALSE(
                    LitAt(c.site, c.declination, c.inclination, c.month, span.firstMinute - 1));
            }
            if (span.lastMinute < 24 * 60 - 1) {
                EXPECT_FALSE(
                    LitAt(c.site, c.declination, c.inclination, c.month, span.lastMinute + 1));
            }
        }
    }
}

} // namespace
} // namespace umbrak

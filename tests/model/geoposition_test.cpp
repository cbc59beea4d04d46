// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/geoposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrak {
namespace {

TEST(GeoPosition, PicksOnTheMap) {
    struct Case {
        int x, y, width, height;
        int latitude, longitude, timeZone; // whole degrees, north and west positive
    } cases[] = {
        {400, 200, 800, 400, 0, 0, 0},   // the centre: the equator at Greenwich
        {500, 200, 800, 400, 0, -45, 3}, // 100 px east of the centre of an 800 px map
        {0, 0, 800, 400, 90, 180, -12},  // top left corner
        {800, 400, 800, 400, -90, -180, 12},
        // A 360 × 180 map has one pixel per degree.
        {157, 90, 360, 180, 0, 23, -2}, // 23° W: 1.53 h rounds to 2
        {158, 90, 360, 180, 0, 22, -1}, // 22° W: 1.47 h rounds to 1
        {187, 90, 360, 180, 0, -7, 0},  // 7° E
        {248, 30, 360, 180, 60, -68, 5},
        // Two pixels per degree: exact halves go to the even neighbour.
        {1, 1, 720, 360, 90, 180, -12},    // 89.5 and 179.5
        {3, 3, 720, 360, 88, 178, -12},    // 88.5 and 178.5
        {717, 181, 720, 360, 0, -178, 12}, // -0.5 and -178.5
        {361, 183, 720, 360, -2, 0, 0},    // -1.5 and -0.5
        // An odd size: the centre falls between two pixels.
        {150, 75, 301, 151, 1, 1, 0}, // 0.596 and 0.598
    };
    for (const Case& c : cases) {
        const MapPick pick = PickOnMap(c.x, c.y, c.width, c.height);
        EXPECT_EQ(pick.latitude, c.latitude) << c.x << "," << c.y << " on " << c.width;
        EXPECT_EQ(pick.longitude, c.longitude) << c.x << "," << c.y << " on " << c.width;
        EXPECT_EQ(pick.timeZoneHours, c.timeZone) << c.x << "," << c.y << " on " << c.width;
    }
}

TEST(GeoPosition, HemispheresAndDegreesShown) {
    const MapPick centre = PickOnMap(400, 200, 800, 400);
    EXPECT_TRUE(centre.North());
    EXPECT_TRUE(centre.West());
    const MapPick southEast = PickOnMap(500, 300, 800, 400);
    EXPECT_FALSE(southEast.North());
    EXPECT_FALSE(southEast.West());
    EXPECT_EQ(southEast.LatitudeDegrees(), 45);
    EXPECT_EQ(southEast.LongitudeDegrees(), 45);
}

TEST(GeoPosition, PicksBeyondTheEdgesShowTheLimits) {
    // Dragged out of a 360 × 180 map: 110° S and 220° W are shown as 90 and 180.
    const MapPick pick = PickOnMap(-40, 200, 360, 180);
    EXPECT_EQ(pick.latitude, -110);
    EXPECT_EQ(pick.longitude, 220);
    EXPECT_EQ(pick.LatitudeDegrees(), 90);
    EXPECT_EQ(pick.LongitudeDegrees(), 180);
    EXPECT_EQ(pick.timeZoneHours, -15); // the dialog's box then holds its bound
    const MapPick east = PickOnMap(420, -15, 360, 180);
    EXPECT_EQ(east.LatitudeDegrees(), 90);
    EXPECT_TRUE(east.North());
    EXPECT_EQ(east.LongitudeDegrees(), 180);
    EXPECT_FALSE(east.West());
}

TEST(GeoPosition, AngleFromDegreesMinutesSeconds) {
    struct Case {
        double degrees;
        int minutes, seconds;
        double limit;
        bool negative;
        double expected;
    } cases[] = {
        {45.0, 30, 36, 90.0, true, -45.51},   // south
        {95.0, 0, 0, 90.0, false, 90.0},      // above the limit
        {-10.0, 0, 0, 90.0, false, 0.0},      // a negative value is 0
        {89.5, 60, 0, 90.0, false, 90.0},     // 60 minutes are accepted, then the limit
        {179.0, 59, 60, 180.0, true, -180.0}, // exactly the limit, east
        {2.25, 0, 0, 180.0, true, -2.25},     {10.0, 60, 60, 180.0, false, 11.0 + 1.0 / 60.0},
        {200.0, 0, 0, 180.0, false, 180.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleFromDms(c.degrees, c.minutes, c.seconds, c.limit, c.negative), c.expected,
                    1e-12)
            << c.degrees << " " << c.minutes << "' " << c.seconds << "\"";
    }
    // Nothing in the negative hemisphere stays 0, not -0.
    EXPECT_FALSE(std::signbit(AngleFromDms(-10.0, 0, 0, 90.0, true)));
}

} // namespace
} // namespace umbrak

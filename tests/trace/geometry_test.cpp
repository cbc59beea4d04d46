// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/trigo.h"
#include "trace/families.h"

namespace umbrak {
namespace {

Sundial Dial(double latitude, double declination, double inclination, int type = 1) {
    Sundial d;
    InitSundial(d);
    (void)d.Latitude.Set(latitude);
    (void)d.Declination.Set(declination);
    (void)d.Inclination.Set(inclination);
    d.DialType = static_cast<std::uint8_t>(type);
    d.StyleFootX = 0;
    d.StyleFootY = 0;
    d.StyleLength = 500;
    return d;
}

long double Deg(long double x) {
    return DegToRad(x);
}

// Shadows of the style's tip and of the wires, worked out by hand from the sun's direction
// (south, east, zenith components) and the plane's axes.
TEST(ProjectSun, ShadowPointsOfKnownSuns) {
    struct Case {
        const char* what;
        double latitude, declination, inclination;
        int type;
        long double ha, delta; // degrees
        int code;
        Point point;
    };
    const Case cases[] = {
        // Horizontal at 45 N, equinox noon: L / tan 45 to the north.
        {"horizontal noon", 45, 0, 0, 1, 0, 0, kShadowInside, {0, 500}},
        // 30 S: the noon shadow lies south of the foot, L / tan 60.
        {"southern horizontal noon", -30, 0, 0, 1, 0, 0, kShadowInside, {0, -289}},
        // Vertical south wall at 45 N, 9 h solar at the equinox: s = (0.5, 0.7071, 0.5).
        {"south wall 9 h", 45, 0, 90, 1, 45, 0, kShadowInside, {-707, -500}},
        {"south wall 15 h", 45, 0, 90, 1, -45, 0, kShadowInside, {707, -500}},
        // At 6 h the equinox sun is in the wall's plane.
        {"south wall 6 h", 45, 0, 90, 1, 90, 0, kSunBehindDial, {}},
        {"south wall night", 45, 0, 90, 1, 180, 0, kSunBelowHorizon, {}},
        // Nearly grazing: the shadow runs beyond the limit (about 40000 units).
        {"south wall 6 h 04", 45, 0, 90, 1, 89, 0, kShadowTooFar, {}},
        // A north wall sees no winter sun.
        {"north wall, winter noon", 45, 180, 90, 1, 0, -23.44L, kSunBehindDial, {}},
        // Bifilar south wall at 45 N, equinox noon: straight below the crossing, L1 / tan 45.
        {"bifilar noon", 45, 0, 90, 7, 0, 0, kShadowInside, {0, -500}},
        // At 9 h the vertical wire's shadow falls west: left of the crossing, seen facing the
        // wall (a = L2 sqrt 2 with L2 = 800); the sun is 30 degrees high, so the horizontal
        // wire's shadow drops L1 x 0.5 / 0.5.
        {"bifilar 9 h", 45, 0, 90, 7, 45, 0, kShadowInside, {-1131, -500}},
        {"bifilar night", 45, 0, 90, 7, 180, 0, kShadowTooFar, {}},
    };
    for (const Case& c : cases) {
        Sundial d = Dial(c.latitude, c.declination, c.inclination, c.type);
        d.SecondLength = 800;
        const ProjectionContext context = MakeProjectionContext(d);
        Point p{12345, 54321};
        const int code = ProjectSun(d, context, Deg(c.ha), Deg(c.delta), p);
        EXPECT_EQ(code, c.code) << c.what;
        if (c.code <= 0) {
            EXPECT_EQ(p, c.point) << c.what << ": got (" << p.x << ", " << p.y << ")";
        } else {
            EXPECT_EQ(p, (Point{12345, 54321}))
                << c.what << ": a failed projection keeps the point";
        }
    }
}

TEST(ProjectSun, PointOnTheOutlineCountsAsOutside) {
    Sundial d = Dial(45, 0, 0);
    d.Height = 1000; // the noon shadow (0, 500) lies on the top edge
    Point p;
    EXPECT_EQ(ProjectSun(d, MakeProjectionContext(d), 0, 0, p), kShadowOutside);
    EXPECT_EQ(p, (Point{0, 500}));
    d.Height = 1002;
    EXPECT_EQ(ProjectSun(d, MakeProjectionContext(d), 0, 0, p), kShadowInside);
}

TEST(PolePoint, PoleOfTheStyleOrNone) {
    Sundial south = Dial(45, 0, 90);
    south.StyleFootY = 1750;
    EXPECT_EQ(PolePoint(south, MakeProjectionContext(south)), 0);
    EXPECT_EQ(south.PoleX, 0);
    EXPECT_EQ(south.PoleY, 2250); // L above the foot on a south wall at 45 degrees

    Sundial horizontal = Dial(45, 0, 0);
    EXPECT_EQ(PolePoint(horizontal, MakeProjectionContext(horizontal)), 0);
    EXPECT_EQ(horizontal.PoleY, -500); // the pole lies south of the foot

    // A wall facing east is parallel to the earth's axis: no pole point.
    Sundial east = Dial(45, 90, 90);
    east.PoleY = 77;
    EXPECT_EQ(PolePoint(east, MakeProjectionContext(east)), 1);
    EXPECT_EQ(east.PoleX, 32000);
    EXPECT_EQ(east.PoleY, 77);

    // A foot near the edge of the 16-bit range: the pole is limited, not wrapped around.
    Sundial far = Dial(89, 0, 90);
    far.StyleFootY = 30000;
    far.StyleLength = 30000;
    EXPECT_EQ(PolePoint(far, MakeProjectionContext(far)), 0);
    EXPECT_EQ(far.PoleY, 32000);
}

TEST(TraceNumbers, RoundingAndLimits) {
    const std::pair<long double, int> rounding[] = {
        {2.5L, 2},      {3.5L, 4},      {-2.5L, -2},      {31999.4L, 31999},
        {32000, 32000}, {40000, 32000}, {-32000, -32000}, {-1e9L, -32000},
        {0.49L, 0},     {-0.51L, -1},   {NAN, 0},
    };
    for (auto [in, out] : rounding) {
        EXPECT_EQ(ClampRound(in), out) << static_cast<double>(in);
    }

    Sundial d;
    InitSundial(d); // 7500 wide
    EXPECT_TRUE(InsideOutline(d, 3749, 0));
    EXPECT_FALSE(InsideOutline(d, 3750, 0));
    EXPECT_FALSE(InsideOutline(d, 0, -2500));
    d.Width = 7501;
    EXPECT_FALSE(InsideOutline(d, 3750, 0));
}

TEST(TraceNumbers, SpansOfTheLongestDay) {
    EXPECT_EQ(HourSpan(45), 8);
    EXPECT_EQ(HourSpan(-45), 8);
    EXPECT_EQ(HourSpan(70), 12);
    EXPECT_EQ(HourSpan(0), 6);
    EXPECT_EQ(MeanTimeSpan(45, 1), 463);
    EXPECT_EQ(MeanTimeSpan(45, 15), 450);
    EXPECT_EQ(MeanTimeSpan(45, 60), 420);
}

TEST(TraceNumbers, LegalShiftAndSpiral) {
    Sundial d;
    InitSundial(d);
    (void)d.Longitude.Set(-15.0); // 15 degrees east
    d.TimeZoneHours = 1;
    d.TimeZoneMinutes = 30;
    EXPECT_EQ(LegalShift(d), 0); // solar time
    d.ShowLegalHours = true;
    EXPECT_NEAR(static_cast<double>(LegalShift(d)), (-15.0 + 22.5) * M_PI / 180, 1e-12);

    d.SecondLength = 730;
    EXPECT_NEAR(static_cast<double>(SpiralRadius(d, 1)), 732.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(SpiralRadius(d, 365)), 1460.0, 1e-12);
}

TEST(SpecialDialGeometry, AnalemmaticEllipseAndAltitudeStyle) {
    const long double sin45 = std::sin(Deg(45));
    EXPECT_EQ(EllipsePoint(Deg(45), 3375, 2386, sin45), (Point{2386, 1687}));   // 15 h
    EXPECT_EQ(EllipsePoint(Deg(-45), 3375, 2386, sin45), (Point{-2386, 1687})); // 9 h
    EXPECT_EQ(EllipsePoint(0.00005L, 3375, 2386, sin45), (Point{0, 2386}));     // noon
    EXPECT_EQ(EllipsePoint(Deg(90), 3375, 2386, sin45), (Point{3375, 0}));      // 18 h

    EXPECT_EQ(AltitudeDialStyleLength(5000, 45), 1778);
    EXPECT_EQ(AltitudeDialStyleLength(5000, -45), 1778);
    // At the tropic the noon sun of the solstice is overhead: no shadow, no length.
    EXPECT_EQ(AltitudeDialStyleLength(5000, 23.43915), 0);
    // Beyond the pole the sun never gets up: limited, not infinite.
    EXPECT_EQ(AltitudeDialStyleLength(5000, 113.43915), 32000);
}

TEST(SafeSteps, HostileStepsBecomeUsable) {
    Sundial d;
    InitSundial(d);
    const std::pair<int, int> hourSteps[] = {{-5, 1}, {0, 1}, {5, 5}, {31, 30}, {32767, 30}};
    for (auto [in, out] : hourSteps) {
        d.HourLineStep = static_cast<std::int16_t>(in);
        EXPECT_EQ(SafeHourLineStep(d), out);
    }
    const std::pair<int, int> arcSteps[] = {{-1, 1}, {0, 1}, {15, 15}, {61, 60}};
    for (auto [in, out] : arcSteps) {
        d.ArcStep = static_cast<std::int16_t>(in);
        EXPECT_EQ(SafeArcStep(d), out);
    }
}

} // namespace
} // namespace umbrak

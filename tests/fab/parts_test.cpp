// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "fab/geometry3.h"
#include "fab/stl.h"
#include "trace/families.h"
#include "trace/geometry.h"
#include "trace/paramtexts.h"

namespace umbrak {
namespace {

Sundial Dial(double latitude, double declination, double inclination, int type = kDialPolarStyle) {
    Sundial d;
    InitSundial(d);
    (void)d.Latitude.Set(latitude);
    (void)d.Declination.Set(declination);
    (void)d.Inclination.Set(inclination);
    d.DialType = static_cast<std::uint8_t>(type);
    d.Width = 6000;
    d.Height = 4000;
    d.StyleFootX = 0;
    d.StyleFootY = 1000;
    d.StyleLength = 800;
    return d;
}

double Angle(Vec2 at, Vec2 a, Vec2 b) {
    return Degrees180(std::acos(Dot(a - at, b - at) / (Length(a - at) * Length(b - at))));
}

double Area(const std::vector<Vec2>& outline) {
    double twice = 0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        twice += Cross(outline[k], outline[(k + 1) % outline.size()]);
    }
    return twice / 2;
}

// The style plate's sides and angle agree with what the summary sheet gives for the drawn
// record, and its height with the textbook formula sin h = sin phi cos i - cos phi sin i cos D.
TEST(StylePlate, TriangleMatchesTheSheet) {
    const struct {
        const char* what;
        double declination, inclination;
    } cases[] = {
        {"vertical south", 0, 90},
        {"declining", 30, 90},
        {"reclining", 0, 60},
        {"horizontal", 0, 0},
        {"declining, reclining", -40, 70},
    };
    for (const auto& c : cases) {
        Sundial dial = Dial(46.2, c.declination, c.inclination);
        dial.Height = 12000; // every pole on the dial
        ASSERT_EQ(PolePoint(dial, MakeProjectionContext(dial)), 0) << c.what;
        const StyleGeometry sheet = StyleGeometryOf(dial);
        const GnomonParts parts = MakeGnomonParts(dial, {.thicknessMm = 6});
        ASSERT_FALSE(parts.parts.empty()) << c.what;
        const std::vector<Vec2>& o = parts.parts[0].outline; // F, P, T
        ASSERT_EQ(o.size(), 3u) << c.what;
        EXPECT_NEAR(Length(o[1] - o[0]), sheet.gp / 10, 0.08) << c.what;
        EXPECT_NEAR(Length(o[2] - o[0]), 80.0, 1e-9) << c.what;
        EXPECT_NEAR(Length(o[2] - o[1]), sheet.ps / 10, 0.08) << c.what;
        EXPECT_NEAR(Angle(o[1], o[0], o[2]), sheet.beta, 0.02) << c.what;
        EXPECT_NEAR(Angle(o[0], o[1], o[2]), 90.0, 1e-9) << c.what;
        const double phi = Radians(46.2);
        const double i = Radians(c.inclination);
        const double textbook = Degrees180(
            std::asin(std::fabs(std::sin(phi) * std::cos(i) -
                                std::cos(phi) * std::sin(i) * std::cos(Radians(c.declination)))));
        EXPECT_NEAR(PolarStyleOf(dial).heightDeg, textbook, 1e-9) << c.what;
        // The pole of the plate is the record's, to its rounding.
        const PolarStyle style = PolarStyleOf(dial);
        EXPECT_NEAR(style.pole.x, dial.PoleX / 10.0, 0.05) << c.what;
        EXPECT_NEAR(style.pole.y, dial.PoleY / 10.0, 0.05) << c.what;
        // Standing, the plate's corners are the foot, the pole and the tip.
        const Solid& solid = parts.solids.at(0);
        bool tipFound = false;
        for (const Vec3& v : solid.vertices) {
            tipFound = tipFound || Length(Vec3{v.x, v.y, v.z} - style.tip) < 3.0 + 1e-9;
        }
        EXPECT_TRUE(tipFound) << c.what;
        EXPECT_NEAR(MeshVolume(Triangulate(parts.solids)), Area(o) * 6, 1e-6 * Area(o)) << c.what;
    }
}

// With the earth's axis along the face (an east wall) the plate is a rectangle of the style's
// length across the dial along the sub-style; a pole off the dial stops the triangle at the
// dial's edge; a pole far away gives a trapezoid.
TEST(StylePlate, PolarAndFarPolesHoldTheStyleOverTheDial) {
    Sundial east = Dial(46.2, 90, 90);
    const GnomonParts polar = MakeGnomonParts(east, {});
    const std::vector<Vec2>& r = polar.parts.at(0).outline;
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[2].y, 80.0, 1e-9);
    EXPECT_NEAR(r[3].y, 80.0, 1e-9);
    // The sub-style of an east dial rises at the latitude against the horizontal: the chord
    // through the foot (0, 100) meets the top edge (y 200) and the bottom edge (y -200).
    EXPECT_NEAR(r[1].x, 400 / std::sin(Radians(46.2)), 0.01);
    bool styleNamed = false;
    for (const PartLabel& text : polar.parts[0].texts) {
        styleNamed = styleNamed || text.text.find("STYLE") != std::string::npos;
    }
    EXPECT_TRUE(styleNamed);
    EXPECT_EQ(polar.plateMarks.size(), 1u); // the foot; no pole on the plate

    // A pole off the dial: the triangle stops at the dial's edge, the style keeping its slope.
    Sundial reclining = Dial(46.2, 0, 60);
    const PolarStyle style = PolarStyleOf(reclining);
    ASSERT_GT(style.pole.y, 200);
    const std::vector<Vec2> cut = MakeGnomonParts(reclining, {}).parts.at(0).outline;
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_NEAR(cut[1].x, 100, 1e-9); // from the foot (y 100) up to the top edge (y 200)
    EXPECT_NEAR(cut[3].y, 80, 1e-9);
    EXPECT_NEAR(Degrees180(std::atan2(cut[3].y - cut[2].y, cut[2].x - cut[3].x)), style.heightDeg,
                1e-9);

    Sundial nearlyEast = Dial(46.2, 89, 90);
    nearlyEast.StyleLength = 1000;
    const std::vector<Vec2> trapezoid = MakeGnomonParts(nearlyEast, {}).parts.at(0).outline;
    ASSERT_EQ(trapezoid.size(), 4u);
    EXPECT_GT(std::fabs(trapezoid[2].y - trapezoid[3].y), 1.0);
}

// Each point moves half the thickness away from the sub-style on its own side; lines that
// cross it step across the gap, lines along it become two, closed lines stay closed.
TEST(NoonGap, SplitsTheDrawingAlongTheSubStyle) {
    NoonGap gap;
    gap.foot = {0, 0};
    gap.direction = {0, 1};
    gap.thickness = 6;
    using Line = std::vector<Vec2>;
    const struct {
        const char* what;
        Line line;
        bool closed;
        std::vector<Line> expected;
    } cases[] = {
        {"one side", {{-10, 5}, {-20, 8}}, false, {{{-13, 5}, {-23, 8}}}},
        {"across", {{-10, 5}, {10, 5}}, false, {{{-13, 5}, {-3, 5}, {3, 5}, {13, 5}}}},
        {"from the pole", {{0, 0}, {10, -10}}, false, {{{3, 0}, {13, -10}}}},
        {"along", {{0, -10}, {0, 10}}, false, {{{-3, -10}, {-3, 10}}, {{3, -10}, {3, 10}}}},
        {"through a point on it",
         {{-10, 0}, {0, 1}, {10, 2}},
         false,
         {{{-13, 0}, {-3, 1}, {3, 1}, {13, 2}}}},
        {"closed",
         {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}},
         true,
         {{{-23, -10}, {-3, -10}, {3, -10}, {23, -10}, {23, 10}, {3, 10}, {-3, 10}, {-23, 10}}}},
    };
    for (const auto& c : cases) {
        const std::vector<Line> got = ShiftLine(gap, c.line, c.closed);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t l = 0; l < got.size(); ++l) {
            ASSERT_EQ(got[l].size(), c.expected[l].size()) << c.what;
            for (std::size_t k = 0; k < got[l].size(); ++k) {
                EXPECT_NEAR(got[l][k].x, c.expected[l][k].x, 1e-9) << c.what << " " << k;
                EXPECT_NEAR(got[l][k].y, c.expected[l][k].y, 1e-9) << c.what << " " << k;
            }
        }
        gap.thickness = 0;
        const std::vector<Line> same = ShiftLine(gap, c.line, c.closed);
        ASSERT_EQ(same.size(), 1u) << c.what;
        EXPECT_EQ(same[0].size(), c.line.size()) << c.what;
        gap.thickness = 6;
    }
}

// On a dial's own oblique sub-style: 3 mm further from it, on the same side, for every point.
TEST(NoonGap, ObliqueSubStyleOfADecliningDial) {
    const Sundial dial = Dial(46.2, 35, 90);
    const NoonGap gap = NoonGap::Of(dial, 6);
    ASSERT_EQ(gap.thickness, 6);
    const auto distance = [&](Vec2 p) { return Cross(gap.direction, p - gap.foot); };
    const std::vector<Vec2> points{{-250, -150}, {-40, 170}, {120, -30}, {280, 190}, {5, -190}};
    for (const std::vector<Vec2>& line : ShiftLine(gap, points, false)) {
        for (const Vec2 p : line) {
            EXPECT_GE(std::fabs(distance(p)), 3 - 1e-9);
        }
    }
    for (const Vec2 p : points) {
        const int side = gap.Side(p);
        const Vec2 moved = gap.Shift(p, side);
        EXPECT_NEAR(distance(moved), distance(p) + side * 3, 1e-9);
        EXPECT_NEAR(Dot(moved - p, gap.direction), 0, 1e-9);
    }
    EXPECT_EQ(NoonGap::Of(Dial(46.2, 0, 90, kDialBifilar), 6).thickness, 0);
}

// Every solid is closed and manifold: each edge in exactly two triangles, once each way.
TEST(GnomonSolids, ClosedAndManifoldForEveryKind) {
    Sundial plane = Dial(46.2, 20, 80);
    Sundial bifilar = Dial(46.2, 10, 90, kDialBifilar);
    bifilar.SecondLength = 600;
    Sundial analemmatic = Dial(46.2, 0, 0, kDialAnalemmatic);
    Sundial altitude = Dial(46.2, 0, 90, kDialAltitude);
    for (const Sundial* dial : {&plane, &bifilar, &analemmatic, &altitude}) {
        const GnomonParts parts = MakeGnomonParts(*dial, {.thicknessMm = 4});
        ASSERT_FALSE(parts.solids.empty()) << int(dial->DialType);
        const std::vector<Triangle> triangles = Triangulate(parts.solids);
        std::map<std::pair<std::tuple<double, double, double>, std::tuple<double, double, double>>,
                 int>
            directed;
        for (const Triangle& t : triangles) {
            for (int k = 0; k < 3; ++k) {
                const Vec3 a = t.corners[k];
                const Vec3 b = t.corners[(k + 1) % 3];
                ++directed[{{a.x, a.y, a.z}, {b.x, b.y, b.z}}];
            }
        }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1) << int(dial->DialType);
            const auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1) << int(dial->DialType);
        }
        EXPECT_GT(MeshVolume(triangles), 0) << int(dial->DialType);
        std::ostringstream stl;
        ASSERT_TRUE(WriteBinaryStl(stl, triangles, "gnomon").ok());
        EXPECT_EQ(stl.str().size(), 84 + 50 * triangles.size());
    }
}

// The shadow of the gnomon standing in the dial's frame, under the sun turned into that frame,
// falls where the trace's own projection puts it.
TEST(DialFrame, ShadowsFallWhereTheTraceProjects) {
    BuildSunTable();
    Sundial bifilar = Dial(46.2, 25, 90, kDialBifilar);
    bifilar.SecondLength = 600;
    const Sundial dials[] = {Dial(46.2, 0, 90), Dial(46.2, 35, 90),   Dial(46.2, -20, 60),
                             Dial(46.2, 0, 0),  Dial(-33.9, 150, 75), bifilar};
    const double hours[] = {8.5, 10.25, 12.0, 15.75};
    for (const Sundial& dial : dials) {
        const GnomonParts parts = MakeGnomonParts(dial, {});
        const DialFrame f = DialFrameOf(dial);
        for (const double hour : hours) {
            const SimulatedSun sun = SimulatedSunAt(
                dial, EncodeDateTime({2026, 5, 17, int(hour), int(hour * 60) % 60, 0, 0}),
                SunTable);
            Point expected;
            const int code = ProjectSun(dial, MakeProjectionContext(dial), sun.hourAngle,
                                        sun.declination, expected);
            if (code != kShadowInside && code != kShadowOutside) {
                continue;
            }
            const Vec3 s = SunInHorizon(dial, double(sun.hourAngle), double(sun.declination));
            const Vec3 d{Dot(s, f.x), Dot(s, f.y), Dot(s, f.z)};
            Vec2 shadow;
            if (parts.hasShadowPoint) {
                const Vec3 p = parts.shadowPoint;
                shadow = {p.x - p.z * d.x / d.z, p.y - p.z * d.y / d.z};
            } else { // the wires: x from the vertical one, y from the horizontal one
                const Segment3 across = parts.wires.at(0);
                const Segment3 upright = parts.wires.at(1);
                shadow = {upright.from.x - upright.from.z * d.x / d.z,
                          across.from.y - across.from.z * d.y / d.z};
            }
            EXPECT_NEAR(shadow.x, expected.x / 10.0, 0.06) << int(dial.DialType) << " " << hour;
            EXPECT_NEAR(shadow.y, expected.y / 10.0, 0.06) << int(dial.DialType) << " " << hour;
        }
    }
}

// The analemmatic rod's shadow, from its place of the day, runs through the hour point the
// trace marks with the sun's spot; the altitude blade's ends where the trace ends it.
TEST(DialFrame, MovableGnomonsCastTheTracesShadow) {
    BuildSunTable();
    for (const double latitude : {46.2, -33.9}) {
        const Sundial dial = Dial(latitude, 0, 0, kDialAnalemmatic);
        const GnomonParts parts = MakeGnomonParts(dial, {});
        const HourEllipse e = AnalemmaticEllipse(dial);
        for (const auto& [month, hour] : {std::pair{7, 9.0},
                                          {7, 11.5},
                                          {6, 12.0},
                                          {6, 13.0},
                                          {12, 12.0},
                                          {7, 14.25},
                                          {7, 17.0}}) {
            const SimulatedSun sun = SimulatedSunAt(
                dial, EncodeDateTime({2026, month, 21, int(hour), int(hour * 60) % 60, 0, 0}),
                SunTable);
            const double theta = double(latitude < 0 ? sun.hourAngle : -sun.hourAngle);
            const Point spot =
                EllipsePoint(theta, e.a, e.b, std::sin(Radians(std::fabs(latitude))));
            const Vec3 base = GnomonShiftOn(dial, sun.day);
            const Vec3 s = SunInHorizon(dial, double(sun.hourAngle), double(sun.declination));
            const DialFrame f = DialFrameOf(dial);
            const Vec3 d{Dot(s, f.x), Dot(s, f.y), Dot(s, f.z)};
            const Vec2 away{-d.x, -d.y}; // the shadow's direction on the ground
            const Vec2 toSpot{spot.x / 10.0 - base.x, spot.y / 10.0 - base.y};
            // Perpendicular distance of the spot from the shadow's line.
            EXPECT_NEAR(Cross(away, toSpot) / Length(away), 0, 1.0) << latitude << " " << hour;
            EXPECT_GT(Dot(away, toSpot), 0) << latitude << " " << hour;
            // and the rod is tall enough for its shadow to reach the hour point (the exact one:
            // the trace's spot rounds x first, which near noon moves y by millimetres).
            const Vec2 exact{e.a / 10.0 * std::sin(theta), e.b / 10.0 * std::cos(theta)};
            const double reach = parts.shadowPoint.z * Length(away) / d.z;
            EXPECT_GE(reach, Length(exact - Vec2{base.x, base.y}) - 0.05)
                << latitude << " " << hour;
        }
    }
    const Sundial altitude = Dial(46.2, 0, 90, kDialAltitude);
    const GnomonParts blade = MakeGnomonParts(altitude, {});
    const SimulatedSun sun =
        SimulatedSunAt(altitude, EncodeDateTime({2026, 3, 1, 10, 0, 0, 0}), SunTable);
    const Vec3 s = SunInHorizon(altitude, double(sun.hourAngle), double(sun.declination));
    const DialFrame f = DialFrameOf(altitude, std::atan2(s.y, s.x));
    const Vec3 d{Dot(s, f.x), Dot(s, f.y), Dot(s, f.z)};
    EXPECT_NEAR(d.x, 0, 1e-12); // the card faces the sun
    const Vec3 tip = blade.shadowPoint + GnomonShiftOn(altitude, sun.day);
    const double altitudeAngle = std::asin(s.z);
    EXPECT_NEAR(tip.y - tip.z * d.y / d.z,
                altitude.Height / 20.0 -
                    std::tan(altitudeAngle) *
                        AltitudeDialStyleLength(altitude.Height, altitude.Latitude.Value()) / 10.0,
                0.06);
}

} // namespace
} // namespace umbrak

namespace umbrak {
namespace {

// The analemmatic date scale apart: a tick for the first of every month, the solstices and
// equinoxes and the dial's own dates, each at the rod's place of its day, and days of one
// declination written on opposite sides.
TEST(DateScale, GraduatedWhereTheRodStands) {
    Sundial dial = Dial(46.2, 0, 0, kDialAnalemmatic);
    dial.Arcs[0] = {14, 7};
    const GnomonParts parts = MakeGnomonParts(dial, {.dateScaleApart = true});
    ASSERT_EQ(parts.parts.size(), 2u);
    const FlatPart& scale = parts.parts[1];
    EXPECT_EQ(scale.name, "date-scale");
    ASSERT_EQ(scale.scores.size(), 1u + 12 + 4 + 1); // the axis and a tick per day
    const double axis = scale.scores[0][0].x;
    ASSERT_EQ(parts.footprints.size(), 1u); // its place on the dial plate, about the minor axis
    ASSERT_EQ(parts.footprints[0].size(), 4u);
    const double low = parts.footprints[0][0].y; // the scale's foot, in the dial's frame
    std::map<std::string, PartLabel> labels;
    for (const PartLabel& text : scale.texts) {
        labels[text.text] = text;
    }
    const HourEllipse e = AnalemmaticEllipse(dial);
    const double cosPhi = std::cos(Radians(46.2));
    int day = 21;
    int month = 6;
    const double june = GnomonPosition(SunDeclination(DayOfYear(day, month)), e, cosPhi) / 10.0;
    bool juneTick = false;
    for (const auto& tick : scale.scores) {
        juneTick = juneTick || std::fabs(tick[0].y - (june - low)) < 1e-9;
    }
    EXPECT_TRUE(juneTick);
    ASSERT_TRUE(labels.contains("21/03") && labels.contains("23/09") && labels.contains("14/07"));
    EXPECT_LT((labels["21/03"].at.x - axis) * (labels["23/09"].at.x - axis), 0);
    EXPECT_LT(labels["14/07"].at.x, axis); // a day of the sinking sun
}

} // namespace
} // namespace umbrak

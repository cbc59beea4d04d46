// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/tracedial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "model/cp1252.h"
#include "model/dialrules.h"
#include "support/recordingsurface.h"
#include "trace/basicsurface.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

using test::RecordingSurface;

class TraceDialTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSunTable(); }

    // The settings of the traces of a test: default fonts, no shadow unless the test asks.
    TraceSettings settings;
};

Sundial NewDial() {
    Sundial d;
    InitSundial(d);
    d.DialFont = DefaultDialLogFont();
    return d;
}

// The body of the listing of a dial, as lines without their CR LF; `result` takes what the
// trace found.
std::vector<std::string> Listing(Sundial& dial, TraceSettings settings = {},
                                 TraceResult* result = nullptr) {
    std::ostringstream out;
    settings.listing = &out;
    NullSurface surface;
    const TraceResult found = TraceDial(dial, surface, 0, 0, settings);
    if (result != nullptr) {
        *result = found;
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty() || line.back() != '\r') << "line without CR LF: " << line;
        line.pop_back();
        lines.push_back(Cp1252ToUtf8(line));
    }
    return lines;
}

std::vector<std::string> Comments(const std::vector<std::string>& lines) {
    std::vector<std::string> comments;
    for (const auto& l : lines) {
        if (l.starts_with("//")) {
            comments.push_back(l);
        }
    }
    return comments;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The points (millimetres) listed after the first line `comment`, up to the next comment.
std::vector<std::pair<double, double>> PointsAfter(const std::vector<std::string>& lines,
                                                   const std::string& comment) {
    std::vector<std::pair<double, double>> points;
    auto at = std::find(lines.begin(), lines.end(), comment);
    if (at == lines.end()) {
        ADD_FAILURE() << "no line " << comment;
        return points;
    }
    for (++at; at != lines.end() && !at->starts_with("//"); ++at) {
        std::istringstream in(*at);
        double x = 0;
        double y = 0;
        in >> x >> y;
        EXPECT_TRUE(in) << "not a point: " << *at;
        points.emplace_back(x, y);
    }
    return points;
}

// Degrees in radians, for the references the tests compute on their own.
double Rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Where the tip of a style `length` high above `foot` casts its shadow on a plane, for a sun
// of declination `delta` at hour angle `ha` (radians, positive in the morning) seen from
// latitude `phi`. The sun's direction is turned from the equator's frame into the horizon's;
// the plane is horizontal (x east, y north) or a vertical wall facing south (x east, y up).
std::pair<double, double> TipShadowMm(bool horizontal, double phi, double delta, double ha,
                                      double length, double footX, double footY) {
    const double equator = std::cos(delta) * std::cos(ha);
    const double east = std::cos(delta) * std::sin(ha);
    const double up = std::cos(phi) * equator + std::sin(phi) * std::sin(delta);
    const double south = std::sin(phi) * equator - std::cos(phi) * std::sin(delta);
    // The shadow lies on the line from the tip away from the sun, where it meets the plane.
    if (horizontal) {
        return {(footX - length * east / up) / 10, (footY + length * south / up) / 10};
    }
    return {(footX - length * east / south) / 10, (footY - length * up / south) / 10};
}

TEST_F(TraceDialTest, OtherTypeListsTheOutlineOnly) {
    Sundial d = NewDial();
    d.DialType = kDialOther;
    d.ShowAxes = true;
    EXPECT_EQ(Listing(d),
              (std::vector<std::string>{"// ", "// ", "// Contours du cadran",
                                        "     375.0    -250.0", "     375.0     250.0",
                                        "    -375.0     250.0", "    -375.0    -250.0"}));
    (void)d.Motto.SetUtf8("Carpe diem");
    EXPECT_EQ(Listing(d).back(), "// Devise: Carpe diem");
}

TEST_F(TraceDialTest, PlaneDialListsItsFamiliesInOrder) {
    Sundial d = NewDial();
    d.ShowSolstices = true;
    d.ShowDates = false;
    d.ShowHalfHours = true;
    d.ShowEotSummer = true;
    d.ShowItalic = true;
    d.Arcs[0] = {29, 2};
    d.Arcs[1] = {31, 4}; // no such date
    d.Arcs[2] = {0, 7};  // an empty slot
    const auto comments = Comments(Listing(d));
    const std::vector<std::string> order = {"// Contours du cadran",
                                            "// Heures solaires",
                                            "// 20 heures",
                                            "// 19 heures 1/2",
                                            "// 12 heures",
                                            "// 11 heures 1/2",
                                            "//  4 heures",
                                            "//  3 heures 1/2",
                                            "// Heures avec équation du temps, du 21/6 au 21/12",
                                            "// Solstices(s) et équinoxe(e)",
                                            "// Arc diurne s",
                                            "// ",
                                            "// Arc diurne e",
                                            "// Arc diurne s",
                                            "// Arc diurne 28/2",
                                            "// Heure italiques",
                                            "//  Heure  0",
                                            "//  Heure 15",
                                            "// Sous-stylaire (Gnomon->pole)",
                                            "// Position du style droit"};
    // Each expected comment appears, after the one before it.
    auto at = comments.begin();
    for (const auto& expected : order) {
        const auto found = std::find(at, comments.end(), expected);
        ASSERT_NE(found, comments.end()) << "missing or out of order: " << expected;
        at = found;
    }
    EXPECT_TRUE(Has(comments, "// 5h. 0min."));
    EXPECT_TRUE(Has(comments, "// 19h. 0min."));
    EXPECT_FALSE(Has(comments, "// Arc diurne 31/4"));
    EXPECT_FALSE(Has(comments, "// Heure babyloniques"));
}

TEST_F(TraceDialTest, DrawingLeavesTheSurfaceAsExpected) {
    Sundial d = NewDial();
    d.ShowSolstices = true;
    (void)d.Motto.SetUtf8("Motto");
    d.MottoX = -3000;
    d.MottoY = -2000;
    RecordingSurface surface;
    LogFont before = DefaultDialLogFont();
    before.lfHeight = -77;
    surface.SelectFont(before);
    const TraceResult result = TraceDial(d, surface, 0, 0, settings);

    EXPECT_EQ(surface.GetTextAlign(), 0u);
    EXPECT_EQ(surface.GetFont().lfHeight, -77);
    EXPECT_EQ(surface.GetPen(), (Pen{d.LineColors[0], d.LineWidths[0], PenStyle::Solid}));
    EXPECT_EQ(surface.GetPenMode(), PenMode::Copy);
    EXPECT_EQ(surface.GetBrush().style, BrushStyle::Clear);
    EXPECT_EQ(d.PoleX, 0);
    EXPECT_EQ(d.PoleY, 2216); // 1750 + L tan 43
    EXPECT_EQ(result.poleX, d.PoleX);
    EXPECT_EQ(result.poleY, d.PoleY);

    // The outline comes first, in pen 1; the motto last, in the hour lines' colour.
    ASSERT_GE(surface.lines.size(), 4u);
    EXPECT_EQ(surface.lines[0].from, (Point{-3750, -2500}));
    EXPECT_EQ(surface.lines[0].to, (Point{3750, -2500}));
    EXPECT_EQ(surface.lines[0].pen.colour, d.LineColors[1]);
    ASSERT_FALSE(surface.texts.empty());
    EXPECT_EQ(surface.texts.back().text, "Motto");
    EXPECT_EQ(surface.texts.back().align, kAlignBottom | kAlignLeft);
    EXPECT_EQ(surface.texts.back().colour, d.LineColors[0]);

    // The hour numbers: 20 down to 4 at 45 degrees, where their lines first reach the dial.
    const auto texts = surface.Texts();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "12") != texts.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), " 9") != texts.end());
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "s") != texts.end());
}

TEST_F(TraceDialTest, HourNumbersWithoutTheLinesWhenOnlyMeanTimeIsAsked) {
    Sundial d = NewDial();
    d.ShowSolarHours = false;
    d.ShowEotSummer = true;
    RecordingSurface surface;
    TraceDial(d, surface, 0, 0, settings);
    const auto texts = surface.Texts();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "15") != texts.end());
    // Only mean-time pens (6 for whole hours, 4 between) draw hour lines.
    for (const auto& line : surface.lines) {
        EXPECT_NE(line.pen.colour, d.LineColors[0]) << "a solar hour line was drawn";
    }
}

TEST_F(TraceDialTest, ShadowSimulationDrawsTheSunAndThePolarStyle) {
    Sundial d = NewDial();
    settings.shadow = true;
    settings.shadowTime = EncodeDateTime({2026, 3, 21, 10, 0, 0, 0});
    RecordingSurface surface;
    TraceDial(d, surface, 0, 0, settings);
    ASSERT_EQ(surface.ellipses.size(), 1u);
    EXPECT_EQ(surface.ellipses[0].mode, PenMode::Not);
    EXPECT_EQ(surface.ellipses[0].brush, (Brush{BrushStyle::Solid, kGrey}));
    // The sun's spot is left of the foot in the morning (longitude 3 E, solar time),
    // and below it.
    const Rect box = surface.ellipses[0].box;
    EXPECT_EQ(box.right - box.left, 2 * (d.Height / 200));
    EXPECT_LT(box.right, 0);
    EXPECT_LT(box.top, d.StyleFootY);
    // The polar style's shadow runs from the pole to the spot, in the inverting mode.
    const auto inverted = std::count_if(surface.lines.begin(), surface.lines.end(),
                                        [](const auto& l) { return l.mode == PenMode::Not; });
    EXPECT_EQ(inverted, 1);

    // At night: nothing.
    settings.shadowTime = EncodeDateTime({2026, 3, 21, 23, 0, 0, 0});
    RecordingSurface night;
    TraceDial(d, night, 0, 0, settings);
    EXPECT_TRUE(night.ellipses.empty());
    EXPECT_EQ(night.GetPenMode(), PenMode::Copy);
}

TEST_F(TraceDialTest, AnalemmaticDial) {
    Sundial d = NewDial();
    d.DialType = kDialAnalemmatic;
    (void)d.Latitude.Set(45.0);
    d.ShowSolstices = true;
    d.Arcs[0] = {31, 4};
    d.Arcs[1] = {21, 6};
    TraceResult result;
    const auto lines = Listing(d, settings, &result);
    EXPECT_EQ(result.ellipseSemiMajor, 3375);
    EXPECT_EQ(result.ellipseSemiMinor, 2386);
    EXPECT_TRUE(Has(lines, "// 15 Heure"));
    // The 15 h point, then its neighbours on the ellipse.
    const auto at15 = std::find(lines.begin(), lines.end(), "// 15 Heure");
    ASSERT_NE(at15, lines.end());
    EXPECT_EQ(*(at15 + 1), "     238.6     168.7");
    // Solstice positions of the gnomon at +-1035, the equinox at the centre.
    const auto solstices = std::find(lines.begin(), lines.end(), "// Solstices et equinoxes");
    ASSERT_NE(solstices, lines.end());
    EXPECT_EQ(*(solstices + 1), "       0.0    -103.5");
    EXPECT_EQ(*(solstices + 2), "       0.0       0.0");
    EXPECT_EQ(*(solstices + 3), "       0.0     103.5");
    // 31/4 does not exist: no tick, no comment.
    EXPECT_FALSE(Has(lines, "// 31/4"));
    EXPECT_TRUE(Has(lines, "// 21/6"));

    // Low dial at 60 degrees: the height decides.
    d.Height = 3000;
    (void)d.Latitude.Set(60.0);
    Listing(d, settings, &result);
    EXPECT_EQ(result.ellipseSemiMinor, 1350);
    EXPECT_EQ(result.ellipseSemiMajor, 1559);

    // Southern hemisphere: the letters turn round.
    (void)d.Latitude.Set(-35.0);
    RecordingSurface surface;
    TraceDial(d, surface, 0, 0, settings);
    const auto texts = surface.Texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(texts.begin(), texts.begin() + 4)),
              (std::vector<std::string>{"S", "W", "N", "E"}));
}

TEST_F(TraceDialTest, AltitudeDial) {
    Sundial d = NewDial();
    d.DialType = kDialAltitude;
    (void)d.Latitude.Set(45.0);
    const auto lines = Listing(d);
    EXPECT_EQ(d.AltitudeStyleLength, 1778);
    const auto comments = Comments(lines);
    EXPECT_EQ(comments[3], "// Graduations");
    EXPECT_EQ(comments[4], "// Janv");
    EXPECT_TRUE(Has(comments, "// Fév"));
    EXPECT_TRUE(Has(comments, "// 15 heures"));
    // The grid line of the 10th of January: day 10 across a 750 mm cylinder.
    const auto january = std::find(lines.begin(), lines.end(), "// Janv");
    EXPECT_EQ(*(january + 1), "    -356.5    -250.0");
}

// Italian and Babylonian hours count from sunset and sunrise, which come every day only inside
// the polar circles, 90 degrees less the obliquity (23.44): 66.56. The parameters dialog offers
// these hours by the same HoursFromSunriseExist, so the trace and the dialog agree on every
// latitude, those just either side of the limit included.
TEST_F(TraceDialTest, HoursFromSunriseStopAtThePolarCircle) {
    const double limit = static_cast<double>(kPolarCircleLatitudeDeg);
    EXPECT_NEAR(limit, 90.0 - 23.44, 0.005);
    struct Case {
        double latitude;
        bool drawn;
    };
    const Case cases[] = {
        {66.0, true},   {67.0, false},        {-66.0, true},
        {-67.0, false}, {limit - 0.01, true}, {limit + 0.01, false},
    };
    for (const Case& c : cases) {
        Sundial d = NewDial();
        (void)d.Latitude.Set(c.latitude);
        (void)d.Inclination.Set(0.0);
        d.ShowItalic = true;
        d.ShowBabylonian = true;
        const auto comments = Comments(Listing(d));
        EXPECT_EQ(HoursFromSunriseExist(c.latitude), c.drawn) << c.latitude;
        EXPECT_EQ(Has(comments, "// Heure italiques"), c.drawn) << c.latitude;
        EXPECT_EQ(Has(comments, "// Heure babyloniques"), c.drawn) << c.latitude;
    }
}

// At 66 degrees north the sun still sets on 21 June, acos(-tan 66 tan 23.44) = 166.9 degrees
// of hour angle after noon: 11 hours once rounded, so the Babylonian lines are the hours 0 to
// 21 after sunrise. The line of 6 hours after sunrise starts on 21 June (day 172) where the
// style's shadow falls at that hour.
TEST_F(TraceDialTest, BabylonianHoursOfAHorizontalDialAt66North) {
    Sundial d = NewDial();
    (void)d.Latitude.Set(66.0);
    (void)d.Inclination.Set(0.0);
    d.StyleFootY = 0;
    d.HourLineStep = 1;
    d.ShowBabylonian = true;
    const auto lines = Listing(d);

    const double phi = Rad(66.0);
    const long halfSpan =
        std::lround(std::acos(-std::tan(phi) * std::tan(Rad(23.44))) / (std::numbers::pi / 12));
    ASSERT_EQ(halfSpan, 11);
    const auto section = std::find(lines.begin(), lines.end(), "// Heure babyloniques");
    ASSERT_NE(section, lines.end());
    std::vector<std::string> hours;
    for (auto at = section + 1; at != lines.end(); ++at) {
        if (at->starts_with("//  Heure ")) {
            hours.push_back(*at);
        } else if (at->starts_with("//")) {
            break;
        }
    }
    ASSERT_EQ(hours.size(), 2u * halfSpan);
    EXPECT_EQ(hours.front(), "//  Heure  0");
    EXPECT_EQ(hours.back(), "//  Heure 21");

    const double delta = SunTable[172].declination;
    const double sunrise = std::acos(-std::tan(phi) * std::tan(delta));
    const auto want = TipShadowMm(true, phi, delta, sunrise - 6 * std::numbers::pi / 12, 500, 0, 0);
    const auto points = PointsAfter(std::vector<std::string>(section, lines.end()), "//  Heure  6");
    ASSERT_FALSE(points.empty());
    // About 99.6 mm west and 3.2 mm north of the foot; the trace rounds to tenths of a mm.
    EXPECT_NEAR(points.front().first, want.first, 0.1);
    EXPECT_NEAR(points.front().second, want.second, 0.1);
}

// The summer mean-time lines sample the days from 21 June (day 172) every HourLineStep days and
// stop at the first sample past 21 December (day 355). With a step of 3 a sample lands on day
// 355 itself (183 = 61 x 3), so the line goes on to day 358: 63 samples. On the noon line of a
// south-facing vertical dial at 43 degrees all of them fall on the dial, and the last two are
// where the style's shadow falls at 12h mean time on days 355 and 358.
TEST_F(TraceDialTest, MeanTimeLineWhoseSamplesLandOnTheDecemberSolstice) {
    Sundial d = NewDial();
    ASSERT_EQ(d.Latitude.Value(), 43.0);
    ASSERT_EQ(d.Inclination.Value(), 90.0);
    ASSERT_EQ(d.Declination.Value(), 0.0);
    d.ShowSolarHours = false;
    d.ShowEotSummer = true;
    d.HourLineStep = 3;
    const auto lines = Listing(d);
    const auto section =
        std::find(lines.begin(), lines.end(), "// Heures avec équation du temps, du 21/6 au 21/12");
    ASSERT_NE(section, lines.end());
    const auto points =
        PointsAfter(std::vector<std::string>(section, lines.end()), "// 12h. 0min.");
    ASSERT_EQ(points.size(), std::size_t{(355 - 172) / 3 + 2});

    // Solar time: the hour angle of 12h mean time is minus the equation of time of the day.
    const auto shadow = [&](int day) {
        return TipShadowMm(false, Rad(43.0), SunTable[day].declination, -SunTable[day].eot,
                           d.StyleLength, d.StyleFootX, d.StyleFootY);
    };
    const struct {
        std::size_t index;
        int day;
    } samples[] = {{0, 172}, {points.size() - 2, 355}, {points.size() - 1, 358}};
    for (const auto& sample : samples) {
        const auto want = shadow(sample.day);
        EXPECT_NEAR(points[sample.index].first, want.first, 0.1) << "day " << sample.day;
        EXPECT_NEAR(points[sample.index].second, want.second, 0.1) << "day " << sample.day;
    }
}

TEST_F(TraceDialTest, BifilarDialHasNoPoleOrSubstyle) {
    Sundial d = NewDial();
    d.DialType = kDialBifilar;
    d.ShowSubstyle = true;
    d.ShowSinuousHours = true;
    d.PoleX = 123;
    const auto comments = Comments(Listing(d));
    EXPECT_FALSE(Has(comments, "// Sous-stylaire (Gnomon->pole)"));
    EXPECT_FALSE(Has(comments, "// Lignes sinueuses"));
    EXPECT_TRUE(Has(comments, "// Croisement des fils"));
    EXPECT_EQ(d.PoleX, 123);
}

// Whatever a file holds, a trace ends and does not crash.
TEST_F(TraceDialTest, HostileRecordsTraceToTheEnd) {
    struct Hostile {
        const char* what;
        void (*apply)(Sundial&);
    };
    const Hostile cases[] = {
        {"zero and negative steps",
         [](Sundial& d) {
             d.HourLineStep = 0;
             d.ArcStep = -4;
             d.HourInterval = 0;
         }},
        {"interval not dividing 60", [](Sundial& d) { d.HourInterval = 7; }},
        {"negative interval", [](Sundial& d) { d.HourInterval = -30; }},
        {"huge latitude", [](Sundial& d) { (void)d.Latitude.Set(1e30); }},
        {"latitude beyond the pole", [](Sundial& d) { (void)d.Latitude.Set(113.43915); }},
        {"huge longitude in legal time",
         [](Sundial& d) {
             (void)d.Longitude.Set(-1e30);
             d.ShowLegalHours = true;
         }},
        {"absurd zone",
         [](Sundial& d) {
             d.TimeZoneMinutes = 32767;
             d.TimeZoneHours = -32768;
             d.ShowLegalHours = true;
         }},
        {"negative size",
         [](Sundial& d) {
             d.Width = -7500;
             d.Height = -32768;
         }},
        {"zero lengths",
         [](Sundial& d) {
             d.StyleLength = 0;
             d.SecondLength = 0;
             d.Width = 0;
             d.Height = 0;
         }},
        {"extreme foot",
         [](Sundial& d) {
             d.StyleFootX = 32767;
             d.StyleFootY = -32768;
             d.StyleLength = 32767;
         }},
        {"equator", [](Sundial& d) { (void)d.Latitude.Set(0.0); }},
        {"pole", [](Sundial& d) { (void)d.Latitude.Set(90.0); }},
    };
    const std::uint8_t types[] = {0, 1, 5, 6, 7, 255};
    settings.shadow = true;
    settings.shadowTime = EncodeDateTime({2026, 6, 21, 12, 0, 0, 0});
    for (const Hostile& h : cases) {
        for (std::uint8_t type : types) {
            Sundial d = NewDial();
            d.DialType = type;
            d.ShowSolstices = d.ShowHalfHours = d.ShowEotSummer = d.ShowEotWinter = true;
            d.ShowItalic = d.ShowBabylonian = d.ShowAntiqueHours = d.ShowSinuousHours = true;
            d.ShowCoordinates = true;
            d.ShowAxes = true;
            for (int k = 0; k < 18; ++k) {
                d.Arcs[k] = {static_cast<std::int16_t>(k * 2 + 1),
                             static_cast<std::int16_t>(k % 13)};
            }
            h.apply(d);
            const std::string dialCopy(reinterpret_cast<const char*>(&d), sizeof(d));
            NullSurface surface;
            TraceDial(d, surface, 0, 0, settings);
            const auto lines = Listing(d, settings);
            EXPECT_GE(lines.size(), 3u) << h.what << ", type " << int(type);
            // Only the trace's own results may change in the record.
            Sundial after = d;
            std::memcpy(reinterpret_cast<char*>(&after) + offsetof(Sundial, PoleX),
                        dialCopy.data() + offsetof(Sundial, PoleX), 6);
            EXPECT_EQ(std::memcmp(&after, dialCopy.data(), sizeof(d)), 0)
                << h.what << ", type " << int(type);
        }
    }
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/emfsurface.h"
#include "output/metafile/wmfsurface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>

#include "support/canvas.h"
#include "support/metafilerecords.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::Kind;
using test::Metafile;
using test::Record;

// The two metafile forms the tests compare: each test loops over both, makes the matching surface
// with MakeSurface and reads the bytes back with Read.
enum class Form { Emf, Wmf };

// Labels SCOPED_TRACE and failure messages, so that a failing check says which form produced it.
const char* NameOf(Form form) {
    return form == Form::Emf ? "EMF" : "WMF";
}

// Iterated by every form-generic test; the header test stores bytes by testing the form, not by
// position in this array.
constexpr Form kForms[] = {Form::Emf, Form::Wmf};

// The picture of the record tests, with the mapping of a dial view on it: the logical origin
// at the centre, one logical unit a tenth of a pixel, y upwards (as test::Canvas sets it).
constexpr int kWidth = 400;
// The viewport origin that MapLikeADialView sets: logical (0, 0) lands on pixel (200, 150).
constexpr int kHeight = 300;
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;

// Every expected coordinate is scaled by this, since each form records a pixel as a different
// number of its own units.
int UnitsPerPixel(Form form) {
    return form == Form::Emf ? kEmfUnitsPerPixel : kWmfUnitsPerPixel;
}

// Where the mapping puts a logical point, in metafile units; logical values are multiples of
// 10, so that the pixel is whole.
Point Units(Form form, int x, int y) {
    // Example for EMF, x = -1000, y = 500: pixel x is 200 - 100 = 100, pixel y is 150 - 50 = 100,
    // and both are then multiplied by k. Integer division truncates, so a logical value that is
    // not a multiple of 10 would lose its remainder and give a wrong expectation.
    const int k = UnitsPerPixel(form);
    return {(kCentreX + x / 10) * k, (kCentreY - y / 10) * k};
}

// Returned through the common base, so one test body drives both forms; the picture's size,
// resolution and title go to the constructor.
std::unique_ptr<MetafileSurface> MakeSurface(Form form, const MetafilePicture& picture) {
    if (form == Form::Emf) {
        return std::make_unique<EmfSurface>(picture);
    }
    return std::make_unique<WmfSurface>(picture);
}

// A window extent of 1000 by -1000 against a viewport extent of 100 by 100 gives ten logical units
// a pixel and turns y upwards. The isotropic mode keeps the same scale on both axes, and the
// origins put logical (0, 0) at the picture's centre.
void MapLikeADialView(Surface& surface) {
    surface.SetMapMode(MapMode::Isotropic);
    surface.SetWindowOrg(0, 0);
    surface.SetWindowExt(1000, -1000);
    surface.SetViewportOrg(kCentreX, kCentreY);
    surface.SetViewportExt(100, 100);
}

// The plain form's records begin with an invisible rectangle over the whole picture, in a null
// pen and a null brush; this checks it and takes it out, leaving what was drawn.
void TakeOutTheFrame(Metafile& m, int width, int height) {
    // The first Rectangle record is taken as the frame, and its box is compared with the whole
    // picture.
    const auto rectangle = std::find_if(m.records.begin(), m.records.end(),
                                        [](const Record& r) { return r.kind == Kind::Rectangle; });
    // An ASSERT here returns only from this function: Read then carries on with the records
    // unchanged, and later checks report the mismatch.
    ASSERT_NE(rectangle, m.records.end());
    EXPECT_EQ(rectangle->box, (Rect{0, 0, width, height}));
    // The pen is searched only before the rectangle, and the brush only between that pen and the
    // rectangle, so the frame must select its pen first, then its brush, then draw.
    const auto pen = std::find_if(m.records.begin(), rectangle,
                                  [](const Record& r) { return r.kind == Kind::Pen; });
    ASSERT_NE(pen, rectangle);
    EXPECT_EQ(pen->style, 5u); // PS_NULL
    const auto brush =
        std::find_if(pen, rectangle, [](const Record& r) { return r.kind == Kind::Brush; });
    ASSERT_NE(brush, rectangle);
    EXPECT_EQ(brush->style, 1u); // BS_NULL
    // Only records from the start up to the frame's pen are checked, so no line, shape or text may
    // come before the frame.
    EXPECT_TRUE(std::none_of(m.records.begin(), pen, [](const Record& r) {
        return r.kind == Kind::Rectangle || r.kind == Kind::Polyline || r.kind == Kind::Text;
    })) << "nothing is drawn before it";
    // Everything from the pen through the rectangle goes, including any records between them.
    // Later counts of Pen, Brush and Select records then see only what the test drew.
    m.records.erase(pen, rectangle + 1);
}

// The enhanced form is returned as read. The frame is stripped from the plain form only when the
// read succeeded, because a failed read may lack the records TakeOutTheFrame expects. Callers with
// a picture of another size must pass its size.
Metafile Read(Form form, const std::string& bytes, int width = kWidth, int height = kHeight) {
    if (form == Form::Emf) {
        return test::ReadEmf(bytes);
    }
    Metafile m = test::ReadWmf(bytes);
    if (m.failure.empty()) {
        TakeOutTheFrame(m, width, height);
    }
    return m;
}

// The metafile of what `draw` draws, read back.
Metafile Draw(Form form, const std::function<void(MetafileSurface&)>& draw,
              const MetafilePicture& picture = {kWidth, kHeight, 96, "test"}) {
    // The order matters: the mapping is set before `draw` runs, so `draw` works in logical dial
    // units; Finish writes the bytes, which are then read back.
    const std::unique_ptr<MetafileSurface> surface = MakeSurface(form, picture);
    MapLikeADialView(*surface);
    draw(*surface);
    std::ostringstream out;
    const Status finished = surface->Finish(out);
    // A failure is reported but does not stop the test; the metafile is still returned, so the
    // checks that follow also show what went wrong.
    EXPECT_TRUE(finished.ok()) << NameOf(form) << ": " << finished.message();
    Metafile m = Read(form, out.str(), picture.width, picture.height);
    EXPECT_EQ(m.failure, "") << NameOf(form);
    return m;
}

// The lines of a metafile as paths: a polyline record each in the enhanced form, a move and
// the line-to records after it in the plain one.
std::vector<std::vector<Point>> Paths(const Metafile& m) {
    // Both a Polyline and a MoveTo open a path of their own. A LineTo appends its one point to the
    // last path, and one that comes before any path is dropped.
    std::vector<std::vector<Point>> paths;
    for (const Record& r : m.records) {
        if (r.kind == Kind::Polyline) {
            paths.push_back(r.points);
        } else if (r.kind == Kind::MoveTo) {
            paths.push_back(r.points);
        } else if (r.kind == Kind::LineTo && !paths.empty()) {
            paths.back().push_back(r.points[0]);
        }
    }
    return paths;
}

// Stock objects of the enhanced form, and the style numbers both forms share.
constexpr std::uint32_t kEmfWhiteBrush = 0x80000000;
// Compared with the values of Select records, where a stock object is selected instead of one
// being made.
constexpr std::uint32_t kEmfDarkGreyBrush = 0x80000003;
constexpr std::uint32_t kEmfNullBrush = 0x80000005;
constexpr std::uint32_t kEmfBlackPen = 0x80000007;
// Style numbers as GDI defines them for pens and brushes, compared with the style field of Pen and
// Brush records.
constexpr std::uint32_t kPsDash = 1;
constexpr std::uint32_t kPsDot = 2;
constexpr std::uint32_t kPsSolid = 0;
constexpr std::uint32_t kBsSolid = 0;
constexpr std::uint32_t kBsNull = 1;
// GDI's binary raster operations, compared with Rop2 records; 410 is the transparent background
// mode and 411 the anisotropic mapping mode.
constexpr std::uint32_t kR2Not = 6;
constexpr std::uint32_t kR2CopyPen = 13;
constexpr std::uint32_t kTransparent = 1;
constexpr std::uint32_t kAnisotropic = 8;

// ---- Lines ---------------------------------------------------------------------------------

TEST(MetafileLines, FollowingSegmentsMakeOnePathInTheirPen) {
    // A pen of width 1 is a tenth of a pixel and must be recorded as width 0, the thinnest line.
    // Width 50 is 5 pixels, so it is recorded as 5 × k units.
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        const int k = UnitsPerPixel(form);
        const Metafile m = Draw(form, [](Surface& s) {
            s.SetPen({0x0000FF, 1, PenStyle::Solid}); // a tenth of a pixel: the thinnest line
            s.MoveTo(-1000, 500);
            s.LineTo(1000, -500);
            s.LineTo(1000, 500);
            s.SetPen({0x00FF00, 50, PenStyle::Solid}); // 5 pixels
            s.LineTo(-1000, 500);                      // a new pen starts a new path
            s.MoveTo(0, 0);
            s.LineTo(0, 1000); // and so does a move
        });
        const std::vector<Record> pens = m.Of(Kind::Pen);
        ASSERT_EQ(pens.size(), 2u);
        EXPECT_EQ(pens[0].style, kPsSolid);
        EXPECT_EQ(pens[0].width, 0);
        EXPECT_EQ(pens[0].colour, 0x0000FFu);
        EXPECT_EQ(pens[1].style, kPsSolid);
        EXPECT_EQ(pens[1].width, 5 * k);
        EXPECT_EQ(pens[1].colour, 0x00FF00u);
        // The second path begins at (1000, 500) again: the pen change ends the first path at the
        // current point, and the new pen's path starts from there.
        const std::vector<std::vector<Point>> want = {
            {Units(form, -1000, 500), Units(form, 1000, -500), Units(form, 1000, 500)},
            {Units(form, 1000, 500), Units(form, -1000, 500)},
            {Units(form, 0, 0), Units(form, 0, 1000)},
        };
        EXPECT_EQ(Paths(m), want);
        // Each pen comes before its paths.
        const Kind path = form == Form::Emf ? Kind::Polyline : Kind::MoveTo;
        // Listing both Polyline and MoveTo lets one expectation serve both forms. The third path
        // has no Pen before it because it keeps the second pen.
        EXPECT_EQ(m.Sequence({Kind::Pen, Kind::Polyline, Kind::MoveTo}),
                  (std::vector<Kind>{Kind::Pen, path, Kind::Pen, path, path}));
    }
}

// The dashes of a line, as GDI draws a pen's pattern: from a dash, on round the corners.
TEST(MetafileLines, DashRunsFollowThePatternAlongTheLine) {
    // With the dash pattern of 18 on and 6 off, a 50-unit line gives dashes at 0–18 and 24–42,
    // then a last dash from 48 that is cut at 50. In the slanting case the line is 50 long: 18/50
    // of (30, 40) is (10.8, 14.4), rounded to (11, 14), and 24/50 is (14.4, 19.2), rounded to (14,
    // 19). In the corner case the dash runs 10 along x, then 8 up to (10, 8).
    const struct {
        const char* what;
        std::vector<Point> line;
        PenStyle style;
        std::vector<std::vector<Point>> dashes;
    } cases[] = {
        {"dashes of 18, gaps of 6",
         {{0, 0}, {50, 0}},
         PenStyle::Dash,
         {{{0, 0}, {18, 0}}, {{24, 0}, {42, 0}}, {{48, 0}, {50, 0}}}},
        {"dots of 3, gaps of 3, upwards",
         {{0, 10}, {0, 0}},
         PenStyle::Dot,
         {{{0, 10}, {0, 7}}, {{0, 4}, {0, 1}}}},
        {"a dash round a corner, then a gap that ends the line",
         {{0, 0}, {10, 0}, {10, 30}},
         PenStyle::Dash,
         {{{0, 0}, {10, 0}, {10, 8}}, {{10, 14}, {10, 30}}}},
        {"a slanting line, its dashes rounded to whole units",
         {{0, 0}, {30, 40}},
         PenStyle::Dash,
         {{{0, 0}, {11, 14}}, {{14, 19}, {25, 34}}, {{29, 38}, {30, 40}}}},
        {"a line that ends where a dash would start",
         {{0, 0}, {24, 0}},
         PenStyle::Dash,
         {{{0, 0}, {18, 0}}}},
    };
    // Each case is compared whole, so a stray empty dash at the end of a line fails, as the last
    // case checks: its gap ends exactly at 24.
    for (const auto& c : cases) {
        EXPECT_EQ(DashRuns(c.line, PenPattern(c.style)), c.dashes) << c.what;
    }
    // An empty pattern means no dashing: the line is drawn whole.
    EXPECT_TRUE(PenPattern(PenStyle::Solid).empty());
    EXPECT_TRUE(PenPattern(PenStyle::Null).empty());
}

// LibreOffice shows the pattern of an enhanced metafile's pen only when the pen is at least a
// pixel wide, and none of a plain metafile's pen: there the dashes are drawn one by one.
TEST(MetafileLines, DottedAndDashedLinesKeepTheirPattern) {
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        // The expected dashes of the plain form are computed from points already in metafile
        // units, so the pattern is measured in metafile units, not in logical ones.
        const int k = UnitsPerPixel(form);
        const Metafile m = Draw(form, [](Surface& s) {
            s.SetPen({0x0000FF, 1, PenStyle::Dash}); // the thinnest line
            s.MoveTo(-500, 0);
            s.LineTo(500, 0);
            s.SetPen({0x00FF00, 1, PenStyle::Dot});
            s.MoveTo(0, 100);
            s.LineTo(0, -100);
            s.SetPen({0xFF0000, 30, PenStyle::Dash}); // 3 pixels
            s.MoveTo(-500, 500);
            s.LineTo(500, 500);
        });
        const std::vector<Record> pens = m.Of(Kind::Pen);
        ASSERT_EQ(pens.size(), 3u);
        const std::vector<Point> dashed = {Units(form, -500, 0), Units(form, 500, 0)};
        const std::vector<Point> dotted = {Units(form, 0, 100), Units(form, 0, -100)};
        const std::vector<Point> wide = {Units(form, -500, 500), Units(form, 500, 500)};
        // In the enhanced form the pen keeps its style, and the thin pens are widened to one pixel
        // (k units) so that the pattern shows. Each line then stays a single path.
        if (form == Form::Emf) {
            EXPECT_EQ(pens[0].style, kPsDash);
            EXPECT_EQ(pens[0].width, k); // one pixel
            EXPECT_EQ(pens[1].style, kPsDot);
            EXPECT_EQ(pens[1].width, k);
            EXPECT_EQ(pens[2].style, kPsDash);
            EXPECT_EQ(pens[2].width, 3 * k);
            EXPECT_EQ(Paths(m), (std::vector<std::vector<Point>>{dashed, dotted, wide}));
            continue;
        }
        // In the plain form every pen is solid, and the pattern is carried by cutting each line
        // into its dashes, recorded in drawing order.
        for (const Record& pen : pens) {
            EXPECT_EQ(pen.style, kPsSolid);
        }
        EXPECT_EQ(pens[0].width, 0);
        EXPECT_EQ(pens[2].width, 3 * k);
        std::vector<std::vector<Point>> want = DashRuns(dashed, PenPattern(PenStyle::Dash));
        const auto dots = DashRuns(dotted, PenPattern(PenStyle::Dot));
        const auto wideDashes = DashRuns(wide, PenPattern(PenStyle::Dash));
        want.insert(want.end(), dots.begin(), dots.end());
        want.insert(want.end(), wideDashes.begin(), wideDashes.end());
        // This guards the check below: with lines too short for several dashes, the plain form's
        // paths would match whether cut or not.
        EXPECT_GT(want.size(), 3u) << "the lines are long enough for several dashes";
        EXPECT_EQ(Paths(m), want);
    }
}

TEST(MetafileLines, LinesFarOutsideAreCutNotBent) {
    // In pixels, a line y = x + 150 running far past the 16-bit coordinates of the plain form.
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        const std::unique_ptr<MetafileSurface> surface =
            MakeSurface(form, {kWidth, kHeight, 96, ""});
        surface->MoveTo(-70000, -69850);
        surface->LineTo(70000, 70150);
        std::ostringstream out;
        ASSERT_TRUE(surface->Finish(out).ok());
        const std::vector<std::vector<Point>> paths = Paths(Read(form, out.str()));
        ASSERT_EQ(paths.size(), 1u);
        ASSERT_EQ(paths[0].size(), 2u);
        const int k = UnitsPerPixel(form);
        for (const Point& p : paths[0]) {
            EXPECT_NEAR(p.y, p.x + 150 * k, 1) << p.x << ", " << p.y;
        }
        // The plain form cuts the line where it leaves its coordinate range, on the line itself,
        // so the first point has x at the negative limit and the last has y at the positive limit.
        // The enhanced form keeps the endpoints as given.
        if (form == Form::Wmf) {
            EXPECT_EQ(paths[0][0].x, -kWmfCoordinateLimit);
            EXPECT_EQ(paths[0][1].y, kWmfCoordinateLimit);
        } else {
            EXPECT_EQ(paths[0][0], (Point{-70000 * k, -69850 * k}));
        }
    }
}

// Each case checks both directions of the mapping: LogicalToDevice on the first point and
// DeviceToLogical on the second. Both forms must then record the line at those pixels times k.
TEST(MetafileLines, EveryMappingLandsOnThePicturesPixels) {
    // A picture of 254 pixels to the inch, ten to the millimetre: in the metric mode one
    // logical unit (a tenth of a millimetre) is one pixel, y upwards from the top left corner.
    struct Case {
        MapMode mode;
        Point from, to;             // logical
        Point deviceFrom, deviceTo; // pixels
    };
    // In the metric mode y is negated: logical (10, -20) is pixel (10, 20), because a tenth of a
    // millimetre is one pixel at 254 pixels an inch.
    const Case cases[] = {
        {MapMode::Text, {10, 20}, {110, 220}, {10, 20}, {110, 220}},
        {MapMode::LoMetric, {10, -20}, {110, -220}, {10, 20}, {110, 220}},
    };
    for (Form form : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(form)) +
                         (c.mode == MapMode::Text ? " text" : " metric"));
            const std::unique_ptr<MetafileSurface> surface =
                MakeSurface(form, {kWidth, kHeight, 254, ""});
            surface->SetMapMode(c.mode);
            EXPECT_EQ(surface->LogicalToDevice(c.from), c.deviceFrom);
            EXPECT_EQ(surface->DeviceToLogical(c.deviceTo), c.to);
            surface->MoveTo(c.from.x, c.from.y);
            surface->LineTo(c.to.x, c.to.y);
            std::ostringstream out;
            ASSERT_TRUE(surface->Finish(out).ok());
            const int k = UnitsPerPixel(form);
            const std::vector<std::vector<Point>> want = {
                {{c.deviceFrom.x * k, c.deviceFrom.y * k}, {c.deviceTo.x * k, c.deviceTo.y * k}}};
            EXPECT_EQ(Paths(Read(form, out.str())), want);
        }
    }
}

// ---- Shapes --------------------------------------------------------------------------------

TEST(MetafileShapes, ShapesTakeTheirBoxAndBrush) {
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        const Metafile m = Draw(form, [](Surface& s) {
            s.SetPen(kStockBlackPen);
            s.SetBrush({BrushStyle::Solid, 0x00FF00});
            s.Ellipse(-500, 500, 500, -500);
            s.SetBrush(kStockHollowBrush);
            // The corners are given right-bottom first, yet the record must hold them as left-top
            // then right-bottom, matching the Units of (-1000, 1000) and (1000, -1000).
            s.Rectangle(1000, -1000, -1000, 1000); // corners in any order
            s.SetBrush(kStockDarkGreyBrush);
            s.Rectangle(0, 0, 100, 100);
        });
        const std::vector<Record> ellipses = m.Of(Kind::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        const Point a = Units(form, -500, 500);
        const Point b = Units(form, 500, -500);
        EXPECT_EQ(ellipses[0].box, (Rect{a.x, a.y, b.x, b.y}));
        const std::vector<Record> rectangles = m.Of(Kind::Rectangle);
        ASSERT_EQ(rectangles.size(), 2u);
        const Point c = Units(form, -1000, 1000);
        const Point d = Units(form, 1000, -1000);
        EXPECT_EQ(rectangles[0].box, (Rect{c.x, c.y, d.x, d.y}));

        std::vector<std::uint32_t> selected;
        // The value of a Select record is the handle or stock object selected, which is what the
        // lookups below compare.
        for (const Record& r : m.Of(Kind::Select)) {
            selected.push_back(r.value);
        }
        const std::vector<Record> brushes = m.Of(Kind::Brush);
        // Only the green brush is made in the enhanced form. The pen and the other two brushes are
        // stock objects, so no Pen record appears at all.
        if (form == Form::Emf) {
            // Stock objects where they serve: the black pen, the hollow and dark grey brushes.
            ASSERT_EQ(brushes.size(), 1u);
            EXPECT_EQ(brushes[0].style, kBsSolid);
            EXPECT_EQ(brushes[0].colour, 0x00FF00u);
            EXPECT_TRUE(m.Of(Kind::Pen).empty());
            for (std::uint32_t stock : {kEmfBlackPen, kEmfNullBrush, kEmfDarkGreyBrush}) {
                EXPECT_NE(std::find(selected.begin(), selected.end(), stock), selected.end())
                    << std::hex << stock;
            }
            // At the end the stock brush is back and ours is deleted.
            EXPECT_NE(std::find(selected.end() - 3, selected.end(), kEmfWhiteBrush),
                      selected.end());
            const std::vector<Record> deleted = m.Of(Kind::Delete);
            EXPECT_TRUE(std::any_of(deleted.begin(), deleted.end(),
                                    [&](const Record& r) { return r.value == brushes[0].value; }));
        } else {
            // No stock objects in this form: every pen and brush is made.
            ASSERT_EQ(brushes.size(), 3u);
            EXPECT_EQ(brushes[0].style, kBsSolid);
            EXPECT_EQ(brushes[0].colour, 0x00FF00u);
            EXPECT_EQ(brushes[1].style, kBsNull);
            EXPECT_EQ(brushes[2].style, kBsSolid);
            EXPECT_EQ(brushes[2].colour, 0x404040u);
            ASSERT_EQ(m.Of(Kind::Pen).size(), 1u);
            EXPECT_EQ(m.Of(Kind::Pen)[0].width, 0);
            EXPECT_EQ(m.Of(Kind::Pen)[0].colour, 0u);
        }
    }
}

// Both Rop2 records must come in order around the marks: NOT before the ellipse, copy before the
// line. In the plain form the line shows as a LineTo, since MoveTo is not among the listed kinds.
TEST(MetafileShapes, TheInvertingModeIsRecordedBeforeTheMarksItChanges) {
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        const Metafile m = Draw(form, [](Surface& s) {
            s.SetPenMode(PenMode::Not);
            s.SetBrush({BrushStyle::Solid, kGrey});
            s.Ellipse(-100, 100, 100, -100);
            s.SetPenMode(PenMode::Copy);
            s.MoveTo(0, 0);
            s.LineTo(500, 500);
        });
        const std::vector<Kind> order =
            m.Sequence({Kind::Rop2, Kind::Ellipse, Kind::Polyline, Kind::LineTo});
        EXPECT_EQ(order, (std::vector<Kind>{Kind::Rop2, Kind::Ellipse, Kind::Rop2,
                                            form == Form::Emf ? Kind::Polyline : Kind::LineTo}));
        const std::vector<Record> modes = m.Of(Kind::Rop2);
        ASSERT_EQ(modes.size(), 2u);
        EXPECT_EQ(modes[0].value, kR2Not);
        EXPECT_EQ(modes[1].value, kR2CopyPen);
    }
}

// ---- Text ----------------------------------------------------------------------------------

TEST(MetafileText, TextKeepsItsFontEscapementAndAdvances) {
    LogFont font = DefaultDialLogFont();
    // A height of -200 logical units is 20 pixels, so the font record must hold -20 × k. The
    // escapement and orientation of 450 are in tenths of a degree.
    font.lfHeight = -200; // 20 pixels
    font.lfEscapement = 450;
    font.lfOrientation = 450;
    font.lfWeight = 700;
    font.lfItalic = 1;
    ASSERT_TRUE(font.SetFaceName("Arial"));
    const std::string text = "Midi é Ω";

    // The QPainter surface's measure of the text at the same scale.
    test::Canvas canvas;
    // The QPainter surface's measure is in logical units at the same ten-units-a-pixel scale. The
    // metafile surfaces must return exactly the same measure, so that layout computed on either
    // surface agrees.
    canvas.surface->SelectFont(font);
    const Size extent = canvas.surface->TextExtent(text);

    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        const int k = UnitsPerPixel(form);
        Size measured;
        const Metafile m = Draw(form, [&](MetafileSurface& s) {
            s.SelectFont(font);
            s.SetTextAlign(kAlignCenter | kAlignBaseline);
            s.SetTextColor(0x0000FF);
            s.SetBackgroundTransparent(true);
            measured = s.TextExtent(text);
            s.TextOut(0, 0, text);
        });
        EXPECT_EQ(measured, extent);

        const std::vector<Record> fonts = m.Of(Kind::Font);
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].height, -20 * k);
        EXPECT_EQ(fonts[0].escapement, 450);
        EXPECT_EQ(fonts[0].orientation, 450);
        EXPECT_EQ(fonts[0].weight, 700);
        EXPECT_EQ(fonts[0].italic, 1);
        EXPECT_EQ(fonts[0].face, "Arial");
        ASSERT_EQ(m.Of(Kind::TextAlign).size(), 1u);
        EXPECT_EQ(m.Of(Kind::TextAlign)[0].value, kAlignCenter | kAlignBaseline);
        ASSERT_EQ(m.Of(Kind::TextColour).size(), 1u);
        EXPECT_EQ(m.Of(Kind::TextColour)[0].colour, 0x0000FFu);
        ASSERT_EQ(m.Of(Kind::BkMode).size(), 1u);
        EXPECT_EQ(m.Of(Kind::BkMode)[0].value, kTransparent);

        const std::vector<Record> texts = m.Of(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // Centre and baseline alignment is recorded separately, so the text's point is the
        // reference point itself, the logical origin.
        EXPECT_EQ(texts[0].points[0], Units(form, 0, 0));
        // UTF-16 in the enhanced form, the Windows-1252 code page in the plain one, where the
        // omega has no place.
        const QString want =
            form == Form::Emf ? QStringLiteral("Midi é Ω") : QStringLiteral("Midi é ?");
        EXPECT_EQ(texts[0].text, want);
        // One advance a character, adding up to the measured width.
        ASSERT_EQ(texts[0].dx.size(), static_cast<std::size_t>(want.size()));
        const int total = std::accumulate(texts[0].dx.begin(), texts[0].dx.end(), 0);
        EXPECT_NEAR(total / static_cast<double>(k), extent.cx / 10.0, 1.0);
        EXPECT_GT(texts[0].dx[0], texts[0].dx[1]) << "an M is wider than an i";
    }
}

TEST(MetafileText, WrappedTextIsWrittenLineByLineUpright) {
    LogFont font = DefaultDialLogFont();
    font.lfHeight = -100; // 10 pixels
    font.lfEscapement = 900;
    const std::string text = "un deux trois quatre cinq six sept huit neuf dix";
    test::Canvas canvas;
    canvas.surface->SelectFont(font);
    // The box runs from x = -1000 to 0, which is 100 pixels at this mapping. Its text height,
    // measured on the canvas, is the reference the metafiles must match.
    const Rect box{-1000, 1000, 0, -1000}; // 100 pixels wide
    // Passing true only measures and returns the height; false draws. Both calls below must return
    // the canvas's height.
    const int height = canvas.surface->DrawTextWrapped(box, text, true);
    ASSERT_GT(height, canvas.surface->TextExtent("un").cy) << "several lines";

    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        int measured = 0;
        int drawn = 0;
        const Metafile m = Draw(form, [&](MetafileSurface& s) {
            s.SelectFont(font);
            measured = s.DrawTextWrapped(box, text, true);
            drawn = s.DrawTextWrapped(box, text, false);
        });
        EXPECT_EQ(measured, height);
        EXPECT_EQ(drawn, height);
        const std::vector<Record> lines = m.Of(Kind::Text);
        // The number of lines expected is the wrapped height divided by one line's height,
        // rounded.
        ASSERT_EQ(lines.size(),
                  static_cast<std::size_t>(std::lround(static_cast<double>(height) /
                                                       canvas.surface->TextExtent("un").cy)));
        QStringList words;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Each line starts at the box's left edge. In metafile units y grows downwards, so
            // each later line has a larger y.
            EXPECT_EQ(lines[i].points[0].x, Units(form, -1000, 0).x);
            if (i > 0) {
                EXPECT_GT(lines[i].points[0].y, lines[i - 1].points[0].y);
            }
            words << lines[i].text;
        }
        // Rejoining the lines with single spaces must give the text back, so lines break only at
        // spaces, and the spaces at the breaks are not drawn.
        EXPECT_EQ(words.join(QLatin1Char(' ')), QString::fromStdString(text));
        ASSERT_EQ(m.Of(Kind::Font).size(), 1u);
        // The font's 90° escapement is dropped: wrapped lines are written upright, left and top
        // aligned, with one font record for all of them.
        EXPECT_EQ(m.Of(Kind::Font)[0].escapement, 0);
        ASSERT_EQ(m.Of(Kind::TextAlign).size(), 1u);
        EXPECT_EQ(m.Of(Kind::TextAlign)[0].value, kAlignLeft | kAlignTop);
    }
}

// ---- Pictures ------------------------------------------------------------------------------

TEST(MetafilePictures, APictureIsAStretchedBitmapRowsFromTheBottom) {
    test::ScratchDir dir;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, QColor(10, 20, 30));    // top left
    // Two marked pixels at opposite corners show the row order and the byte order in the recorded
    // bitmap.
    image.setPixelColor(2, 1, QColor(200, 150, 100)); // bottom right
    const std::string path = dir / "p.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));

    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        Status missing = Status::Ok();
        const Metafile m = Draw(form, [&](Surface& s) {
            // An ASSERT inside the lambda returns only from the lambda. The second call's failure
            // is kept, so the test can check that a missing file adds no record.
            ASSERT_TRUE(s.DrawPicture({-1000, 500, 1000, -500}, path).ok());
            missing = s.DrawPicture({-1000, 500, 1000, -500}, dir / "none.bmp");
        });
        EXPECT_FALSE(missing.ok());
        const std::vector<Record> images = m.Of(Kind::Image);
        ASSERT_EQ(images.size(), 1u); // nothing for the missing file
        const Point a = Units(form, -1000, 500);
        const Point b = Units(form, 1000, -500);
        EXPECT_EQ(images[0].box, (Rect{a.x, a.y, b.x, b.y}));
        EXPECT_EQ(images[0].bitmapWidth, 3);
        EXPECT_EQ(images[0].bitmapHeight, 2);
        EXPECT_EQ(images[0].bitCount, 24);
        // Rows of 9 bytes padded to 12, the bottom row first, blue-green-red.
        const std::string& px = images[0].pixels;
        // 3 pixels of 3 bytes make a 9-byte row, padded to the next multiple of 4, which is 12;
        // two rows make 24. The bottom image row is stored first, so its pixel x = 2 starts at
        // byte 6. The top row starts at byte 12.
        ASSERT_EQ(px.size(), 24u);
        EXPECT_EQ(px.substr(6, 3), std::string("\x64\x96\xC8", 3));  // bottom right
        EXPECT_EQ(px.substr(12, 3), std::string("\x1E\x14\x0A", 3)); // top left
    }
}

// ---- Headers -------------------------------------------------------------------------------

TEST(MetafileHeader, TheHeadersSizeThePicture) {
    // The cases cover the record tests' picture, a wider one, a resolution other than 96 and an
    // empty title.
    const MetafilePicture pictures[] = {
        {400, 300, 96, "dial"}, {825, 400, 96, "Cadran1"}, {300, 200, 150, ""}};
    for (const MetafilePicture& p : pictures) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height) + "@" +
                     std::to_string(p.dpi));
        std::string bytes[2];
        for (Form form : kForms) {
            const std::unique_ptr<MetafileSurface> surface = MakeSurface(form, p);
            // No mapping is set here, so the line from (0, 0) to (width, height) runs in pixels
            // from corner to corner.
            surface->SetPen({0x123456, 0, PenStyle::Solid});
            surface->MoveTo(0, 0);
            surface->LineTo(p.width, p.height);
            std::ostringstream out;
            ASSERT_TRUE(surface->Finish(out).ok());
            bytes[form == Form::Emf ? 0 : 1] = out.str();
        }

        // Enhanced: bounds in pixels and frame in hundredths of a millimetre, both inclusive;
        // the counts of the file; a reference screen of 20 × 15 inches at the resolution.
        const Metafile emf = test::ReadEmf(bytes[0]);
        ASSERT_EQ(emf.failure, "");
        EXPECT_EQ(emf.emf.signature, 0x464D4520u); // " EMF"
        EXPECT_EQ(emf.emf.bounds, (Rect{0, 0, p.width - 1, p.height - 1}));
        // Example at 96 pixels an inch: 400 × 2540 / 96 is 10583.33, which rounds to 10583, and
        // the inclusive frame ends at 10582. At 150, 300 pixels give 5080, so the frame ends at
        // 5079.
        const auto hundredths = [&](int pixels) {
            return static_cast<int>(std::lround(pixels * 2540.0 / p.dpi)) - 1;
        };
        EXPECT_EQ(emf.emf.frame, (Rect{0, 0, hundredths(p.width), hundredths(p.height)}));
        EXPECT_EQ(emf.emf.bytes, bytes[0].size());
        EXPECT_EQ(emf.emf.records, emf.records.size() + 1);
        EXPECT_EQ(emf.emf.device, (Size{20 * p.dpi, 15 * p.dpi}));
        // 20 × 15 inches is 508 × 381 millimetres, whatever the resolution.
        EXPECT_EQ(emf.emf.millimetres, (Size{508, 381}));
        // The description is the program's name and the title, each ending in a NUL, with one more
        // NUL after them; an empty title leaves two NULs in a row.
        EXPECT_EQ(emf.emf.description, QStringLiteral("Umbrak") + QChar(0) +
                                           QString::fromStdString(p.title) + QChar(0) + QChar(0));
        ASSERT_EQ(emf.Of(Kind::MapMode).size(), 1u);
        EXPECT_EQ(emf.Of(Kind::MapMode)[0].value, kAnisotropic);
        ASSERT_EQ(emf.Of(Kind::WindowExt).size(), 1u);
        // Anisotropic mapping, with the window spanning the picture in metafile units and the
        // viewport in pixels, makes one pixel kEmfUnitsPerPixel units for every reader.
        EXPECT_EQ(emf.Of(Kind::WindowExt)[0].points[0],
                  (Point{p.width * kEmfUnitsPerPixel, p.height * kEmfUnitsPerPixel}));
        ASSERT_EQ(emf.Of(Kind::ViewportExt).size(), 1u);
        EXPECT_EQ(emf.Of(Kind::ViewportExt)[0].points[0], (Point{p.width, p.height}));
        EXPECT_EQ(emf.records.back().kind, Kind::Eof);
        // The line from corner to corner spans the picture.
        EXPECT_EQ(Paths(emf).back().back(),
                  (Point{p.width * kEmfUnitsPerPixel, p.height * kEmfUnitsPerPixel}));

        // Plain: the placeable box in pixels with the pixels an inch, a valid checksum, the
        // header's counts.
        const Metafile wmf = test::ReadWmf(bytes[1]);
        ASSERT_EQ(wmf.failure, "");
        EXPECT_EQ(wmf.wmf.key, 0x9AC6CDD7u);
        // Unlike the enhanced bounds, the placeable box is not inclusive: it ends at width and
        // height.
        EXPECT_EQ(wmf.wmf.box, (Rect{0, 0, p.width, p.height}));
        EXPECT_EQ(wmf.wmf.inch, p.dpi);
        EXPECT_TRUE(wmf.wmf.checksumOk);
        EXPECT_EQ(wmf.wmf.headerWords, 9);
        EXPECT_EQ(wmf.wmf.version, 0x300);
        // The file size in the header counts 16-bit words, and leaves out the 22 bytes before the
        // standard header.
        EXPECT_EQ(wmf.wmf.fileWords * 2, bytes[1].size() - 22);
        std::uint32_t largest = 0;
        for (const Record& r : wmf.records) {
            // Record sizes here are in bytes, and the header counts the largest in words.
            largest = std::max(largest, r.size / 2);
        }
        EXPECT_EQ(wmf.wmf.largestRecordWords, largest);
        ASSERT_EQ(wmf.Of(Kind::WindowExt).size(), 1u);
        EXPECT_EQ(wmf.Of(Kind::WindowExt)[0].points[0], (Point{p.width, p.height}));
        EXPECT_EQ(wmf.Of(Kind::MapMode)[0].value, kAnisotropic);
        EXPECT_EQ(wmf.records.back().kind, Kind::Eof);
        EXPECT_EQ(Paths(wmf).back().back(), (Point{p.width, p.height}));
        // Reading through Read, with this picture's size, also checks the frame rectangle of each
        // size.
        EXPECT_EQ(Read(Form::Wmf, bytes[1], p.width, p.height).failure, "");
    }
}

TEST(MetafileHeader, ThePlainFormCountsItsObjectsAndDeletesThoseReplaced) {
    // Each line has its own colour, so each needs a new pen, and each replaced pen must be deleted
    // for its slot to be used again.
    const auto objects = [](int pens) {
        WmfSurface surface({100, 100, 96, ""});
        LogFont font = DefaultDialLogFont();
        surface.SelectFont(font);
        surface.TextOut(10, 10, "x");
        surface.SetBrush({BrushStyle::Solid, 0x00FF00});
        surface.Rectangle(0, 0, 5, 5);
        for (int i = 0; i < pens; ++i) {
            surface.SetPen({static_cast<Colour>(i + 1), 0, PenStyle::Solid});
            surface.MoveTo(0, i);
            surface.LineTo(10, i);
        }
        std::ostringstream out;
        EXPECT_TRUE(surface.Finish(out).ok());
        const Metafile m = test::ReadWmf(out.str());
        // The frame's, the rectangle's and one for each line.
        EXPECT_EQ(m.Of(Kind::Pen).size(), static_cast<std::size_t>(pens + 2));
        // Every object selected has a slot below the count.
        for (const Record& r : m.Of(Kind::Select)) {
            // Select values in the plain form are slot indices, so each must be below the object
            // count given in the header.
            EXPECT_LT(static_cast<int>(r.value), m.wmf.objects);
        }
        return m.wmf.objects;
    };
    // A font, a pen, a brush, and a new pen or brush made before the one it replaces is
    // deleted: never more, however many pens.
    EXPECT_EQ(objects(50), 4);
    EXPECT_EQ(objects(0), 4);
}

TEST(MetafileHeader, FinishingWritesOnceAndRefusesWhatTheFormCannotHold) {
    for (Form form : kForms) {
        SCOPED_TRACE(NameOf(form));
        // After the first Finish the surface refuses a second one, writes nothing to its stream,
        // and ignores drawing calls.
        const std::unique_ptr<MetafileSurface> surface = MakeSurface(form, {50, 50, 96, ""});
        std::ostringstream first;
        ASSERT_TRUE(surface->Finish(first).ok());
        surface->LineTo(10, 10); // nothing more is recorded, and nothing breaks
        std::ostringstream second;
        EXPECT_FALSE(surface->Finish(second).ok());
        EXPECT_EQ(second.str(), "");
    }
    std::ostringstream out;
    // One pixel beyond the plain form's largest side is refused. The message must name the limit,
    // and nothing may be written.
    WmfSurface tooWide({kWmfMaxPictureSide + 1, 10, 96, ""});
    const Status refused = tooWide.Finish(out);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find(std::to_string(kWmfMaxPictureSide)), std::string::npos)
        << refused.message();
    EXPECT_EQ(out.str(), "");
    // The same size is accepted by the enhanced form. `out` is still empty here, since the refused
    // Finish wrote nothing to it.
    EmfSurface wide({kWmfMaxPictureSide + 1, 10, 96, ""});
    EXPECT_TRUE(wide.Finish(out).ok());
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dialview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "output/colours.h"
#include "output/qpaintersurface.h"

namespace umbrak {
namespace {

Sundial NewDial(int width = 7500, int height = 5000) {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    dial.Width = static_cast<std::int16_t>(width);
    dial.Height = static_cast<std::int16_t>(height);
    return dial;
}

// ---- The view mapping ----------------------------------------------------------------------

TEST(ViewMapping, FitsTheDialWithItsMarginIntoTheTarget) {
    struct Case {
        int width, height;
        Rect target;
        Size windowExt;
        Point viewportOrg;
        Size viewportExt; // after the isotropic mode has shrunk one of them
    };
    const Case cases[] = {
        // The default 750 × 500 mm dial in the default client area: same scale on both axes.
        {7500, 5000, {0, 0, 1200, 800}, {4125, -2750}, {600, 400}, {600, 400}},
        // Too narrow or too wide a target: the other axis shrinks to 400 × 2750 / 4125.
        {7500, 5000, {0, 0, 800, 800}, {4125, -2750}, {400, 400}, {400, 267}},
        {7500, 5000, {0, 0, 1600, 800}, {4125, -2750}, {800, 400}, {600, 400}},
        // 1.1 × 5 = 5.5 → 6 and 1.1 × 15 = 16.5 → 16: halves go to the even neighbour.
        {10, 30, {0, 0, 600, 1600}, {6, -16}, {300, 800}, {300, 800}},
        {50, 50, {0, 0, 280, 280}, {28, -28}, {140, 140}, {140, 140}},
        // Odd sizes: 15 div 2 = 7, 1.1 × 7 = 7.7 → 8; 7 div 2 = 3, 3.3 → 3.
        {15, 7, {0, 0, 800, 300}, {8, -3}, {400, 150}, {400, 150}},
        // A target away from the origin; halvings truncate toward zero, also below zero.
        {7500, 5000, {10, 20, 611, 421}, {4125, -2750}, {310, 220}, {300, 200}},
        {7500, 5000, {-101, -51, 100, 50}, {4125, -2750}, {0, 0}, {75, 50}},
    };
    for (const Case& c : cases) {
        NullSurface surface;
        ViewMapping(surface, NewDial(c.width, c.height), c.target);
        const Mapping& m = surface.mapping();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(m.mode(), MapMode::Isotropic) << what;
        EXPECT_EQ(m.windowOrg(), (Point{0, 0})) << what;
        EXPECT_EQ(m.windowExt(), c.windowExt) << what;
        EXPECT_EQ(m.viewportOrg(), c.viewportOrg) << what;
        EXPECT_EQ(m.viewportExt(), c.viewportExt) << what;
    }
}

TEST(ViewMapping, DevicePointsReadBackAsDialCoordinates) {
    NullSurface surface;
    ViewMapping(surface, NewDial(), {0, 0, 1200, 800});
    // y grows upwards: the top-right corner of the dial is up and right of the centre.
    EXPECT_EQ(surface.LogicalToDevice({3750, 2500}), (Point{1145, 36}));
    EXPECT_EQ(surface.LogicalToDevice({-3750, -2500}), (Point{55, 764}));
    EXPECT_EQ(surface.DeviceToLogical({600, 400}), (Point{0, 0}));

    // A point a little more than 152 mm left of and 87 mm above the centre reads -152 , 87
    // in whole millimetres, truncated toward zero.
    const Point p = surface.DeviceToLogical({378, 273});
    EXPECT_EQ(p, (Point{-1526, 873}));
    EXPECT_EQ(p.x / 10, -152);
    EXPECT_EQ(p.y / 10, 87);

    // A pixel is 6.875 units: a round trip lands within half of one.
    for (const Point logical : {Point{-3750, 2500}, Point{1234, -567}, Point{-1, 1}}) {
        const Point back = surface.DeviceToLogical(surface.LogicalToDevice(logical));
        EXPECT_LE(std::abs(back.x - logical.x), 4) << logical.x;
        EXPECT_LE(std::abs(back.y - logical.y), 4) << logical.y;
    }
}

// ---- What the view draws, in order ---------------------------------------------------------

// Records rectangles with the pen and brush they were drawn in, and the hooks' calls.
class ViewRecorder final : public BasicSurface {
public:
    struct Shape {
        Rect box;
        Pen pen;
        Brush brush;
        MapMode mode;
    };
    void Rectangle(int l, int t, int r, int b) override {
        shapes.push_back({{l, t, r, b}, GetPen(), GetBrush(), mapping().mode()});
    }
    void Ellipse(int, int, int, int) override {}
    void TextOut(int x, int y, const std::string&) override { MoveTo(x, y); }
    Size TextExtent(const std::string& text) const override {
        return {static_cast<int>(text.size()) * 80, 150};
    }
    int DrawTextWrapped(const Rect&, const std::string&, bool) override { return 0; }
    Status DrawPicture(const Rect&, const std::string&) override { return Status::Ok(); }

    std::vector<Shape> shapes;
    int lines = 0;
    std::vector<std::string> events;

protected:
    void DrawLine(Point, Point) override { ++lines; }
};

class DialViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSunTable(); }
};

TEST_F(DialViewTest, DrawsTheDialSurfaceThenItsShadowThenTheLines) {
    Sundial dial = NewDial();
    ViewRecorder surface;
    const Brush dialBrush{BrushStyle::Solid, 0x00E0F0FF};
    surface.SetBrush(dialBrush);
    DialViewHooks hooks;
    hooks.wallpaper = [&](const Sundial&, Surface& s) {
        surface.events.push_back("wallpaper");
        // The mapping is in place, the shadow drawn, and the pen and brush given back.
        EXPECT_EQ(s.LogicalToDevice({0, 0}), (Point{600, 400}));
        EXPECT_EQ(surface.shapes.size(), 3u);
        EXPECT_EQ(s.GetBrush(), dialBrush);
        EXPECT_EQ(s.GetPen(), kStockBlackPen);
        EXPECT_EQ(surface.lines, 0);
    };
    hooks.pageGrid = [&](const Sundial&, Surface&) { surface.events.push_back("pages"); };
    DrawDialView(dial, surface, {0, 0, 1200, 800}, SettingsFor(dial), hooks);

    ASSERT_GE(surface.shapes.size(), 3u);
    EXPECT_EQ(surface.shapes[0].box, (Rect{-3750, -2500, 3750, 2500}));
    EXPECT_EQ(surface.shapes[0].pen, kStockBlackPen);
    EXPECT_EQ(surface.shapes[0].brush, dialBrush);
    // d = round(5000/140 + 7500/140) = 89 units, 8.9 mm.
    EXPECT_EQ(surface.shapes[1].box, (Rect{-3661, -2500, 3839, -2589}));
    EXPECT_EQ(surface.shapes[2].box, (Rect{3750, 2411, 3839, -2589}));
    for (int i : {1, 2}) {
        EXPECT_EQ(surface.shapes[i].brush, kStockDarkGreyBrush);
        EXPECT_EQ(surface.shapes[i].pen.style, PenStyle::Null);
    }
    EXPECT_EQ(surface.events, std::vector<std::string>{"wallpaper"}); // ShowPages is off
    EXPECT_GT(surface.lines, 0) << "the dial's lines come last";

    dial.ShowPages = true;
    ViewRecorder withPages;
    DialViewHooks pagesAfterWallpaper;
    pagesAfterWallpaper.wallpaper = [&](const Sundial&, Surface&) {
        withPages.events.push_back("wallpaper");
    };
    pagesAfterWallpaper.pageGrid = [&](const Sundial&, Surface&) {
        withPages.events.push_back("pages");
        EXPECT_EQ(withPages.lines, 0);
    };
    DrawDialView(dial, withPages, {0, 0, 1200, 800}, SettingsFor(dial), pagesAfterWallpaper);
    EXPECT_EQ(withPages.events, (std::vector<std::string>{"wallpaper", "pages"}));
}

TEST_F(DialViewTest, ShadowWidthRoundsHalvesToEven) {
    struct Case {
        int width, height, d;
    };
    // (Width + Height) / 140: 0.5 → 0, 1.5 → 2, 2.5 → 2, 1.4 → 1, 89.29 → 89.
    const Case cases[] = {{35, 35, 0}, {105, 105, 2}, {175, 175, 2}, {98, 98, 1}, {7500, 5000, 89}};
    for (const Case& c : cases) {
        Sundial dial = NewDial(c.width, c.height);
        ViewRecorder surface;
        DrawDialView(dial, surface, {0, 0, 600, 600}, SettingsFor(dial));
        ASSERT_GE(surface.shapes.size(), 3u);
        const int right = c.width / 2;
        EXPECT_EQ(surface.shapes[2].box.right - right, c.d) << c.width << "x" << c.height;
        EXPECT_EQ(surface.shapes[1].box.left - (-c.width / 2), c.d) << c.width;
    }
}

TEST_F(DialViewTest, WindowPaintFillsTheClientAreaThenDrawsTheView) {
    Sundial dial = NewDial();
    dial.BackgroundColor = 0x00336699;
    dial.DialColor = 0x00CCEEFF;
    ViewRecorder surface;
    surface.SetMapMode(MapMode::Isotropic); // left from an earlier paint
    surface.SetViewportOrg(50, 50);
    PaintDialWindow(dial, surface, 640, 480, SettingsFor(dial));
    ASSERT_GE(surface.shapes.size(), 2u);
    EXPECT_EQ(surface.shapes[0].box, (Rect{0, 0, 640, 480}));
    EXPECT_EQ(surface.shapes[0].mode, MapMode::Text);
    EXPECT_EQ(surface.shapes[0].brush, (Brush{BrushStyle::Solid, 0x00336699}));
    EXPECT_EQ(surface.shapes[0].pen, (Pen{0x00336699, 0, PenStyle::Solid}));
    EXPECT_EQ(surface.shapes[1].box, (Rect{-3750, -2500, 3750, 2500}));
    EXPECT_EQ(surface.shapes[1].brush, (Brush{BrushStyle::Solid, 0x00CCEEFF}));
    EXPECT_EQ(surface.LogicalToDevice({0, 0}), (Point{320, 240}));
}

// ---- The default dial on an image ----------------------------------------------------------

TEST_F(DialViewTest, DefaultDialPaintsOutlineShadowAndHourLines) {
    Sundial dial = NewDial();
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, 96 / 25.4);
        PaintDialWindow(dial, surface, 1200, 800, SettingsFor(dial));
    }

    // The mapping puts 600/4125 pixels in a unit; the dial's edges at x 55 and 1145, y 36
    // and 764 (see ViewMapping's tests).
    const QRgb purple = ResolveColour(dial.LineColors[kLineOutline]).rgb();
    EXPECT_EQ(purple, qRgb(128, 0, 128));
    EXPECT_EQ(image.pixel(164, 36), purple) << "top edge";
    EXPECT_EQ(image.pixel(164, 764), purple) << "bottom edge";
    EXPECT_EQ(image.pixel(55, 545), purple) << "left edge";
    EXPECT_EQ(image.pixel(1145, 545), purple) << "right edge";
    EXPECT_EQ(image.pixel(5, 5), ResolveColour(dial.BackgroundColor).rgb()) << "background";
    EXPECT_EQ(image.pixel(300, 650), qRgb(255, 255, 255)) << "dial surface";
    EXPECT_EQ(image.pixel(1152, 545), qRgb(0x40, 0x40, 0x40)) << "shadow on the right";
    EXPECT_EQ(image.pixel(600, 770), qRgb(0x40, 0x40, 0x40)) << "shadow below";

    // The 3 p.m. solar hour line of this vertical south-facing dial at latitude 43°: from the
    // pole, 500 × tan 43° above the style's foot (0, 1750), it goes down and to the east (the
    // right) at atan(cos 43° × tan 45°) = 36.18° from the vertical. Between the solstices it
    // runs about from (442, 1611) to (2141, -711); three points along it are black.
    const double kDeg = std::acos(-1.0) / 180;
    const double poleY = 1750 + 500 * std::tan(43 * kDeg);
    const double angle = std::atan(std::cos(43 * kDeg) * std::tan(45 * kDeg));
    for (const double along : {1100.0, 1900.0, 2700.0}) {
        const double x = along * std::sin(angle);
        const double y = poleY - along * std::cos(angle);
        const int dx = static_cast<int>(std::lround(600 + x * 600 / 4125));
        const int dy = static_cast<int>(std::lround(400 - y * 400 / 2750));
        int darkest = 255 * 3;
        for (int i = -2; i <= 2; ++i) {
            for (int j = -2; j <= 2; ++j) {
                const QRgb p = image.pixel(dx + i, dy + j);
                darkest = std::min(darkest, qRed(p) + qGreen(p) + qBlue(p));
            }
        }
        EXPECT_LT(darkest, 3 * 90) << "no hour line near (" << dx << ", " << dy << ")";
    }
    // Halfway between the 2 and 3 p.m. lines the dial is blank.
    EXPECT_EQ(image.pixel(720, 293), qRgb(255, 255, 255));
}

} // namespace
} // namespace umbrak

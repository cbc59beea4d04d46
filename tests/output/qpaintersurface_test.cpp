// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/qpaintersurface.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>
#include <string>

#include "support/canvas.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::Canvas;
using test::Darkness;
using test::InkBounds;

// Starts from the dial's default LogFont and overrides only the height and face; a face name that
// SetFaceName refuses fails the calling test, but the font is still returned with the default
// face.
LogFont Font(int height, const char* face = "Arial") {
    LogFont font = DefaultDialLogFont();
    font.lfHeight = height;
    EXPECT_TRUE(font.SetFaceName(face));
    return font;
}

// ---- Pens ----------------------------------------------------------------------------------

TEST(QPainterSurfacePen, WidthIsInLogicalUnitsWithAOnePixelFloor) {
    // A pixelsPerUnit of 0 makes the canvas use the pixel mode, where one logical unit is one
    // device pixel.
    struct Case {
        double pixelsPerUnit; // 0: the pixel mode
        int width;
        double pixels; // the line's thickness on the image
    };
    // Worked widths at 0.1 pixel per unit: 50 units give 5 px and 25 give 2.5 px. Widths 9, 5 and
    // 0 would be under a pixel, so each is raised to the 1 px floor. At 0.2, 50 units give 10 px.
    // In pixel mode, width 3 is 3 px, and 0 is again the 1 px line.
    const Case cases[] = {
        {0.1, 50, 5.0}, {0.1, 100, 10.0}, {0.1, 25, 2.5},  {0.1, 10, 1.0}, {0.1, 0, 1.0},
        {0.1, 5, 1.0},  {0.1, 9, 1.0},    {0.2, 50, 10.0}, {0, 3, 3.0},    {0, 0, 1.0},
    };
    for (const Case& c : cases) {
        Canvas canvas(c.pixelsPerUnit);
        canvas.surface->SetPen({kBlack, c.width, PenStyle::Solid});
        // A scaled canvas has its logical origin at the image centre, so the line runs from -1000
        // to 1000 units (±100 px at 0.1, ±200 px at 0.2). In pixel mode the line is placed
        // explicitly about the canvas centre, 100 pixels each way.
        const int reach = c.pixelsPerUnit > 0 ? 1000 : 100;
        const int y = c.pixelsPerUnit > 0 ? 0 : Canvas::kCentreY;
        const int x = c.pixelsPerUnit > 0 ? 0 : Canvas::kCentreX;
        canvas.surface->MoveTo(x - reach, y);
        canvas.surface->LineTo(x + reach, y);
        const QImage& image = canvas.Finish();
        // Anti-aliased edges count for their coverage, so the sum down a column is the width.
        double thickness = 0;
        // Column kCentreX lies inside the line in both modes, so the darkness summed down it
        // measures the line's thickness.
        for (int row = 0; row < image.height(); ++row) {
            thickness += Darkness(image, Canvas::kCentreX, row);
        }
        // The 0.15 px tolerance absorbs anti-aliasing rounding at both edges of the line.
        EXPECT_NEAR(thickness, c.pixels, 0.15)
            << "scale " << c.pixelsPerUnit << ", width " << c.width;
    }
}

// What is made at true size gives the thinnest pen a width in millimetres, even under a device
// pixel; without one, it stays the device's one-pixel line.
TEST(QPainterSurfacePen, TheThinnestLineMayBeGivenAWidthInMillimetres) {
    struct Case {
        double pixelsPerMm;
        double thinnestMm;
        int width; // tenths of a millimetre
        double pixels;
    };
    // At 40 px/mm a thinnest line of 0.1 mm is 4 px, so widths 0 and 1 (0.1 mm) both come out at 4
    // px. Width 5 (0.5 mm) gives 20 px. At 4 px/mm, 0.1 mm gives 0.4 px, so no one-pixel floor
    // applies to it. A thinnest line of 0.25 mm makes a width-1 pen 10 px. A thinnest line of 0
    // keeps the one-pixel device line.
    const Case cases[] = {
        {40, 0, 0, 1.0},  {40, 0.1, 0, 4.0}, {40, 0.1, 1, 4.0},
        {40, 0.1, 5, 20}, {4, 0.1, 0, 0.4},  {40, 0.25, 1, 10},
    };
    for (const Case& c : cases) {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            // The surface is scoped so that it is destroyed before painter.end() is called on the
            // shared painter.
            QPainterSurface surface(painter, c.pixelsPerMm);
            surface.SetThinnestLineMm(c.thinnestMm);
            // In LoMetric a logical unit is a tenth of a millimetre with y upwards. The viewport
            // origin (40, 30) puts logical (0, 0) at the centre of the 80 × 60 image, so column 40
            // crosses the horizontal line.
            surface.SetMapMode(MapMode::LoMetric);
            surface.SetViewportOrg(40, 30);
            surface.SetPen({kBlack, c.width, PenStyle::Solid});
            surface.MoveTo(-1000, 0);
            surface.LineTo(1000, 0);
        }
        painter.end();
        double thickness = 0;
        for (int row = 0; row < image.height(); ++row) {
            thickness += Darkness(image, 40, row);
        }
        EXPECT_NEAR(thickness, c.pixels, 0.15)
            << c.pixelsPerMm << " px/mm, thinnest " << c.thinnestMm << " mm, width " << c.width;
    }
}

TEST(QPainterSurfacePen, StylesBreakTheLineOrDrawNothing) {
    struct Case {
        PenStyle style;
        bool ink;
        bool gaps; // blank pixels between inked ones
    };
    // A Null pen leaves no ink, so every sampled pixel counts as blank and `gaps` is true while
    // `ink` is false.
    const Case cases[] = {
        {PenStyle::Solid, true, false},
        {PenStyle::Dot, true, true},
        {PenStyle::Dash, true, true},
        {PenStyle::Null, false, true},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // Width 0 gives the one-pixel line on the canvas's 0.1 scale, so dots and dashes show as
        // separate pixels along the row.
        canvas.surface->SetPen({kBlack, 0, c.style});
        canvas.surface->MoveTo(-1500, 0);
        canvas.surface->LineTo(1500, 0);
        const QImage& image = canvas.Finish();
        int inked = 0;
        int blank = 0;
        // Samples 200 pixels of the centre row. A broken style gives both inked and blank pixels,
        // Solid gives only inked ones, and Null gives only blank ones.
        for (int x = Canvas::kCentreX - 100; x < Canvas::kCentreX + 100; ++x) {
            (Darkness(image, x, Canvas::kCentreY) > 0.5 ? inked : blank) += 1;
        }
        // Counting pixels on either side of the 0.5 darkness threshold distinguishes Solid (never
        // blank) from Dot and Dash (both ink and gaps).
        EXPECT_EQ(inked > 0, c.ink) << static_cast<int>(c.style);
        EXPECT_EQ(blank > 0, c.gaps) << static_cast<int>(c.style);
        EXPECT_EQ(InkBounds(image).isEmpty(), !c.ink) << static_cast<int>(c.style);
    }
}

// A page of a printout leaves out what falls wholly outside it, and draws whole what reaches it.
TEST(QPainterSurfacePen, CullingLeavesOutWhatFallsWhollyOutside) {
    // The cull rectangle is in device pixels. On the default canvas, column kCentreX is logical x
    // = 0, so everything drawn at positive x lies wholly outside it.
    Canvas canvas;
    // The left half of the canvas; logical x < 0.
    canvas.surface->SetCullRect(QRectF(0, 0, Canvas::kCentreX, Canvas::kHeight));
    // A solid brush would fill the rectangle, so a culled rectangle would otherwise leave a large
    // block of ink on the right.
    canvas.surface->SetPen({kBlack, 0, PenStyle::Solid});
    canvas.surface->SetBrush({BrushStyle::Solid, kBlack});
    // Wholly right: a polyline, a rectangle and a label.
    canvas.surface->MoveTo(500, 1000);
    canvas.surface->LineTo(1500, 1000);
    canvas.surface->LineTo(1500, 500);
    canvas.surface->Rectangle(500, -200, 1500, -400);
    LogFont font{};
    font.lfHeight = -200;
    canvas.surface->SelectFont(font);
    canvas.surface->SetTextAlign(kAlignLeft | kAlignTop);
    canvas.surface->TextOut(800, 300, "88");
    // Across the edge: drawn to its end. A polyline that leaves the page and comes back is
    // drawn where it reaches the page: its middle segment, wholly right, is left out.
    canvas.surface->MoveTo(-1500, -1000);
    canvas.surface->LineTo(1500, -1000);
    // This three-segment polyline runs from x -1000 to 500 at y -1200 (crossing the edge), then to
    // 1500 (wholly right), then back to -1000 at y -1300 (crossing again). Only the middle segment
    // may be left out.
    canvas.surface->MoveTo(-1000, -1200);
    canvas.surface->LineTo(500, -1200);
    canvas.surface->LineTo(1500, -1200);
    // The first segment ends at logical x 500, 50 px right of the centre. The returning segment
    // starts at 1500 and slopes down by 100 units, ten pixels over its length.
    canvas.surface->LineTo(-1000, -1300);
    canvas.surface->TextOut(-1500, 300, "88");
    const QImage& image = canvas.Finish();

    // The right half, less the five columns nearest the edge, where an anti-aliased edge of the
    // left-hand label could fall.
    const QRect right =
        InkBounds(image.copy(Canvas::kCentreX + 5, 0, Canvas::kCentreX - 5, Canvas::kHeight));
    // Right of the edge only the crossing lines' ink: rows 100 and 120-130 px below the centre.
    EXPECT_GE(right.top(), Canvas::kCentreY + 95);
    // Logical (1400, -1000) maps to 140 px right and 100 px below the centre. It shows that the
    // crossing line is drawn to its far end rather than clipped at the cull edge.
    EXPECT_GT(Darkness(image, Canvas::kCentreX + 140, Canvas::kCentreY + 100), 0.5);
    EXPECT_GT(Darkness(image, Canvas::kCentreX + 40, Canvas::kCentreY + 120), 0.5);
    // Logical x 1000 at y -1200 lies only on the culled middle segment. The first segment ends at
    // 500 and the returning one is below this row there, so the pixel stays blank.
    EXPECT_LT(Darkness(image, Canvas::kCentreX + 100, Canvas::kCentreY + 120), 0.1);
    // The label on the page is drawn.
    EXPECT_FALSE(
        InkBounds(image.copy(Canvas::kCentreX - 160, Canvas::kCentreY - 40, 60, 40)).isEmpty());
}

TEST(QPainterSurfacePen, NotModeInvertsWhatIsUnderThePenWhateverItsColour) {
    // A black canvas whose right half is then painted white, so an inverted pixel shows as white
    // on the left and black on the right.
    Canvas canvas(0.1, Qt::black);
    canvas.painter->fillRect(Canvas::kCentreX, 0, Canvas::kWidth / 2, Canvas::kHeight, Qt::white);
    // Colours have red in the lowest byte, so 0x0000FF is pure red. In Not mode that colour must
    // play no part.
    canvas.surface->SetPen({0x0000FF, 0, PenStyle::Solid}); // red
    canvas.surface->SetPenMode(PenMode::Not);
    canvas.surface->MoveTo(-1500, 0);
    canvas.surface->LineTo(1500, 0);
    const QImage& image = canvas.Finish();
    // Black inverted is white and white inverted is black; the pen's red appears nowhere.
    EXPECT_EQ(image.pixel(Canvas::kCentreX - 50, Canvas::kCentreY), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(Canvas::kCentreX + 50, Canvas::kCentreY), qRgb(0, 0, 0));
    // Three pixels below the thin line the white is untouched, which shows the inversion is
    // confined to the stroke.
    EXPECT_EQ(image.pixel(Canvas::kCentreX + 50, Canvas::kCentreY + 3), qRgb(255, 255, 255));
}

TEST(QPainterSurfacePen, NotModeInvertsEachPixelOfAnOutlinedDiscOnce) {
    Canvas canvas;
    canvas.surface->SetPen({kBlack, 0, PenStyle::Solid});
    canvas.surface->SetBrush({BrushStyle::Solid, kGrey});
    canvas.surface->SetPenMode(PenMode::Not);
    // A 600-unit box on the 0.1 scale is a 60 px disc. If the outline were inverted once for the
    // stroke and again for the fill, its pixels would return to white.
    canvas.surface->Ellipse(-300, 300, 300, -300);
    const QImage& image = canvas.Finish();
    // Across the middle row, from the outline on the left to the outline on the right, every
    // pixel was white and is now black: the outline and the fill were not both inverted.
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // 60 px of diameter plus the one-pixel outline gives about 61 px of ink.
    EXPECT_NEAR(ink.width(), 61, 2);
    for (int x = ink.left(); x <= ink.right(); ++x) {
        EXPECT_EQ(image.pixel(x, Canvas::kCentreY), qRgb(0, 0, 0)) << "x " << x;
    }
}

// An SVG generator cannot invert what lies beneath, so the surface strokes in the pen's own
// colour. Red in the low byte comes out as #ff0000.
TEST(QPainterSurfacePen, NotModeOnAVectorDeviceDrawsInThePenColour) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(100, 100));
    {
        QPainter painter(&svg);
        // 96 / 25.4 is pixels per millimetre at 96 dots to the inch.
        QPainterSurface surface(painter, 96 / 25.4);
        surface.SetPen({0x0000FF, 0, PenStyle::Solid});
        surface.SetPenMode(PenMode::Not);
        surface.MoveTo(10, 10);
        surface.LineTo(90, 90);
    }
    const std::string text = buffer.data().toStdString();
    EXPECT_NE(text.find("stroke=\"#ff0000\""), std::string::npos) << text;
}

// ---- Shapes --------------------------------------------------------------------------------

TEST(QPainterSurfaceShapes, RectangleCornersMayComeInAnyOrder) {
    // Each call draws on a fresh canvas, so the images can be compared pixel for pixel.
    auto draw = [](int l, int t, int r, int b) {
        Canvas canvas;
        canvas.surface->SetPen({0x0000FF, 0, PenStyle::Solid});
        canvas.surface->SetBrush({BrushStyle::Solid, 0x00FF00});
        canvas.surface->Rectangle(l, t, r, b);
        return canvas.Finish();
    };
    // On the 0.1 scale x -500..600 maps to columns 150..260 and y 400..-300 to rows 110..180, with
    // y upwards about the centre (200, 150).
    const QImage reference = draw(-500, 400, 600, -300);
    EXPECT_EQ(draw(600, -300, -500, 400), reference);
    EXPECT_EQ(draw(-500, -300, 600, 400), reference);
    EXPECT_EQ(draw(600, 400, -500, -300), reference);
    // Outline through the mapped corners (x -500 → 150, y 400 → 110), fill inside.
    EXPECT_EQ(reference.pixel(150, 130), qRgb(255, 0, 0));
    EXPECT_EQ(reference.pixel(180, 110), qRgb(255, 0, 0));
    EXPECT_EQ(reference.pixel(260, 180), qRgb(255, 0, 0));
    EXPECT_EQ(reference.pixel(200, 150), qRgb(0, 255, 0));
    EXPECT_EQ(reference.pixel(149, 130), qRgb(255, 255, 255));
}

// The null pen draws no outline, so the ink is the fill alone.
TEST(QPainterSurfaceShapes, FillWithoutOutlineCoversWholePixelsUpToTheFarCorner) {
    Canvas canvas;
    canvas.surface->SetPen(kStockNullPen);
    canvas.surface->SetBrush(kStockDarkGreyBrush);
    canvas.surface->Rectangle(-500, 400, 600, -300); // pixels x 150..259, y 110..179
    const QImage& image = canvas.Finish();
    // The mapped far corner is (260, 180), yet the fill ends at 259 and 179. Whole pixels are
    // covered from the near corner up to, but not including, the far one.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(150, 110), QPoint(259, 179)));
    EXPECT_EQ(image.pixel(150, 110), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(image.pixel(259, 179), qRgb(0x40, 0x40, 0x40));
}

// Only the brush is set, so the outline comes from the surface's default pen; (150, 130) on the
// left edge shows it is black.
TEST(QPainterSurfaceShapes, ClearBrushLeavesTheInside) {
    Canvas canvas(0.1, Qt::yellow);
    canvas.surface->SetBrush(kStockHollowBrush);
    canvas.surface->Rectangle(-500, 400, 600, -300);
    canvas.surface->Ellipse(-500, 400, 600, -300);
    const QImage& image = canvas.Finish();
    // (205, 145) is inside both shapes, and the yellow background survives there.
    EXPECT_EQ(image.pixel(205, 145), QColor(Qt::yellow).rgb());
    EXPECT_EQ(image.pixel(150, 130), qRgb(0, 0, 0));
}

TEST(QPainterSurfaceShapes, EllipseFillsItsBoxButNotTheCorners) {
    Canvas canvas;
    canvas.surface->SetPen({0x0000FF, 0, PenStyle::Solid});
    canvas.surface->SetBrush({BrushStyle::Solid, 0x00FF00});
    canvas.surface->Ellipse(-1000, 500, 1000, -500); // box x 100..300, y 100..200
    const QImage& image = canvas.Finish();
    // Logical ±1000 × ±500 maps to the box x 100..300, y 100..200. Pixels five in from its corners
    // lie outside the ellipse and stay white, while the centre is filled.
    EXPECT_EQ(image.pixel(200, 150), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(105, 105), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(295, 195), qRgb(255, 255, 255));
    EXPECT_EQ(InkBounds(image), QRect(QPoint(100, 100), QPoint(300, 200)));
}

// ---- Fonts and text ------------------------------------------------------------------------

TEST(QPainterSurfaceFont, FacesResolveThroughTheFontConfiguration) {
    struct Case {
        const char* face;
        const char* substitute; // the metric-compatible face when the named one is missing
    };
    const Case cases[] = {{"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    for (const Case& c : cases) {
        // QFontInfo reports the family that the font system actually resolved, not the requested
        // name.
        const QFontInfo info(FontFromLogFont(Font(-140, c.face), 0.1, 140));
        const QString face = QString::fromLatin1(c.face);
        // The test passes on a machine with or without the named face: the substitute is expected
        // only when the database lacks the face.
        const QString expected =
            QFontDatabase::families().contains(face) ? face : QString::fromLatin1(c.substitute);
        EXPECT_EQ(info.family().toStdString(), expected.toStdString());
    }
}

TEST(QPainterSurfaceFont, StyleFieldsOfTheLogFont) {
    LogFont font = Font(-140);
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    font.lfStrikeOut = 1;
    // Weight 700 maps to bold, and any nonzero italic, underline or strike-out byte sets that
    // style.
    const QFont styled = FontFromLogFont(font, 0.1, 140);
    EXPECT_TRUE(QFontInfo(styled).bold());
    EXPECT_TRUE(QFontInfo(styled).italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_TRUE(styled.strikeOut());
    const QFont plain = FontFromLogFont(Font(-140), 0.1, 140);
    EXPECT_FALSE(QFontInfo(plain).bold());
    EXPECT_FALSE(QFontInfo(plain).italic());
    EXPECT_FALSE(plain.underline());
    // A height of -140 units at 0.1 pixel per unit is an em of 14 px.
    EXPECT_EQ(plain.pixelSize(), 14);
}

// The ink of one line of text drawn at the origin (image centre) with the given settings.
QRect TextInk(const std::string& text, const LogFont& font, unsigned align) {
    // A transparent background keeps the text box from being painted, so the ink bounds are the
    // glyphs' alone.
    Canvas canvas;
    canvas.surface->SelectFont(font);
    canvas.surface->SetTextAlign(align);
    canvas.surface->SetBackgroundTransparent(true);
    canvas.surface->TextOut(0, 0, text);
    return InkBounds(canvas.Finish());
}

TEST(QPainterSurfaceText, NegativeHeightIsTheCharacterHeightPositiveTheCellHeight) {
    // At 100 pixels of em, a capital H is as tall as the face's cap height at that size.
    const QRect em = TextInk("H", Font(-1000), kAlignLeft | kAlignBaseline);
    // A plain QFont of the same resolved family at 100 px, whose metrics give the expected cap
    // height.
    QFont reference(QFontInfo(FontFromLogFont(Font(-1000), 0.1, 140)).family());
    reference.setPixelSize(100);
    EXPECT_NEAR(em.height(), QFontMetricsF(reference).capHeight(), 1.5);

    Canvas canvas;
    canvas.surface->SelectFont(Font(1000));
    // A positive height is the whole cell, so the extent's height matches it within 10 units.
    EXPECT_NEAR(canvas.surface->TextExtent("H").cy, 1000, 10);
    canvas.surface->SelectFont(Font(-1000));
    // With a negative height the em is 1000 units, and ascent plus descent make the cell taller
    // than that.
    EXPECT_GT(canvas.surface->TextExtent("H").cy, 1050); // the cell is taller than the em

    // Height 0 is the dial lettering's usual height.
    EXPECT_EQ(TextInk("H", Font(0), kAlignLeft), TextInk("H", Font(-140), kAlignLeft));
}

TEST(QPainterSurfaceText, ExtentIsInLogicalUnitsWhateverTheScale) {
    // Two canvases at different scales. In logical units the extents should agree, with a 3 %
    // margin for hinting at different pixel sizes.
    Canvas near(0.2);
    Canvas far(0.1);
    near.surface->SelectFont(Font(-200));
    far.surface->SelectFont(Font(-200));
    const Size a = near.surface->TextExtent("Solstice d'hiver");
    const Size b = far.surface->TextExtent("Solstice d'hiver");
    EXPECT_NEAR(a.cx, b.cx, b.cx * 0.03);
    EXPECT_NEAR(a.cy, b.cy, b.cy * 0.03);
    EXPECT_GT(b.cx, 1000);
    // An empty string has no advance, so its extent width is 0.
    EXPECT_EQ(far.surface->TextExtent("").cx, 0);
}

TEST(QPainterSurfaceText, AlignmentNamesThePointOfTheTextBoxPlacedAtThePosition) {
    constexpr int px = Canvas::kCentreX;
    constexpr int py = Canvas::kCentreY;
    struct Case {
        unsigned align;
        const char* what;
    };
    const Case cases[] = {
        {kAlignLeft | kAlignTop, "left top"},
        {kAlignCenter | kAlignTop, "centre top"},
        {kAlignRight | kAlignTop, "right top"},
        {kAlignLeft | kAlignBaseline, "left base"},
        {kAlignCenter | kAlignBaseline, "centre base"},
        {kAlignRight | kAlignBaseline, "right base"},
        {kAlignLeft | kAlignBottom, "left bottom"},
        {kAlignCenter | kAlignBottom, "centre bottom"},
        {kAlignRight | kAlignBottom, "right bottom"},
    };
    for (const Case& c : cases) {
        // "Hxg" gives a capital for the top, an x-height letter, and a descender for the bottom
        // alignment.
        const QRect ink = TextInk("Hxg", Font(-300), c.align); // 30 pixels of em
        ASSERT_FALSE(ink.isEmpty()) << c.what;
        // The horizontal and vertical alignment flags are independent bits, separated by their
        // masks.
        switch (c.align & kAlignHorizontalMask) {
        case kAlignLeft:
            EXPECT_GE(ink.left(), px - 1) << c.what;
            EXPECT_LE(ink.left(), px + 4) << c.what;
            break;
        case kAlignRight:
            EXPECT_LE(ink.right(), px + 1) << c.what;
            EXPECT_GE(ink.right(), px - 4) << c.what;
            break;
        default:
            EXPECT_NEAR((ink.left() + ink.right()) / 2.0, px, 2.5) << c.what;
        }
        switch (c.align & kAlignVerticalMask) {
        case kAlignTop: // the cell's top: the capital's top a little below the point
            EXPECT_GE(ink.top(), py) << c.what;
            EXPECT_LE(ink.top(), py + 8) << c.what;
            break;
        case kAlignBottom: // the bottom of the descent: the g's tail just above the point
            EXPECT_LE(ink.bottom(), py) << c.what;
            EXPECT_GE(ink.bottom(), py - 4) << c.what;
            break;
        default: // the baseline: the capital above the point, the g's tail below it
            // For a 30 px em, a capital's top lies about 21.5 px above the baseline (the face's
            // cap height), within 2 px.
            EXPECT_NEAR(ink.top(), py - 21.5, 2) << c.what;
            EXPECT_GT(ink.bottom(), py + 3) << c.what;
        }
    }
}

// Upright labels on a raster device are placed by offset rather than by a translation of the
// painter: the pixels are those of Qt's own drawing translated to the label's point, for two
// fonts in turn and the alignments that offset the text both ways, in the pixel mapping.
TEST(QPainterSurfaceText, UprightLabelsGiveThePixelsOfATranslatedDrawing) {
    struct Label {
        const char* text;
        unsigned align;
        int font;
    };
    const Label labels[] = {
        {"(-12;345)", kAlignLeft | kAlignTop, 0},   {"(0;-7)", kAlignRight | kAlignBaseline, 1},
        {"11", kAlignCenter | kAlignBottom, 0},     {"Midi", kAlignLeft | kAlignTop, 1},
        {"(371;-248)", kAlignRight | kAlignTop, 0}, {"1/12", kAlignCenter | kAlignBottom, 1},
    };
    // Two faces of different sizes, so that a cached font or metric carried from one label to the
    // next would show in the pixels.
    const LogFont fonts[] = {Font(-16), Font(-11, "Times New Roman")};
    // Six label points in two rows of three: columns at x 60, 230 and 400, rows at y 40 and 100.
    const auto at = [](int n) { return QPoint(60 + (n % 3) * 170, 40 + (n / 3) * 60); };

    QImage surfaceImage(600, 200, QImage::Format_RGB32);
    surfaceImage.fill(Qt::white);
    {
        QPainter painter(&surfaceImage);
        QPainterSurface surface(painter, 96 / 25.4);
        surface.SetBackgroundTransparent(true);
        for (int n = 0; n < 6; ++n) {
            surface.SelectFont(fonts[labels[n].font]);
            surface.SetTextAlign(labels[n].align);
            surface.TextOut(at(n).x(), at(n).y(), labels[n].text);
        }
    }

    QImage translated(600, 200, QImage::Format_RGB32);
    translated.fill(Qt::white);
    {
        QPainter painter(&translated);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        for (int n = 0; n < 6; ++n) {
            // The reference font is built at scale 1.0 on the same image device, so its pixel size
            // and metrics are those the surface uses in pixel mode.
            const QFont font = FontFromLogFont(
                fonts[labels[n].font], 1.0, QPainterSurface::kDefaultPixelFontHeight, &translated);
            const QFontMetricsF metrics(font, &translated);
            const QString text = QString::fromUtf8(labels[n].text);
            const double width = metrics.horizontalAdvance(text);
            const unsigned h = labels[n].align & kAlignHorizontalMask;
            const unsigned v = labels[n].align & kAlignVerticalMask;
            // drawText's y is the baseline, so right alignment moves left by the advance and
            // centring by half of it. Top alignment moves down by the ascent, and bottom alignment
            // moves up by the descent.
            const double dx = h == kAlignRight ? -width : h == kAlignCenter ? -width / 2 : 0.0;
            const double dy = v == kAlignBaseline ? 0.0
                              : v == kAlignBottom ? -metrics.descent()
                                                  : metrics.ascent();
            painter.save();
            painter.translate(at(n));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(dx, dy), text);
            painter.restore();
        }
    }
    EXPECT_FALSE(InkBounds(surfaceImage).isEmpty());
    // The images must match exactly, with no tolerance, so any sub-pixel difference in placement
    // fails.
    EXPECT_EQ(surfaceImage, translated);
}

// Numbers, dates and coordinates are drawn from glyphs kept per font rather than laid out each
// time: in every face, weight, slant and size, their pixels and widths (which centre and
// right-align them) are those of the laid-out text.
TEST(QPainterSurfaceText, LabelGlyphsGiveThePixelsOfLaidOutText) {
    // "No Such Face" checks that the glyph cache follows the same fallback face as laid-out text.
    const char* const faces[] = {"Arial",       "Times New Roman", "Courier New",
                                 "DejaVu Sans", "DejaVu Serif",    "No Such Face"};
    const char* const texts[] = {
        "(-1234567890;+.,:[ ])", "11", "(1;-1)", "10 11 12", "-0.5", "21/6", "1/12"};
    for (const char* face : faces) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                // Four sizes of one face, weight and slant share a single image. A glyph cache
                // keyed on too little would draw one size's glyphs at another.
                std::vector<LogFont> fonts;
                for (const int height : {-9, -12, -17, -25}) {
                    LogFont font = Font(height, face);
                    font.lfWeight = bold ? 700 : 400;
                    font.lfItalic = italic ? 1 : 0;
                    fonts.push_back(font);
                }
                // 4 fonts × 7 texts give 28 labels in two columns 300 px apart. Their 14 rows run
                // from y 20 to 410, inside the 450 px image.
                const auto at = [](std::size_t n) {
                    return QPoint(200 + static_cast<int>(n % 2) * 300,
                                  20 + static_cast<int>(n / 2) * 30);
                };
                QImage surfaceImage(700, 450, QImage::Format_RGB32);
                surfaceImage.fill(Qt::white);
                // A second white image of the same size, drawn by laying out each string with
                // QPainter.
                QImage laidOut = surfaceImage;
                {
                    QPainter painter(&surfaceImage);
                    QPainterSurface surface(painter, 96 / 25.4);
                    surface.SetBackgroundTransparent(true);
                    std::size_t n = 0;
                    for (const LogFont& font : fonts) {
                        for (const char* text : texts) {
                            surface.SelectFont(font);
                            // Even labels are centred and odd ones right-aligned, all from the
                            // top, since width errors show in both alignments.
                            surface.SetTextAlign((n % 2 ? kAlignRight : kAlignCenter) | kAlignTop);
                            surface.TextOut(at(n).x(), at(n).y(), text);
                            ++n;
                        }
                    }
                }
                {
                    QPainter painter(&laidOut);
                    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                    std::size_t n = 0;
                    for (const LogFont& logFont : fonts) {
                        // The same font conversion the surface uses, at scale 1.0 with its default
                        // pixel height, so only the drawing path differs.
                        const QFont font = FontFromLogFont(
                            logFont, 1.0, QPainterSurface::kDefaultPixelFontHeight, &laidOut);
                        const QFontMetricsF metrics(font, &laidOut);
                        for (const char* text : texts) {
                            const QString string = QString::fromUtf8(text);
                            const double width = metrics.horizontalAdvance(string);
                            painter.save();
                            painter.translate(at(n));
                            painter.setFont(font);
                            painter.setPen(Qt::black);
                            painter.drawText(QPointF(n % 2 ? -width : -width / 2, metrics.ascent()),
                                             string);
                            painter.restore();
                            ++n;
                        }
                    }
                }
                // On a mismatch the message names the face and style, since many combinations run
                // in the loop.
                EXPECT_EQ(surfaceImage, laidOut)
                    << face << (bold ? " bold" : "") << (italic ? " italic" : "");
            }
        }
    }
}

TEST(QPainterSurfaceText, TextStaysUprightWithYUpwards) {
    // The canvas maps y upwards, so text drawn without correction would come out mirrored top to
    // bottom.
    Canvas canvas;
    canvas.surface->SelectFont(Font(-600));
    canvas.surface->SetBackgroundTransparent(true);
    canvas.surface->TextOut(0, 0, "L");
    const QImage& image = canvas.Finish();
    const QRect ink = InkBounds(image);
    ASSERT_GT(ink.height(), 30);
    // The foot of the L is at the bottom, to the right of the stem: the bottom row reaches
    // further right than the top row.
    auto rightmost = [&](int y) {
        int last = -1;
        for (int x = ink.left(); x <= ink.right(); ++x) {
            if (Darkness(image, x, y) > 0.5) {
                last = x;
            }
        }
        return last;
    };
    // A mirrored L would have its foot at the top, and the top row would then reach further right.
    EXPECT_GT(rightmost(ink.bottom() - 1), rightmost(ink.top() + 1) + 10);
}

TEST(QPainterSurfaceText, EscapementTurnsTheTextAnticlockwiseAboutItsPoint) {
    constexpr int px = Canvas::kCentreX;
    constexpr int py = Canvas::kCentreY;
    struct Case {
        // Escapement is in tenths of a degree, so 900 is a quarter turn anticlockwise.
        int escapement;
        bool tall; // the long text runs up or down
        int sideX; // where the ink lies from the point: -1 left, +1 right
        int sideY; // -1 above, +1 below
    };
    // With left-top alignment the ink hangs below and right of the point when upright. A quarter
    // turn anticlockwise puts it right and above, and half a turn left and above. Both 2700 and
    // -900 give left and below.
    const Case cases[] = {{0, false, 1, 1},
                          {900, true, 1, -1},
                          {1800, false, -1, -1},
                          {2700, true, -1, 1},
                          {-900, true, -1, 1}};
    for (const Case& c : cases) {
        LogFont font = Font(-200);
        // The angle is set on the LogFont, so the text is rotated through font selection rather
        // than through a separate call.
        font.lfEscapement = c.escapement;
        const QRect ink = TextInk("HHHHHH", font, kAlignLeft | kAlignTop);
        ASSERT_FALSE(ink.isEmpty());
        // Six capitals are much wider than tall, so a turned text shows as taller than it is wide.
        EXPECT_EQ(ink.height() > ink.width(), c.tall) << c.escapement;
        if (c.sideX > 0) {
            EXPECT_GE(ink.left(), px - 1) << c.escapement;
        } else {
            EXPECT_LE(ink.right(), px + 1) << c.escapement;
        }
        if (c.sideY > 0) {
            EXPECT_GE(ink.top(), py - 1) << c.escapement;
        } else {
            EXPECT_LE(ink.bottom(), py + 1) << c.escapement;
        }
    }
}

TEST(QPainterSurfaceText, OpaqueBackgroundFillsTheTextBoxWithWhite) {
    // A blue background makes the white text box visible against it.
    Canvas canvas(0.1, Qt::blue);
    canvas.surface->SelectFont(Font(-300));
    canvas.surface->SetBackgroundTransparent(false);
    canvas.surface->TextOut(0, 0, "ii");
    const Size extent = canvas.surface->TextExtent("ii");
    const QImage& image = canvas.Finish();
    // The top-left corner of the box is white, where an i has no ink; past its right end the
    // background is untouched.
    EXPECT_EQ(image.pixel(Canvas::kCentreX, Canvas::kCentreY), qRgb(255, 255, 255));
    // extent.cx / 10 converts the logical width to pixels at 0.1. The last column inside the box
    // is white, and two columns past it are still blue.
    EXPECT_EQ(image.pixel(Canvas::kCentreX + extent.cx / 10 - 1, Canvas::kCentreY + 1),
              qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(Canvas::kCentreX + extent.cx / 10 + 2, Canvas::kCentreY),
              QColor(Qt::blue).rgb());
}

TEST(QPainterSurfaceText, WrappedTextBreaksAtWordsWithinTheBox) {
    const std::string text = "Le temps passe comme l'ombre sur le cadran de la vieille eglise";
    // On the 0.1 scale, x -1000..1000 maps to columns 100..300 and y 1200..-1200 to rows 30..270.
    const Rect box{-1000, 1200, 1000, -1200}; // 200 × 240 pixels from (100, 30)
    Canvas canvas;
    canvas.surface->SelectFont(Font(-250));
    canvas.surface->SetBackgroundTransparent(true);
    const int lineHeight = canvas.surface->TextExtent("Le").cy;
    // The last argument asks only for the height, in logical units, that the wrapped text would
    // take.
    const int measured = canvas.surface->DrawTextWrapped(box, text, true);
    EXPECT_TRUE(InkBounds(canvas.image).isEmpty()) << "measuring draws nothing";
    const int drawn = canvas.surface->DrawTextWrapped(box, text, false);
    EXPECT_EQ(drawn, measured);
    // Both the height and the line count are rounded to whole lines, so wrapping must add no
    // inter-line gaps larger than a unit per line.
    const int lines = static_cast<int>(std::lround(static_cast<double>(measured) / lineHeight));
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(measured, lines * lineHeight, lines);
    const QRect ink = InkBounds(canvas.Finish());
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.right(), 300);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + measured / 10);

    Canvas wide;
    wide.surface->SelectFont(Font(-250));
    // An explicit CR LF breaks the line even though "a" and "b" would fit together, giving two
    // lines against one.
    EXPECT_NEAR(wide.surface->DrawTextWrapped(box, "a\r\nb", true), 2 * lineHeight, 1);
    EXPECT_NEAR(wide.surface->DrawTextWrapped(box, "a b", true), lineHeight, 1);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST(QPainterSurfacePicture, BitmapsAndJpegsAreStretchedOverTheBox) {
    test::ScratchDir dir;
    // A two-pixel picture, red on the left and blue on the right, is scaled to 40 × 20 before
    // saving, so JPEG compression keeps each half's colour.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const std::string names[] = {"wall.bmp", "wall.BMP", "wall.jpg", "wall.JPEG"};
    for (const std::string& name : names) {
        const QString path = QString::fromStdString(dir / name);
        // The file type is chosen by extension without regard to case: .bmp and .BMP are bitmaps,
        // .jpg and .JPEG are JPEGs.
        const bool bitmap = name.ends_with("bmp") || name.ends_with("BMP");
        ASSERT_TRUE(picture.scaled(40, 20).save(path, bitmap ? "BMP" : "JPEG", 100));
        Canvas canvas;
        const Status drawn = canvas.surface->DrawPicture({-500, 500, 500, -500}, dir / name);
        ASSERT_TRUE(drawn) << drawn.message();
        const QImage& image = canvas.Finish();
        // The box ±500 maps to columns 150..249 and rows 100..199, with the far corner excluded as
        // for filled rectangles.
        EXPECT_EQ(InkBounds(image), QRect(QPoint(150, 100), QPoint(249, 199))) << name;
        const QColor left = image.pixelColor(160, 150);
        const QColor right = image.pixelColor(240, 150);
        // The colour thresholds leave room for JPEG's lossy colours near the middle.
        EXPECT_GT(left.red(), 200) << name;
        EXPECT_LT(left.blue(), 60) << name;
        EXPECT_GT(right.blue(), 200) << name;
        EXPECT_LT(right.red(), 60) << name;
    }
}

TEST(QPainterSurfacePicture, UnreadableFilesFailAndDrawNothing) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "broken.bmp", "not a bitmap at all");
    // Sixty-four zero bytes under metafile extensions. The messages show that metafiles are turned
    // away by type rather than by their content.
    test::WriteBytes(dir / "picture.wmf", std::string(64, '\0'));
    test::WriteBytes(dir / "picture.emf", std::string(64, '\0'));
    struct Case {
        std::string name;
        std::string says;
    };
    // Each message must name the cause: the metafile kind, the missing or unreadable file's name,
    // or for another extension the list of accepted ones.
    const Case cases[] = {
        {"picture.wmf", "no Windows metafile"},
        {"picture.emf", "no enhanced metafile"},
        {"missing.jpg", "missing.jpg"},
        {"broken.bmp", "broken.bmp"},
        {"photo.gif", ".bmp, .jpg"},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        const Status drawn = canvas.surface->DrawPicture({-500, 500, 500, -500}, dir / c.name);
        // Every failure returns a false status, and the canvas stays without ink.
        EXPECT_FALSE(drawn) << c.name;
        EXPECT_NE(drawn.message().find(c.says), std::string::npos) << drawn.message();
        EXPECT_TRUE(InkBounds(canvas.Finish()).isEmpty()) << c.name;
    }
}

} // namespace
} // namespace umbrak

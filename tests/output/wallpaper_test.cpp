// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/wallpaper.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "output/colours.h"
#include "output/dialview.h"
#include "output/qpaintersurface.h"
#include "support/canvas.h"
#include "support/metafiles.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;

// The client area of the views: a 750 × 500 mm dial spans about 545 × 364 pixels of it.
constexpr int kClientWidth = 825;
// The area is wider than the dial's 3 : 2, so the height limits the dial: it fills 364 of the 400
// rows but only 545 of the 825 columns. That leaves background to either side of the dial, where
// the whole-view test samples.
constexpr int kClientHeight = 400;

// A 100 × 50 bitmap in four quarters: red top left, green top right, blue bottom left, yellow
// bottom right.
QImage Quarters() {
    // Format_RGB32 has no alpha, so pixelColor compares only the three channels. Splitting at x =
    // 50 and y = 25 makes four equal 50 × 25 quarters.
    QImage image(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.setPixelColor(
                x, y, y < 25 ? (x < 50 ? Qt::red : Qt::green) : (x < 50 ? Qt::blue : Qt::yellow));
        }
    }
    return image;
}

// Each channel may be off by up to 39, which allows for JPEG loss and smoothing from stretching. A
// JPEG red of (250, 10, 5) still counts as red, while a half-and-half blend at a seam, such as
// (128, 128, 0), is neither red nor green.
bool Near(QColor got, QColor want) {
    return std::abs(got.red() - want.red()) < 40 && std::abs(got.green() - want.green()) < 40 &&
           std::abs(got.blue() - want.blue()) < 40;
}

class WallpaperTest : public ::testing::Test {
protected:
    // gtest runs this once for the suite, before any fixture is built, so every test draws with
    // the table already in place.
    static void SetUpTestSuite() { BuildSunTable(); }

    // Modified is cleared so tests can check that drawing or loading leaves it untouched.
    // DrawnPictures is cleared here and in the destructor so no test sees pictures left by
    // another.
    WallpaperTest() {
        InitSundial(dial);
        dial.DialFont = DefaultDialLogFont();
        dial.Modified = false;
        DrawnPictures().Clear();
        // dir is a member and is already constructed here. Names such as "wall.JPG" resolve inside
        // it.
        fs::current_path(dir.path()); // relative names are taken from here
    }
    ~WallpaperTest() override { DrawnPictures().Clear(); }

    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed SetUtf8.
    void SetWallpaper(const std::string& name) { ASSERT_TRUE(dial.WallpaperFile.SetUtf8(name)); }
    std::string Wallpaper() const { return dial.WallpaperFile.Utf8(); }

    // The wallpaper alone, over a white client area in the view's mapping.
    QImage DrawAlone() {
        // The white fill lets test::InkBounds take every non-white pixel as wallpaper.
        QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // 96 / 25.4 is about 3.78 device pixels per millimetre, that is 96 dpi.
        QPainterSurface surface(painter, 96 / 25.4);
        ViewMapping(surface, dial, {0, 0, kClientWidth, kClientHeight});
        DrawWallpaper(dial, surface);
        // The surface is flushed while the painter is still active, before the image is returned.
        surface.Flush();
        return image;
    }

    // The whole window view, with or without the wallpaper, as `window` draws it (by default
    // a window of its own).
    QImage DrawView(bool withWallpaper = true, WindowWallpaper* window = nullptr) {
        QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        QPainterSurface surface(painter, 96 / 25.4);
        DialViewHooks hooks;
        // own lives only for this call, so each default DrawView starts from a fresh
        // WindowWallpaper. Passing window lets several paints share one, as the once-only report
        // test needs.
        WindowWallpaper own;
        if (withWallpaper) {
            // With no hook set, PaintDialWindow draws the dial without wallpaper, which gives the
            // bare reference image.
            hooks.wallpaper = [&](const Sundial& record, Surface& view) {
                (window != nullptr ? *window : own).Draw(record, view);
            };
        }
        PaintDialWindow(dial, surface, kClientWidth, kClientHeight, SettingsFor(dial), hooks);
        return image;
    }

    // Where the dial rectangle falls on the views, both corners inside it.
    QRect DialPixels() const {
        // A NullSurface is used only for its mapping; nothing is drawn on it.
        NullSurface mapping;
        ViewMapping(mapping, dial, {0, 0, kClientWidth, kClientHeight});
        // Logical coordinates put the dial's centre at the origin with y pointing up, so the
        // top-left corner is (-Width/2, +Height/2).
        const Point topLeft = mapping.LogicalToDevice({-dial.Width / 2, dial.Height / 2});
        const Point bottomRight = mapping.LogicalToDevice({dial.Width / 2, -dial.Height / 2});
        // QRect's two-point form includes both corners, so one is taken off the bottom-right to
        // keep it the last pixel inside the dial.
        return QRect(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x - 1, bottomRight.y - 1));
    }

    test::ScratchDir dir;
    test::MessageRecorder messages;
    Sundial dial{};
};

TEST_F(WallpaperTest, AHundredByFiftyBitmapCoversExactlyTheDialRectangle) {
    ASSERT_TRUE(Quarters().save(QString::fromStdString(dir / "quarters.bmp"), "BMP"));
    SetWallpaper(dir / "quarters.bmp");
    // 7500 × 5000 are the default dial's 750 × 500 mm, in tenths of a millimetre.
    ASSERT_EQ(dial.Width, 7500);
    ASSERT_EQ(dial.Height, 5000);

    const QImage alone = DrawAlone();
    const QRect dialPixels = DialPixels();
    EXPECT_NEAR(dialPixels.width(), 545, 1);
    EXPECT_NEAR(dialPixels.height(), 364, 1);
    const QRect ink = test::InkBounds(alone);
    EXPECT_NEAR(ink.left(), dialPixels.left(), 1);
    EXPECT_NEAR(ink.top(), dialPixels.top(), 1);
    EXPECT_NEAR(ink.right(), dialPixels.right(), 1);
    EXPECT_NEAR(ink.bottom(), dialPixels.bottom(), 1);

    // Stretched unevenly (2 : 1 onto 3 : 2), the quarters meet at the dial's centre, the top of
    // the picture at the top of the dial.
    const QPoint centre = dialPixels.center();
    // dx and dy give the direction from the centre. In image rows y grows downward, so dy = -1
    // points at the top quarters.
    const struct {
        int dx, dy;
        QColor colour;
    } quarters[] = {{-1, -1, Qt::red}, {1, -1, Qt::green}, {-1, 1, Qt::blue}, {1, 1, Qt::yellow}};
    for (const auto& q : quarters) {
        // The distance 8 checks that the seams meet at the centre. The distance 170 stays inside
        // the dial's half-height of about 182 pixels.
        for (const int distance : {8, 100, 170}) {
            const QPoint p(centre.x() + q.dx * distance, centre.y() + q.dy * distance);
            EXPECT_TRUE(Near(alone.pixelColor(p), q.colour)) << p.x() << "," << p.y();
        }
        // Near each corner of the dial, on the window's whole view too (the dial's lines
        // drawn over it stay clear of these points).
        const QPoint corner(q.dx < 0 ? dialPixels.left() + 3 : dialPixels.right() - 3,
                            q.dy < 0 ? dialPixels.top() + 3 : dialPixels.bottom() - 3);
        EXPECT_TRUE(Near(alone.pixelColor(corner), q.colour)) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(messages.messages.empty());

    const QImage view = DrawView();
    for (const auto& q : quarters) {
        // Offsets of 200 and 150 stay inside the half-extents of about 272 × 182 pixels while
        // keeping clear of the centre.
        const QPoint inside(centre.x() + q.dx * 200, centre.y() + q.dy * 150);
        EXPECT_TRUE(Near(view.pixelColor(inside), q.colour)) << inside.x() << "," << inside.y();
    }
    // Three pixels left of the dial lies outside the wallpaper, so it must show the background
    // colour exactly.
    EXPECT_EQ(view.pixel(dialPixels.left() - 3, centre.y()),
              ResolveColour(dial.BackgroundColor).rgb());
}

// What the window's view does with each kind of name, on its first paint and the next.
TEST_F(WallpaperTest, TheViewDrawsAcceptedPicturesAndReportsAMissingFileOnceKeepingIt) {
    ASSERT_TRUE(Quarters().save(QString::fromStdString(dir / "wall.JPG"), "JPEG", 95));
    // The file holds only a six-byte GIF header. The cases expect a GIF never to be drawn or
    // reported, whether its name is relative or full.
    test::WriteBytes(dir / "wall.GIF", "GIF89a");
    const QImage bare = DrawView(false);
    struct Case {
        std::string name;
        bool drawn;
        bool reported; // "Papier peint introuvable", the name kept
    };
    const Case cases[] = {
        {"", false, false},
        {dir / "gone.jpg", false, true},
        {"gone.bmp", false, true},
        {"wall.GIF", false, false},
        {dir / "wall.GIF", false, false},
        {"wall.JPG", true, false}, // the extension in capitals, the name relative
        {dir / "wall.JPG", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is tried with Modified both clear and set, to show that painting never changes
        // the flag.
        for (const bool modified : {false, true}) {
            SetWallpaper(c.name);
            dial.Modified = modified;
            messages.messages.clear();
            // A new window per iteration restarts the report. Its second paint must add no message
            // and give the same pixels.
            WindowWallpaper window;
            const QImage first = DrawView(true, &window);
            const QImage second = DrawView(true, &window);
            EXPECT_EQ(first, second);
            EXPECT_EQ(first != bare, c.drawn);
            EXPECT_EQ(dial.Modified, modified);
            if (c.reported) {
                ASSERT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(messages.messages[0].text, c.name);
                EXPECT_EQ(messages.messages[0].caption, "Papier peint introuvable");
                EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
            } else {
                EXPECT_TRUE(messages.messages.empty());
            }
            EXPECT_EQ(Wallpaper(), c.name);
        }
    }
}

// A file of an accepted kind that cannot be decoded: its reason is told once, in French, the
// dial is drawn as without it, and the name is kept; mended, it is drawn.
TEST_F(WallpaperTest, APictureThatCannotBeDecodedIsReportedOnceAndLeftOut) {
    ASSERT_TRUE(test::WriteTestEmf(dir / "wall.emf"));
    const std::string emf = test::ReadBytes(dir / "wall.emf");
    const QImage bare = DrawView(false);
    for (const std::string name : {"wall.jpg", "wall.emf"}) {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        // Each file keeps an accepted extension but holds bytes that cannot be decoded. For the
        // metafile, these are the first half of a valid one.
        test::WriteBytes(path, name == "wall.jpg" ? std::string("\xff\xd8\xff but no more")
                                                  : emf.substr(0, emf.size() / 2));
        SetWallpaper(path);
        messages.messages.clear();
        // Each DrawView here builds its own WindowWallpaper, yet only one message is expected over
        // three paints.
        for (int paint = 0; paint < 3; ++paint) {
            EXPECT_EQ(DrawView(), bare);
        }
        ASSERT_EQ(messages.messages.size(), 1u);
        const std::string& text = messages.messages[0].text;
        // rfind with position 0 only matches at the start, so this checks that the text begins
        // with the path, " : " and the reason.
        EXPECT_EQ(text.rfind(path + " : l", 0), 0u) << text;
        EXPECT_NE(text.find(name == "wall.jpg" ? "l'image ne peut pas être lue"
                                               : "le métafichier ne peut pas être lu"),
                  std::string::npos)
            << text;
        EXPECT_EQ(messages.messages[0].caption, ApplicationTitle());
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(Wallpaper(), path);

        // Once the file holds a valid picture, the next paint draws it without a second message.
        if (name == "wall.jpg") {
            ASSERT_TRUE(Quarters().save(QString::fromStdString(path), "JPEG", 95));
        } else {
            ASSERT_TRUE(test::WriteTestEmf(path));
        }
        EXPECT_NE(DrawView(), bare);
        EXPECT_EQ(messages.messages.size(), 1u);
    }
}

// Metafile wallpapers are drawn as the other pictures are: stretched over the dial.
TEST_F(WallpaperTest, MetafilesAreStretchedOverTheDial) {
    ASSERT_TRUE(test::WriteTestEmf(dir / "wall.emf"));
    // The upper-case extension checks that the kind is recognised regardless of case.
    ASSERT_TRUE(test::WriteTestWmf(dir / "wall.WMF"));
    for (const std::string name : {"wall.emf", "wall.WMF"}) {
        SCOPED_TRACE(name);
        SetWallpaper(name);
        const QImage alone = DrawAlone();
        const QRect dialPixels = DialPixels();
        const QRect ink = test::InkBounds(alone);
        // Metafiles get a tolerance of two pixels rather than one.
        EXPECT_NEAR(ink.left(), dialPixels.left(), 2);
        EXPECT_NEAR(ink.top(), dialPixels.top(), 2);
        EXPECT_NEAR(ink.right(), dialPixels.right(), 2);
        EXPECT_NEAR(ink.bottom(), dialPixels.bottom(), 2);
        const int y = dialPixels.center().y();
        // The test metafile is red on its left half and blue on its right. Samples five pixels in
        // from each edge and from the centre line check that it is stretched across the dial.
        EXPECT_TRUE(Near(alone.pixelColor(dialPixels.left() + 5, y), Qt::red));
        EXPECT_TRUE(Near(alone.pixelColor(dialPixels.center().x() - 5, y), Qt::red));
        EXPECT_TRUE(Near(alone.pixelColor(dialPixels.center().x() + 5, y), Qt::blue));
        EXPECT_TRUE(Near(alone.pixelColor(dialPixels.right() - 5, y), Qt::blue));
        EXPECT_TRUE(messages.messages.empty());
    }
}

TEST_F(WallpaperTest, PrintingLoadsThePictureOrSaysWhyNot) {
    ASSERT_TRUE(Quarters().save(QString::fromStdString(dir / "wall.JPG"), "JPEG", 95));
    ASSERT_TRUE(test::WriteTestEmf(dir / "wall.emf"));
    test::WriteBytes(dir / "wall.gif", "GIF89a");
    // The bitmap holds only its two-letter signature and text, so it cannot be decoded.
    test::WriteBytes(dir / "broken.bmp", "BM and nothing else");
    struct Case {
        std::string name;
        bool loaded;
        bool vector;
        bool notFound; // "Papier peint introuvable"
        bool decodingReported;
    };
    // Unlike the window's view, printing skips a missing file silently. A GIF is reported with the
    // not-found caption instead.
    const Case cases[] = {
        {"", false, false, false, false},
        {"gone.jpg", false, false, false, false}, // printed without it, silently
        {"wall.gif", false, false, true, false},
        {dir / "wall.gif", false, false, true, false},
        {"wall.JPG", true, false, false, false},
        {"wall.emf", true, true, false, false},
        {"broken.bmp", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallpaper(c.name);
        dial.Modified = false;
        messages.messages.clear();
        // Raster and vector pictures alike report their own size: 100 × 50 for both the bitmap and
        // the test metafile.
        const std::optional<Picture> picture = LoadPrintWallpaper(dial);
        EXPECT_EQ(picture.has_value(), c.loaded);
        if (picture) {
            EXPECT_EQ(picture->IsVector(), c.vector);
            EXPECT_NEAR(picture->Size().width(), 100, 1);
            EXPECT_NEAR(picture->Size().height(), 50, 1);
        }
        EXPECT_FALSE(dial.Modified);
        EXPECT_EQ(Wallpaper(), c.name);
        // One load gives at most one message: either the not-found notice or the decoding reason,
        // never both.
        ASSERT_EQ(messages.messages.size(), c.notFound || c.decodingReported ? 1u : 0u);
        if (c.notFound) {
            EXPECT_EQ(messages.messages[0].text, c.name);
            EXPECT_EQ(messages.messages[0].caption, "Papier peint introuvable");
            EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
        }
        if (c.decodingReported) {
            EXPECT_EQ(messages.messages[0].text.rfind(c.name + " : ", 0), 0u);
            EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
        }
    }
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMdiSubWindow>
#include <QTimer>

#include <ostream>
#include <string>

#include "output/colours.h"
#include "support/scriptedui.h"
#include "support/stubhost.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/photograph.h"
#include "ui/programstate.h"
#include "ui/shell/mainform.h"

namespace umbrak {

// Lets gtest print a Rect as (left, top, right, bottom) in failure messages. Because it sits in
// Rect's namespace, argument-dependent lookup finds it, and gtest does not have to fall back to
// dumping raw bytes.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Opaque ARGB values, in the form QImage::pixel returns them: red fills every test picture, white
// is the slide's frame and green is the dial's own background.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGreen = 0xFF00FF00;

// Each expected rectangle keeps a 5-pixel margin at both ends of one axis. Along the other axis it
// takes the window's size times the picture's ratio, centred. For example, 400 × 200 in 500 × 500
// gives 500 × 200/400 = 250 rows, from 125 to 375. A picture of zero width yields the empty
// rectangle.
TEST(SlideRectangle, KeepsProportionsWithinFivePixelsOfTwoSides) {
    struct Case {
        int pw, ph, cw, ch;
        Rect want;
    };
    const Case cases[] = {
        {400, 200, 500, 500, {5, 125, 495, 375}}, // wider than the window
        {200, 400, 500, 500, {125, 5, 375, 495}}, // taller
        {500, 500, 500, 500, {0, 5, 500, 495}},   // the window's own ratio: the second form
        // 50 × (1 ∓ 1/2) / 2 is 12.5 and 37.5: halves go to the even neighbour.
        {400, 100, 100, 50, {5, 12, 95, 38}},
        {0, 100, 100, 50, {0, 0, 0, 0}}, // no picture
    };
    // The inputs are streamed into each failure message, so a failing case can be told apart from
    // the others.
    for (const Case& c : cases) {
        EXPECT_EQ(SlideRectangle(c.pw, c.ph, c.cw, c.ch), c.want)
            << c.pw << "x" << c.ph << " in " << c.cw << "x" << c.ch;
    }
}

// A dial window of 500 × 500 pixels in a slide show, and a folder of pictures.
class SlideShowTest : public ::testing::Test {
protected:
    // window takes host in its constructor, so host is declared before window among the members;
    // members are built in declaration order. The slideShow flag is set before the first paint, so
    // every Paint in these tests draws a slide.
    SlideShowTest() : window(host) {
        host.slideShow = true;
        window.resize(500, 500);
        // The last test tells the dial's painting from a slide's by this green at (2, 2).
        window.dial().BackgroundColor = 0x00FF00; // green, unlike the slide's background
    }

    // Writes a solid red BMP of the given size into the scratch folder and returns its path. A
    // failed save is reported, but the path is still returned.
    std::string Picture(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const std::string path = dir / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    // grab() renders the window at once, so the image returned shows the photo just set, and the
    // tooltip the tests read afterwards comes from that paint.
    QImage Paint(const std::string& photo) {
        EXPECT_TRUE(window.dial().PhotoFile.SetUtf8(photo));
        return window.grab().toImage();
    }

    // The colour a cleared slide shows, computed with the same ResolveColour call the expectations
    // rely on.
    const QRgb workspace = ResolveColour(0x8000000C).rgb();
    test::ScriptedUi ui;
    test::ScratchDir dir;
    test::StubHost host;
    DialWindow window;
};

// An empty file name gives a one-pixel white frame at the window's edges and the workspace colour
// everywhere inside it, including (1, 1) just within the frame.
TEST_F(SlideShowTest, AWindowWithoutPhotographIsClearedWithItsHint) {
    const QImage image = Paint("");
    EXPECT_EQ(window.toolTip(), QStringLiteral("Pas de diapositive"));
    EXPECT_EQ(image.pixel(0, 0), kWhite); // the frame
    EXPECT_EQ(image.pixel(499, 499), kWhite);
    EXPECT_EQ(image.pixel(1, 1), workspace);
    EXPECT_EQ(image.pixel(250, 250), workspace);
}

TEST_F(SlideShowTest, ThePhotographFillsItsRectangle) {
    struct Case {
        int width, height;
        Rect target;
    };
    // These targets are the ones SlideRectangle returns for a 500 × 500 window, so the painted
    // picture must land exactly on that function's rectangle.
    for (const Case& c : {Case{400, 200, {5, 125, 495, 375}}, Case{200, 400, {125, 5, 375, 495}}}) {
        // The width is put in the name so the two pictures are separate files. The tooltip is
        // expected to be the file name followed by the picture's size.
        const std::string name = "photo" + std::to_string(c.width) + ".bmp";
        const QImage image = Paint(Picture(name.c_str(), c.width, c.height));
        EXPECT_EQ(window.toolTip(), QString::fromStdString(name) +
                                        QStringLiteral(" (%1x%2)").arg(c.width).arg(c.height));
        const Rect& t = c.target;
        // Its corners are red, the pixels just outside them are the background.
        for (const QPoint& corner : {QPoint(t.left, t.top), QPoint(t.right - 1, t.bottom - 1)}) {
            EXPECT_EQ(image.pixel(corner), kRed) << name;
        }
        // One point just past each of the four edges, each of which must still be the workspace
        // colour.
        for (const QPoint& outside :
             {QPoint(t.left - 1, t.top), QPoint(t.left, t.top - 1), QPoint(t.right, t.bottom - 1),
              QPoint(t.right - 1, t.bottom)}) {
            EXPECT_EQ(image.pixel(outside), workspace) << name;
        }
    }
}

TEST_F(SlideShowTest, APhotographIsReadAgainOnceItsFileChanged) {
    const std::string path = Picture("photo.bmp", 400, 200);
    Paint(path);
    EXPECT_EQ(window.toolTip(), QStringLiteral("photo.bmp (400x200)"));
    // The same path is rewritten with another size. The second tooltip proves the picture is read
    // again rather than kept from the first paint.
    Picture("photo.bmp", 300, 100);
    Paint(path);
    EXPECT_EQ(window.toolTip(), QStringLiteral("photo.bmp (300x100)"));
}

TEST_F(SlideShowTest, AnUnreadablePhotographLeavesTheWindowsPainting) {
    const std::string broken = dir / "abime.jpg";
    test::WriteBytes(broken, "not a picture");
    // It is painted twice, so a repeated paint of a broken file must also stay silent and keep the
    // workspace colour.
    for (int paint = 0; paint < 2; ++paint) {
        const QImage image = Paint(broken);
        EXPECT_EQ(image.pixel(250, 250), workspace);
        EXPECT_TRUE(window.toolTip().contains(QStringLiteral("abime.jpg")))
            << window.toolTip().toStdString();
    }
    EXPECT_TRUE(Paint(dir / "absent.bmp").pixel(250, 250) == workspace);
    // ScriptedUi records every question asked, so an empty list means no message box was raised,
    // either for the broken file or for the absent one.
    EXPECT_TRUE(ui.questions.empty()); // nothing to answer, however often it paints

    // The slide show over, the dial comes back.
    host.slideShow = false;
    const QImage dial = Paint(broken);
    EXPECT_EQ(window.toolTip(), QString());
    EXPECT_EQ(dial.pixel(2, 2), kGreen);
}

// Diaporama: the mark turned over, the dial windows tiled and painted as slides.
TEST(Diaporama, TilesTheDialWindowsAndPaintsThemAsSlides) {
    test::ScriptedUi ui;
    TMainForm form;
    // Timer1 is stopped before the form is shown, so no tick of it runs between the checks below.
    form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    form.resize(900, 700);
    form.show();
    // Two new dials give the two dial windows that the tiling check below needs.
    form.FileNewItemClick();
    form.FileNewItemClick();
    auto* diaporama = form.findChild<QAction*>(QStringLiteral("Diaporama1"));
    ASSERT_NE(diaporama, nullptr);
    ASSERT_TRUE(diaporama->isEnabled());

    // The first trigger turns the slide show on and the second turns it off. In both states the
    // windows must be tiled, and their tooltips must match the mode.
    for (const bool on : {true, false}) {
        diaporama->trigger();
        EXPECT_EQ(diaporama->isChecked(), on);
        EXPECT_EQ(form.SlideShow(), on);
        const QList<DialWindow*> windows = form.DialWindows();
        ASSERT_EQ(windows.size(), 2);
        // The parent is the MDI sub-window, whose geometry is what tiling places.
        const QRect first = windows[0]->parentWidget()->geometry();
        const QRect second = windows[1]->parentWidget()->geometry();
        EXPECT_FALSE(first.intersects(second)); // side by side
        for (DialWindow* window : windows) {
            // Painting is what sets the tooltip, so each window is grabbed before its tooltip is
            // read.
            window->grab();
            EXPECT_EQ(window->toolTip(), on ? QStringLiteral("Pas de diapositive") : QString());
        }
    }
}

} // namespace
} // namespace umbrak

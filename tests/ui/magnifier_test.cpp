// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <optional>

#include "output/dialview.h"
#include "support/dialogwindow.h"
#include "trace/basicsurface.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/shell/mainform.h"

namespace umbrak {
namespace {

// Sets the magnifier's screen resolution variable for as long as it lives.
class ScreenDpi {
public:
    // qgetenv gives an empty array both when the variable is unset and when it is set to nothing,
    // so had_ records which of the two held and the destructor can put back exactly that state.
    explicit ScreenDpi(const char* dpi) : saved_(qgetenv(kScreenDpiVariable)) {
        had_ = qEnvironmentVariableIsSet(kScreenDpiVariable);
        qputenv(kScreenDpiVariable, dpi);
    }
    ~ScreenDpi() {
        if (had_) {
            qputenv(kScreenDpiVariable, saved_);
        } else {
            qunsetenv(kScreenDpiVariable);
        }
    }
    // Copying is refused so that only one object restores the variable when it dies.
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

private:
    QByteArray saved_;
    bool had_ = false;
};

// The smallest rectangle of the pure red pixels of an image.
QRect RedBounds(const QImage& image) {
    // A default QRect is null, and uniting a null rectangle with a pixel gives that pixel, so the
    // first red pixel starts the bounds; with no red pixel the result stays empty.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Loose limits let the blended edge pixels of a drawn red line count as red.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// A dial window with the program's dialogs, whose magnifier sees it as the active window.
class MagnifierTest : public test::DialogWindowTest {
protected:
    // zoom refers to the magnifier held by the fixture's dialogs; the source makes it draw the
    // fixture's window.
    MagnifierTest() : zoom(dialogs.MagnifierWindow()) {
        zoom.SetActiveDialSource([this] { return &window; });
    }
    // The body runs before the base fixture's members are destroyed, so the magnifier is hidden
    // while it still exists.
    ~MagnifierTest() override { zoom.hide(); }

    void ClickAt(QPoint device) { QTest::mouseClick(&window, Qt::LeftButton, {}, device); }

    QAction* Loupe() { return window.findChild<QAction*>(QStringLiteral("Zoom1")); }

    Magnifier& zoom;
};

TEST(MagnifierCaption, CentreInWholeMillimetresTruncatedTowardZero) {
    struct Case {
        Point centre;
        const char* caption;
    };
    // The centre is in tenths of a millimetre and each coordinate is divided by ten toward zero:
    // -1234 gives -123, -5 gives 0 rather than -1, and -19 gives -1.
    const Case cases[] = {
        {{-1234, 567}, "( -123 ; 56 )"},
        {{-5, 5}, "( 0 ; 0 )"},
        {{1239, -19}, "( 123 ; -1 )"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Magnifier::CentreCaption(c.centre), QString::fromLatin1(c.caption))
            << c.centre.x << ", " << c.centre.y;
    }
}

TEST_F(MagnifierTest, AClickInMagnifierModeCentresAndShowsIt) {
    const QPoint device(300, 150);
    NullSurface mapping;
    // The same mapping over the window's whole client area gives the logical point under the
    // click, so the expected centre does not depend on the magnifier.
    ViewMapping(mapping, window.dial(), {0, 0, window.width(), window.height()});
    const Point clicked = mapping.DeviceToLogical({device.x(), device.y()});

    ClickAt(device); // no mode: nothing
    EXPECT_FALSE(zoom.isVisible());
    Loupe()->trigger();
    ClickAt(device);
    EXPECT_TRUE(zoom.isVisible());
    EXPECT_EQ(zoom.Centre(), clicked);
    EXPECT_EQ(zoom.size(), QSize(224, 177));
    // The title is read only after grab() has painted the widget.
    zoom.grab();
    EXPECT_EQ(zoom.windowTitle(), Magnifier::CentreCaption(clicked));
    EXPECT_FALSE(window.dial().Modified); // the magnifier changes nothing in the dial
}

TEST_F(MagnifierTest, WithoutAnActiveWindowItShowsAnEmptyFrame) {
    zoom.SetCentre(-1234, 567);
    zoom.grab();
    EXPECT_EQ(zoom.windowTitle(), QStringLiteral("( -123 ; 56 )"));

    // From now on there is no active dial window, so the magnifier has nothing to draw and no
    // centre to caption.
    zoom.SetActiveDialSource([] { return nullptr; });
    const QImage image = zoom.grab().toImage();
    EXPECT_EQ(zoom.windowTitle(), QString());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
}

TEST_F(MagnifierTest, DrawsTheDialAtItsPhysicalSize) {
    // A 40 × 30 mm dial whose outline alone is red, seen 10 mm right of and 5 mm below its
    // centre: on a screen of n pixels per millimetre the outline spans 40n × 30n pixels and its
    // centre lies 10n pixels left of and 5n above the middle of the magnifier.
    Sundial& dial = window.dial();
    // Sizes are in tenths of a millimetre (400 × 300 is 40 × 30 mm), and colours keep red in the
    // low byte, so 0x0000FF is red and only the outline is drawn in red.
    dial.Width = 400;
    dial.Height = 300;
    dial.DialColor = 0xFFFFFF;
    for (Colour& colour : dial.LineColors) {
        colour = 0x000000;
    }
    dial.LineColors[kLineOutline] = 0x0000FF;
    dial.LineWidths[kLineOutline] = 0;
    dial.ShowSubstyle = 0;
    dial.TextColor = 0x000000;
    zoom.resize(400, 300);
    // With 5 pixels per millimetre this is 50 px right and 25 px below the dial's centre, so in
    // the 400 × 300 widget the outline spans 200 × 150 px and is centred at (150, 125).
    zoom.SetCentre(100, -50);

    struct Case {
        const char* dpi;
        double pixelsPerMm;
    };
    // A resolution in dots per inch divided by 25.4 gives pixels per millimetre: 127 gives 5 and
    // 63.5 gives 2.5.
    for (const Case& c : {Case{"127", 5.0}, Case{"63.5", 2.5}}) {
        SCOPED_TRACE(c.dpi);
        const ScreenDpi screen(c.dpi);
        EXPECT_NEAR(zoom.PixelsPerMm().width(), c.pixelsPerMm, 1e-9);
        EXPECT_NEAR(zoom.PixelsPerMm().height(), c.pixelsPerMm, 1e-9);
        const QRect outline = RedBounds(zoom.grab().toImage());
        ASSERT_FALSE(outline.isEmpty());
        // The bounds count both end pixels, so a line from 0 to 200 has a width of 201.
        EXPECT_NEAR(outline.width() - 1, 40 * c.pixelsPerMm, 1);
        EXPECT_NEAR(outline.height() - 1, 30 * c.pixelsPerMm, 1);
        const QPointF centre = QRectF(outline).center();
        EXPECT_NEAR(centre.x(), 200 - 10 * c.pixelsPerMm, 1);
        EXPECT_NEAR(centre.y(), 150 - 5 * c.pixelsPerMm, 1);
    }

    // A value that is no resolution leaves the screen's own.
    const double own = [&] {
        // Both the empty value and "zero" are expected to leave the screen's own resolution in
        // use.
        const ScreenDpi none("");
        return zoom.PixelsPerMm().width();
    }();
    const ScreenDpi junk("zero");
    EXPECT_DOUBLE_EQ(zoom.PixelsPerMm().width(), own);
}

TEST_F(MagnifierTest, ShowsTheMovingShadowWhileTheSimulationRuns) {
    const ScreenDpi screen("40"); // a wide field, so that the shadow crosses it
    const DateTimeValue savedTime = SimulationTime;
    zoom.resize(400, 300);
    SimulationTime = EncodeDateTime({2024, 6, 21, 10, 0, 0, 0});
    ShadowSimulation = false;
    const QImage withoutShadow = zoom.grab().toImage();
    // SimulationTime counts in days, so 2/24 moves it on by two hours; without the shadow the
    // picture must not change.
    SimulationTime += 2.0 / 24;
    EXPECT_EQ(zoom.grab().toImage(), withoutShadow);

    ShadowSimulation = true;
    // The shadow at 12:00 must differ from the picture without it, and again from the one two
    // hours later.
    const QImage at12 = zoom.grab().toImage();
    EXPECT_NE(at12, withoutShadow);
    SimulationTime += 2.0 / 24;
    EXPECT_NE(zoom.grab().toImage(), at12);
    SimulationTime = savedTime;
}

TEST_F(MagnifierTest, ItsCloseBoxEndsTheMagnifierMode) {
    Loupe()->trigger();
    ClickAt({300, 150});
    ASSERT_TRUE(zoom.isVisible());
    // In magnifier mode the dial window shows the move cursor; closing the magnifier puts back the
    // arrow and unchecks the action.
    EXPECT_EQ(window.cursor().shape(), Qt::SizeAllCursor);
    EXPECT_TRUE(zoom.close());
    EXPECT_FALSE(zoom.isVisible());
    EXPECT_FALSE(Loupe()->isChecked());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    ClickAt({300, 150}); // the mode is off: the magnifier stays hidden
    EXPECT_FALSE(zoom.isVisible());
}

TEST_F(MagnifierTest, ClosingTheDialWindowHidesTheMagnifierAndTheViewer) {
    PhotoViewer& viewer = dialogs.Viewer();
    struct Case {
        Answer answer; // to the question about the unsaved changes
        bool closed;
    };
    // Cancel to the unsaved-changes question keeps the dial window open, and with it both tool
    // windows; No closes it and hides them.
    for (const Case& c : {Case{Answer::Cancel, false}, Case{Answer::No, true}}) {
        zoom.show();
        viewer.show();
        window.show();
        window.dial().Modified = true;
        ui.answers.push_back(c.answer);
        EXPECT_EQ(window.close(), c.closed);
        EXPECT_EQ(zoom.isVisible(), !c.closed);
        EXPECT_EQ(viewer.isVisible(), !c.closed);
    }
}

// The clock's time display repaints the magnifier while the shadow simulation runs.
TEST(MagnifierClock, TheTimeDisplayRepaintsTheMagnifierWhileTheShadowRuns) {
    test::ScriptedUi ui;
    const bool savedShadow = ShadowSimulation;
    TMainForm form;
    // The timer is stopped so that only the explicit UpdateTimeText calls can cause repaints.
    form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    {
        ProgramDialogs dialogs(&form);
        form.SetDialogs(&dialogs);
        Magnifier& zoom = dialogs.MagnifierWindow();
        zoom.show();
        QCoreApplication::processEvents();
        struct PaintCounter : QObject {
            int paints = 0;
            // Each paint event is counted and let through by returning false.
            bool eventFilter(QObject*, QEvent* event) override {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        zoom.installEventFilter(&counter);
        for (const bool shadow : {false, true}) {
            counter.paints = 0;
            ShadowSimulation = shadow;
            form.UpdateTimeText();
            QCoreApplication::processEvents();
            EXPECT_EQ(counter.paints > 0, shadow) << "shadow " << shadow;
        }
        zoom.removeEventFilter(&counter);
        // The dialogs are detached from the form before they are destroyed at the end of the
        // block.
        form.SetDialogs(nullptr);
    }
    ShadowSimulation = savedShadow;
}

} // namespace
} // namespace umbrak

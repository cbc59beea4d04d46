// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dialcache.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPainter>

#include <chrono>
#include <functional>
#include <string>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "output/dialview.h"
#include "output/qpaintersurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

constexpr double kPixelsPerMm = 96 / 25.4;

// A polar-style dial with labels, dates and coordinates: text and lines of every kind.
Sundial LetteredDial() {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    (void)dial.Latitude.Set(45.0);
    dial.ShowHalfHours = true;
    dial.ShowCoordinates = true;
    dial.ShowSubstyle = true;
    dial.StyleFootY = -1500;
    return dial;
}

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    return image;
}

// The window's client area as PaintDialWindow draws it straight on the device.
QImage FreshDraw(Sundial dial, QSize size, const TraceSettings& settings) {
    QImage image = Blank(size);
    QPainter painter(&image);
    QPainterSurface surface(painter, kPixelsPerMm);
    PaintDialWindow(dial, surface, size.width(), size.height(), settings);
    return image;
}

struct Window {
    DialWindowCache cache;
    QImage Paint(Sundial& dial, QSize size, const TraceSettings& settings,
                 const QByteArray& hooksKey = {}, const DialViewHooks& hooks = {}) {
        QImage image = Blank(size);
        QPainter painter(&image);
        cache.Paint(painter, dial, size, 1.0, kPixelsPerMm, kPixelsPerMm, settings, hooks,
                    hooksKey);
        return image;
    }
};

TraceSettings WithShadow(const Sundial& dial, int hour, int minute) {
    TraceSettings settings = SettingsFor(dial);
    settings.shadow = true;
    settings.shadowTime = EncodeDateTime({2026, 6, 21, hour, minute, 0, 0});
    return settings;
}

TEST(DialWindowCache, DrawsTheSamePixelsAsAFreshDrawAndCopiesThemAfterwards) {
    BuildSunTable();
    Sundial dial = LetteredDial();
    const TraceSettings settings = SettingsFor(dial);
    const QSize size(700, 480);
    const QImage fresh = FreshDraw(dial, size, settings);

    Window window;
    const unsigned long before = TraceDialCount;
    EXPECT_EQ(window.Paint(dial, size, settings), fresh);
    EXPECT_EQ(TraceDialCount, before + 1);
    EXPECT_EQ(window.Paint(dial, size, settings), fresh);
    EXPECT_EQ(window.Paint(dial, size, settings), fresh);
    EXPECT_EQ(TraceDialCount, before + 1); // copied, not traced
}

// Whatever changes the picture draws it again, and the new picture is the fresh one.
TEST(DialWindowCache, EveryInputOfThePictureDrawsItAgain) {
    BuildSunTable();
    struct Case {
        const char* what;
        std::function<void(Sundial&, QSize&, TraceSettings&, QByteArray&)> change;
    };
    const Case cases[] = {
        {"a field of the record",
         [](Sundial& d, QSize&, TraceSettings&, QByteArray&) { d.Width = 6000; }},
        {"a display option",
         [](Sundial& d, QSize&, TraceSettings&, QByteArray&) { d.ShowAxes = !d.ShowAxes; }},
        {"a colour", [](Sundial& d, QSize&, TraceSettings&,
                        QByteArray&) { d.LineColors[kLineHours] = 0x0000FF; }},
        {"the window's size",
         [](Sundial&, QSize& s, TraceSettings&, QByteArray&) { s = QSize(640, 480); }},
        {"the dial font",
         [](Sundial&, QSize&, TraceSettings& t, QByteArray&) { t.dialFont.lfHeight = -300; }},
        {"the small font",
         [](Sundial&, QSize&, TraceSettings& t, QByteArray&) { t.smallFont.lfHeight = 60; }},
        {"what the hooks read",
         [](Sundial& d, QSize&, TraceSettings&, QByteArray& k) {
             d.ShowPages = true;
             k = "200x280";
         }},
    };
    for (const Case& c : cases) {
        Sundial dial = LetteredDial();
        QSize size(700, 480);
        TraceSettings settings = SettingsFor(dial);
        QByteArray hooksKey = "100x100";
        // The page grid hook draws a frame whose size the hooks key says.
        DialViewHooks hooks;
        hooks.pageGrid = [&hooksKey](const Sundial&, Surface& surface) {
            const int side = hooksKey.left(hooksKey.indexOf('x')).toInt() * 10;
            surface.Rectangle(-side, -side, side, side);
        };
        Window window;
        const QImage before = window.Paint(dial, size, settings, hooksKey, hooks);
        const unsigned long traces = TraceDialCount;
        c.change(dial, size, settings, hooksKey);
        const QImage after = window.Paint(dial, size, settings, hooksKey, hooks);
        EXPECT_EQ(TraceDialCount, traces + 1) << c.what;
        EXPECT_NE(after, before) << c.what;
        if (c.what != std::string("what the hooks read")) {
            EXPECT_EQ(after, FreshDraw(dial, size, settings)) << c.what;
        }
    }
}

TEST(DialWindowCache, SavingTheDialDoesNotDrawItAgain) {
    BuildSunTable();
    Sundial dial = LetteredDial();
    const TraceSettings settings = SettingsFor(dial);
    Window window;
    dial.Modified = true;
    const QImage before = window.Paint(dial, {500, 400}, settings);
    const unsigned long traces = TraceDialCount;
    dial.Modified = false;
    EXPECT_EQ(window.Paint(dial, {500, 400}, settings), before);
    EXPECT_EQ(TraceDialCount, traces);
}

// A tick of the simulation draws the shadow over the kept picture, inverting what is under
// it, and traces nothing.
TEST(DialWindowCache, ShadowTicksInvertOverTheKeptPictureWithoutTracing) {
    BuildSunTable();
    Sundial dial = LetteredDial();
    dial.ShowCoordinates = false; // no lettering beside the shadow's points
    const QSize size(700, 480);
    const QImage plain = FreshDraw(dial, size, SettingsFor(dial));

    Window window;
    window.Paint(dial, size, WithShadow(dial, 9, 0));
    const unsigned long traces = TraceDialCount;
    const QImage nine = window.Paint(dial, size, WithShadow(dial, 9, 0));
    const QImage ten = window.Paint(dial, size, WithShadow(dial, 10, 0));
    EXPECT_EQ(TraceDialCount, traces);
    EXPECT_EQ(window.cache.Picture(), plain);
    EXPECT_NE(nine, plain);
    EXPECT_NE(ten, nine);

    // Every pixel the shadow marks is the inverse of the plain picture's. The trace with the
    // shadow inverts the same pixels, but then draws its lines over them: most of the shadow
    // looks alike, what differs lies where the lines cross it.
    const QImage traced = FreshDraw(dial, size, WithShadow(dial, 9, 0));
    int marked = 0;
    int alike = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb under = plain.pixel(x, y);
            const QRgb over = nine.pixel(x, y);
            if (over != under) {
                ++marked;
                ASSERT_EQ(over & 0xFFFFFF, ~under & 0xFFFFFF) << x << "," << y;
            }
            alike += over != under && traced.pixel(x, y) == over;
        }
    }
    EXPECT_GT(marked, 20); // the spot and the style's shadow
    EXPECT_GT(alike, marked * 2 / 3) << alike << " of " << marked;
}

// The window's client area without the lines, as the base layer draws it.
QImage BaseDraw(Sundial dial, QSize size, const DialViewHooks& hooks = {}) {
    QImage image = Blank(size);
    QPainter painter(&image);
    QPainterSurface surface(painter, kPixelsPerMm);
    PaintDialWindowBase(dial, surface, size.width(), size.height(), hooks);
    return image;
}

// A window whose lines are traced in the background; it counts the calls that tell it to paint
// again, as the window's event loop would deliver them.
struct BackgroundWindow : Window {
    QObject context;
    int calls = 0;
    explicit BackgroundWindow(std::chrono::milliseconds wait) {
        cache.DrawInBackground(
            &context, [this] { ++calls; }, wait);
    }
    void DeliverCalls() { QCoreApplication::sendPostedEvents(&context); }
};

// Lines traced away from the window over its base give the picture a window drawing straight
// on itself gives, and the record gets what the trace writes into it (the pole).
TEST(DialWindowCache, LinesTracedInTheBackgroundGiveTheWindowsPicture) {
    BuildSunTable();
    struct Case {
        const char* what;
        std::function<void(Sundial&)> make;
    };
    const Case cases[] = {
        {"polar style, coordinates", [](Sundial&) {}},
        {"every family, page grid",
         [](Sundial& d) {
             d.ShowSolstices = d.ShowLegalHours = d.ShowItalic = d.ShowBabylonian = true;
             d.ShowAxes = d.ShowPages = true;
             (void)d.Declination.Set(30.0);
         }},
        {"analemmatic", [](Sundial& d) { d.DialType = kDialAnalemmatic; }},
        {"altitude", [](Sundial& d) { d.DialType = kDialAltitude; }},
        {"bifilar", [](Sundial& d) { d.DialType = kDialBifilar; }},
    };
    DialViewHooks hooks;
    hooks.pageGrid = [](const Sundial&, Surface& surface) {
        surface.SetPen({0x00FF00, 0, PenStyle::Dash});
        surface.SetBrush({BrushStyle::Clear, 0});
        surface.Rectangle(-1000, -800, 1000, 800);
    };
    for (const Case& c : cases) {
        Sundial dial = LetteredDial();
        c.make(dial);
        const TraceSettings settings = SettingsFor(dial);
        const QSize size(700, 480);
        Sundial straight = dial;
        QImage fresh = Blank(size);
        {
            QPainter painter(&fresh);
            QPainterSurface surface(painter, kPixelsPerMm);
            PaintDialWindow(straight, surface, size.width(), size.height(), settings, hooks);
        }
        dial.PoleX = dial.PoleY = 0; // as a record read from a file may hold them
        dial.Modified = true;

        BackgroundWindow window(std::chrono::milliseconds(0));
        const QImage first = window.Paint(dial, size, settings, {}, hooks);
        window.cache.WaitForLines();
        EXPECT_FALSE(window.cache.Tracing()) << c.what;
        const QImage whole = window.Paint(dial, size, settings, {}, hooks);
        EXPECT_EQ(whole, fresh) << c.what;
        EXPECT_NE(whole, BaseDraw(straight, size, hooks)) << c.what;
        // The first paint showed the base or, if the lines were quick, the whole picture.
        EXPECT_TRUE(first == BaseDraw(straight, size, hooks) || first == whole) << c.what;
        EXPECT_EQ(dial.PoleX, straight.PoleX) << c.what;
        EXPECT_EQ(dial.PoleY, straight.PoleY) << c.what;
        EXPECT_TRUE(dial.Modified) << c.what;
        // Kept: the next paint copies it.
        const unsigned long traces = TraceDialCount;
        EXPECT_EQ(window.Paint(dial, size, settings, {}, hooks), whole) << c.what;
        EXPECT_EQ(TraceDialCount, traces) << c.what;
    }
}

// A dense dial is shown at once without its lines, then whole once they are traced; a change
// while they are being traced stops them, and the window is called to start the new ones.
// A window keeps showing its last picture while new lines are traced for the same size.
TEST(DialWindowCache, ADenseDialShowsItsBaseFirstAndAChangeStopsItsLines) {
    BuildSunTable();
    Sundial dial = LetteredDial();
    dial.ArcStep = 1;
    dial.HourLineStep = 1;
    dial.HourInterval = 1;
    dial.ShowSinuousHours = dial.ShowLegalHours = dial.ShowSolstices = true;
    const TraceSettings settings = SettingsFor(dial);
    const QSize size(600, 400);

    BackgroundWindow window(std::chrono::milliseconds(0));
    const QImage first = window.Paint(dial, size, settings);
    ASSERT_TRUE(window.cache.Tracing()); // thousands of labels: far longer than no wait
    EXPECT_EQ(first, BaseDraw(dial, size));
    EXPECT_EQ(window.Paint(dial, size, settings), first); // still tracing

    Sundial changed = dial;
    changed.ArcStep = 15;
    changed.HourInterval = 15;
    EXPECT_EQ(window.Paint(changed, size, settings), BaseDraw(changed, size));
    window.cache.WaitForLines();
    window.DeliverCalls();
    EXPECT_GE(window.calls, 1);

    // The stopped lines are not shown: the next paint starts the changed dial's.
    window.Paint(changed, size, settings);
    window.cache.WaitForLines();
    const QImage whole = window.Paint(changed, size, settings);
    EXPECT_EQ(whole, FreshDraw(changed, size, settings));

    // Back to the dense dial: the window shows the last picture until the new lines are
    // done, but a resized window shows its new base.
    EXPECT_EQ(window.Paint(dial, size, settings), whole);
    ASSERT_TRUE(window.cache.Tracing());
    EXPECT_EQ(window.Paint(dial, size, settings), whole);
    const QSize larger(640, 420);
    EXPECT_EQ(window.Paint(dial, larger, settings), BaseDraw(dial, larger));
    window.cache.WaitForLines();
}

// While a window is being resized, a dial whose lines take long starts none: each step shows
// the base, and the lines are traced once the window lets go. A quick dial is painted whole.
TEST(DialWindowCache, AHeldWindowStartsNoLongLinesUntilItLetsGo) {
    BuildSunTable();
    Sundial dense = LetteredDial();
    dense.ArcStep = 1;
    dense.HourLineStep = 1;
    dense.HourInterval = 1;
    const TraceSettings settings = SettingsFor(dense);
    BackgroundWindow window(std::chrono::milliseconds(0));
    window.Paint(dense, {600, 400}, settings);
    window.cache.WaitForLines();
    window.Paint(dense, {600, 400}, settings);

    window.cache.HoldLines(true);
    for (const QSize size : {QSize(620, 410), QSize(640, 420)}) {
        EXPECT_EQ(window.Paint(dense, size, settings), BaseDraw(dense, size));
        EXPECT_FALSE(window.cache.Tracing());
    }
    window.cache.HoldLines(false);
    window.Paint(dense, {640, 420}, settings);
    EXPECT_TRUE(window.cache.Tracing());
    window.cache.WaitForLines();
    EXPECT_EQ(window.Paint(dense, {640, 420}, settings), FreshDraw(dense, {640, 420}, settings));

    Sundial quick = LetteredDial();
    BackgroundWindow patient(std::chrono::milliseconds(60000));
    patient.Paint(quick, {500, 400}, settings);
    patient.cache.HoldLines(true);
    EXPECT_EQ(patient.Paint(quick, {520, 410}, settings), FreshDraw(quick, {520, 410}, settings));
}

// With time enough to wait, a paint shows the whole dial at once, as without the background.
TEST(DialWindowCache, AQuickDialIsPaintedWholeByItsFirstPaint) {
    BuildSunTable();
    Sundial dial = LetteredDial();
    const TraceSettings settings = SettingsFor(dial);
    BackgroundWindow window(std::chrono::milliseconds(60000));
    const QImage first = window.Paint(dial, {500, 400}, settings);
    EXPECT_EQ(first, FreshDraw(dial, {500, 400}, settings));
    EXPECT_FALSE(window.cache.Tracing());
}

} // namespace
} // namespace umbrak

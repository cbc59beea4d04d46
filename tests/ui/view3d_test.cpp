// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro/datetime.h"
#include "output/dialview.h"
#include "support/stubhost.h"
#include "trace/basicsurface.h"
#include "trace/families.h"
#include "trace/geometry.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programstate.h"
#include "ui/texts/captions.h"
#include "ui/tools/view3d.h"

namespace umbrak {
namespace {

DateTimeValue At(int month, int day, int hour, int minute = 0) {
    return EncodeDateTime({2026, month, day, hour, minute, 0, 0});
}

// A dial with a straight style on a plane of that orientation, at 46.5 degrees north unless
// said otherwise.
void MakePlane(Sundial& dial, double declination, double inclination, double latitude = 46.5) {
    dial.DialType = kDialPolarStyle;
    EXPECT_TRUE(dial.Latitude.Set(latitude));
    EXPECT_TRUE(dial.Declination.Set(declination));
    EXPECT_TRUE(dial.Inclination.Set(inclination));
    dial.StyleFootX = 400;
    dial.StyleFootY = 900;
    dial.StyleLength = 1200;
}

Sundial PlaneDial(double declination, double inclination, double latitude) {
    Sundial dial;
    InitSundial(dial);
    MakePlane(dial, declination, inclination, latitude);
    return dial;
}

// Puts back the simulated instant a test moves.
class View3DTest : public ::testing::Test {
protected:
    ~View3DTest() override {
        SimulationTime = savedTime_;
        ShadowSimulation = savedShadow_;
    }

private:
    DateTimeValue savedTime_ = SimulationTime;
    bool savedShadow_ = ShadowSimulation;
};

// How far `p` lies outside the convex polygon `area` (counter-clockwise): 0 inside.
double DistanceFromArea(Vec2 p, const std::vector<Vec2>& area) {
    bool inside = area.size() >= 3;
    double nearest = 1e9;
    for (std::size_t i = 0; i < area.size(); ++i) {
        const Vec2 a = area[i];
        const Vec2 b = area[(i + 1) % area.size()];
        const Vec2 ab{b.x - a.x, b.y - a.y};
        inside = inside && ab.x * (p.y - a.y) - ab.y * (p.x - a.x) >= 0;
        const double t = std::clamp(
            ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * ab.x, p.y - a.y - t * ab.y));
    }
    return inside ? 0 : nearest;
}

// How far the shadow `p` lies outside the shadows of the scene's solids.
double DistanceFromShadows(const ViewScene& scene, const Vec3& p) {
    double nearest = 1e9;
    for (const Solid& solid : scene.solids) {
        nearest =
            std::min(nearest, DistanceFromArea({p.x, p.y}, SolidShadow(solid, scene.sun.inDial)));
    }
    return nearest;
}

// The tip's shadow that the view casts is the 2D simulation's sun spot: in the dial's frame
// (ProjectSun, tenths of a mm) and, looking straight at the dial, on the window where the 2D
// view of the same size puts it.
TEST_F(View3DTest, TipShadowFallsOnTheTwoDimensionalSunSpot) {
    struct Case {
        const char* name;
        double declination;
        double inclination;
        double latitude;
        DateTimeValue instants[4];
    };
    // clang-format off
    const Case cases[] = {
        {"vertical, declining east", 30, 90, 46.5,
         {At(5, 10, 8), At(5, 10, 10), At(5, 10, 12, 30), At(11, 20, 9, 45)}},
        {"horizontal", 0, 0, 46.5,
         {At(3, 2, 8, 15), At(6, 21, 10), At(6, 21, 13), At(9, 30, 16, 40)}},
        {"southern, vertical facing north", 180, 90, -34,
         {At(6, 21, 10), At(6, 21, 12), At(8, 1, 14, 30), At(4, 15, 9)}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sundial dial = PlaneDial(c.declination, c.inclination, c.latitude);
        View3DCanvas canvas;
        canvas.resize(825, 400);
        canvas.SetDial(&dial);
        canvas.FaceTheDial();
        const Camera camera = canvas.CurrentCamera();
        NullSurface view2d;
        ViewMapping(view2d, dial, {0, 0, 825, 400});
        for (const DateTimeValue when : c.instants) {
            const std::optional<ViewScene> scene = canvas.SceneAtTime(when);
            ASSERT_TRUE(scene);
            ASSERT_TRUE(scene->sun.onFace) << when;
            const Vec3 shadow = ShadowOnFace(scene->shadowPoint, scene->sun.inDial);
            EXPECT_NEAR(shadow.z, 0, 1e-9);

            const SimulatedSun sun = SimulatedSunAt(dial, when, SunTable);
            Point spot;
            const int code =
                ProjectSun(dial, MakeProjectionContext(dial), sun.hourAngle, sun.declination, spot);
            ASSERT_TRUE(code == kShadowInside || code == kShadowOutside) << code;
            EXPECT_NEAR(shadow.x, spot.x / 10.0, 0.1) << when;
            EXPECT_NEAR(shadow.y, spot.y / 10.0, 0.1) << when;

            // The tip is a corner of the gnomon: its shadow is part of the gnomon's.
            EXPECT_LT(DistanceFromShadows(*scene, shadow), 0.01) << when;

            const std::optional<Vec2> pixel = ProjectDialPoint(camera, scene->frame, shadow);
            ASSERT_TRUE(pixel);
            const Point pixel2d = view2d.LogicalToDevice(spot);
            EXPECT_NEAR(pixel->x, pixel2d.x, 2) << when;
            EXPECT_NEAR(pixel->y, pixel2d.y, 2) << when;
        }
    }
}

// The distance from `p` to the half-line from `from` along `direction` (a point behind
// `from` counts its distance to `from`).
double DistanceToRay(Vec2 p, Vec2 from, Vec2 direction) {
    const double length = std::hypot(direction.x, direction.y);
    const Vec2 u{direction.x / length, direction.y / length};
    const double along = std::max(0.0, (p.x - from.x) * u.x + (p.y - from.y) * u.y);
    return std::hypot(p.x - (from.x + along * u.x), p.y - (from.y + along * u.y));
}

// Where the 2D view puts an analemmatic dial's hour point and gnomon at `when` (tenths of a
// mm), as its shadow simulation draws them.
struct AnalemmaticSpot {
    Point hour;
    int gnomon = 0;
};
AnalemmaticSpot AnalemmaticSpotAt(const Sundial& dial, DateTimeValue when) {
    const HourEllipse ellipse = AnalemmaticEllipse(dial);
    const double phi = std::fabs(dial.Latitude.Value()) * M_PI / 180;
    const SimulatedSun sun = SimulatedSunAt(dial, when, SunTable);
    const bool south = dial.Latitude.Value() < 0;
    // The trace counts the ellipse's angle the other way from the hour angle, and mirrors the
    // southern dials.
    const long double theta = south ? sun.hourAngle : -sun.hourAngle;
    const int gnomon = GnomonPosition(sun.declination, ellipse, std::cos(phi));
    return {EllipsePoint(theta, ellipse.a, ellipse.b, std::sin(phi)), south ? -gnomon : gnomon};
}

// The rod of an analemmatic dial stands where the 2D view puts the day's gnomon, and its
// shadow runs towards the hour point of the ellipse the 2D view joins it to.
TEST_F(View3DTest, AnalemmaticRodShadowRunsToTheHourPoint) {
    struct Case {
        double latitude;
        DateTimeValue instants[4];
    };
    const Case cases[] = {
        {48, {At(1, 15, 9, 30), At(4, 1, 11), At(6, 21, 14, 20), At(10, 5, 16, 10)}},
        {-35, {At(1, 15, 9, 30), At(4, 1, 11), At(6, 21, 14, 20), At(12, 5, 16, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        Sundial dial;
        InitSundial(dial);
        dial.DialType = kDialAnalemmatic;
        ASSERT_TRUE(dial.Latitude.Set(c.latitude));
        View3DCanvas canvas;
        canvas.SetDial(&dial);
        for (const DateTimeValue when : c.instants) {
            const std::optional<ViewScene> scene = canvas.SceneAtTime(when);
            ASSERT_TRUE(scene);
            ASSERT_TRUE(scene->sun.onFace) << when;
            const AnalemmaticSpot spot = AnalemmaticSpotAt(dial, when);
            const Vec3 top = scene->shadowPoint;
            EXPECT_NEAR(top.x, 0, 1) << when;
            EXPECT_NEAR(top.y, spot.gnomon / 10.0, 1) << when;
            const Vec3 tip = ShadowOnFace(top, scene->sun.inDial);
            // The rod moves with its top: the top's shadow is the rod's.
            EXPECT_LT(DistanceFromShadows(*scene, tip), 0.01) << when;
            EXPECT_LT(DistanceToRay({spot.hour.x / 10.0, spot.hour.y / 10.0}, {top.x, top.y},
                                    {tip.x - top.x, tip.y - top.y}),
                      1.0)
                << when;
        }
    }
}

// How many pixels of `image` are red or pink: the dial's lines drawn in red, thinned and
// softened on the plate.
int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() - std::max(c.green(), c.blue()) > 80 ? 1 : 0;
        }
    }
    return count;
}

// How many pixels of `image` are close to `colour`.
int PixelsNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60) {
                ++count;
            }
        }
    }
    return count;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

void Drag(QWidget& widget, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, widget.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Saves a grab where UMBRAK_VIEW3D_SHOTS names a folder: pictures to look at, not compared.
void KeepShot(const QImage& image, const char* name) {
    if (const char* folder = std::getenv("UMBRAK_VIEW3D_SHOTS")) {
        image.save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
    }
}

TEST_F(View3DTest, MenuOpensAViewThatFollowsTheClockAndFacesTheDial) {
    for (const bool english : {false, true}) {
        EXPECT_FALSE(CaptionOf("Vue3D1", english).caption.isEmpty()) << english;
    }
    EXPECT_NE(CaptionOf("Vue3D1", false).caption, CaptionOf("Vue3D1", true).caption);

    test::StubHost host;
    DialWindow window(host);
    Sundial& dial = window.dial();
    MakePlane(dial, 10, 90);
    dial.LineColors[kLineHours] = 0x0000FF; // red, as a COLORREF
    SimulationTime = At(5, 10, 10);
    auto* item = window.findChild<QAction*>(QStringLiteral("Vue3D1"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* view = window.findChild<View3DWindow*>(QStringLiteral("View3DWindow"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    view->resize(720, 540);
    QApplication::processEvents(); // the layout takes the size
    auto* canvas = view->findChild<View3DCanvas*>(QStringLiteral("View3DCanvas"));
    ASSERT_NE(canvas, nullptr);

    // Something drawn, and the dial's lines on the plate.
    const QImage opening = canvas->grab().toImage();
    KeepShot(opening, "vertical-10h.png");
    EXPECT_GT(RedPixels(opening), 20);
    EXPECT_LT(PixelsNear(opening, opening.pixelColor(0, 0)),
              opening.width() * opening.height() / 2);

    // Painted once, the view paints again only when the clock moves.
    QApplication::processEvents();
    EXPECT_FALSE(canvas->FollowChanges());
    PaintCounter counter;
    canvas->installEventFilter(&counter);
    SimulationTime += 1.0 / 24;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000));
    EXPECT_NE(canvas->grab().toImage(), opening);

    // A drag turns the camera; the button looks straight at the face again.
    const Vec3 face = canvas->SceneAtTime(SimulationTime)->frame.z;
    Drag(*canvas, {300, 300}, {380, 260});
    const Vec3 dragged = canvas->CurrentCamera().forward;
    auto* button = view->findChild<QPushButton*>(QStringLiteral("FaceDialButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_GT(Distance(dragged, -1 * face), 0.1);
    EXPECT_LT(Distance(canvas->CurrentCamera().forward, -1 * face), 1e-9);
    const QImage faceOn = canvas->grab().toImage();
    KeepShot(faceOn, "vertical-11h-face.png");
    EXPECT_GT(RedPixels(faceOn), 20);

    // The wheel forward comes nearer.
    const double scale = canvas->CurrentCamera().scale;
    QWheelEvent wheel(QPointF(300, 300), canvas->mapToGlobal(QPointF(300, 300)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_GT(canvas->CurrentCamera().scale, scale * 1.1);
    button->click();
    EXPECT_DOUBLE_EQ(canvas->CurrentCamera().scale, scale);

    // A change of the record reaches the plate.
    EXPECT_FALSE(canvas->FollowChanges());
    dial.LineColors[kLineHours] = 0xFF0000; // blue
    EXPECT_TRUE(canvas->FollowChanges());
    EXPECT_EQ(RedPixels(canvas->grab().toImage()), 0);

    // A second click of the menu shows the same window.
    item->trigger();
    EXPECT_EQ(window.findChildren<View3DWindow*>().size(), 1);
}

// Every kind stands in its place with its drawing on the plate: the lines' colour shows.
TEST_F(View3DTest, EveryKindShowsItsDrawing) {
    struct Case {
        const char* shot;
        std::uint8_t type;
        double inclination;
        DateTimeValue when;
    };
    const Case cases[] = {{"horizontal-15h.png", kDialPolarStyle, 0, At(6, 21, 15)},
                          {"inclined-9h.png", kDialPolarStyle, 40, At(3, 5, 9)},
                          {"analemmatic-11h.png", kDialAnalemmatic, 0, At(4, 1, 11)},
                          {"bifilar-14h.png", kDialBifilar, 90, At(8, 12, 14)},
                          {"altitude-16h.png", kDialAltitude, 90, At(5, 2, 16)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        test::StubHost host;
        DialWindow window(host);
        Sundial& dial = window.dial();
        MakePlane(dial, -20, c.inclination);
        dial.DialType = c.type;
        for (Colour& colour : dial.LineColors) {
            colour = 0x0000FF; // red, as a COLORREF
        }
        SimulationTime = c.when;
        window.ShowView3D();
        auto* view = window.findChild<View3DWindow*>(QStringLiteral("View3DWindow"));
        ASSERT_NE(view, nullptr);
        view->resize(720, 540);
        QApplication::processEvents();
        const QImage image = view->Canvas().grab().toImage();
        KeepShot(image, c.shot);
        EXPECT_GT(RedPixels(image), 20);
    }
}

} // namespace
} // namespace umbrak

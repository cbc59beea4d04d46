// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/magnifier.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "output/qpaintersurface.h"
#include "trace/tracedial.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programstate.h"

namespace umbrak {
namespace {

constexpr int kClientWidth = 224;
constexpr int kClientHeight = 177;
constexpr double kMmPerInch = 25.4;
// Resolutions outside these bounds (dots per inch) are taken for a wrong report.
constexpr double kMinDpi = 10;
constexpr double kMaxDpi = 10000;

bool UsableDpi(double dpi) {
    return std::isfinite(dpi) && dpi >= kMinDpi && dpi <= kMaxDpi;
}

} // namespace

Magnifier::Magnifier(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ZoomForm"));
    // Every paint covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The user goes on clicking in the sundial window that shows it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(kClientWidth, kClientHeight);
}

QSize Magnifier::sizeHint() const {
    return {kClientWidth, kClientHeight};
}

QString Magnifier::CentreCaption(Point centre) {
    // Integer division truncates toward zero: -5 reads 0, without a minus sign.
    return QStringLiteral("( %1 ; %2 )").arg(centre.x / 10).arg(centre.y / 10);
}

QSizeF Magnifier::PixelsPerMm() const {
    // Dots per inch of the device: the screen's pixels, which a high-resolution screen shows
    // several of per pixel of the window.
    double dpiX = 0;
    double dpiY = 0;
    bool forced = false;
    const double chosen = qEnvironmentVariable(kScreenDpiVariable).toDouble(&forced);
    if (forced && UsableDpi(chosen)) {
        dpiX = dpiY = chosen;
    } else if (const QScreen* s = screen()) {
        dpiX = s->physicalDotsPerInchX();
        dpiY = s->physicalDotsPerInchY();
    }
    const double ratio = devicePixelRatioF();
    if (!UsableDpi(dpiX) || !UsableDpi(dpiY)) {
        dpiX = logicalDpiX() * ratio;
        dpiY = logicalDpiY() * ratio;
    }
    return {dpiX / ratio / kMmPerInch, dpiY / ratio / kMmPerInch};
}

void Magnifier::FormPaint() {
    QPainter painter(this);
    const QSizeF pixelsPerMm = PixelsPerMm();
    QPainterSurface surface(painter, pixelsPerMm.width(), pixelsPerMm.height());
    DialWindow* active = ActiveDial();
    const QString caption = active ? CentreCaption(centre_) : QString();
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    if (active == nullptr) {
        // The surface's own pen and brush: a black outline on white.
        surface.SetPen({kBlack, 0, PenStyle::Solid});
        surface.Rectangle(0, 0, width(), height());
        return;
    }

    Sundial& dial = active->dial();
    surface.SetPen({dial.BackgroundColor, 0, PenStyle::Solid});
    surface.SetBrush({BrushStyle::Solid, dial.DialColor});
    surface.Rectangle(0, 0, width(), height());
    // A tenth of a millimetre of the screen per unit, y upwards, the centre point in the middle:
    // the dial at true size, without the outline, shadow, wallpaper and page grid of its view.
    surface.SetMapMode(MapMode::LoMetric);
    surface.SetViewportOrg(width() / 2, height() / 2);
    KeepTraceResult(dial,
                    TraceDial(dial, surface, -centre_.x, -centre_.y, WindowTraceSettings(dial)));
}

void Magnifier::FormActivate() {
    update();
}

void Magnifier::FormClose() {
    if (DialWindow* active = ActiveDial()) {
        active->EndMagnifierMode();
    }
    hide();
}

void Magnifier::paintEvent(QPaintEvent*) {
    FormPaint();
}

void Magnifier::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void Magnifier::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

} // namespace umbrak

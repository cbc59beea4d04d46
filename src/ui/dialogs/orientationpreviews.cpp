// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/orientationpreviews.h"

#include <QColor>
#include <QPainter>
#include <QSize>

#include <cmath>
#include <numbers>

#include "astro/trigo.h"
#include "model/units.h"

namespace umbrak {
namespace {

const QColor kPreviewPlane(0, 0, 255);
const QColor kPreviewStyle(255, 0, 0);
constexpr double kPreviewStyleFraction = 4.0;

// A line of a preview with its ends rounded to whole pixels.
void DrawPreviewLine(QPainter& painter, double x1, double y1, double x2, double y2) {
    painter.drawLine(QPoint(RoundHalfEven(x1), RoundHalfEven(y1)),
                     QPoint(RoundHalfEven(x2), RoundHalfEven(y2)));
}

// The plane through the centre at `planeRad`, the style from the centre at `styleRad`; `e` is
// the box's half-width.
void DrawPlaneAndStyle(QPainter& painter, int e, double planeRad, double styleRad) {
    painter.setPen(kPreviewPlane);
    DrawPreviewLine(painter, e - e * std::cos(planeRad), e - e * std::sin(planeRad),
                    e + e * std::cos(planeRad), e + e * std::sin(planeRad));
    painter.setPen(kPreviewStyle);
    DrawPreviewLine(painter, e, e, e - e * std::cos(styleRad) / kPreviewStyleFraction,
                    e - e * std::sin(styleRad) / kPreviewStyleFraction);
}

} // namespace

void PaintDeclinationPreview(QPainter& painter, const QSize& box, double declinationDeg,
                             bool east) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(0, 0, box.width() - 1, box.height() - 1));

    double a = declinationDeg;
    if (east) {
        a = -std::fabs(a);
    }
    a *= kRadPerDeg;
    DrawPlaneAndStyle(painter, box.width() / 2, a, a - std::numbers::pi / 2);
}

void PaintInclinationPreview(QPainter& painter, const QSize& box, double inclinationDeg) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, 0, box.width() - 1, box.height() - 1));

    const double b = inclinationDeg * kRadPerDeg;
    DrawPlaneAndStyle(painter, box.width() / 2, b, b + std::numbers::pi / 2);
}

} // namespace umbrak

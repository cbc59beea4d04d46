// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/orientationpreviews.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/trigo.h"
#include "model/units.h"

namespace umbrak {
namespace {

const QColor kPreviewPlane(0, 0, 255);
const QColor kPreviewStyle(255, 0, 0);
const QColor kCompassLetters(128, 128, 128);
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

// The four compass letters inside the rim of the circle filling `box`, in grey under the
// sketch, so that a user of either hemisphere sees which way the plane faces.
void DrawCompassLetters(QPainter& painter, const QSize& box, const QString& letters) {
    if (letters.size() < 4) {
        return;
    }
    constexpr int kLetterFraction = 7; // letter height: a seventh of the box
    const int size = std::max(6, box.height() / kLetterFraction);
    QFont font = painter.font();
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(kCompassLetters);
    const int w = box.width();
    const int h = box.height();
    const int margin = std::max(1, w / 30);
    const QRect cells[] = {
        {0, margin, w, size + 2},                // north, top
        {w - size - 2 - margin, 0, size + 2, h}, // east, right
        {0, h - size - 2 - margin, w, size + 2}, // south, bottom
        {margin, 0, size + 2, h},                // west, left
    };
    for (int k = 0; k < 4; ++k) {
        painter.drawText(cells[k], Qt::AlignCenter, letters.at(k));
    }
}

} // namespace

void PaintDeclinationPreview(QPainter& painter, const QSize& box, double declinationDeg, bool east,
                             const QString& compassLetters) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(0, 0, box.width() - 1, box.height() - 1));
    DrawCompassLetters(painter, box, compassLetters);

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/parampaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The sketch in units of the font's height, so that it grows with the lettering.
constexpr int kDiagramWidthEm = 15;
constexpr int kDiagramHeightEm = 8;
constexpr int kMarginEm = 1;

} // namespace

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    OnPaint(painter);
}

TStyleDiagram::TStyleDiagram(QWidget* parent) : QWidget(parent) {}

QSize TStyleDiagram::sizeHint() const {
    const int em = fontMetrics().height();
    return {kDiagramWidthEm * em, kDiagramHeightEm * em};
}

QSize TStyleDiagram::minimumSizeHint() const {
    return sizeHint();
}

void TStyleDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetrics metrics = fontMetrics();
    const int em = metrics.height();
    const int margin = kMarginEm * em;

    // G low on the left, S straight above it, P far to the right on the plane.
    const QPoint g(margin + 2 * em, height() - margin - em / 2);
    const QPoint s(g.x(), margin + em / 2);
    const QPoint p(width() - margin, g.y());

    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawPolygon(QPolygon({s, g, p}));
    // The right angle at G.
    const int corner = em / 2;
    painter.drawPolyline(
        QPolygon({QPoint(g.x(), g.y() - corner), QPoint(g.x() + corner, g.y() - corner),
                  QPoint(g.x() + corner, g.y())}));

    // The corners' letters, outside the triangle.
    painter.drawText(QRect(s.x() - em, s.y() - em, 2 * em, em), Qt::AlignCenter,
                     QStringLiteral("S"));
    painter.drawText(QRect(g.x() - 2 * em, g.y() - em / 2, 2 * em, em), Qt::AlignCenter,
                     QStringLiteral("G"));
    painter.drawText(QRect(p.x() - em, p.y(), 2 * em, em), Qt::AlignCenter, QStringLiteral("P"));

    // The sides' names: the straight style up the left leg, the sub-style line under the
    // base, the polar style above the hypotenuse.
    painter.save();
    painter.translate(s.x() - em / 4, (s.y() + g.y()) / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-4 * em, -em, 8 * em, em), Qt::AlignHCenter | Qt::AlignBottom,
                     Text(UiText::DiagramGnomon));
    painter.restore();
    painter.drawText(QRect(g.x(), g.y(), p.x() - g.x(), em), Qt::AlignHCenter | Qt::AlignTop,
                     Text(UiText::DiagramSubstyle));
    const QLineF hypotenuse(s, p);
    painter.save();
    painter.translate(hypotenuse.center());
    painter.rotate(-hypotenuse.angle());
    painter.drawText(QRect(-4 * em, -em, 8 * em, em), Qt::AlignHCenter | Qt::AlignBottom,
                     Text(UiText::DiagramStyle));
    painter.restore();
}

} // namespace umbrak

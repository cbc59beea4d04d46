// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/worldmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "model/geoposition.h"
#include "ui/texts/uitext.h"

// The map lives in a static library, where nothing else pulls its initialiser into the
// program: register it by hand. Q_INIT_RESOURCE must be used outside any namespace.
static void InitMapResources() {
    Q_INIT_RESOURCE(map);
}

namespace umbrak {
namespace {

constexpr int kMeridianStep = 15;         // degrees between two meridians
constexpr int kParallelStep = 30;         // degrees between two parallels
constexpr int kLabelledMeridianStep = 30; // every other meridian is labelled, for room
constexpr int kLabelPointSize = 7;
constexpr int kLabelMargin = 3; // pixels between a label and its line or the map's edge

// A map too small to read picks is not drawn smaller than this.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 90;

// Lines light enough to show on the oceans, thin enough not to hide the coasts.
const QColor kLineColour(255, 255, 255, 80);
const QColor kMainLineColour(255, 230, 120, 190); // equator and Greenwich
const QColor kLabelColour(255, 255, 255);
const QColor kLabelHalo(0, 0, 0, 170);

// "30°O", "0°", "45°E"; "60°N", "30°S". West takes the interface's letter: O (ouest) in
// French.
QString DegreeLabel(int degrees, QChar positive, QChar negative) {
    QString text = QString::number(std::abs(degrees)) + QChar(0x00B0);
    if (degrees != 0) {
        text += degrees > 0 ? positive : negative;
    }
    return text;
}

// Text with a dark halo, readable on the ice as on the oceans.
void DrawLabel(QPainter& painter, const QPointF& baseline, const QString& text) {
    QPainterPath path;
    path.addText(baseline, painter.font(), text);
    painter.strokePath(path, QPen(kLabelHalo, 2.5));
    painter.fillPath(path, kLabelColour);
}

} // namespace

TWorldMap::TWorldMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    static const bool registered = [] {
        InitMapResources();
        return true;
    }();
    Q_UNUSED(registered);
    picture_.load(QStringLiteral(":/map/earth.jpg"));
    setCursor(Qt::WhatsThisCursor);
    // Every button picks: the right one must not open a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TWorldMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stretched_ = QPixmap();
}

void TWorldMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (stretched_.size() != size() && !picture_.isNull()) {
        stretched_ = QPixmap::fromImage(
            picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (stretched_.isNull()) {
        painter.fillRect(rect(), QColor(10, 20, 70)); // the oceans' colour, without the picture
    } else {
        painter.drawPixmap(0, 0, stretched_);
    }
    DrawGraticule(painter);
}

void TWorldMap::DrawGraticule(QPainter& painter) const {
    const double w = width();
    const double h = height();
    // East positive here, as on the picture: x grows to the east, y to the south.
    const auto xOf = [w](int east) { return (east + kLongitudeLimitDeg) * w / 360.0; };
    const auto yOf = [h](int north) { return (kLatitudeLimitDeg - north) * h / 180.0; };

    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen thin(kLineColour, 1.0);
    const QPen strong(kMainLineColour, 1.6);
    for (int east = -kLongitudeLimitDeg + kMeridianStep; east < kLongitudeLimitDeg;
         east += kMeridianStep) {
        painter.setPen(east == 0 ? strong : thin);
        painter.drawLine(QPointF(xOf(east), 0.0), QPointF(xOf(east), h));
    }
    for (int north = -kLatitudeLimitDeg + kParallelStep; north < kLatitudeLimitDeg;
         north += kParallelStep) {
        painter.setPen(north == 0 ? strong : thin);
        painter.drawLine(QPointF(0.0, yOf(north)), QPointF(w, yOf(north)));
    }

    QFont font = painter.font();
    font.setPointSize(kLabelPointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    painter.setPen(Qt::NoPen);
    // Longitudes along the bottom edge, centred on their meridians; latitudes at the left
    // edge, just above their parallels.
    const QChar west = Text(UiText::MapWestLetter).front();
    for (int east = -kLongitudeLimitDeg + kLabelledMeridianStep; east < kLongitudeLimitDeg;
         east += kLabelledMeridianStep) {
        const QString text = DegreeLabel(east, QLatin1Char('E'), west);
        const double x = xOf(east) - metrics.horizontalAdvance(text) / 2.0;
        DrawLabel(painter, QPointF(x, h - kLabelMargin - metrics.descent()), text);
    }
    for (int north = -kLatitudeLimitDeg + kParallelStep; north < kLatitudeLimitDeg;
         north += kParallelStep) {
        const QString text = DegreeLabel(north, QLatin1Char('N'), QLatin1Char('S'));
        DrawLabel(painter, QPointF(kLabelMargin, yOf(north) - kLabelMargin), text);
    }
}

void TWorldMap::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint());
    event->accept();
}

void TWorldMap::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint());
    event->accept();
}

void TWorldMap::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->position().toPoint());
    event->accept();
}

} // namespace umbrak

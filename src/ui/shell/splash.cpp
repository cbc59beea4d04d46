// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

#include "ui/texts/uitext.h"

namespace umbrak {

// A frameless splash window that stays on top, its size fixed to that of the picture.
TSplashForm::TSplashForm(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(MakePicture(title)) {
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(picture_.size());
    // Centred on the primary screen's available area; without a primary screen it keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The picture is drawn once into a 420 by 260 pixmap, which paintEvent then only copies.
QPixmap TSplashForm::MakePicture(const QString& title) {
    constexpr int kWidth = 420;
    constexpr int kHeight = 260;
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(QColor(0x2b, 0x3a, 0x4a));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A stone plate with a horizontal dial: hour lines fanning from the style's foot.
    const QRectF plate(30, 40, 200, 180);
    p.setPen(QPen(QColor(0x80, 0x70, 0x60), 2));
    p.setBrush(QColor(0xf3, 0xec, 0xdc));
    p.drawRoundedRect(plate, 8, 8);
    // The style's foot sits centred, 30 pixels above the plate's bottom edge.
    const QPointF foot(plate.center().x(), plate.bottom() - 30);
    const double pi = std::acos(-1.0);
    // The hour lines follow the horizontal dial rule tan(line) = sin(latitude) tan(hour angle),
    // here for latitude 45° and 15° of hour angle per hour.
    const double sinLatitude = std::sin(45 * pi / 180);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    for (int hour = 6; hour <= 18; ++hour) {
        // For hour 15 the hour angle is 45°, its tangent 1, times sin 45° gives 0.707, and atan
        // gives 35.3° right of noon; noon gives 0, straight up.
        const double angle = std::atan(sinLatitude * std::tan((hour - 12) * pi / 12));
        // atan only returns angles between -90° and 90°; a morning angle that comes out positive,
        // or an afternoon one negative, is moved by 180° to its own side of noon.
        const double a = hour < 12 && angle > 0   ? angle - pi
                         : hour > 12 && angle < 0 ? angle + pi
                                                  : angle;
        // Each line is 120 pixels long, its angle measured from straight up, positive to the
        // right.
        const QPointF end(foot.x() + 120 * std::sin(a), foot.y() - 120 * std::cos(a));
        QPainterPath path(foot);
        path.lineTo(end);
        p.save();
        // Clipping to the plate inset by 10 pixels keeps the lines inside its border; save and
        // restore drop the clip again after each line.
        p.setClipRect(plate.adjusted(10, 10, -10, -10));
        p.drawPath(path);
        p.restore();
    }
    // The style's shadow of a mid-morning sun.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40, 140), 5, Qt::SolidLine, Qt::RoundCap));
    // The shadow runs up and to the left from the style's foot.
    p.drawLine(foot, foot + QPointF(-55, -70));
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 3));
    p.drawLine(foot, foot + QPointF(0, -60));

    QFont big(QStringLiteral("Liberation Sans"));
    big.setPixelSize(40);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(0xf5, 0xd0, 0x60));
    p.drawText(QRectF(240, 70, 170, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Umbrak"));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(QColor(0xe0, 0xe0, 0xe0));
    p.drawText(QRectF(240, 120, 170, 24), Qt::AlignLeft | Qt::AlignVCenter,
               Text(UiText::GnomonicsSoftware));
    // The title passed in goes on the third text line, below the fixed name and the software line.
    p.drawText(QRectF(240, 150, 170, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    return pixmap;
}

QIcon TSplashForm::MakeWindowIcon() {
    QIcon icon;
    // One pixmap per icon size, each drawn on a 64-unit grid scaled down to its size; at 16 pixels
    // the scale is 0.25.
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = size / 64.0;
        p.scale(s, s);
        p.setPen(QPen(QColor(0x80, 0x70, 0x60), 3));
        p.setBrush(QColor(0xf3, 0xec, 0xdc));
        p.drawEllipse(QRectF(4, 4, 56, 56));
        const QPointF centre(32, 40);
        const double pi = std::acos(-1.0);
        // Below 32 pixels a thicker pen keeps the lines visible after scaling: 3 units at 16
        // pixels are 0.75 pixel.
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), size < 32 ? 3 : 2));
        for (int hour = 7; hour <= 17; hour += 2) {
            // Six lines on the odd hours 7 to 17, 18° apart per hour, so 7 and 17 sit 90° either
            // side of noon.
            const double a = (hour - 12) * pi / 10;
            p.drawLine(centre, centre + QPointF(22 * std::sin(a), -22 * std::cos(a)));
        }
        p.setPen(QPen(QColor(0xc0, 0x60, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + QPointF(-14, -16));
        // Painting is finished before the pixmap goes into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Each paint is a single copy of the prepared picture.
    p.drawPixmap(0, 0, picture_);
}

} // namespace umbrak

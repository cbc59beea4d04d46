// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace umbrak {

// The world map of the position dialog: the plate carrée Earth stretched over the whole widget
// (180° west at the left edge, Greenwich in the middle, north up), with a graticule drawn over
// it so that a pick can be aimed: a line every 15° of longitude and every 30° of latitude, the
// equator and the Greenwich meridian marked more strongly, and small degree labels. Every mouse
// button reports its presses, the moves while it is held and its releases, in widget pixels;
// Qt keeps sending moves and the release to the widget once the pointer has left it.
class TWorldMap : public QWidget {
    Q_OBJECT

public:
    explicit TWorldMap(QWidget* parent = nullptr);

    // The picture as read from the program's resources.
    const QImage& Picture() const { return picture_; }

signals:
    void Pressed(QPoint point);
    void Moved(QPoint point);
    void Released(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawGraticule(QPainter& painter) const;

    QImage picture_;
    QPixmap stretched_; // the picture at the widget's size, made again after a resize
};

} // namespace umbrak

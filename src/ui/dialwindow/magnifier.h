// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QString>
#include <QWidget>

#include "trace/surface.h"
#include "ui/dialwindow/activedial.h"

namespace umbrak {

// The screen resolution the magnifier uses instead of the screen's own when this environment
// variable holds a number of dots per inch (10 to 10000): for screens that report a wrong
// physical size.
inline constexpr const char* kScreenDpiVariable = "UMBRAK_SCREEN_DPI";

// The magnifier: a small window, on top of the others, that shows the active sundial window's
// dial at true size (its physical size on the screen) around a centre point clicked in the
// magnifier mode of a sundial window. Its caption is the centre point in whole millimetres,
// set at every paint. One is made at start-up; it is shown and hidden without blocking the
// program.
// Form "ZoomForm".
class Magnifier : public QWidget {
    Q_OBJECT

public:
    explicit Magnifier(QWidget* parent = nullptr);

    void SetActiveDialSource(ActiveDialSource source) { activeDial_ = std::move(source); }

    // The centre point in dial coordinates (tenths of a millimetre, y up, origin at the dial's
    // centre).
    void SetCentre(int x, int y) { centre_ = {x, y}; }
    Point Centre() const { return centre_; }

    // "( x ; y )": the point (tenths of a millimetre) in whole millimetres, truncated toward
    // zero.
    static QString CentreCaption(Point centre);

    // The screen's pixels per millimetre along x and y, in the window's own pixels: the
    // physical resolution the system reports for the window's screen, or the one of
    // UMBRAK_SCREEN_DPI when that variable holds one. A screen that reports no usable physical
    // resolution gives its logical one.
    QSizeF PixelsPerMm() const;

    // Paints the client area: with an active sundial window, its dial at true size in the
    // dial's colour with the centre point at the middle, the shadow included while the
    // simulation runs; without one, an empty caption and a plain rectangle.
    void FormPaint();
    // Each activation repaints (the active sundial window may have changed).
    void FormActivate();
    // The close box: ends the magnifier mode of the active sundial window and hides the
    // magnifier.
    void FormClose();

    // 224 × 177 pixels, the client size of a new magnifier.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    DialWindow* ActiveDial() const { return activeDial_ ? activeDial_() : nullptr; }

    ActiveDialSource activeDial_;
    Point centre_;
};

} // namespace umbrak

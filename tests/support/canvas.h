// SPDX-License-Identifier: GPL-3.0-or-later
// A QImage with a QPainterSurface on it, and pixel helpers, for the drawing tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <memory>

#include "output/qpaintersurface.h"

namespace umbrak::test {

// A white image with a surface on it. By default the surface maps one logical unit to a tenth
// of a pixel with y upwards and the logical origin at the image's centre, as a dial view does.
class Canvas {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr int kCentreX = kWidth / 2;
    static constexpr int kCentreY = kHeight / 2;

    explicit Canvas(double pixelsPerUnit = 0.1, QColor background = Qt::white)
        : image(kWidth, kHeight, QImage::Format_RGB32) {
        image.fill(background);
        painter = std::make_unique<QPainter>(&image);
        surface = std::make_unique<QPainterSurface>(*painter, 96 / 25.4);
        if (pixelsPerUnit > 0) {
            surface->SetMapMode(MapMode::Isotropic);
            surface->SetWindowOrg(0, 0);
            surface->SetWindowExt(1000, -1000);
            surface->SetViewportOrg(kCentreX, kCentreY);
            const int extent = static_cast<int>(1000 * pixelsPerUnit);
            surface->SetViewportExt(extent, extent);
        }
    }

    // Ends the painting, so that every mark is in the image.
    const QImage& Finish() {
        surface.reset();
        if (painter->isActive()) {
            painter->end();
        }
        return image;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<QPainterSurface> surface;
};

// How dark a pixel is, 0 (white) to 1 (black).
inline double Darkness(const QImage& image, int x, int y) {
    return 1.0 - qGray(image.pixel(x, y)) / 255.0;
}

// The smallest rectangle holding every pixel that differs from `background` by more than a
// faint anti-aliasing shade; empty when there is none.
inline QRect InkBounds(const QImage& image, QColor background = Qt::white) {
    QRect bounds;
    const QRgb back = background.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int difference = qAbs(qRed(p) - qRed(back)) + qAbs(qGreen(p) - qGreen(back)) +
                                   qAbs(qBlue(p) - qBlue(back));
            if (difference > 3 * 64) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

} // namespace umbrak::test

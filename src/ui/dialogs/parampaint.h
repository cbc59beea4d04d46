// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace umbrak {

// A surface that its owner paints: each paint event calls OnPaint with a painter on the whole
// widget (no antialiasing, so that lines fall on whole pixels).
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The fixed sketch of the Style page: the right-angled triangle of the straight style's tip
// S, its foot G and the pole P, the right angle at G, with the straight style SG, the
// sub-style line GP and the polar style SP named along their sides. Not to scale.
class TStyleDiagram : public QWidget {
    Q_OBJECT

public:
    explicit TStyleDiagram(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

#include "astro/datetime.h"
#include "fab/parts.h"
#include "fab/scene.h"
#include "model/sundial.h"

class QTimer;

namespace umbrak {

// The picture of the 3D view: the ground with its cardinal points, the wall of a wall dial, the
// dial plate with its drawing, the gnomon lit by the sun, its shadow on the plate and the sun's
// direction, at the shadow simulation's instant (SimulationTime), by a painter's projection.
// Dragging with the mouse turns around the dial, the wheel zooms.
class View3DCanvas : public QWidget {
    Q_OBJECT

public:
    explicit View3DCanvas(QWidget* parent = nullptr);

    void SetDial(const Sundial* dial);

    // The camera as the canvas paints at its present size.
    Camera CurrentCamera() const;
    // The scene as the canvas paints it at `when`; none without a dial.
    std::optional<ViewScene> SceneAtTime(DateTimeValue when);

    // The camera straight at the face at the zoom of the 2D view.
    void FaceTheDial();
    // The camera the window opens with, at the zoom of the 2D view.
    void ResetView();

    // Repaints when the simulated instant or the dial has changed since the last paint; true
    // when it did.
    bool FollowChanges();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Makes the gnomon's parts and the plate's picture again when the record changed.
    void Refresh();

    const Sundial* dial_ = nullptr;
    // The record the parts and the plate's picture were made from.
    QByteArray madeFrom_;
    GnomonParts parts_;
    QImage plate_;
    // The turning of the camera; its placing follows the canvas's size and the zoom.
    Camera orientation_;
    double zoom_ = 1;
    QPoint lastDrag_;
    // What the last paint showed.
    DateTimeValue paintedTime_ = -1;
    QByteArray paintedDial_;
};

// "Vue en 3D": the 3D view of a dial window's dial with the button that looks straight at it.
// It follows the shadow simulation's clock and the dial's changes. Controls: View3DCanvas,
// FaceDialButton.
// Form "View3DWindow".
class View3DWindow : public QWidget {
    Q_OBJECT

public:
    explicit View3DWindow(QWidget* parent = nullptr);

    void SetDial(const Sundial* dial);
    View3DCanvas& Canvas() { return *canvas_; }

    QSize sizeHint() const override;

private:
    View3DCanvas* canvas_ = nullptr;
    QTimer* clock_ = nullptr;
};

} // namespace umbrak

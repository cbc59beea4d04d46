// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "model/sundial.h"
#include "output/dialview.h"
#include "trace/tracesettings.h"

class QPainter;

namespace umbrak {

// What a sundial window's picture depends on, besides what its drawing hooks read: the record's
// bytes (less its Modified flag, which is never drawn), the two lettering fonts, the sun table,
// the client size, the device pixel ratio and the resolution. `hooksKey` stands for what the
// hooks read (the wallpaper file, the printer's page): the caller describes it in any bytes
// that change when the hooks would draw something else. The shadow is not part of it.
QByteArray DialPictureKey(const Sundial& dial, const TraceSettings& settings, QSize client,
                          qreal devicePixelRatio, double pixelsPerMmX, double pixelsPerMmY,
                          const QByteArray& hooksKey);

// A sundial window's client area kept as a picture between paints. A paint whose key is the one
// the picture was drawn for copies the picture; any other key draws it again by PaintDialWindow
// (without the shadow) first. The running shadow is then drawn over the copy, in its invert
// pen, so that a tick of the simulation does not trace the dial again. Printing, the clipboard
// and the exports draw from the record and never see this picture.
class DialWindowCache {
public:
    // Paints a client area of `client` pixels, at `devicePixelRatio` device pixels per pixel, on
    // `painter` (whose device has that ratio): the dial's picture, then the shadow when
    // `settings` asks for it. `pixelsPerMm` is the device's resolution, as QPainterSurface takes
    // it. Returns what the trace of the picture found (kept with the picture).
    TraceResult Paint(QPainter& painter, Sundial& dial, QSize client, qreal devicePixelRatio,
                      double pixelsPerMmX, double pixelsPerMmY, const TraceSettings& settings,
                      const DialViewHooks& hooks, const QByteArray& hooksKey);

    // Forgets the picture: the next paint draws it again.
    void Clear();

    // The picture the last paint drew or copied (without the shadow); null before any paint.
    const QImage& Picture() const { return picture_; }

private:
    QByteArray key_;
    QImage picture_;
    TraceResult result_;
};

} // namespace umbrak

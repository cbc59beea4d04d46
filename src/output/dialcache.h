// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>
#include <functional>
#include <memory>

#include "model/sundial.h"
#include "output/dialview.h"
#include "trace/tracesettings.h"

class QObject;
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
    DialWindowCache();
    // Stops lines being traced in the background and waits for its thread.
    ~DialWindowCache();
    DialWindowCache(const DialWindowCache&) = delete;
    DialWindowCache& operator=(const DialWindowCache&) = delete;

    // Paints a client area of `client` pixels, at `devicePixelRatio` device pixels per pixel, on
    // `painter` (whose device has that ratio): the dial's picture, then the shadow when
    // `settings` asks for it. `pixelsPerMm` is the device's resolution, as QPainterSurface takes
    // it. Returns what the trace of the picture found (kept with the picture).
    TraceResult Paint(QPainter& painter, Sundial& dial, QSize client, qreal devicePixelRatio,
                      double pixelsPerMmX, double pixelsPerMmY, const TraceSettings& settings,
                      const DialViewHooks& hooks, const QByteArray& hooksKey);

    // Lets the lines of a new picture be traced on a thread of their own, so that a dense dial
    // does not hold the window up. A paint that needs a new picture draws its base (background,
    // dial surface, wallpaper, page grid) at once, starts the lines and waits for them at most
    // `wait`: a dial traced by then is painted whole, as without this. Otherwise the paint shows
    // the base and `ready` is called on `context`'s thread once the lines are done (the
    // window then paints again and gets the whole picture). A picture asked for while another
    // is being traced stops that one first. Without this call, a paint traces the picture
    // itself. While lines are being traced, a window that kept its size shows its last picture
    // rather than the base.
    void DrawInBackground(QObject* context, std::function<void()> ready,
                          std::chrono::milliseconds wait);

    // While held, a paint that needs new lines shows the base without starting them, when the
    // last lines took longer than the paint waits; it stops lines being traced for another
    // picture. A window being resized would otherwise start a long trace at each step only to
    // stop it at the next. The caller paints again once it lets go.
    void HoldLines(bool hold) { holding_ = hold; }

    // Whether lines are being traced in the background.
    bool Tracing() const;
    // Waits until lines being traced in the background are done (the next paint takes them).
    void WaitForLines();

    // Forgets the picture: the next paint draws it again.
    void Clear();

    // The picture the last paint drew or copied (without the shadow); null before any paint.
    const QImage& Picture() const { return picture_; }

private:
    struct Job;
    // Takes the lines of the finished job into the picture and the record.
    void TakeLines(Sundial& dial);
    class Tracer;
    static void TraceLines(const std::shared_ptr<Job>& job, QObject* context,
                           const std::function<void()>& ready);
    void StopJob();
    // What a paint shows while new lines are being traced over `base`.
    void PaintWhileTracing(QPainter& painter, const QImage& base) const;
    void PaintShadow(QPainter& painter, Sundial& dial, QSize client, double pixelsPerMmX,
                     double pixelsPerMmY, const TraceSettings& settings) const;

    QByteArray key_;
    QImage picture_;
    TraceResult result_;

    QObject* context_ = nullptr;
    std::function<void()> ready_;
    std::chrono::milliseconds wait_{0};
    bool holding_ = false;
    bool slowLines_ = false; // the last lines started were not done within the wait
    std::shared_ptr<Job> job_;
    std::unique_ptr<Tracer> tracer_; // made at the first job
};

} // namespace umbrak

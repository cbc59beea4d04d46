// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dialcache.h"

#include <QPainter>

#include <cmath>

#include "output/qpaintersurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

template <typename T>
void Append(QByteArray& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof value));
}

} // namespace

QByteArray DialPictureKey(const Sundial& dial, const TraceSettings& settings, QSize client,
                          qreal devicePixelRatio, double pixelsPerMmX, double pixelsPerMmY,
                          const QByteArray& hooksKey) {
    QByteArray key;
    key.reserve(static_cast<qsizetype>(kSundialSize + 2 * sizeof(LogFont) +
                                       settings.sunTable->size() * 2 * sizeof(double) + 64) +
                hooksKey.size());
    Sundial record = dial;
    record.Modified = false; // saving changes nothing drawn
    Append(key, record);
    Append(key, settings.dialFont);
    Append(key, settings.smallFont);
    // Entry by entry: the values alone, whatever the struct's layout.
    for (const SunTableEntry& entry : *settings.sunTable) {
        Append(key, entry.eot);
        Append(key, entry.declination);
    }
    Append(key, client.width());
    Append(key, client.height());
    Append(key, devicePixelRatio);
    Append(key, pixelsPerMmX);
    Append(key, pixelsPerMmY);
    key.append(hooksKey);
    return key;
}

TraceResult DialWindowCache::Paint(QPainter& painter, Sundial& dial, QSize client,
                                   qreal devicePixelRatio, double pixelsPerMmX,
                                   double pixelsPerMmY, const TraceSettings& settings,
                                   const DialViewHooks& hooks, const QByteArray& hooksKey) {
    const QByteArray key = DialPictureKey(dial, settings, client, devicePixelRatio, pixelsPerMmX,
                                          pixelsPerMmY, hooksKey);
    if (picture_.isNull() || key != key_) {
        const QSize pixels = (QSizeF(client) * devicePixelRatio).toSize();
        picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(devicePixelRatio);
        // The window's resolution, which the lettering is measured at.
        picture_.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMmX * 1000)));
        picture_.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMmY * 1000)));
        TraceSettings withoutShadow = settings;
        withoutShadow.shadow = false;
        {
            QPainter imagePainter(&picture_);
            QPainterSurface surface(imagePainter, pixelsPerMmX, pixelsPerMmY);
            result_ = PaintDialWindow(dial, surface, client.width(), client.height(),
                                      withoutShadow, hooks);
        }
        // The trace writes what it finds into the record (the pole) and the wallpaper may
        // forget a file gone: the key is the record as the picture left it.
        key_ = DialPictureKey(dial, settings, client, devicePixelRatio, pixelsPerMmX,
                              pixelsPerMmY, hooksKey);
    }
    painter.drawImage(QPointF(0, 0), picture_);
    if (settings.shadow) {
        QPainterSurface surface(painter, pixelsPerMmX, pixelsPerMmY);
        ViewMapping(surface, dial, {0, 0, client.width(), client.height()});
        TraceShadow(dial, surface, 0, 0, settings);
    }
    return result_;
}

void DialWindowCache::Clear() {
    key_.clear();
    picture_ = QImage();
}

} // namespace umbrak

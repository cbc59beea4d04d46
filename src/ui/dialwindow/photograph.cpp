// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/photograph.h"

#include <QFileInfo>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <utility>

#include "output/colours.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The margin between a slide and the window's edges it touches, in pixels.
constexpr int kSlideMargin = 5;
// The width/height ratio of a client area without height.
constexpr double kFlatRatio = 1e30;
// The desktop's application workspace colour (system colour 12): the slide's background.
constexpr Colour kApplicationWorkspace = 0x8000000C;

// To the nearest integer, halves to even (the program never leaves the default rounding mode,
// in which nearbyint rounds so).
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

Rect SlideRectangle(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const double cw = clientWidth;
    const double ch = clientHeight;
    const double pr = static_cast<double>(pictureWidth) / pictureHeight;
    const double cr = clientHeight != 0 ? cw / ch : kFlatRatio;
    if (pr > cr && clientHeight != 0) {
        return {kSlideMargin, RoundHalfEven(ch * (1 - cr / pr) / 2), clientWidth - kSlideMargin,
                RoundHalfEven(ch * (1 + cr / pr) / 2)};
    }
    return {RoundHalfEven(cw * (1 - pr / cr) / 2), kSlideMargin,
            RoundHalfEven(cw * (1 + pr / cr) / 2), clientHeight - kSlideMargin};
}

void PhotographCache::ReadInBackground(QObject* context, std::function<void()> ready,
                                       std::chrono::milliseconds wait) {
    context_ = context;
    ready_ = std::move(ready);
    wait_ = wait;
    background_ = true;
}

const Status& PhotographCache::Read(const std::string& path) {
    PictureCache::Entry entry = background_
                                    ? pictures_.ReadInBackground(path, wait_, context_, ready_)
                                    : pictures_.Read(path);
    pending_ = entry.pending;
    status_ = std::move(entry.status);
    picture_ = status_.ok() ? std::move(entry.picture) : Picture();
    return status_;
}

QString PhotographNotFoundCaption() {
    return Text(UiText::PhotographNotFound);
}

QString ReadingPictureText(const std::string& path) {
    return Text(UiText::ReadingPicture).arg(PictureName(path));
}

QString PictureName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName();
}

QString PictureLabel(const std::string& path, const QSize& size, const QString& separator) {
    return PictureName(path) + separator +
           QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

QString PaintSlide(QPainter& painter, const QSize& client, const std::string& photoFile,
                   PhotographCache& cache) {
    // The whole client area, its outline in a one-pixel white pen.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(ResolveColour(kApplicationWorkspace));
    painter.drawRect(QRect(QPoint(0, 0), client).adjusted(0, 0, -1, -1));

    if (photoFile.empty()) {
        return Text(UiText::NoSlide);
    }
    const Status& read = cache.Read(photoFile);
    if (cache.Pending()) {
        return ReadingPictureText(photoFile); // painted again once read
    }
    if (!read.ok()) {
        // The window stays as cleared; the hint says why, and nothing else is asked of the
        // user: the window paints again and again.
        return QString::fromStdString(PictureFailureText(photoFile, read));
    }
    const Picture& picture = cache.picture();
    const Rect target = SlideRectangle(picture.Size().width(), picture.Size().height(),
                                       client.width(), client.height());
    // A window too small for the margins shows no picture rather than a mirrored one. A
    // metafile is drawn from its image, made once.
    if (target.right > target.left && target.bottom > target.top) {
        painter.drawImage(
            QRectF(target.left, target.top, target.right - target.left, target.bottom - target.top),
            picture.Image());
    }
    return PictureLabel(photoFile, picture.Size(), QStringLiteral(" "));
}

} // namespace umbrak

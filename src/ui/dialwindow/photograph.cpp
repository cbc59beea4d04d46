// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/photograph.h"

#include <QFileInfo>
#include <QPainter>
#include <QRectF>

#include <cmath>

#include "output/colours.h"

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

const Status& PhotographCache::Read(const std::string& path) {
    // A relative path names a file of the current directory, which may have changed since.
    const QFileInfo file(QString::fromStdString(path));
    const std::string absolute = file.absoluteFilePath().toStdString();
    const qint64 size = file.exists() ? file.size() : -1;
    const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
    if (read_ && absolute == path_ && size == size_ && modified == modified_) {
        return status_;
    }
    picture_ = Picture();
    status_ = ReadPicture(path, picture_);
    if (!status_.ok()) {
        picture_ = Picture();
    }
    path_ = absolute;
    size_ = size;
    modified_ = modified;
    read_ = true;
    return status_;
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
        return QStringLiteral("Pas de diapositive");
    }
    const Status& read = cache.Read(photoFile);
    if (!read.ok()) {
        // The window stays as cleared; the hint says why, and nothing else is asked of the
        // user: the window paints again and again.
        return QString::fromStdString(read.message());
    }
    const Picture& picture = cache.picture();
    const Rect target = SlideRectangle(picture.Size().width(), picture.Size().height(),
                                       client.width(), client.height());
    // A window too small for the margins shows no picture rather than a mirrored one.
    if (target.right > target.left && target.bottom > target.top) {
        picture.Draw(painter, QRectF(target.left, target.top, target.right - target.left,
                                     target.bottom - target.top));
    }
    return PictureLabel(photoFile, picture.Size(), QStringLiteral(" "));
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <string>

#include "model/status.h"

class QPainter;
class QRectF;

namespace umbrak {

// A wallpaper or photograph read for drawing. The kind is the file name's extension, compared
// in lower case: .bmp, .jpg and .jpeg are raster pictures; .wmf and .emf are metafiles.
class Picture {
public:
    bool IsNull() const { return image_.isNull(); }
    // Its own size in pixels.
    QSize Size() const { return image_.size(); }
    // Drawn stretched over `target`, its proportions not kept.
    void Draw(QPainter& painter, const QRectF& target) const;
    // The picture at its own size, as an image.
    const QImage& Image() const { return image_; }

    void SetImage(QImage image) { image_ = std::move(image); }

private:
    QImage image_;
};

// Whether the file name's extension is that of a picture the program reads.
bool IsPictureFileName(const std::string& path);

// Reads the picture at `path`; a failure says why, in words for the user.
Status ReadPicture(const std::string& path, Picture& picture);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QString>

namespace umbrak {
namespace {

// The reader's format for the extension of `path`, or empty when it is no picture of ours.
QByteArray FormatOf(const std::string& path) {
    const QString extension = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (extension == QLatin1String("bmp")) {
        return "bmp";
    }
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        return "jpeg";
    }
    if (extension == QLatin1String("wmf") || extension == QLatin1String("emf")) {
        return extension.toLatin1();
    }
    return {};
}

} // namespace

void Picture::Draw(QPainter& painter, const QRectF& target) const {
    painter.drawImage(target, image_);
}

bool IsPictureFileName(const std::string& path) {
    return !FormatOf(path).isEmpty();
}

Status ReadPicture(const std::string& path, Picture& picture) {
    const QByteArray format = FormatOf(path);
    if (format.isEmpty()) {
        return Status::Fail(path + ": only .bmp, .jpg, .jpeg, .wmf and .emf pictures can be drawn");
    }
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file)) {
        return Status::Fail(path + ": the file does not exist");
    }
    if (format == "wmf" || format == "emf") {
        return Status::Fail(path + ": metafile pictures (.wmf, .emf) are not drawn yet");
    }
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false); // the extension decides, as when the file was chosen
    QImage image = reader.read();
    if (image.isNull()) {
        return Status::Fail(path + ": " + reader.errorString().toStdString());
    }
    picture.SetImage(std::move(image));
    return Status::Ok();
}

} // namespace umbrak

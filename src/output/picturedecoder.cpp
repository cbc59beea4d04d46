// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picturedecoder.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace umbrak {

Status QtPictureDecoder::CheckPicture(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const QString ext = QFileInfo(file).suffix().toLower();
    QByteArray format;
    if (ext == QLatin1String("bmp")) {
        format = "bmp";
    } else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        format = "jpeg";
    } else {
        return CheckPictureSignature(path);
    }
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false); // the extension decides, as when the dial draws it
    const QImage image = reader.read();
    if (image.isNull()) {
        return Status::Fail(path + ": " + reader.errorString().toStdString());
    }
    return Status::Ok();
}

} // namespace umbrak

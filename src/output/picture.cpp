// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picture.h"
#include "output/svgsanitize.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <filesystem>
#include <system_error>

namespace umbrak {
namespace {

namespace fs = std::filesystem;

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

// What the helper said on its standard error, kept to this many bytes.
constexpr qsizetype kMaxHelperMessageBytes = 4096;

// The reason in the helper's first line, without its name and the file's path, which the
// caller puts in front in its own words.
std::string HelperReason(const QByteArray& errors, const QString& file) {
    QString line = QString::fromUtf8(errors).section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const QString& prefix :
         {QStringLiteral("umbrak-picture: "), file + QStringLiteral(": ")}) {
        if (line.startsWith(prefix)) {
            line = line.mid(prefix.size());
        }
    }
    if (line.isEmpty()) {
        line = QStringLiteral("the metafile cannot be read");
    }
    return line.toStdString();
}

// Runs the helper on `file` and collects the SVG it writes, within the decoder's time and size.
Status RunHelper(const std::string& path, const QString& file, QByteArray& svg) {
    const MetafileDecoder& decoder = CurrentMetafileDecoder();
    const QString program =
        QString::fromStdString(decoder.program.empty() ? DefaultPictureHelper() : decoder.program);
    QDeadlineTimer deadline(decoder.timeoutMs);
    QProcess process;
    process.setProgram(program);
    process.setArguments({file});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
        return Status::Fail(path + ": the metafile reader " + program.toStdString() +
                            " cannot be started (" + process.errorString().toStdString() + ")");
    }

    QByteArray errors;
    const auto collect = [&] {
        svg += process.readAllStandardOutput();
        errors += process.readAllStandardError();
        errors.truncate(kMaxHelperMessageBytes);
    };
    bool tooLarge = false;
    bool timedOut = false;
    for (;;) {
        collect();
        if (svg.size() > decoder.maxSvgBytes) {
            tooLarge = true;
            break;
        }
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
        if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
            process.state() != QProcess::NotRunning) {
            // Nothing more to read, or its output closed while it still runs: wait for its end.
            process.waitForFinished(static_cast<int>(deadline.remainingTime()));
        }
    }
    if (tooLarge || timedOut) {
        process.kill();
        process.waitForFinished(5000);
        svg.clear();
        return Status::Fail(path + (timedOut
                                        ? ": reading the metafile took too long; it was abandoned"
                                        : ": the metafile makes too large a drawing"));
    }
    collect();
    if (process.exitStatus() == QProcess::CrashExit) {
        svg.clear();
        return Status::Fail(path + ": the metafile cannot be read (its reader stopped on it)");
    }
    if (process.exitCode() != 0) {
        svg.clear();
        return Status::Fail(path + ": " + HelperReason(errors, file));
    }
    return Status::Ok();
}

Status ReadMetafile(const std::string& path, const QString& file, Picture& picture) {
    QByteArray svg;
    if (Status run = RunHelper(path, file, svg); !run) {
        return run;
    }
    // Only what a drawing needs is drawn, and only as much as can be drawn in a short time,
    // whatever the helper wrote: a picture's texts stay texts.
    QByteArray clean;
    if (Status sane = SanitizeMetafileSvg(svg, clean); !sane) {
        return Status::Fail(path + ": " + sane.message());
    }
    if (!picture.SetSvg(clean)) {
        return Status::Fail(path + ": the metafile cannot be read (its drawing is not valid)");
    }
    return Status::Ok();
}

MetafileDecoder& Decoder() {
    static MetafileDecoder decoder;
    return decoder;
}

} // namespace

QSize Picture::Size() const {
    return svg_ ? svg_->defaultSize() : image_.size();
}

void Picture::Draw(QPainter& painter, const QRectF& target) const {
    if (!svg_) {
        painter.drawImage(target, image_);
        return;
    }
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    svg_->render(&painter, target);
    painter.restore();
}

const QImage& Picture::Image() const {
    if (!svg_ || !rendered_.isNull()) {
        return svg_ ? rendered_ : image_;
    }
    QSize size = svg_->defaultSize();
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        size.scale(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio);
    }
    rendered_ = QImage(size.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    rendered_.fill(Qt::transparent);
    QPainter painter(&rendered_);
    painter.setRenderHint(QPainter::Antialiasing);
    svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(rendered_.size())));
    return rendered_;
}

void Picture::SetImage(QImage image) {
    image_ = std::move(image);
    svg_.reset();
    rendered_ = QImage();
}

bool Picture::SetSvg(const QByteArray& svg) {
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid() || renderer->viewBoxF().isEmpty() ||
        renderer->defaultSize().isEmpty()) {
        return false;
    }
    image_ = QImage();
    svg_ = std::move(renderer);
    rendered_ = QImage();
    return true;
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
    const QFileInfo info(file);
    if (!info.exists()) {
        return Status::Fail(path + ": the file does not exist");
    }
    if (!info.isFile()) {
        return Status::Fail(path + ": this is no file");
    }
    if (format == "wmf" || format == "emf") {
        return ReadMetafile(path, info.absoluteFilePath(), picture);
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

std::string PictureHelperFor(const std::string& programFolder) {
    const fs::path folder(programFolder);
    const fs::path beside = folder / "umbrak-picture";
    std::error_code error;
    if (fs::is_regular_file(beside, error)) {
        return beside.string();
    }
    const fs::path installed =
        (folder / UMBRAK_HELPER_FROM_BINDIR / "umbrak-picture").lexically_normal();
    return fs::is_regular_file(installed, error) ? installed.string() : beside.string();
}

std::string DefaultPictureHelper() {
    // The command-line tool runs most commands without an application object.
    fs::path folder;
    if (QCoreApplication::instance() != nullptr) {
        folder = fs::path(QCoreApplication::applicationDirPath().toStdString());
    } else {
        std::error_code error;
        folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    }
    return PictureHelperFor(folder.string());
}

const MetafileDecoder& CurrentMetafileDecoder() {
    return Decoder();
}

void SetMetafileDecoder(const MetafileDecoder& decoder) {
    Decoder() = decoder;
}

const PictureCache::Entry& PictureCache::Read(const std::string& path) {
    std::error_code error;
    Key key;
    key.path = fs::absolute(path, error).lexically_normal().string();
    if (error) {
        key.path = path;
    }
    if (fs::is_regular_file(key.path, error)) {
        const std::uintmax_t size = fs::file_size(key.path, error);
        key.size = error ? -1 : static_cast<std::int64_t>(size);
        const fs::file_time_type time = fs::last_write_time(key.path, error);
        key.modifiedNs = error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first.path != key.path) {
            continue;
        }
        if (it->first == key) {
            entries_.splice(entries_.begin(), entries_, it);
            entries_.front().second.fresh = false;
            return entries_.front().second;
        }
        entries_.erase(it); // the file has changed since
        break;
    }
    Entry entry;
    entry.status =
        ReadPicture(path, entry.picture); // its messages name the file as the caller does
    entry.fresh = true;
    entries_.emplace_front(std::move(key), std::move(entry));
    while (entries_.size() > capacity_) {
        entries_.pop_back();
    }
    return entries_.front().second;
}

PictureCache& DrawnPictures() {
    static PictureCache cache;
    return cache;
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "model/status.h"

class QPainter;
class QRectF;
class QSvgRenderer;

namespace umbrak {

// A wallpaper or photograph read for drawing. The kind is the file name's extension, compared
// in lower case: .bmp, .jpg and .jpeg are raster pictures; .wmf and .emf are metafiles, held as
// the SVG drawing they were decoded into and drawn as vectors. Copies share the drawing.
class Picture {
public:
    bool IsNull() const { return image_.isNull() && !svg_; }
    bool IsVector() const { return svg_ != nullptr; }
    // Its own size in pixels.
    QSize Size() const;
    // Drawn stretched over `target`, its proportions not kept; nothing of it falls outside.
    void Draw(QPainter& painter, const QRectF& target) const;
    // The picture at its own size, as an image; a metafile is rendered on a transparent
    // background, made smaller (proportions kept) when its own size passes kMaxImageSide.
    const QImage& Image() const;

    void SetImage(QImage image);
    // Takes an SVG drawing; false, and the picture unchanged, when Qt cannot read it or it has
    // no size.
    bool SetSvg(const QByteArray& svg);

    static constexpr int kMaxImageSide = 4096;

private:
    QImage image_;
    std::shared_ptr<QSvgRenderer> svg_;
    mutable QImage rendered_; // Image() of a metafile, made at the first call
};

// Whether the file name's extension is that of a picture the program reads.
bool IsPictureFileName(const std::string& path);

// Reads the picture at `path`; a failure says why, in words for the user. Metafiles are decoded
// by the picture helper program (MetafileDecoder), never in this process.
Status ReadPicture(const std::string& path, Picture& picture);

// How metafiles are decoded: the helper program, started with the file as its one argument,
// writes the picture as SVG on its standard output, or a line on its standard error and a
// non-zero status. It is stopped when it runs longer than the timeout or writes more than the
// SVG may hold.
struct MetafileDecoder {
    // The helper; empty means umbrak-picture in the running program's folder.
    std::string program;
    int timeoutMs = 10000;
    std::int64_t maxSvgBytes = std::int64_t{64} << 20;
};

// The helper umbrak-picture of a program in `programFolder`: beside it (the build tree), else
// where an installation puts it (libexec/umbrak next to bin); beside it when neither exists.
std::string PictureHelperFor(const std::string& programFolder);
// The helper of the running program.
std::string DefaultPictureHelper();

// The decoder in use, and another one for the tests (what they set stays until set again).
const MetafileDecoder& CurrentMetafileDecoder();
void SetMetafileDecoder(const MetafileDecoder& decoder);

// Pictures read once and kept while their file stays the same: a window that shows a picture
// at every paint reads its file's size and time, and decodes it again only when they change.
// A picture that could not be read is kept too, with its failure. Keeps the few pictures used
// last. For one thread.
class PictureCache {
public:
    struct Entry {
        Status status = Status::Ok();
        Picture picture;
        // Read by the Read call that returned it, rather than kept from before.
        bool fresh = false;
    };

    explicit PictureCache(std::size_t capacity = 4) : capacity_(capacity) {}

    // The picture at `path`, read now unless it was read when the file was as it is. The entry
    // stays valid until the next call.
    const Entry& Read(const std::string& path);
    void Clear() { entries_.clear(); }

private:
    struct Key {
        std::string path; // absolute
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        bool operator==(const Key&) const = default;
    };
    std::size_t capacity_;
    std::list<std::pair<Key, Entry>> entries_; // most recently used first
};

// The cache of the pictures drawn in the windows and on printed pages.
PictureCache& DrawnPictures();

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/status.h"

class QObject;
class QPainter;
class QRectF;
class QSvgRenderer;

namespace umbrak {

// A wallpaper or photograph read for drawing. The kind is the file name's extension, compared
// in lower case: .bmp, .jpg and .jpeg are raster pictures; .wmf and .emf are metafiles, held as
// the SVG drawing they were decoded into and drawn as vectors. Copies share the drawing, and the
// image of a metafile once it is made.
class Picture {
public:
    bool IsNull() const { return image_.isNull() && !svg_; }
    bool IsVector() const { return svg_ != nullptr; }
    // Its own size in pixels.
    QSize Size() const;
    // Drawn stretched over `target`, its proportions not kept; nothing of it falls outside. A
    // metafile is drawn as vectors, unless its drawing is large (over kMaxVectorDrawBytes of
    // SVG): such a drawing may take minutes to draw, and it is drawn from its Image() instead.
    void Draw(QPainter& painter, const QRectF& target) const;
    // The picture at its own size, as an image; a metafile is rendered on a transparent
    // background, made smaller (proportions kept) when its own size passes kMaxImageSide.
    // Rendered at the first call, by the copy it is called on and the copies made after it:
    // the pictures of PictureCache have theirs made already. Not for two threads at once.
    const QImage& Image() const;

    void SetImage(QImage image);
    // Takes an SVG drawing; false, and the picture unchanged, when Qt cannot read it or it has
    // no size.
    bool SetSvg(const QByteArray& svg);

    static constexpr int kMaxImageSide = 4096;
    static constexpr qsizetype kMaxVectorDrawBytes = qsizetype{1} << 20;

private:
    QImage image_;
    std::shared_ptr<QSvgRenderer> svg_;
    qsizetype svgBytes_ = 0;
    mutable QImage rendered_; // Image() of a metafile, made at the first call
};

// How many times the drawing of a metafile has been rendered in this process, as vectors or
// into its image: the tests see with it that a picture kept is not drawn again.
std::int64_t VectorRenderCount();

// Whether the file name's extension is that of a picture the program reads.
bool IsPictureFileName(const std::string& path);

// Reads the picture at `path`; a failure says why, in words for the user. Metafiles are decoded
// by the picture helper program (MetafileDecoder), never in this process.
Status ReadPicture(const std::string& path, Picture& picture);

// What ReadPicture said of `path`, as the user is told it in the interface's language
// (EnglishUI): in English as it is; in French, in French words, the reason of the helper or of
// Qt's image reader (in English) kept as a detail after them.
std::string PictureFailureText(const std::string& path, const Status& failure);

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
// last. The image of a metafile (Picture::Image) is made with the picture, where it is read.
//
// A picture is read where it is asked for (Read), or on a thread of Qt's global pool
// (ReadInBackground), so that a window is not held up by a slow picture: the helper that
// decodes a metafile may take seconds, and a large drawing seconds to render. A file being
// read is read once, whoever asks for it meanwhile. Any thread may use a cache; the entries it
// gives are copies, which share the picture's pixels and drawing.
class PictureCache {
public:
    struct Entry {
        Status status = Status::Ok();
        Picture picture;
        // The first call to give this reading of the file (a failure is told once).
        bool fresh = false;
        // Being read in the background: neither the status nor the picture say anything yet.
        bool pending = false;
    };

    explicit PictureCache(std::size_t capacity = 4);
    // Reads still running in the background finish on their own, and are dropped.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at `path`, read now unless it was read when the file was as it is; a reading
    // of it in the background is waited for.
    Entry Read(const std::string& path);
    // The picture at `path` without reading it here: kept, or read on another thread, which is
    // waited for at most `wait`. While it is not done, the entry is pending, and `ready` is
    // called on the thread of `context` (unless it is gone by then) once it is: the caller asks
    // again. Without a Qt application object, the picture is read here, as by Read.
    Entry ReadInBackground(const std::string& path, std::chrono::milliseconds wait,
                           QObject* context, std::function<void()> ready);
    // Forgets every picture, once the readings in the background are done.
    void Clear();

private:
    struct Key {
        std::string path; // absolute
        std::int64_t size = -1;
        std::int64_t modifiedNs = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot;
    struct Shared;
    static Key KeyOf(const std::string& path);
    // The slot of `key`, made first when it has none (and `made` set); the lock is held.
    std::shared_ptr<Slot> SlotFor(const Key& key, bool& made);
    // The slot read, its callers told; `background`: one reading in the background less.
    static void Fill(Shared& shared, Slot& slot, Entry entry, bool background);
    Entry Give(Slot& slot);

    std::size_t capacity_;
    std::shared_ptr<Shared> shared_;
};

// The cache of the pictures drawn in the windows and on printed pages.
PictureCache& DrawnPictures();

} // namespace umbrak

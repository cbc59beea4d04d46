// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picture.h"
#include "output/svgsanitize.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "model/sundial.h"
#include "output/formats.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;

// A kind of picture that can be drawn, by the extension of its file's name.
struct PictureKind {
    std::string_view extension; // lower case, without the dot
    // The format Qt's image reader reads it as; null for a metafile, which the helper decodes.
    const char* readerFormat;
};

// In the order the messages list them.
constexpr PictureKind kKinds[] = {
    {"bmp", "bmp"}, {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"wmf", nullptr}, {"emf", nullptr},
};

// The kind of picture `path` is by its extension; null when it is no picture of ours.
const PictureKind* KindOf(const std::string& path) {
    return FindByExtension(kKinds, QFileInfo(QString::fromStdString(path)).suffix().toStdString());
}

bool IsMetafile(const PictureKind& kind) {
    return kind.readerFormat == nullptr;
}

// Why a file of another kind is not drawn, in English or in French.
std::string OnlyTheseKindsText(bool english) {
    const std::vector<std::string> extensions = ExtensionsOf(kKinds, ".");
    return english ? "only " + JoinList(extensions, ", ", " and ") + " pictures can be drawn"
                   : "seules les images " + JoinList(extensions, ", ", " et ") +
                         " peuvent être dessinées";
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

std::atomic<std::int64_t> vectorRenders{0};

} // namespace

std::int64_t VectorRenderCount() {
    return vectorRenders.load();
}

QSize Picture::Size() const {
    return svg_ ? svg_->defaultSize() : image_.size();
}

void Picture::Draw(QPainter& painter, const QRectF& target) const {
    if (!svg_ || svgBytes_ > kMaxVectorDrawBytes) {
        painter.drawImage(target, Image());
        return;
    }
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    ++vectorRenders;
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
    QImage image(size.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ++vectorRenders;
        svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    rendered_ = std::move(image);
    return rendered_;
}

void Picture::SetImage(QImage image) {
    image_ = std::move(image);
    svg_.reset();
    svgBytes_ = 0;
    rendered_ = QImage();
}

bool Picture::SetSvg(const QByteArray& svg) {
    auto renderer = std::make_shared<QSvgRenderer>(svg);
    if (!renderer->isValid() || renderer->viewBoxF().isEmpty() ||
        renderer->defaultSize().isEmpty()) {
        return false;
    }
    // Read on a thread of the pool, the renderer belongs to the program's main thread, where
    // its last copy may go.
    if (const QCoreApplication* app = QCoreApplication::instance();
        app != nullptr && renderer->thread() != app->thread()) {
        renderer->moveToThread(app->thread());
    }
    image_ = QImage();
    svg_ = std::move(renderer);
    svgBytes_ = svg.size();
    rendered_ = QImage();
    return true;
}

bool IsPictureFileName(const std::string& path) {
    return KindOf(path) != nullptr;
}

Status ReadPicture(const std::string& path, Picture& picture) {
    const PictureKind* kind = KindOf(path);
    if (kind == nullptr) {
        return Status::Fail(path + ": " + OnlyTheseKindsText(true));
    }
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.exists()) {
        return Status::Fail(path + ": the file does not exist");
    }
    if (!info.isFile()) {
        return Status::Fail(path + ": this is no file");
    }
    if (IsMetafile(*kind)) {
        return ReadMetafile(path, info.absoluteFilePath(), picture);
    }
    QImageReader reader(file, kind->readerFormat);
    reader.setAutoDetectImageFormat(false); // the extension decides, as when the file was chosen
    // A phone stores its photographs as the sensor saw them and says in EXIF how to turn them;
    // Qt's JPEG reader turns them only when asked, and a portrait would lie on its side.
    reader.setAutoTransform(true);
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

std::string PictureFailureText(const std::string& path, const Status& failure) {
    const std::string& message = failure.message();
    if (EnglishUI) {
        return message;
    }
    const std::string prefix = path + ": ";
    const std::string reason =
        message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
    struct Words {
        std::string english;
        std::string french;
    };
    static const Words kWords[] = {
        {OnlyTheseKindsText(true), OnlyTheseKindsText(false)},
        {"the file does not exist", "le fichier n'existe pas"},
        {"this is no file", "ce n'est pas un fichier"},
        {"reading the metafile took too long; it was abandoned",
         "la lecture du métafichier a pris trop de temps ; elle a été abandonnée"},
        {"the metafile makes too large a drawing", "le métafichier donne un dessin trop grand"},
        {"the metafile cannot be read (its reader stopped on it)",
         "le métafichier ne peut pas être lu (son lecteur s'est arrêté dessus)"},
        {"the metafile cannot be read (its drawing is not valid)",
         "le métafichier ne peut pas être lu (son dessin n'est pas valide)"},
    };
    for (const Words& words : kWords) {
        if (reason == words.english) {
            return path + " : " + words.french;
        }
    }
    // The words of the helper or of Qt's image reader, which the program does not know.
    const PictureKind* kind = KindOf(path);
    const char* french = "l'image ne peut pas être lue";
    if (reason.rfind("the metafile reader ", 0) == 0) {
        french = "le lecteur des métafichiers ne peut pas être lancé";
    } else if (kind != nullptr && IsMetafile(*kind)) {
        french = "le métafichier ne peut pas être lu";
    }
    return path + " : " + french + " (" + reason + ")";
}

namespace {

// Readings in the background run on threads of their own, not on Qt's global pool: Qt draws
// and converts images on that pool and waits for it, and a picture may hold a thread for the
// helper's whole timeout. The threads are waited for when the application object goes, while
// the readings can still tell the windows.
constexpr int kReadingThreads = 4;
std::mutex readingPoolMutex;
QThreadPool* readingPool = nullptr;

QThreadPool& ReadingPool() {
    const std::lock_guard lock(readingPoolMutex);
    if (readingPool == nullptr) {
        readingPool = new QThreadPool;
        readingPool->setMaxThreadCount(kReadingThreads);
        qAddPostRoutine([] {
            QThreadPool* pool = nullptr;
            {
                const std::lock_guard lock(readingPoolMutex);
                std::swap(pool, readingPool);
            }
            pool->waitForDone();
            delete pool;
        });
    }
    return *readingPool;
}

// `path` as the reading of it in the background reads it, whatever the current directory has
// become by then.
std::string AbsoluteFile(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

// Reads the picture at `file` (absolute), telling of it as `path`, as the caller named it. The
// image of a metafile is made now: whoever draws the picture next finds it made.
PictureCache::Entry ReadEntry(const std::string& file, const std::string& path) {
    PictureCache::Entry entry;
    entry.status = ReadPicture(file, entry.picture);
    if (!entry.status) {
        entry.picture = Picture();
        const std::string& message = entry.status.message();
        if (file != path && message.rfind(file + ":", 0) == 0) {
            entry.status = Status::Fail(path + message.substr(file.size()));
        }
    } else if (entry.picture.IsVector()) {
        static_cast<void>(entry.picture.Image());
    }
    return entry;
}

// A caller to tell once a picture being read is done.
struct Waiter {
    QCoreApplication* app = nullptr;
    QPointer<QObject> context;
    std::function<void()> ready;
};

} // namespace

struct PictureCache::Slot {
    Key key;
    std::string file; // what is read: the path made absolute, as the caller gave it
    std::string path; // as the caller gave it
    Entry entry;      // pending until it is read
    bool given = false;
    std::vector<Waiter> waiters;
};

struct PictureCache::Shared {
    std::mutex mutex;
    std::condition_variable filled;
    std::list<std::shared_ptr<Slot>> kept; // most recently used first
    int reading = 0;                       // readings in the background
};

PictureCache::PictureCache(std::size_t capacity)
    : capacity_(capacity), shared_(std::make_shared<Shared>()) {}

PictureCache::~PictureCache() = default;

PictureCache::Key PictureCache::KeyOf(const std::string& path) {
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
    return key;
}

std::shared_ptr<PictureCache::Slot> PictureCache::SlotFor(const Key& key, bool& made) {
    std::list<std::shared_ptr<Slot>>& kept = shared_->kept;
    made = false;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if ((*it)->key.path != key.path) {
            continue;
        }
        if ((*it)->key == key) {
            kept.splice(kept.begin(), kept, it);
            return kept.front();
        }
        // The file has changed since; a reading of it still running is dropped when done.
        kept.erase(it);
        break;
    }
    auto slot = std::make_shared<Slot>();
    slot->key = key;
    slot->entry.pending = true;
    kept.push_front(slot);
    made = true;
    // The pictures used least recently go first, those no one was given yet last; those
    // being read stay.
    for (const bool spareUngiven : {true, false}) {
        for (auto it = kept.end(); kept.size() > capacity_ && it != kept.begin();) {
            --it;
            if (!(*it)->entry.pending && ((*it)->given || !spareUngiven)) {
                it = kept.erase(it);
            }
        }
    }
    return slot;
}

void PictureCache::Fill(Shared& shared, Slot& slot, Entry entry, bool background) {
    std::vector<Waiter> waiters;
    {
        const std::lock_guard lock(shared.mutex);
        slot.entry = std::move(entry);
        slot.entry.pending = false;
        slot.entry.fresh = false;
        waiters.swap(slot.waiters);
        if (background) {
            --shared.reading;
        }
    }
    shared.filled.notify_all();
    for (Waiter& waiter : waiters) {
        QMetaObject::invokeMethod(
            waiter.app,
            [context = std::move(waiter.context), ready = std::move(waiter.ready)] {
                if (context != nullptr && ready) {
                    ready();
                }
            },
            Qt::QueuedConnection);
    }
}

PictureCache::Entry PictureCache::Give(Slot& slot) {
    Entry entry = slot.entry;
    entry.fresh = !entry.pending && !slot.given;
    if (entry.fresh) {
        slot.given = true;
    }
    return entry;
}

PictureCache::Entry PictureCache::Read(const std::string& path) {
    const Key key = KeyOf(path);
    std::unique_lock lock(shared_->mutex);
    bool made = false;
    const std::shared_ptr<Slot> slot = SlotFor(key, made);
    if (made) {
        slot->file = AbsoluteFile(path);
        slot->path = path;
        lock.unlock();
        Fill(*shared_, *slot, ReadEntry(slot->file, path), false);
        lock.lock();
    } else {
        shared_->filled.wait(lock, [&slot] { return !slot->entry.pending; });
    }
    return Give(*slot);
}

PictureCache::Entry PictureCache::ReadInBackground(const std::string& path,
                                                   std::chrono::milliseconds wait, QObject* context,
                                                   std::function<void()> ready) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return Read(path);
    }
    const Key key = KeyOf(path);
    std::unique_lock lock(shared_->mutex);
    bool made = false;
    const std::shared_ptr<Slot> slot = SlotFor(key, made);
    if (made) {
        slot->file = AbsoluteFile(path);
        slot->path = path;
        ++shared_->reading;
        ReadingPool().start([shared = shared_, slot] {
            Fill(*shared, *slot, ReadEntry(slot->file, slot->path), true);
        });
    }
    if (slot->entry.pending && wait.count() > 0) {
        shared_->filled.wait_for(lock, wait, [&slot] { return !slot->entry.pending; });
    }
    if (slot->entry.pending) {
        slot->waiters.push_back({app, QPointer<QObject>(context), std::move(ready)});
    }
    return Give(*slot);
}

void PictureCache::Clear() {
    std::unique_lock lock(shared_->mutex);
    shared_->filled.wait(lock, [this] { return shared_->reading == 0; });
    shared_->kept.clear();
}

PictureCache& DrawnPictures() {
    static PictureCache cache;
    return cache;
}

} // namespace umbrak

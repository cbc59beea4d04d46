// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dialcache.h"

#include <QMetaObject>
#include <QObject>
#include <QPainter>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "output/qpaintersurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

template <typename T> void Append(QByteArray& key, const T& value) {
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

// Lines traced on a thread of their own. The thread reads only what the job holds, copied when
// it started, and writes `picture` and `result` before it says it is done.
struct DialWindowCache::Job {
    Sundial dial;
    TraceSettings settings;
    SunTableArray sunTable;
    QSize client;
    double pixelsPerMmX = 0;
    double pixelsPerMmY = 0;
    QByteArray key; // of the picture these lines are for
    QImage base;    // what the window shows until the lines are done
    QImage picture; // a copy of the base, then the lines traced over it
    TraceResult result;
    std::atomic<bool> stop{false};

    bool Done() const {
        const std::lock_guard lock(mutex);
        return done;
    }
    bool WaitDone(std::chrono::milliseconds wait) const {
        std::unique_lock lock(mutex);
        return doneChanged.wait_for(lock, wait, [this] { return done; });
    }
    void WaitDone() const {
        std::unique_lock lock(mutex);
        doneChanged.wait(lock, [this] { return done; });
    }
    template <typename Tell> void SetDone(const Tell& tell) {
        {
            const std::lock_guard lock(mutex);
            tell();
            done = true;
        }
        doneChanged.notify_all();
    }

private:
    mutable std::mutex mutex;
    mutable std::condition_variable doneChanged;
    bool done = false;
};

// A thread that traces the jobs of one window, one at a time. It lasts as long as the window's
// cache: the fonts it has loaded serve its next pictures.
class DialWindowCache::Tracer {
public:
    ~Tracer() {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Start(std::shared_ptr<Job> job, QObject* context, std::function<void()> ready) {
        {
            const std::lock_guard lock(mutex_);
            next_ = Task{std::move(job), context, std::move(ready)};
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

private:
    struct Task {
        std::shared_ptr<Job> job;
        QObject* context = nullptr;
        std::function<void()> ready;
    };

    void Run() {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || next_.job != nullptr; });
                if (next_.job == nullptr) {
                    return;
                }
                task = std::move(next_);
                next_ = Task{};
            }
            TraceLines(task.job, task.context, task.ready);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    Task next_;
    bool quit_ = false;
    std::thread thread_;
};

DialWindowCache::DialWindowCache() = default;

DialWindowCache::~DialWindowCache() {
    StopJob();
}

namespace {

// A picture of a window's client area, at the window's resolution.
QImage NewImage(QSize client, qreal devicePixelRatio, double pixelsPerMmX, double pixelsPerMmY) {
    const QSize pixels = (QSizeF(client) * devicePixelRatio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // The window's resolution, which the lettering is measured at.
    image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMmX * 1000)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMmY * 1000)));
    return image;
}

} // namespace

void DialWindowCache::DrawInBackground(QObject* context, std::function<void()> ready,
                                       std::chrono::milliseconds wait) {
    context_ = context;
    ready_ = std::move(ready);
    wait_ = wait;
}

bool DialWindowCache::Tracing() const {
    return job_ != nullptr && !job_->Done();
}

void DialWindowCache::WaitForLines() {
    if (job_ != nullptr) {
        job_->WaitDone();
    }
}

void DialWindowCache::StopJob() {
    if (job_ != nullptr) {
        job_->stop = true;
        job_->WaitDone();
        job_.reset();
    }
}

void DialWindowCache::TakeLines(Sundial& dial) {
    picture_ = std::move(job_->picture);
    // The trace wrote what it found (the pole) into its copy of the record, which was this
    // record when the job started: it is this record as the trace left it.
    const bool modified = dial.Modified;
    dial = job_->dial;
    dial.Modified = modified;
    result_ = job_->result;
    job_.reset();
}

void DialWindowCache::PaintWhileTracing(QPainter& painter, const QImage& base) const {
    // The dial as it was, while the window keeps its size (an edit of the dial: its new lines
    // replace the old ones when done, without the lines vanishing in between); otherwise, as
    // on a first paint or after a resize, the new base without lines.
    const bool sameSize = !picture_.isNull() && picture_.size() == base.size() &&
                          picture_.devicePixelRatio() == base.devicePixelRatio();
    painter.drawImage(QPointF(0, 0), sameSize ? picture_ : base);
}

void DialWindowCache::PaintShadow(QPainter& painter, Sundial& dial, QSize client,
                                  double pixelsPerMmX, double pixelsPerMmY,
                                  const TraceSettings& settings) const {
    if (settings.shadow) {
        QPainterSurface surface(painter, pixelsPerMmX, pixelsPerMmY);
        ViewMapping(surface, dial, {0, 0, client.width(), client.height()});
        TraceShadow(dial, surface, 0, 0, settings);
    }
}

TraceResult DialWindowCache::Paint(QPainter& painter, Sundial& dial, QSize client,
                                   qreal devicePixelRatio, double pixelsPerMmX, double pixelsPerMmY,
                                   const TraceSettings& settings, const DialViewHooks& hooks,
                                   const QByteArray& hooksKey) {
    const auto keyOf = [&](const Sundial& record) {
        return DialPictureKey(record, settings, client, devicePixelRatio, pixelsPerMmX,
                              pixelsPerMmY, hooksKey);
    };
    const QByteArray key = keyOf(dial);
    if (picture_.isNull() || key != key_) {
        TraceSettings withoutShadow = settings;
        withoutShadow.shadow = false;
        if (context_ == nullptr) {
            picture_ = NewImage(client, devicePixelRatio, pixelsPerMmX, pixelsPerMmY);
            {
                QPainter imagePainter(&picture_);
                QPainterSurface surface(imagePainter, pixelsPerMmX, pixelsPerMmY);
                result_ = PaintDialWindow(dial, surface, client.width(), client.height(),
                                          withoutShadow, hooks);
            }
            // The trace writes what it finds into the record (the pole) and the wallpaper may
            // forget a file gone: the key is the record as the picture left it.
            key_ = keyOf(dial);
        } else if (job_ != nullptr && job_->key == key && !job_->stop) {
            if (!job_->Done()) {
                PaintWhileTracing(painter, job_->base); // still tracing its lines
                return result_;
            }
            TakeLines(dial);
            key_ = keyOf(dial);
        } else {
            QImage base = NewImage(client, devicePixelRatio, pixelsPerMmX, pixelsPerMmY);
            {
                QPainter basePainter(&base);
                QPainterSurface surface(basePainter, pixelsPerMmX, pixelsPerMmY);
                PaintDialWindowBase(dial, surface, client.width(), client.height(), hooks);
            }
            if (job_ != nullptr && !job_->Done()) {
                // Lines of something else: stopped, and the window called again once they
                // have, to start these.
                job_->stop = true;
                PaintWhileTracing(painter, base);
                return result_;
            }
            if (holding_ && slowLines_) {
                // No new lines while the window is being resized (lines that take longer than
                // the paint waits: quicker ones are painted whole at each step); the window
                // paints again when it lets go.
                PaintWhileTracing(painter, base);
                return result_;
            }
            StopJob();
            auto job = std::make_shared<Job>();
            job->dial = dial;
            job->sunTable = *settings.sunTable;
            job->settings = withoutShadow;
            job->settings.sunTable = &job->sunTable;
            job->settings.listing = nullptr;
            job->client = client;
            job->pixelsPerMmX = pixelsPerMmX;
            job->pixelsPerMmY = pixelsPerMmY;
            job->key = keyOf(dial); // the base may have forgotten a wallpaper gone
            job->base = std::move(base);
            job_ = job;
            if (tracer_ == nullptr) {
                tracer_ = std::make_unique<Tracer>();
            }
            tracer_->Start(job, context_, ready_);
            slowLines_ = !job->WaitDone(wait_);
            if (slowLines_) {
                PaintWhileTracing(painter, job->base);
                return result_;
            }
            TakeLines(dial);
            key_ = keyOf(dial);
        }
    }
    painter.drawImage(QPointF(0, 0), picture_);
    PaintShadow(painter, dial, client, pixelsPerMmX, pixelsPerMmY, settings);
    return result_;
}

void DialWindowCache::Clear() {
    key_.clear();
    picture_ = QImage();
}

void DialWindowCache::TraceLines(const std::shared_ptr<Job>& job, QObject* context,
                                 const std::function<void()>& ready) {
    // The lines go straight over a copy of the base, as a paint traces them over it.
    QImage picture = job->base.copy();
    {
        QPainter painter(&picture);
        QPainterSurface surface(painter, job->pixelsPerMmX, job->pixelsPerMmY);
        surface.SetStopFlag(&job->stop);
        try {
            job->result = PaintDialWindowLines(job->dial, surface, job->client.width(),
                                               job->client.height(), job->settings);
        } catch (const QPainterSurface::TraceStopped&) {
            // stopped: the picture is dropped
        }
    }
    job->picture = std::move(picture);
    // Stopped or not, the window paints again: it shows these lines, or starts the next ones.
    // The call is posted before the job says it is done, and a paint that asks in between
    // waits for the answer: whoever sees the lines done finds the window called.
    job->SetDone([&] {
        if (context != nullptr && ready) {
            QMetaObject::invokeMethod(context, ready, Qt::QueuedConnection);
        }
    });
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/wallpaper.h"

#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>
#include <utility>

#include "model/services.h"
#include "output/qpaintersurface.h"

namespace umbrak {
namespace {

// Draws a sundial's wallpaper picture stretched over the dial rectangle, for a window, the
// command-line tool and printouts. Draw and DrawNow both pass through PictureToDraw, which tells a
// missing file once per absolute path until it comes back, and then through Drawable, which tells
// a decoding failure only on a fresh cache entry. Draw may read through the shared DrawnPictures
// cache in the background, and each picture that arrives raises arrivals_, which changes Key so
// the window paints again. LoadPrintWallpaper reads at once, is silent on a missing file and tells
// a name that is no picture.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// On error the given path comes back as it is; normalising lets "a/./b.png" and "a/b.png" share
// one entry in toldMissing_.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

void TellNotFound(const std::string& path) {
    Messages().ShowMessage(path, WallpaperNotFoundCaption(), MessageIcon::Exclamation);
}

// Whether the picture read can be drawn; a failure is told the first time the file, as it
// is, is read.
bool Drawable(const std::string& path, const PictureCache::Entry& entry) {
    // A background read still running draws nothing; a later paint, prompted by ready_, draws it.
    if (entry.pending) {
        return false;
    }
    // The cache marks an entry fresh only on the read that decoded it, so the same failure read
    // again later stays silent.
    if (!entry.status && entry.fresh) {
        Messages().ShowMessage(PictureFailureText(path, entry.status), ApplicationTitle(),
                               MessageIcon::Error);
    }
    return entry.status.ok() && !entry.picture.IsNull();
}

// The dial rectangle, y upwards.
Rect DialRectangle(const Sundial& dial) {
    // The dial is centred on the origin: width 200 and height 100 give -100, 50, 100, -50.
    return {-dial.Width / 2, dial.Height / 2, dial.Width / 2, -dial.Height / 2};
}

} // namespace

std::string WallpaperNotFoundCaption() {
    return EnglishUI ? "Wallpaper not found" : "Papier peint introuvable";
}

void WindowWallpaper::ReadInBackground(QObject* context, std::function<void()> ready,
                                       std::chrono::milliseconds wait) {
    context_ = context;
    ready_ = std::move(ready);
    wait_ = wait;
    background_ = true;
}

std::optional<std::string> WindowWallpaper::PictureToDraw(const Sundial& dial) {
    if (dial.WallpaperFile.empty()) {
        return std::nullopt;
    }
    std::string path = dial.WallpaperFile.Utf8();
    const std::string file = AbsolutePath(path);
    if (!FileExists(path)) {
        // insert's second is true only when the path was not yet told, so repeated paints warn
        // once.
        if (toldMissing_.insert(file).second) {
            TellNotFound(path);
        }
        return std::nullopt;
    }
    // Forgetting the path means that if the file goes again, it is told again.
    toldMissing_.erase(file);
    if (!IsPictureFileName(path)) {
        return std::nullopt;
    }
    return path;
}

void WindowWallpaper::Draw(const Sundial& dial, Surface& surface) {
    const std::optional<std::string> path = PictureToDraw(dial);
    if (!path) {
        return;
    }
    const PictureCache::Entry entry = background_
                                          ? DrawnPictures().ReadInBackground(*path, wait_, context_,
                                                                             [this] {
                                                                                 // Counting arrivals changes Key even though the file
                                                                                 // itself is unchanged, so the window's cached view
                                                                                 // is redrawn.
                                                                                 ++arrivals_;
                                                                                 if (ready_) {
                                                                                     ready_();
                                                                                 }
                                                                             })
                                          : DrawnPictures().Read(*path);
    if (!Drawable(*path, entry)) {
        return;
    }
    // A painter surface draws the image already made in the cache; other surfaces draw by path
    // from the same cache.
    if (auto* painted = dynamic_cast<QPainterSurface*>(&surface)) {
        painted->DrawImage(DialRectangle(dial), entry.picture.Image());
    } else {
        surface.DrawPicture(DialRectangle(dial), *path);
    }
}

void WindowWallpaper::DrawNow(const Sundial& dial, Surface& surface) {
    const std::optional<std::string> path = PictureToDraw(dial);
    if (path && Drawable(*path, DrawnPictures().Read(*path))) {
        // The surface takes the picture from the same cache.
        surface.DrawPicture(DialRectangle(dial), *path);
    }
}

QByteArray WindowWallpaper::Key(const Sundial& dial) const {
    if (dial.WallpaperFile.empty()) {
        return {};
    }
    const QFileInfo file(QString::fromStdString(dial.WallpaperFile.Utf8()));
    QByteArray key = file.absoluteFilePath().toUtf8();
    // A missing file's size is written as -1, so it differs from an existing empty file.
    key += ';' + QByteArray::number(file.exists() ? file.size() : -1);
    key += ';' + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    key += ';' + QByteArray::number(static_cast<qlonglong>(arrivals_));
    return key;
}

void DrawWallpaper(const Sundial& dial, Surface& surface) {
    // A fresh object has an empty toldMissing_, so each call tells its missing file.
    WindowWallpaper own;
    own.DrawNow(dial, surface);
}

std::optional<Picture> LoadPrintWallpaper(const Sundial& dial) {
    const std::string path = dial.WallpaperFile.Utf8();
    if (path.empty() || !FileExists(path)) {
        return std::nullopt;
    }
    if (!IsPictureFileName(path)) {
        TellNotFound(path);
        return std::nullopt;
    }
    const PictureCache::Entry entry = DrawnPictures().Read(path);
    if (!Drawable(path, entry)) {
        return std::nullopt;
    }
    return entry.picture;
}

} // namespace umbrak

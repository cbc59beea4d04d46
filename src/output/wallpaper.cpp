// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/wallpaper.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "model/services.h"

namespace umbrak {
namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// "Papier peint introuvable" with the path, and the name cleared. The name goes first: the
// message box runs its own event loop, and a paint of the window meanwhile must not find the
// name again and ask a second time.
void ReportNotFound(Sundial& dial, const std::string& path) {
    dial.WallpaperFile.SetBytes("");
    Messages().ShowMessage(path, kWallpaperNotFoundCaption, MessageIcon::Exclamation);
}

// The picture at `path` through the cache of drawn pictures; a failure is told the first time
// the file, as it is, is read.
const PictureCache::Entry& ReadWallpaper(const std::string& path) {
    const PictureCache::Entry& entry = DrawnPictures().Read(path);
    if (!entry.status && entry.fresh) {
        Messages().ShowMessage(entry.status.message(), ApplicationTitle(), MessageIcon::Error);
    }
    return entry;
}

} // namespace

void DrawWallpaper(Sundial& dial, Surface& surface) {
    if (dial.WallpaperFile.empty()) {
        return;
    }
    const std::string path = dial.WallpaperFile.Utf8();
    if (!FileExists(path)) {
        ReportNotFound(dial, path);
        return;
    }
    if (!IsPictureFileName(path) || !ReadWallpaper(path).status) {
        return;
    }
    // The dial rectangle, y upwards; the surface takes the picture from the same cache.
    const Rect target{-dial.Width / 2, dial.Height / 2, dial.Width / 2, -dial.Height / 2};
    surface.DrawPicture(target, path);
}

std::optional<Picture> LoadPrintWallpaper(Sundial& dial) {
    const std::string path = dial.WallpaperFile.Utf8();
    if (path.empty() || !FileExists(path)) {
        return std::nullopt;
    }
    if (!IsPictureFileName(path)) {
        ReportNotFound(dial, path);
        return std::nullopt;
    }
    const PictureCache::Entry& entry = ReadWallpaper(path);
    if (!entry.status) {
        return std::nullopt;
    }
    return entry.picture;
}

} // namespace umbrak

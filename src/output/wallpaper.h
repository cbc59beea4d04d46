// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "model/sundial.h"
#include "output/picture.h"
#include "trace/surface.h"

class QObject;

namespace umbrak {

// The caption of the message that names a wallpaper file which is missing or no picture, in
// the interface's language (EnglishUI): "Papier peint introuvable", "Wallpaper not found".
std::string WallpaperNotFoundCaption();

// The wallpaper as one window draws it, stretched over the dial rectangle of a view already in
// the dial mapping, without keeping its proportions, and what the window remembers of it. The
// name in the record is the user's, and is never changed here: a missing file is told once by
// the window (captioned WallpaperNotFoundCaption, the path as the text), and is drawn again
// once it is back; when it goes again, it is told again. A name that is no picture of ours
// draws nothing and says nothing. A picture that cannot be decoded is told once, the reason in
// the interface's language, and the view is drawn without it. The file is looked at on every
// call, and decoded again only when it has changed (DrawnPictures). A relative name is taken
// from the current directory.
class WindowWallpaper {
public:
    // Pictures are read where the window paints, until ReadInBackground.
    WindowWallpaper() = default;

    // Pictures are read on another thread, and a paint waits for one at most `wait`: a picture
    // not read by then is drawn by a later paint. `ready` is called on `context`'s thread once
    // it is read, and Key has changed: the window paints again.
    void ReadInBackground(QObject* context, std::function<void()> ready,
                          std::chrono::milliseconds wait);

    // The wallpaper of the window's view, from the picture's image (a metafile's is made once,
    // with the picture): nothing while its picture is being read.
    void Draw(const Sundial& dial, Surface& surface);
    // The wallpaper drawn through the surface (a metafile as vectors, on a surface that keeps
    // them), its picture read now if need be: the window's copies and exports.
    void DrawNow(const Sundial& dial, Surface& surface);

    // Bytes that change when Draw would draw something else: the file's path, size and time,
    // and the pictures read in the background since the window was made.
    QByteArray Key(const Sundial& dial) const;

private:
    // The dial's wallpaper file when there is a picture to draw; a missing file is told.
    std::optional<std::string> PictureToDraw(const Sundial& dial);

    QObject* context_ = nullptr;
    std::function<void()> ready_;
    std::chrono::milliseconds wait_{0};
    bool background_ = false;
    std::int64_t arrivals_ = 0;
    std::set<std::string> toldMissing_; // absolute paths
};

// The wallpaper drawn as by the DrawNow of a window of its own: the command-line tool's
// pictures, each of which tells what it finds missing.
void DrawWallpaper(const Sundial& dial, Surface& surface);

// The wallpaper of a printout, or none: a missing file prints without it and says nothing; a
// name that is no picture of ours is told (WallpaperNotFoundCaption) and prints without it; a
// picture that cannot be decoded is told, as on screen, once, and prints without it. The
// record is not changed.
std::optional<Picture> LoadPrintWallpaper(const Sundial& dial);

} // namespace umbrak

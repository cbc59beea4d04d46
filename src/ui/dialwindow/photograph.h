// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <string>

#include "model/status.h"
#include "output/picture.h"
#include "trace/surface.h"

class QObject;
class QPainter;

namespace umbrak {

// The rectangle (left, top, right, bottom; pixels) that a picture of pictureWidth ×
// pictureHeight pixels is stretched into in a slide-show window whose client area is
// clientWidth × clientHeight pixels: the picture keeps its proportions, touches two opposite
// sides of the window with a margin of 5 pixels and is centred along the other direction.
// With pr and cr the width/height ratios of the picture and of the client area (cr is 1e30
// for a client area without height), a picture relatively wider than the window spans the
// width, (5, round(ch(1 − cr/pr)/2), cw − 5, round(ch(1 + cr/pr)/2)); otherwise it spans the
// height, (round(cw(1 − pr/cr)/2), 5, round(cw(1 + pr/cr)/2), ch − 5). round is to the nearest
// integer, halves to even. A picture without pixels gives the empty rectangle (0, 0, 0, 0).
Rect SlideRectangle(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight);

// A dial's photograph as last read through ReadPicture. It is read again only when the path,
// or the file's size or time of change, differ from the last read: windows repaint often (a
// slide show repaints every window, a resize repaints at every step), and a picture may be
// large or slow to decode. A file that could not be read is not tried again until it changes.
// It is read where it is asked for, until ReadInBackground.
class PhotographCache {
public:
    // Photographs are read on another thread, and waited for at most `wait`; `ready` is called
    // on `context`'s thread once one is read: the caller asks again.
    void ReadInBackground(QObject* context, std::function<void()> ready,
                          std::chrono::milliseconds wait);
    // The picture at `path` (read now, kept, or being read); the status says why it could not
    // be read, and is a success while it is being read.
    const Status& Read(const std::string& path);
    // The picture asked for last is being read: there is none yet.
    bool Pending() const { return pending_; }
    // The picture read; a metafile's image is made already.
    const Picture& picture() const { return picture_; }

private:
    PictureCache pictures_{1};
    QObject* context_ = nullptr;
    std::function<void()> ready_;
    std::chrono::milliseconds wait_{0};
    bool background_ = false;
    Status status_ = Status::Ok();
    Picture picture_;
    bool pending_ = false;
};

// The caption of the message that names a photograph file which is missing, in the interface's
// language: "Photographie introuvable", "Photograph not found".
QString PhotographNotFoundCaption();

// What a window shows while the photograph at `path` is being read, in the interface's
// language: "Lecture de name...", "Reading name...".
QString ReadingPictureText(const std::string& path);

// The file name part of a picture's path, as the hints and captions show it.
QString PictureName(const std::string& path);

// "name (WxH)": the hint of a window showing a photograph of that size; `separator` goes
// between the name and the parenthesis.
QString PictureLabel(const std::string& path, const QSize& size, const QString& separator);

// Paints a sundial window's client area of `client` pixels as one slide of the slide show: the
// application workspace colour within a white frame, then the dial's photograph (its path
// `photoFile`, read through `cache`) stretched into its SlideRectangle. Returns the window's
// hint: "Pas de diapositive" without a photograph, "name (WxH)" with one, what stopped the
// photograph from being read (in the interface's language), or ReadingPictureText while it is
// being read.
QString PaintSlide(QPainter& painter, const QSize& client, const std::string& photoFile,
                   PhotographCache& cache);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "model/sundial.h"
#include "output/picture.h"
#include "trace/surface.h"

namespace umbrak {

// The caption of the message that names a wallpaper file which is missing or no picture.
inline constexpr const char* kWallpaperNotFoundCaption = "Papier peint introuvable";

// The wallpaper of a window's view: stretched over the dial rectangle of `surface`, already in
// the dial mapping, without keeping its proportions. A missing file is reported once and the
// dial's WallpaperFile cleared (Modified is left as it is); a name that is no picture of ours
// draws nothing and says nothing. The file is looked at on every call, and decoded again only
// when it has changed (DrawnPictures); a picture that cannot be decoded is reported once, with
// the reason, and the view is drawn without it. A relative name is taken from the current
// directory.
void DrawWallpaper(Sundial& dial, Surface& surface);

// The wallpaper of one printed copy, or none: a missing file prints without it and says
// nothing; a name that is no picture of ours is reported and cleared; a picture that cannot be
// decoded is reported, as on screen, once, and prints without it.
std::optional<Picture> LoadPrintWallpaper(Sundial& dial);

} // namespace umbrak

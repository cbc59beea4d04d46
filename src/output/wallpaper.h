// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "model/sundial.h"
#include "output/picture.h"
#include "trace/surface.h"

namespace umbrak {

// The wallpaper of a window's view: stretched over the dial rectangle of `surface`, already in
// the dial mapping. A missing file is reported once and the dial's WallpaperFile cleared; a
// name that is no picture of ours draws nothing and says nothing.
void DrawWallpaper(Sundial& dial, Surface& surface);

// The wallpaper of one printed copy, or none: a missing file prints without it and says
// nothing; a name that is no picture of ours is reported and cleared.
std::optional<Picture> LoadPrintWallpaper(Sundial& dial);

} // namespace umbrak

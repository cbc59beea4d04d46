// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/wallpaper.h"

namespace umbrak {

// Wallpapers are not drawn yet.
void DrawWallpaper(Sundial&, Surface&) {}

std::optional<Picture> LoadPrintWallpaper(Sundial&) {
    return std::nullopt;
}

} // namespace umbrak

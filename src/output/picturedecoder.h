// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/services.h"

namespace umbrak {

// Decides whether a wallpaper or photograph file is a picture by decoding it with Qt's image
// readers: bitmaps as BMP, .jpg and .jpeg as JPEG. Qt reads no metafiles; those are checked by
// their header.
class QtPictureDecoder final : public PictureDecoder {
public:
    Status CheckPicture(const std::string& path) override;
};

} // namespace umbrak

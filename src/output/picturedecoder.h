// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/services.h"

namespace umbrak {

// Decides whether a wallpaper or photograph file is a picture by reading it as the program
// will draw it (ReadPicture): bitmaps and JPEG pictures with Qt's image readers, metafiles
// through the picture helper program.
class QtPictureDecoder final : public PictureDecoder {
public:
    Status CheckPicture(const std::string& path) override;
};

} // namespace umbrak

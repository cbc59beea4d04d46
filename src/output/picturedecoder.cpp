// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picturedecoder.h"

#include "output/picture.h"

namespace umbrak {

Status QtPictureDecoder::CheckPicture(const std::string& path) {
    Picture picture;
    return ReadPicture(path, picture);
}

} // namespace umbrak

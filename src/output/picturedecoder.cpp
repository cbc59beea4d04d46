// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/picturedecoder.h"

#include "output/picture.h"

namespace umbrak {

Status QtPictureDecoder::CheckPicture(const std::string& path) {
    Picture picture;
    const Status read = ReadPicture(path, picture);
    // Told to the user as it stands: in the interface's language.
    return read ? read : Status::Fail(PictureFailureText(path, read));
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/sundial.h"

namespace umbrak {

// Reads the .sol file at `path` (UTF-8) into `dial`, with every check of the format: a missing,
// unreadable or empty file, a file that is not a dial (a file too short to hold the format tag
// is not one), short files of earlier versions (the missing fields keep a new dial's values),
// and files of the older layout, which are upgraded.
// What the user must know is shown through Messages(). On success the picture paths are
// absolute, `Modified` is false, `FileName` is the absolute path, and the folder of the file is
// the current directory. Returns false, `dial` unchanged, when the file is not read.
// Any bytes at all may be in the file.
bool LoadSundial(Sundial& dial, const std::string& path);

// Writes `dial` to `path` (".sol" is appended when the path holds no dot at all). The pictures
// it names are copied beside the file and kept in it by bare name; a picture that is gone is
// dropped. A file already beside it under the picture's name is used when it holds the same
// bytes, and never replaced otherwise: the copy then takes a numbered name ("photo-1.jpg"). The
// file is replaced only once its new content is safely written: on any failure the old file stays
// as it was, the user is told, `dial` is left as it was before the call, and the result is false.
bool SaveSundial(Sundial& dial, const std::string& path);

} // namespace umbrak

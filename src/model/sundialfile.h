// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/filewrite.h"
#include "model/sundial.h"

namespace umbrak {

// Reads the .sol file at `path` (UTF-8) into `dial`, with every check of the format: a missing,
// unreadable or empty file, a file that is not a dial (a file too short to hold the format tag
// is not one), short files of earlier versions (the missing fields keep a new dial's values),
// and files of the older layout, which are upgraded.
// What the user must know is shown through Messages(). On success the picture paths are
// absolute, `Modified` is false, `FileName` is the absolute path, and the folder of the file is
// the current directory. Returns false, `dial` unchanged, when the file is not read.
// Any bytes at all may be in the file. The pictures are those beside the file itself: for a
// path that is a symbolic link, beside the file it points to. `read`, when given, receives the
// stamp of the bytes read.
bool LoadSundial(Sundial& dial, const std::string& path, FileStamp* read = nullptr);

// What a window knows of its file, for a save that must not overwrite blindly.
struct SaveGuard {
    // The file as the window last read or wrote it; none for a file it has never had.
    std::optional<FileStamp> known;
    // Asked when the file on disk is not `known` (another program changed it): true replaces it,
    // false writes nothing. Asked without the file's lock held, so that other writers go on.
    std::function<bool()> replaceChanged;
    // The file as this save left it.
    FileStamp written;
};

// Writes `dial` to `path` (".sol" is appended when the path holds no dot at all). The pictures
// it names are copied beside the file (beside the file a symbolic link points to) and kept in it
// by bare name; a picture that is gone keeps its bare name, so that putting it back beside the
// dial brings it back. A file already beside it under the picture's name is used when it holds
// the same bytes, and never replaced otherwise: the copy then takes a numbered name
// ("photo-1.jpg"). The file's lock (FileLock) is held while it is compared and written. The
// file is replaced only once its new content is safely written: on any failure the old file stays
// as it was, the user is told why and what to do (SaveFailureText), `dial` is left as it was
// before the call, and the result is false. With a `guard`, a file that is not as the guard
// knows it is replaced only if `replaceChanged` says so; when it says no, nothing is written,
// nothing is said, and the result is false.
bool SaveSundial(Sundial& dial, const std::string& path, SaveGuard* guard = nullptr);

} // namespace umbrak

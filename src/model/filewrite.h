// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "model/status.h"

namespace umbrak {

// Replaces the file `target` by `size` bytes without ever leaving it half written: the bytes go
// to a new file in the same folder, which is flushed to disk and then renamed over the target.
// A link is followed, so the file it points to is the one replaced; a read-only target is
// refused, as a direct write would be. On failure the target is as it was and nothing is left
// behind; the message names the file and the reason.
Status ReplaceFileContent(const std::string& target, const void* data, std::size_t size);

// Whether ReplaceFileContent may write `target`: an existing regular file that may be written
// (a link followed), or a new file in a folder that may be written. The failure names the path
// and the reason. Made before a long computation, so that the user hears at once that the file
// cannot be written; ReplaceFileContent makes the same check again.
Status CheckFileWritable(const std::string& target);

// Where a copy of a file was placed: the bare name in the folder, or why it could not be.
struct PlacedCopy {
    Status status = Status::Ok();
    std::string name;
};

// Makes sure `folder` holds a copy of the file `source` and says under which bare name. The
// wanted `name` is used when it is free, when it already is `source` itself, or when it holds
// the same bytes; otherwise the first of "stem-1.ext", "stem-2.ext", … that is free or holds
// the same bytes ("name-1" for a name without extension). A file already in the folder is never
// replaced or changed, not even one that appears while the copy is made. The bytes are streamed,
// and a copy appears whole or not at all: it is written to a temporary file in the folder,
// flushed to disk, then given its name. On failure nothing new is left in the folder.
PlacedCopy PlaceCopyInFolder(const std::string& source, const std::string& folder,
                             const std::string& name);

// The name a copy takes when `name` is taken by a different file: "-n" before the extension.
std::string NumberedName(const std::string& name, int n);

} // namespace umbrak

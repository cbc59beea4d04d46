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

} // namespace umbrak

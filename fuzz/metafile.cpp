// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, decoded as the picture helper decodes a metafile: the emf target builds this with
// UMBRAK_FUZZ_METAFILE_KIND=Emf (enhanced metafiles), the wmf target with Wmf (Windows ones).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "picturehelper/metafile.h"

// The picture helper decodes under a memory limit, where an allocation too large for it fails
// and the library reports the failure. The sanitizer's allocator fails such an allocation the
// same way here, instead of ending the run.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=512";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> bytes(data, data + size);
    std::string svg;
    std::string error;
    const bool decoded =
        umbrak::DecodeMetafile(umbrak::MetafileKind::UMBRAK_FUZZ_METAFILE_KIND, bytes, svg, error);
    // Either a picture or a reason, never both nor neither.
    if (decoded == svg.empty() || decoded != error.empty()) {
        std::abort();
    }
    return 0;
}

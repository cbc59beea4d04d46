// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, decoded as the picture helper decodes a metafile: the emf target builds this with
// UMBRAK_FUZZ_METAFILE_KIND=Emf (enhanced metafiles), the wmf target with Wmf (Windows ones).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "picturehelper/metafile.h"

// The picture helper decodes under a memory limit, where an allocation too large for it fails
// and the library reports the failure. The sanitizer's allocator fails such an allocation the
// same way here, instead of ending the run.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=512";
}

namespace {

constexpr umbrak::MetafileKind kKind = umbrak::MetafileKind::UMBRAK_FUZZ_METAFILE_KIND;

// With UMBRAK_FUZZ_COUNT set, the run ends by telling how far its inputs went: how many got past
// the check of the records (enhanced metafiles) and how many were decoded, and the reasons of
// the others. Run on a learnt corpus, it shows whether the fuzzing reaches the decoders.
struct Tally {
    bool on = std::getenv("UMBRAK_FUZZ_COUNT") != nullptr;
    long inputs = 0;
    long pastCheck = 0;
    long decoded = 0;
    std::map<std::string, long> reasons;
    ~Tally() {
        if (!on) {
            return;
        }
        // Windows metafiles have no check of their own before the decoder.
        if (kKind == umbrak::MetafileKind::Emf) {
            std::fprintf(stderr, "inputs %ld, past the record check %ld, decoded %ld\n", inputs,
                         pastCheck, decoded);
        } else {
            std::fprintf(stderr, "inputs %ld, decoded %ld\n", inputs, decoded);
        }
        for (const auto& [reason, count] : reasons) {
            std::fprintf(stderr, "  %ld: %s\n", count, reason.c_str());
        }
    }
};
Tally tally;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> bytes(data, data + size);
    std::string svg;
    std::string error;
    const bool decoded = umbrak::DecodeMetafile(kKind, bytes, svg, error);
    if (tally.on) {
        ++tally.inputs;
        std::vector<char> copy(data, data + size);
        if (kKind == umbrak::MetafileKind::Emf && !copy.empty() && umbrak::EmfRecordsHold(copy)) {
            ++tally.pastCheck;
        }
        tally.decoded += decoded ? 1 : 0;
        if (!decoded) {
            ++tally.reasons[error];
        }
    }
    // Either a picture or a reason, never both nor neither.
    if (decoded == svg.empty() || decoded != error.empty()) {
        std::abort();
    }
    return 0;
}

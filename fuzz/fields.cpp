// SPDX-License-Identifier: GPL-3.0-or-later
// Lines "Field=value" as umbrak-cli new and set take them, stored one after the other into a
// new dial. A value that is refused leaves the record as it was; one that is taken is written
// back as dump writes it, and that text, read again, gives the very same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/fields.h"
#include "model/sundial.h"

namespace {

bool SameRecord(const umbrak::Sundial& a, const umbrak::Sundial& b) {
    return std::memcmp(&a, &b, sizeof(umbrak::Sundial)) == 0;
}

void Assign(umbrak::Sundial& dial, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return;
    }
    const umbrak::FieldInfo* field = umbrak::FindField(line.substr(0, equals));
    if (field == nullptr) {
        return;
    }
    const umbrak::Sundial before = dial;
    const umbrak::Status stored = umbrak::AssignField(dial, *field, line.substr(equals + 1));
    if (!stored) {
        if (!SameRecord(before, dial) || stored.message().empty()) {
            std::abort();
        }
        return;
    }
    const std::string written = umbrak::FormatField(dial, *field);
    umbrak::Sundial again = dial;
    if (!umbrak::AssignField(again, *field, written) || !SameRecord(again, dial) ||
        umbrak::FormatField(again, *field) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    umbrak::Sundial dial;
    umbrak::InitSundial(dial);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        Assign(dial, text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}

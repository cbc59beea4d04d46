// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's memory, as the system information window shows it. No Qt here.
#pragma once

#include <cstdint>
#include <string_view>

namespace umbrak {

// Byte counts: physical memory and paged memory (the swap space), total and free.
struct MemoryStatus {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPage = 0;
    std::uint64_t availPage = 0;
};

// The status from the text of /proc/meminfo: MemTotal, MemAvailable (MemFree on kernels that
// do not give it), SwapTotal and SwapFree, in kB there. A missing line counts 0; a free figure
// never exceeds its total.
MemoryStatus ParseMemInfo(std::string_view text);

// The status of this machine now (all zero when /proc/meminfo cannot be read).
MemoryStatus ReadMemoryStatus();

} // namespace umbrak

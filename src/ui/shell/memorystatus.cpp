// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/memorystatus.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace umbrak {
namespace {

// The figure of a "Name:   1234 kB" line, in bytes; nullopt when the line is no such figure.
std::optional<std::uint64_t> Figure(std::string_view value) {
    // Blanks after the colon are skipped; a blank value, such as "Name:" with nothing after it,
    // gives nullopt.
    const auto start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    value.remove_prefix(start);
    std::uint64_t number = 0;
    // from_chars reads unsigned decimal digits only, so a sign or letters fail here, and so does a
    // number beyond 64 bits.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    // What follows the digits is the unit: blanks and a carriage return around it are stripped and
    // only its first word is kept.
    std::string_view unit(end, static_cast<std::size_t>(value.data() + value.size() - end));
    const auto first = unit.find_first_not_of(" \t\r");
    unit = first == std::string_view::npos ? std::string_view() : unit.substr(first);
    unit = unit.substr(0, unit.find_first_of(" \t\r"));
    std::uint64_t scale = 1;
    // Only "kB" is known, as 1024 bytes; a bare number counts as bytes and any other unit rejects
    // the line. For example "2048 kB" gives 2097152.
    if (unit == "kB") {
        scale = 1024;
    } else if (!unit.empty()) {
        return std::nullopt;
    }
    // A figure whose scaled value would not fit 64 bits is rejected instead of wrapping.
    if (number > UINT64_MAX / scale) {
        return std::nullopt;
    }
    return number * scale;
}

} // namespace

MemoryStatus ParseMemInfo(std::string_view text) {
    std::optional<std::uint64_t> memTotal, memAvailable, memFree, swapTotal, swapFree;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        // Lines are split on '\n'; the last one need not end with a newline.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = line.substr(0, colon);
        // A figure that does not parse sets the field back to nullopt, as if missing; a repeated
        // name overwrites the earlier value.
        const std::optional<std::uint64_t> value = Figure(line.substr(colon + 1));
        if (name == "MemTotal") {
            memTotal = value;
        } else if (name == "MemAvailable") {
            memAvailable = value;
        } else if (name == "MemFree") {
            memFree = value;
        } else if (name == "SwapTotal") {
            swapTotal = value;
        } else if (name == "SwapFree") {
            swapFree = value;
        }
    }
    MemoryStatus status;
    status.totalPhys = memTotal.value_or(0);
    // MemAvailable is used when present, else MemFree; both are capped at the total, so with
    // MemTotal missing the free figure becomes 0.
    status.availPhys = std::min(memAvailable.value_or(memFree.value_or(0)), status.totalPhys);
    status.totalPage = swapTotal.value_or(0);
    status.availPage = std::min(swapFree.value_or(0), status.totalPage);
    return status;
}

MemoryStatus ReadMemoryStatus() {
    std::ifstream file("/proc/meminfo");
    // A file that cannot be opened gives the all-zero status.
    if (!file) {
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    return ParseMemInfo(text);
}

} // namespace umbrak

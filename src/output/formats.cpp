// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/formats.h"

#include <algorithm>

namespace umbrak {

// Only one leading dot is dropped and only A to Z are lowered: ".PNG" gives "png", while "..png"
// gives ".png", which no table lists.
std::string ExtensionKey(std::string_view extension) {
    if (extension.starts_with('.')) {
        extension.remove_prefix(1);
    }
    // ASCII letters only, whatever the locale: every extension of the tables is ASCII.
    std::string key(extension);
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

std::string JoinList(const std::vector<std::string>& items, std::string_view separator,
                     std::string_view lastSeparator) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // The last item is preceded by lastSeparator and the others by separator: {"a", "b",
            // "c"} with ", " and " or " gives "a, b or c", and {"a", "b"} gives "a or b". An empty
            // vector gives "".
            joined += i + 1 == items.size() ? lastSeparator : separator;
        }
        joined += items[i];
    }
    return joined;
}

std::string FilterEntry(std::string_view name, std::string_view extension) {
    // For "SVG drawings" and "svg" the pattern is "*.svg".
    const std::string pattern = "*." + std::string(extension);
    return std::string(name) + " (" + pattern + ")|" + pattern;
}

} // namespace umbrak

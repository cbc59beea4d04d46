// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace umbrak {

// What the tables of file formats share (PictureFormats() in export.h for view pictures,
// PlotFormats() in plot.h for true-scale drawings, the kinds of picture that can be drawn in
// picture.cpp): an entry found by the extension of a file name, and the lists of extensions
// and names that the command-line tool's usage, the messages and the windows' file dialogs
// show. A table is a range of entries each with an `extension` in lower case without its dot;
// it lists its formats in the order they are shown.

// `extension` without its leading dot, in lower case: the form a table holds.
std::string ExtensionKey(std::string_view extension);

// The entry of `table` for `extension`, with or without its dot, in any case; null for an
// extension it does not list.
template <typename Table>
auto FindByExtension(const Table& table, std::string_view extension)
    -> decltype(&*std::begin(table)) {
    const std::string key = ExtensionKey(extension);
    for (const auto& entry : table) {
        if (entry.extension == key) {
            return &entry;
        }
    }
    return nullptr;
}

// The extension of every entry of `table`, in its order, each behind `prefix` (".", "OUT.").
template <typename Table>
std::vector<std::string> ExtensionsOf(const Table& table, std::string_view prefix) {
    std::vector<std::string> extensions;
    for (const auto& entry : table) {
        extensions.push_back(std::string(prefix) + std::string(entry.extension));
    }
    return extensions;
}

// `items` joined by `separator`, the last two by `lastSeparator`: "a, b or c".
std::string JoinList(const std::vector<std::string>& items, std::string_view separator,
                     std::string_view lastSeparator);

// One entry of a file dialog's filter as the windows write filters, name and pattern after a
// bar each: "SVG drawings (*.svg)|*.svg". Entries are joined by a bar.
std::string FilterEntry(std::string_view name, std::string_view extension);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
// Reads PDF documents the way a reader of them would: through poppler's tools (pdfinfo,
// pdftotext, pdftoppm), which the project installs for its PDF checks.
#pragma once

#include <QImage>
#include <QString>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace umbrak::test {

// What a command wrote on its standard output, and whether it ended well. The paths given to
// these helpers come from ScratchDir and hold no quote.
struct ToolRun {
    bool ok = false;
    std::string out;
};

inline ToolRun RunTool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    run.ok = pclose(pipe) == 0;
    return run;
}

// One "Name: value" line of pdfinfo, or "" when it has none.
inline std::string PdfInfo(const std::string& pdf, const std::string& name) {
    const ToolRun run = RunTool("pdfinfo '" + pdf + "'");
    const std::regex line("(^|\n)" + name + ":[ \t]*([^\n]*)");
    std::smatch match;
    return run.ok && std::regex_search(run.out, match, line) ? match[2].str() : std::string();
}

// The number of pages of a PDF document; -1 when it cannot be read.
inline int PdfPageCount(const std::string& pdf) {
    const std::string pages = PdfInfo(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// The text of a PDF document, its pages separated by form feeds.
inline std::string PdfText(const std::string& pdf) {
    return RunTool("pdftotext -layout '" + pdf + "' -").out;
}

// Every match of `pattern` in `text`, in order.
inline std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back(it->str());
    }
    return found;
}

// Page `page` (from 1) of a PDF document as a grey image of `dpi` pixels to the inch; a null
// image when it cannot be made. At 254 pixels to the inch a pixel is a tenth of a millimetre.
inline QImage RasterPage(const std::string& pdf, int page, int dpi) {
    ScratchDir dir;
    const std::string prefix = dir / "page";
    const ToolRun run = RunTool("pdftoppm -gray -png -singlefile -r " + std::to_string(dpi) +
                                " -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                " '" + pdf + "' '" + prefix + "'");
    if (!run.ok) {
        return {};
    }
    return QImage(QString::fromStdString(prefix + ".png"))
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace umbrak::test

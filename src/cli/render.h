// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace umbrak {

// The outputs of the render command as the usages list them, one for each picture format:
// "OUT.png|OUT.svg|...".
std::string RenderOutputs();

// The usage lines of the render command.
const std::string& RenderUsage();

// `umbrak-cli render DIAL.sol OUT.png|OUT.svg|OUT.pdf|OUT.emf|OUT.wmf [--size WxH] [--shadow
// "YYYY-MM-DD HH:MM:SS"] [--english]`, `args` without the word "render": paints the dial as
// its window shows it in a client area of W × H pixels (1200 × 800 unless --size says
// otherwise) into a PNG picture, an SVG drawing, a one-page PDF, an enhanced metafile or a
// Windows metafile with placeable header of the same proportions, the format following the
// extension. --shadow draws the style's shadow for that local legal time, --english letters
// the dial as the English interface does. The dial's messages go through Messages(). Returns
// kExitOk, kExitUsage for wrong arguments (usage on `err`), among them a PNG picture too large
// for memory (CheckPictureSize), or kExitFailed when the picture would replace the dial file
// itself, when the dial cannot be read or when the picture cannot be written, in which case no
// output file is left behind (an existing one stays as it was). The program-wide dial font,
// shadow simulation and language are as they were when it returns.
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Makes sure a QGuiApplication exists, which fonts and pictures need: when none does, one is
// created for the rest of the process, on the offscreen platform when there is no display and
// QT_QPA_PLATFORM does not name one. False when another kind of Qt application is running.
bool EnsureGuiApplication();

} // namespace umbrak

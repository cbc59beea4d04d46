// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace umbrak {

// The usage lines of the fab command.
extern const char* const kFabUsage;

// `umbrak-cli fab DIAL.sol OUTDIR [--thickness MM] [--date-scale-apart] [--english]`, `args`
// without the word "fab": writes the making pack of the dial into the folder OUTDIR (made
// when missing; WriteFabricationFiles) for a style plate MM millimetres thick (0 by default,
// at most 50), the analemmatic date scale as a plate of its own with --date-scale-apart, the
// words in English with --english; prints the path of each file written on `out`, one a
// line. Returns kExitOk, kExitUsage for wrong arguments (usage on `err`), or kExitFailed with
// the reason on `err` when the dial cannot be read or a file cannot be written (the files
// already written stay, each of them whole).
int FabCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace umbrak

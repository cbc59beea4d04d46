// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace umbrak {

// Exit codes of the command-line tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the command could not be done; the reason is on stderr
inline constexpr int kExitUsage = 2;  // the arguments are wrong; nothing was done

// True when both paths name one existing file, however spelt: relative or absolute, through a
// link, or a hard link. Relative paths are taken from the current directory.
bool SameExistingFile(const std::string& a, const std::string& b);

// Runs `umbrak-cli` with its arguments (without the program name). Results go to `out`;
// messages, including those the core shows to the user ("caption: text"), go to `err`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace umbrak

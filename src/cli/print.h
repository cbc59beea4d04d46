// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umbrak {

// A decimal number written with digits and at most one point (215.9), whatever the locale;
// nothing for any other text (a sign, an exponent, a comma).
std::optional<double> ParseDecimal(std::string_view text);

// The usage lines of the print command.
extern const char* const kPrintUsage;

// `umbrak-cli print DIAL.sol OUT.pdf [--paper A4|A3|Letter|WxH] [--margin MM] [--pages FROM-TO]
// [--copies N]`, `args` without the word "print": writes into one PDF document the pages the
// print command sends to a printer whose printable area is the paper (A4 unless --paper says
// otherwise; WxH in millimetres) less a margin of MM millimetres on every side (5 by default),
// every copy after the one before, each PDF page of the paper's size. --pages prints pages FROM
// to TO of the printout (all by default), --copies N copies (1 by default). Returns kExitOk,
// kExitUsage for wrong arguments (usage on `err`), or kExitFailed, with the reason on `err` and
// no output file left behind, when the range holds pages the printout has not, when the output
// would replace the dial file, or when the dial cannot be read or the document written.
int PrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace umbrak

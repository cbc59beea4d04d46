// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of a dial's summary sheet (its record card), line by line.

#include <string>
#include <string_view>
#include <vector>

#include "model/sundial.h"

namespace umbrak {

// What the sheet shows besides the record.
struct SummaryContext {
    // The date and time of the sheet, already written in the user's formats.
    std::string printedAt;
    // The user's decimal separator (UTF-8), used only by the two angle lines of the style;
    // lengths are always written with a point.
    std::string decimalSeparator = ",";
    // The semi-axes of the ellipse of the last analemmatic dial drawn, tenths of a millimetre.
    int ellipseSemiMajor = 0;
    int ellipseSemiMinor = 0;
};

// The summary sheet's lines for `dial`, in UTF-8 and without line ends. The pole point is
// taken from the record as the last trace left it. The comment's line breaks give separate lines.
std::vector<std::string> SummaryLines(const Sundial& dial, const SummaryContext& context);

} // namespace umbrak

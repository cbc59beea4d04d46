// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/tracestate.h"

namespace umbrak {

bool ListingMode = false;
std::ostream* ListingFile = nullptr;
bool ShadowSimulation = false;
DateTimeValue SimulationTime = 0;
LogFont DialLogFont = DefaultDialLogFont();
LogFont SmallLogFont = MakeSmallLogFont(DefaultDialLogFont());
int EllipseSemiMajor = 0;
int EllipseSemiMinor = 0;

LogFont MakeSmallLogFont(const LogFont& dialFont) {
    LogFont small = dialFont;
    // Only the height changes: the face, the weight and every other field come from the dial font,
    // so dates and marks keep the dial's lettering.
    small.lfHeight = 30;
    return small;
}

} // namespace umbrak

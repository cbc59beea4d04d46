// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

#include "astro/datetime.h"
#include "model/sundial.h"

namespace umbrak {

// Program-wide values the dial trace reads or leaves behind.

// While true, the trace writes the coordinate listing to ListingFile instead of drawing.
extern bool ListingMode;
extern std::ostream* ListingFile;

// The style's shadow is drawn for the simulated instant (local legal time).
extern bool ShadowSimulation;
extern DateTimeValue SimulationTime;

// The lettering font of the dial being traced (the active dial's DialFont), and the small font
// of dates and coordinate marks.
extern LogFont DialLogFont;
extern LogFont SmallLogFont;

// Semi-axes of the ellipse of the last analemmatic dial traced, in tenths of a millimetre.
extern int EllipseSemiMajor;
extern int EllipseSemiMinor;

// The small font made from a dial font: the same face with a height of 30 units (3 mm).
LogFont MakeSmallLogFont(const LogFont& dialFont);

} // namespace umbrak

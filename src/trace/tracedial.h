// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "model/sundial.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

namespace umbrak {

// Draws every line, mark and text of a dial on `surface`, or writes them as the coordinate
// listing when the settings carry a listing stream. The caller has set a mapping of one logical
// unit per tenth of a millimetre with y upwards and painted the dial surface; xOffset and
// yOffset are added to every coordinate sent to the surface. The trace writes back PoleX and
// PoleY (plane dials) and AltitudeStyleLength (altitude dials) into `dial`, and returns them
// with the ellipse's semi-axes (analemmatic dials). It leaves the surface with left-top
// alignment, the font it had, pen 0 of the dial, the copy pen mode and a hollow brush.
TraceResult TraceDial(Sundial& dial, Surface& surface, int xOffset, int yOffset,
                      const TraceSettings& settings);

// Draws only what the simulated instant adds to a plane dial: the sun's spot and the polar
// style's shadow at settings.shadowTime, in the invert pen mode, with the pen, font and marks a
// trace with the shadow on gives them; nothing for other kinds of dial, nor without
// settings.shadow or with a listing stream. Drawn over a picture of the same dial traced without
// the shadow, each tick of the simulation costs this alone. Leaves the surface as TraceDial does.
void TraceShadow(Sundial& dial, Surface& surface, int xOffset, int yOffset,
                 const TraceSettings& settings);

// How many times TraceDial has run: lets a caller see whether a picture was traced again.
extern std::atomic<unsigned long> TraceDialCount;

} // namespace umbrak

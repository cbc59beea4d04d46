// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace umbrak

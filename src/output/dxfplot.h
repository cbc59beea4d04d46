// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

#include "model/status.h"
#include "output/plot.h"

namespace umbrak {

// Writes `drawing` as a DXF drawing (AutoCAD 2000 form) to `out`: model space in millimetres
// ($INSUNITS 4), one layer per family in its colour (true colour, with the nearest indexed
// colour for older readers; black as index 7 alone) and lineweight, and the layer of the
// texts, every line a polyline (closed for shapes), every text a TEXT entity whose height is
// the face's capital height in millimetres.
Status WriteDxfPlot(std::ostream& out, const PlotDrawing& drawing);

} // namespace umbrak

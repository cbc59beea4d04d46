// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>

#include <string>

#include "model/status.h"
#include "model/sundial.h"
#include "output/pages.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

namespace umbrak {

// What a printer does to lengths, measured on its calibration page: the printed length over the
// drawn one, across the paper (x) and down it (y). A print to that printer is drawn at 1/x and
// 1/y so that the paper measures true.
struct PrintCalibration {
    double x = 1;
    double y = 1;

    bool operator==(const PrintCalibration&) const = default;
};

// A factor further from 1 than this is a typing error, not a printer.
inline constexpr double kMinCalibrationFactor = 0.9;
inline constexpr double kMaxCalibrationFactor = 1.1;
bool IsCalibrationFactor(double factor);

// The page of a printout in dial units once the printer's calibration is taken into account:
// the printable area `page` (tenths of a mm as the printer states it) holds `page` × factor of
// the dial, rounded down.
PageSize CalibratedPageSize(PageSize page, const PrintCalibration& calibration);

// The marks of a page to assemble, on `surface` mapped as a printed page is (tenths of a mm, y
// upwards, origin at the centre of the printable area): the cut lines as short strokes at the
// page's edges, the registration crosses, the page's name in the top-left corner and a 100 mm
// check bar along the bottom. The surface's pen, brush, font and text settings
// are left as the marks set them.
void DrawTileMarks(Surface& surface, const TileLayout& layout, const TilePage& page);

// The first page of a printout to assemble: the whole dial reduced to fit the page, the grid
// of its pages with their names over it, and the dial's file name with the number of pages
// above. `painter`'s device is the printable area; `pixelsPerMmX`, `pixelsPerMmY` its
// resolution, calibration included.
void PaintAssemblyMap(Sundial& dial, QPainter& painter, const TileLayout& layout,
                      const TraceSettings& settings, double pixelsPerMmX, double pixelsPerMmY);

// The rectangle of the calibration page for a printable area (tenths of a mm): 180 × 250 mm
// on A4 or Letter, 250 × 360 mm on A3 or larger, and on a smaller paper the largest whole
// centimetres that leave 5 mm around it. Empty (0 × 0) when not even 2 cm fit.
PageSize CalibrationRectangle(PageSize printable);

// The calibration page on `painter`, whose device is the printable area, drawn at the device's
// own scale (no calibration): the rectangle, millimetre rulers along its top and left sides,
// and what to measure and type, in French or English. Fails when the area has no room for it.
Status PaintCalibrationPage(QPainter& painter, bool english);

} // namespace umbrak

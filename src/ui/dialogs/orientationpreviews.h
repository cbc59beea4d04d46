// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QSize;
class QString;

namespace umbrak {

// The two sketches of the parameters dialog's Orientation page, drawn over the whole of a box
// of `box` pixels: the plane in blue, the straight style in red, a quarter of the box's
// half-width long.

// The plane seen from above: a compass circle, the plane across it, the style from the
// centre, pointing down for a south-facing dial (0°), to the right for an eastern declination.
// `declinationDeg` is the angle the fields say (unsigned); `east` turns it east. The compass
// points are written inside the rim, north at the top: `compassLetters` holds the letters of
// north, east, south and west, in that order.
void PaintDeclinationPreview(QPainter& painter, const QSize& box, double declinationDeg, bool east,
                             const QString& compassLetters);

// The plane seen from the side: horizontal with the style up at 0°, vertical with the style
// to the right at 90°, the style down at 180°.
void PaintInclinationPreview(QPainter& painter, const QSize& box, double inclinationDeg);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QXmlStreamWriter>

#include "output/plot.h"

namespace umbrak {

// Writes `text` as an SVG <text> element anchored at (x, y), given in the document's frame and
// number format: its face and size, weight and slant, where the anchor lies on the baseline and
// its turn about the anchor, sizes and angles written by `number`; its colour as the fill when
// `withColour` (else the enclosing group's fill holds).
void WriteSvgText(QXmlStreamWriter& xml, const PlotText& text, const QString& x, const QString& y,
                  QString (*number)(double), bool withColour);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line families of a dial, as the driver calls them in its fixed order.

#include <string>

#include "trace/primitives.h"

namespace umbrak {

// Hour lines of solar or legal time with their numbers and half hours.
void DrawSolarHourLines(TraceContext& c);
// Mean-time lines from 21 June to 21 December (summer) or from 21 December to 21 June.
void DrawMeanTimeLines(TraceContext& c, bool summer);
void DrawItalicHours(TraceContext& c);
void DrawBabylonianHours(TraceContext& c);
void DrawAntiqueHours(TraceContext& c);
void DrawSinuousHourLines(TraceContext& c);

// The path of the shadow through one day of declination `delta`, labelled at the first visible
// point of each half (once where the two halves start at the same visible point).
void DrawDiurnalArc(TraceContext& c, const std::string& text, long double delta);
// Solstice and equinox arcs when asked, then the user's date arcs.
void DrawDateArcs(TraceContext& c);

// The point of a sinuous line: at SpiralRadius(day) from the pole, towards `shadow`.
Point SpiralPoint(const TraceContext& c, Point shadow, int day);

void DrawAnalemmaticDial(TraceContext& c);
void DrawAltitudeDial(TraceContext& c);

// The hour point of the analemmatic ellipse of semi-axes a and b for hour angle theta (radians,
// positive towards the afternoon side).
Point EllipsePoint(long double theta, int a, int b, long double sinAbsPhi);

} // namespace umbrak

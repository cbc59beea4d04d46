// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of each kind of dial, and the solids they are made of.

#include <string>
#include <vector>

#include "fab/parts.h"

namespace umbrak {

GnomonParts StylePlateParts(const Sundial& dial, const FabOptions& options);
GnomonParts BifilarParts(const Sundial& dial, const FabOptions& options);
GnomonParts AnalemmaticParts(const Sundial& dial, const FabOptions& options);
GnomonParts AltitudeParts(const Sundial& dial, const FabOptions& options);

// The column of day `day` across an altitude dial's unrolled cylinder (mm from the centre), as
// the trace draws it.
double AltitudeDayX(const Sundial& dial, int day);

// A flat outline (counter-clockwise, its own frame) standing on the face: its x along `along`
// from `origin`, its y out of the face, `thickness` thick centred on that plane.
Solid StandingPlate(const std::vector<Vec2>& outline, Vec2 origin, Vec2 along, double thickness);

// A box between two corners of the dial's frame.
Solid Box(Vec3 low, Vec3 high);

// Turns every face of a convex solid to face outwards.
void OrientOutward(Solid& solid);

// A rectangle from (0, 0) to (width, height), counter-clockwise.
std::vector<Vec2> RectangleOutline(double width, double height);

// Numbers as the parts' texts write them: one decimal, a point.
std::string Mm(double value);
std::string Degrees(double value);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Angle helpers used by every computation of the dial: conversions between
// degrees and radians, and a tangent, arc sine and arc cosine that return a
// finite value for every argument. A dial whose geometry reaches a pole, a
// right angle, or a cosine that rounding pushed just outside [-1, 1] must
// still draw, so none of these functions fails or reports an error.
//
// Everything is computed in 80-bit extended precision (long double).

#include <numbers>

namespace umbrak {

// pi and pi/2, written to the 20 significant digits that extended precision holds.
inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kHalfPi = 1.5707963267948966193L;

// Degrees per radian and radians per degree in double precision, for the code that shows
// angles (labels, dialog previews) rather than computing the dial: it works in doubles, and
// one pair of factors keeps every such conversion alike.
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// Converts an angle from degrees to radians.
//   x       angle (degrees)
//   returns angle (radians), x / 180 * pi
long double DegToRad(long double x);

// Converts an angle from radians to degrees.
//   x       angle (radians)
//   returns angle (degrees), x / pi * 180
long double RadToDeg(long double x);

// Tangent, bounded near +/-90 degrees.
//   x       angle (radians)
//   returns sin x / cos x; when |cos x| <= 1e-6 the divisor is replaced by
//           +1e-6, giving about +/-1e6.
// Note: in the bounded case the result has the sign of the sine, not of the
//   cosine: just past 90 degrees the result is still about +1e6. The bound
//   keeps a style or an hour line that is parallel to the dial at a finite,
//   far-away point instead of an overflow.
long double SafeTan(long double x);

// The same bounded tangent from the angle's sine and cosine, for callers that already hold
// them (the projection computes them once per sun direction).
//   sine, cosine  sin x and cos x
//   returns       sine / cosine, or sine / 1e-6 when |cosine| <= 1e-6
long double SafeTan(long double sine, long double cosine);

// Arc sine that accepts any argument.
//   x       sine value (any real)
//   returns angle (radians) in [-pi/2, pi/2]
// Note: x > 0.999999 gives pi/2 and x < -0.999999 gives -pi/2, so that a
//   sine rounded just above 1 (or below -1) still yields an angle; the
//   thresholds themselves are computed. The angle is found as
//   arctan(sqrt(x^2 / (1 - x^2))) with the sign of x.
long double SafeArcSin(long double x);

// Arc cosine that accepts any argument.
//   x       cosine value (any real)
//   returns angle (radians) in [0, pi]
// Note: x > 0.999999 gives 0, x < -0.999999 gives pi and |x| < 1e-6 gives
//   exactly pi/2 (this avoids dividing by x^2 near zero); the thresholds
//   themselves are computed. The angle is found as
//   arctan(sqrt((1 - x^2) / x^2)), mirrored to pi - angle when x < 0.
long double SafeArcCos(long double x);

} // namespace umbrak

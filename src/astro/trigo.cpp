// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/trigo.h"

#include <cmath>

namespace umbrak {

namespace {

// Degrees in a half turn.
constexpr long double kHalfTurnDeg = 180.0L;

// Smallest |cos x| that SafeTan divides by; at or below it the divisor is
// this value itself (positive), which bounds the tangent to about 1e6.
constexpr long double kTanCosineFloor = 0.000001L;

// Beyond +/-kArcLimit an arc sine or arc cosine argument is taken as exactly
// +/-1: the computed branch would divide by a vanishing 1 - x^2, or fail
// outright for a value that rounding pushed past 1.
constexpr long double kArcLimit = 0.999999L;

// Below this |x| SafeArcCos answers pi/2 without dividing by x^2.
constexpr long double kArcCosZero = 0.000001L;

} // namespace

long double DegToRad(long double x) {
    return x / kHalfTurnDeg * kPi;
}

long double RadToDeg(long double x) {
    return x / kPi * kHalfTurnDeg;
}

long double SafeTan(long double x) {
    return SafeTan(std::sin(x), std::cos(x));
}

long double SafeTan(long double sine, long double cosine) {
    if (std::fabs(cosine) <= kTanCosineFloor) {
        return sine / kTanCosineFloor;
    }
    return sine / cosine;
}

long double SafeArcSin(long double x) {
    if (x > kArcLimit) {
        return kHalfPi;
    }
    if (x < -kArcLimit) {
        return -kHalfPi;
    }
    const long double t = x * x;
    const long double a = std::atan(std::sqrt(t / (1.0L - t)));
    return x >= 0.0L ? a : -a;
}

long double SafeArcCos(long double x) {
    if (x > kArcLimit) {
        return 0.0L;
    }
    if (x < -kArcLimit) {
        return kPi;
    }
    if (std::fabs(x) < kArcCosZero) {
        return kHalfPi;
    }
    const long double t = x * x;
    const long double a = std::atan(std::sqrt((1.0L - t) / t));
    return x >= 0.0L ? a : kPi - a;
}

} // namespace umbrak

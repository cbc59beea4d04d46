// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/geoposition.h"

#include <algorithm>
#include <cstdlib>

namespace umbrak {
namespace {

// numerator / denominator rounded to the nearest integer, halves to even. The denominator is
// positive.
int RoundHalfEven(long long numerator, long long denominator) {
    long long quotient = numerator / denominator; // truncated toward zero
    const long long twiceRemainder = 2 * std::llabs(numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
        quotient += numerator < 0 ? -1 : 1;
    }
    return static_cast<int>(quotient);
}

constexpr int kDegreesPerHour = 15;

} // namespace

int MapPick::LatitudeDegrees() const {
    return std::min(std::abs(latitude), kLatitudeLimitDeg);
}

int MapPick::LongitudeDegrees() const {
    return std::min(std::abs(longitude), kLongitudeLimitDeg);
}

MapPick PickOnMap(int x, int y, int width, int height) {
    // (h/2 - y) / (h/2) × 90 is (h - 2y) × 90 / h, and likewise for the longitude.
    MapPick pick;
    pick.latitude =
        RoundHalfEven((static_cast<long long>(height) - 2LL * y) * kLatitudeLimitDeg, height);
    pick.longitude =
        RoundHalfEven((static_cast<long long>(width) - 2LL * x) * kLongitudeLimitDeg, width);
    // The longitude is west positive and the offset east positive. A whole number of degrees
    // is never an exact half of 15, so the rounding has no tie to break here.
    pick.timeZoneHours = -RoundHalfEven(pick.longitude, kDegreesPerHour);
    return pick;
}

double AngleFromDms(double degrees, int minutes, int seconds, double limit, bool negative) {
    const long double sum = static_cast<long double>(degrees) + minutes / 60.0L + seconds / 3600.0L;
    const double value = static_cast<double>(std::clamp<long double>(sum, 0.0L, limit));
    return negative && value != 0.0 ? -value : value;
}

} // namespace umbrak

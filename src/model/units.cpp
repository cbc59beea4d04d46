// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>

namespace umbrak {
namespace {

constexpr int kMinutesPerDegree = 60;
constexpr int kTenthsPerMm = 10;
// Seven significant digits are asked of to_chars as six digits after the point of the scientific
// form.
constexpr int kSignificantDigits = 7;
// From this magnitude on, seven significant digits no longer reach the units.
constexpr double kFixedLimit = 1e7;

// Replaces the '.' that to_chars writes by the user's separator.
std::string WithSeparator(std::string_view text, std::string_view separator) {
    std::string out;
    for (const char c : text) {
        if (c == '.') {
            out += separator;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int RoundHalfEven(double value) {
    // NaN has no nearest integer and gives 0.
    if (std::isnan(value)) {
        return 0;
    }
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    // An exact half goes up only from an odd floor: 2.5 stays 2, 3.5 gives 4, and -2.5 (floor -3,
    // odd) gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        rounded = lower + 1.0;
    }
    // Clamped while still a double, because converting an out-of-range double to int is undefined
    // behaviour.
    rounded = std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return static_cast<int>(rounded);
}

int TenthsToMm(int tenths) {
    return tenths / kTenthsPerMm; // C++ division truncates toward zero
}

int MmToTenths(int mm) {
    return mm * kTenthsPerMm;
}

DegreesMinutes SplitDegrees(double angle) {
    const double magnitude = std::fabs(angle);
    const double whole = std::trunc(magnitude);
    DegreesMinutes dm;
    dm.degrees = RoundHalfEven(whole);
    // 0.999 degrees gives 59.94 minutes, which rounds to 60 and is held at 59.
    dm.minutes = std::min(RoundHalfEven((magnitude - whole) * kMinutesPerDegree), kMaxArcMinutes);
    return dm;
}

double JoinDegrees(int degrees, int minutes) {
    double angle = degrees;
    if (degrees < kHalfTurnDeg) {
        angle += static_cast<double>(minutes) / kMinutesPerDegree;
    }
    return angle;
}

double DeclinationFromFields(int degrees, int minutes, bool west) {
    const double angle = JoinDegrees(degrees, minutes);
    return west ? -angle : angle;
}

int DiameterFromWidth(int widthMm) {
    // A width of 100 mm gives 31.83, so a diameter of 32 mm.
    return RoundHalfEven(widthMm / std::numbers::pi);
}

int WidthFromDiameter(int diameterMm) {
    return RoundHalfEven(diameterMm * std::numbers::pi);
}

int RaiseToDivisorOf60(int minutes) {
    int v = std::clamp(minutes, 1, kMinutesPerDegree);
    // The loop always ends, at 60 at the latest, since 60 divides itself; 7 steps through 8 and 9
    // to 10.
    while (kMinutesPerDegree % v != 0) {
        ++v;
    }
    return v;
}

std::string FormatOneDecimal(double x, std::string_view decimalSeparator) {
    if (!std::isfinite(x)) {
        return std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");
    }
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // Seven significant digits first, then the one decimal of the fixed form.
    const char* end =
        std::to_chars(first, last, x, std::chars_format::scientific, kSignificantDigits - 1).ptr;
    double rounded = x;
    // The value is read back from its seven-digit form, so the limit is tested after rounding:
    // 9999999.96 becomes 1.000000e+07 and takes the exponent form.
    std::from_chars(first, end, rounded);
    if (std::fabs(rounded) >= kFixedLimit) {
        std::string out = WithSeparator(std::string_view(first, end), decimalSeparator);
        std::replace(out.begin(), out.end(), 'e', 'E');
        return out;
    }
    // The fixed form is built from the rounded value, so 1234.56789 is written 1234.6 and carries
    // no digits beyond the seventh.
    end = std::to_chars(first, last, rounded, std::chars_format::fixed, 1).ptr;
    std::string_view fixed(first, end);
    // -0.04 rounds to "-0.0": a zero has no sign.
    if (fixed.front() == '-' && fixed.find_first_not_of("-0.") == std::string_view::npos) {
        fixed.remove_prefix(1);
    }
    return WithSeparator(fixed, decimalSeparator);
}

} // namespace umbrak

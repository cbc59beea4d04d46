// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/trigo.h"

#include <gtest/gtest.h>

#include "support/expectnear.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

namespace umbrak {
namespace {

using test::ExpectNear;

// Tolerance for computed results: a few units in the last place of a double
// is far tighter than any formula slip and looser than extended rounding.
constexpr long double kTight = 1e-15L;

TEST(TrigoTest, ConvertsBetweenDegreesAndRadians) {
    // Reference: exact multiples of pi.
    struct Case {
        long double degrees;
        long double radians;
    };
    const Case cases[] = {
        {0.0L, 0.0L},          {180.0L, kPi},        {90.0L, kHalfPi},
        {-45.0L, -kPi / 4.0L}, {360.0L, 2.0L * kPi}, {-270.0L, -3.0L * kHalfPi},
    };
    for (const Case& c : cases) {
        ExpectNear(DegToRad(c.degrees), c.radians, kTight,
                   "DegToRad(" + std::to_string(c.degrees) + ")");
        ExpectNear(RadToDeg(c.radians), c.degrees, 1e-13L,
                   "RadToDeg(" + std::to_string(c.radians) + ")");
        // The double factors of the display code agree to double precision.
        const double degrees = static_cast<double>(c.degrees);
        const double radians = static_cast<double>(c.radians);
        ExpectNear(degrees * kRadPerDeg, c.radians, 1e-14L,
                   "kRadPerDeg * " + std::to_string(degrees));
        ExpectNear(radians * kDegPerRad, c.degrees, 1e-12L,
                   "kDegPerRad * " + std::to_string(radians));
    }
    EXPECT_EQ(DegToRad(180.0L), kPi);
}

TEST(TrigoTest, PiConstantsCarryExtendedPrecision) {
    // Reference: pi = 3.14159265358979323846..., whose nearest double is off by about 1.2e-16.
    // In extended precision kPi is within one unit in the last place (about 2e-19).
    const long double piDigits = 3.14159265358979323846264338327950288L;
    EXPECT_LE(std::fabs(kPi - piDigits), 4e-19L);
    EXPECT_LE(std::fabs(2.0L * kHalfPi - piDigits), 4e-19L);
}

TEST(TrigoTest, SafeTanIsBoundedNearRightAngles) {
    // Reference: tan of exact angles; in the bounded case sin x / 1e-6.
    struct Case {
        long double x;
        long double want;
        long double tol;
        const char* note;
    };
    const Case cases[] = {
        {kPi / 4.0L, 1.0L, kTight, "45 degrees"},
        {-kPi / 3.0L, -std::sqrt(3.0L), kTight, "-60 degrees"},
        {0.0L, 0.0L, 0.0L, "zero"},
        // cos = 0: the tangent is sin / 1e-6, about 1e6, not an overflow.
        {kHalfPi, 1.0e6L, 1e-6L, "90 degrees"},
        {-kHalfPi, -1.0e6L, 1e-6L, "-90 degrees"},
        // cos = -5e-7, sin nearly 1: bounded, and the sign is the sine's (+), not the cosine's.
        {kHalfPi + 5e-7L, 1.0e6L, 1e-3L, "just past 90 degrees"},
        // cos = +2e-6 is above the bound: the true tangent, cot(2e-6) = 5e5.
        {kHalfPi - 2e-6L, 5.0e5L, 1e-3L, "just short of 90 degrees"},
        // cos = -2e-6: the true tangent again, negative.
        {kHalfPi + 2e-6L, -5.0e5L, 1e-3L, "just past the bound"},
    };
    for (const Case& c : cases) {
        ExpectNear(SafeTan(c.x), c.want, c.tol, std::string("SafeTan, ") + c.note);
        // The projection passes a sine and cosine it already holds: the same bound applies.
        ExpectNear(SafeTan(std::sin(c.x), std::cos(c.x)), c.want, c.tol,
                   std::string("SafeTan of sine and cosine, ") + c.note);
    }
}

TEST(TrigoTest, SafeArcSinClampsOutsideThresholds) {
    // Reference: pi/2 and -pi/2 exactly when clamped; std::asin (extended) otherwise.
    // The thresholds are long double constants, so the arguments at the threshold are long double
    // too.
    struct Case {
        long double x;
        long double want;
        long double tol;
    };
    const Case cases[] = {
        {1.0000001L, kHalfPi, 0.0L},
        {-2.0L, -kHalfPi, 0.0L},
        {0.9999995L, kHalfPi, 0.0L},
        {-0.9999995L, -kHalfPi, 0.0L},
        {0.5L, kPi / 6.0L, kTight},
        {-0.5L, -kPi / 6.0L, kTight},
        {0.0L, 0.0L, 0.0L},
        // The thresholds themselves are computed: about 1.5693821, not pi/2 = 1.5707963.
        {0.999999L, std::asin(0.999999L), 1e-13L},
        {-0.999999L, -std::asin(0.999999L), 1e-13L},
    };
    for (const Case& c : cases) {
        ExpectNear(SafeArcSin(c.x), c.want, c.tol, "SafeArcSin(" + std::to_string(c.x) + ")");
    }
}

TEST(TrigoTest, SafeArcCosClampsOutsideThresholds) {
    // Reference: 0, pi/2 and pi exactly when clamped; std::acos (extended) otherwise.
    struct Case {
        long double x;
        long double want;
        long double tol;
    };
    const Case cases[] = {
        {1.0000001L, 0.0L, 0.0L},
        {-1.0L, kPi, 0.0L},
        {0.9999995L, 0.0L, 0.0L},
        {-0.9999995L, kPi, 0.0L},
        {0.0000001L, kHalfPi, 0.0L},
        {-0.0000001L, kHalfPi, 0.0L},
        {0.0L, kHalfPi, 0.0L},
        {-0.5L, 2.0L * kPi / 3.0L, kTight},
        {0.5L, kPi / 3.0L, kTight},
        // The thresholds themselves are computed: 1e-6 gives pi/2 - 1e-6, not pi/2.
        {0.000001L, std::acos(0.000001L), kTight},
        {-0.000001L, std::acos(-0.000001L), kTight},
        {0.999999L, std::acos(0.999999L), 1e-13L},
        {-0.999999L, std::acos(-0.999999L), 1e-13L},
    };
    for (const Case& c : cases) {
        ExpectNear(SafeArcCos(c.x), c.want, c.tol, "SafeArcCos(" + std::to_string(c.x) + ")");
    }
}

TEST(TrigoTest, SafeArcFunctionsMatchLibraryInsideRange) {
    // Reference: std::asin and std::acos in extended precision, over a sweep of the open range.
    for (int i = -99; i <= 99; ++i) {
        const long double x = static_cast<long double>(i) / 100.0L;
        ExpectNear(SafeArcSin(x), std::asin(x), kTight, "SafeArcSin(" + std::to_string(x) + ")");
        ExpectNear(SafeArcCos(x), std::acos(x), kTight, "SafeArcCos(" + std::to_string(x) + ")");
    }
}

} // namespace
} // namespace umbrak

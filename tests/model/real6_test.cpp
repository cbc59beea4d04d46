// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace umbrak {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

// Byte images of a new dial's reals, as the format defines them; the others by the same rule.
struct Vector {
    double value;
    Bytes bytes;
};
const Vector kVectors[] = {
    {43.0, {0x86, 0x00, 0x00, 0x00, 0x00, 0x2C}},   {-3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    {90.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x34}},   {5935.0, {0x8D, 0x00, 0x00, 0x00, 0x78, 0x39}},
    {5934.0, {0x8D, 0x00, 0x00, 0x00, 0x70, 0x39}}, {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},    {-0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {180.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0x34}},
};

// Each vector is checked both ways: encoding must give exactly its bytes, and decoding must give
// exactly its value.
TEST(Real6, EncodesAndDecodesKnownValues) {
    for (const Vector& v : kVectors) {
        const auto encoded = Real6::FromDouble(v.value);
        ASSERT_TRUE(encoded) << v.value;
        EXPECT_EQ(encoded->bytes, v.bytes) << v.value;
        EXPECT_EQ(Real6{v.bytes}.Value(), v.value);
    }
}

// Every byte except the first is set to non-zero values, and the result must still be 0.
TEST(Real6, ZeroExponentReadsAsZeroWhateverTheOtherBytes) {
    EXPECT_EQ((Real6{{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}}.Value()), 0.0);
}

// ulp is 2^-39; 1 + ulp/2 lies exactly halfway, so it rounds away from zero to 1 + ulp, while 1 +
// ulp/4 rounds down to 1.
TEST(Real6, RoundsToNearestFractionWithHalvesAwayFromZero) {
    const double ulp = std::ldexp(1.0, -39); // one step of the fraction at exponent 0
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {1.0 + ulp / 2, 1.0 + ulp}, // exact half: away from zero
        {-(1.0 + ulp / 2), -(1.0 + ulp)},
        {1.0 + ulp / 4, 1.0}, // below the half
        {1.0 + 0.75 * ulp, 1.0 + ulp},
        {2.0 - ulp / 4, 2.0}, // rounding carries into the exponent
    };
    for (const Case& c : cases) {
        const auto r = Real6::FromDouble(c.in);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(r->Value(), c.out) << c.in;
    }
    // 2 - ulp/4 rounds up to exactly 2.0; the carry out of the fraction raises the exponent.
    EXPECT_EQ(Real6::FromDouble(2.0 - ulp / 4)->bytes, (Bytes{0x82, 0, 0, 0, 0, 0}));
}

// The error must be within 2^-40 of the magnitude, half a step of 2^-39, across values near both
// ends of the range.
TEST(Real6, RelativeErrorStaysWithinHalfAStep) {
    for (double v : {43.123456789, -3.14159265358979, 1e-30, 6.02e23, 1.7e38, -2.5e-38}) {
        const auto r = Real6::FromDouble(v);
        ASSERT_TRUE(r) << v;
        EXPECT_LE(std::fabs(r->Value() - v), std::fabs(v) * std::ldexp(1.0, -40)) << v;
    }
}

TEST(Real6, LimitsOfTheExponent) {
    // (2 - 2^-39) · 2^126, the largest value kept; 2^127 just above it must fail.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    const auto top = Real6::FromDouble(largest);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->bytes, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(top->Value(), largest);

    // Too large: an error the caller sees, never a wrapped exponent.
    EXPECT_FALSE(Real6::FromDouble(std::ldexp(1.0, 127)));
    // FromDouble gives an empty result for overflow, infinity and NaN, rather than bytes with a
    // wrapped exponent.
    EXPECT_FALSE(Real6::FromDouble(-1e39));
    EXPECT_FALSE(Real6::FromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Real6::FromDouble(std::numeric_limits<double>::quiet_NaN()));

    // Too small: stored as 0.
    EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -129))->bytes, Bytes{});
    EXPECT_EQ(Real6::FromDouble(std::numeric_limits<double>::denorm_min())->bytes, Bytes{});
    EXPECT_EQ(Real6::FromDouble(std::ldexp(1.0, -128))->bytes, (Bytes{0x01, 0, 0, 0, 0, 0}));
}

// A failed Set returns false and leaves the previous value; a later valid Set still works.
TEST(Real6, FailedSetLeavesTheValue) {
    Real6 r = *Real6::FromDouble(43.0);
    EXPECT_FALSE(r.Set(1e40));
    EXPECT_EQ(r.Value(), 43.0);
    EXPECT_TRUE(r.Set(-12.25));
    EXPECT_EQ(r.Value(), -12.25);
}

} // namespace
} // namespace umbrak

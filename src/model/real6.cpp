// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/real6.h"

#include <cmath>

namespace umbrak {
namespace {

constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr int kMaxExponent = 255;

} // namespace

double Real6::Value() const {
    const int exponent = bytes[0];
    if (exponent == 0) {
        return 0.0;
    }
    std::uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) {
        fraction = (fraction << 8) | bytes[i];
    }
    const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits);
    const double magnitude = std::ldexp(mantissa, exponent - kExponentBias);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

std::optional<Real6> Real6::FromDouble(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    Real6 r{};
    if (value == 0.0) {
        return r;
    }
    int k = 0;
    const double m = std::frexp(std::fabs(value), &k); // |value| = m * 2^k, m in [0.5, 1)
    // In the form 1.f * 2^(k-1) the fraction is 2m - 1; scaling it by 2^39 is exact in a double,
    // and std::round takes halves away from zero.
    int exponent = k - 1 + kExponentBias;
    auto fraction =
        static_cast<std::uint64_t>(std::round(std::ldexp(2.0 * m - 1.0, kFractionBits)));
    if (fraction == (std::uint64_t{1} << kFractionBits)) { // rounded up to the next power of two
        fraction = 0;
        ++exponent;
    }
    if (exponent < 1) {
        return r; // below the smallest exponent: stored as 0
    }
    if (exponent > kMaxExponent) {
        return std::nullopt;
    }
    r.bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        r.bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (value < 0) {
        r.bytes[5] |= 0x80;
    }
    return r;
}

bool Real6::Set(double value) {
    const auto encoded = FromDouble(value);
    if (!encoded) {
        return false;
    }
    *this = *encoded;
    return true;
}

} // namespace umbrak

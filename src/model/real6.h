// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace umbrak {

// A real number in the 6-byte format of the dial record.
//
// Byte 0 is the exponent e with a bias of 129; bytes 1 to 5 hold a 39-bit fraction, byte 1 least
// significant, and bit 7 of byte 5 is the sign:
//     value = (-1)^sign * 2^(e - 129) * (1 + fraction / 2^39),   e = 0 meaning 0.
// The range is about 2.9e-39 to 1.7e38 with 12 significant digits.
#pragma pack(push, 1)
struct Real6 {
    std::array<std::uint8_t, 6> bytes;

    // The value as a double; exact, since a double holds 52 fraction bits.
    double Value() const;
    operator double() const { return Value(); }

    // The encoding of `value`, rounded to the nearest 39-bit fraction, halves away from zero.
    // Values too small for the exponent become 0. Nothing when the value is too large for the
    // format (exponent above 255), infinite or not a number.
    static std::optional<Real6> FromDouble(double value);

    // Stores `value`; returns false and leaves the bytes unchanged when it cannot be encoded.
    [[nodiscard]] bool Set(double value);
};
#pragma pack(pop)

static_assert(sizeof(Real6) == 6 && std::is_trivial_v<Real6>);

} // namespace umbrak

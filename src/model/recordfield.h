// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>

#include "model/sundial.h"

namespace umbrak::record {

// A field of the dial record read or written by its offset: the record is packed, and a
// reference to one of its members may be misaligned.
template <typename T> T Get(const Sundial& dial, std::size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(&dial) + offset, sizeof(T));
    return value;
}

template <typename T> void Put(Sundial& dial, std::size_t offset, const T& value) {
    std::memcpy(reinterpret_cast<char*>(&dial) + offset, &value, sizeof(T));
}

} // namespace umbrak::record

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace umbrak {

// How much drawing a metafile picture may hand to the program, counted on the SVG it is decoded
// into: the helper refuses a picture beyond them before writing it, and the program again
// before drawing it, since Qt's SVG renderer takes time that grows with these counts, at every
// paint of a dial. Measured in processor time, drawn into an image of 2000 × 1500 pixels: the
// densest dial of the program's own (polar, every family of lines, the coordinates: 10 178
// elements, 15 120 points, 73 at most in one path) takes 0.6 s; at these bounds, segments of
// 175 pixels (the 30 000 that once took minutes are refused) take 4 s, paths of short steps
// 0.3 s, texts 1.4 s. The counts do not see how long a stroke is: what costs most is the length
// stroked or filled, above all in one path of strokes that cross each other (one of 250 points
// across the whole picture: 4 s; 12 000 lines across it: 15 s).
struct SvgLimits {
    std::int64_t bytes = std::int64_t{16} << 20;
    // Elements of any kind, groups and definitions included.
    std::int64_t elements = 12000;
    // Points of the paths, polylines and polygons: pairs of coordinates, in all and in one.
    std::int64_t points = 60000;
    std::int64_t pathPoints = 250;
    // Characters of the texts shown, spaces left out.
    std::int64_t textCharacters = 40000;
};

// The numbers in a path's data or a list of points, as SVG writes them: "1.5.5" and "1-2" are
// two each, "1e-5" is one. Half of them, rounded up, are the points the counts above bound.
inline std::int64_t CountSvgNumbers(std::string_view text) {
    std::int64_t count = 0;
    bool inNumber = false;
    bool dot = false;
    bool exponent = false;
    char previous = ' ';
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        if (digit && !inNumber) {
            ++count;
            inNumber = true;
            dot = exponent = false;
        } else if (c == '.' && (!inNumber || dot || exponent)) {
            ++count;
            inNumber = dot = true;
            exponent = false;
        } else if (c == '.') {
            dot = true;
        } else if (sign && !(inNumber && (previous == 'e' || previous == 'E'))) {
            ++count;
            inNumber = true;
            dot = exponent = false;
        } else if ((c == 'e' || c == 'E') && inNumber) {
            exponent = true;
        } else if (!digit && !sign) {
            inNumber = false;
        }
        previous = c;
    }
    return count;
}

inline std::int64_t SvgPointsOf(std::string_view text) {
    return (CountSvgNumbers(text) + 1) / 2;
}

} // namespace umbrak

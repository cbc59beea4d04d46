// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace umbrak {

// How much drawing a metafile picture may hand to the program, counted on the SVG it is decoded
// into: the helper refuses a picture beyond the counts before writing it, and the program again
// before drawing it, with the work of its outlines, since Qt's SVG renderer takes time that
// grows with them at every paint of a dial. Measured in processor time, drawn into an image of
// 2000 × 1500 pixels: the densest dial of the program's own (polar, every family of lines, the
// coordinates: 10 178 elements, 15 120 points, 73 at most in one path, a work of 110 000) takes
// 0.6 s; pictures at the bounds take about 2 s (lines across the whole picture, one path of
// strokes crossing each other, 40 000 characters of text), and the 30 000 segments that once
// took minutes are refused.
struct SvgLimits {
    std::int64_t bytes = std::int64_t{16} << 20;
    // Elements of any kind, groups and definitions included.
    std::int64_t elements = 12000;
    // Points of the paths, polylines and polygons: pairs of coordinates, in all and in one.
    std::int64_t points = 60000;
    std::int64_t pathPoints = 10000;
    // Characters of the texts shown, spaces left out.
    std::int64_t textCharacters = 40000;
    // The program only: the length of the outlines in pixels of that image, through the
    // transforms, each path's length weighed by itself (up to 20 times), about a microsecond of
    // drawing each. Measured from 0.5 to 1.5 µs for every kind above; the densest dial makes
    // 110 000.
    double drawingWork = 2e6;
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

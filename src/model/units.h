// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The units in which the dialogs show a dial: whole millimetres for lengths that the record
// holds in tenths, degrees and minutes of arc for the plane's angles that it holds in decimal
// degrees, and the one-decimal numbers of the information labels.

#include <string>
#include <string_view>

namespace umbrak {

// The minutes field of an angle holds 0 to 59.
inline constexpr int kMaxArcMinutes = 59;
// At this many degrees the minutes of an angle are not counted (a plane facing north, a face
// looking down).
inline constexpr int kHalfTurnDeg = 180;

// Rounds to the nearest integer, an exact half going to the even neighbour (as the dial's
// coordinates are rounded). Values beyond the range of int saturate.
int RoundHalfEven(double value);

// A length of the record (tenths of a millimetre) in whole millimetres, truncated toward zero:
// -15 tenths is -1 mm.
int TenthsToMm(int tenths);
// Whole millimetres in tenths.
int MmToTenths(int mm);

// An angle as the dialogs edit it: unsigned whole degrees and minutes.
struct DegreesMinutes {
    int degrees = 0;
    int minutes = 0;
};

// The degrees and minutes fields of |angle| (degrees): the integer part, and the fraction
// rounded to the nearest minute, halves to even. A fraction that rounds to 60 shows 59, the
// minutes field's bound (0.999 gives 59, not the next degree). The degrees saturate rather
// than overflow for absurd values; the field bounds them.
DegreesMinutes SplitDegrees(double angle);

// The angle (degrees, unsigned) of the fields: degrees + minutes / 60, the minutes ignored
// from 180 degrees on.
double JoinDegrees(int degrees, int minutes);

// The plane's declination (degrees, east positive) from its fields: west makes it negative.
double DeclinationFromFields(int degrees, int minutes, bool west);

// The diameter of an altitude dial's cylinder for a width (its circumference), and the width
// for a diameter, both in millimetres, rounded halves to even.
int DiameterFromWidth(int widthMm);
int WidthFromDiameter(int diameterMm);

// The minutes between two mean-time or sinuous hour lines made a divisor of 60: below 1 counts
// as 1, above 60 as 60, anything else is raised to the next divisor (7 gives 10, 25 gives 30).
int RaiseToDivisorOf60(int minutes);

// x in fixed notation with one decimal, rounded to at most seven significant digits first,
// `decimalSeparator` between the units and the tenths (UTF-8, "," or "." as the user's
// locale says), no leading blank; a value that rounds to zero has no sign. Values of 10^7
// and beyond, which a dial never shows, are written with an exponent ("1,234568E+07").
std::string FormatOneDecimal(double x, std::string_view decimalSeparator);

} // namespace umbrak

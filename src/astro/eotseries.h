// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The points of the two yearly charts of the sun: the equation of time over
// the dates of the year, and the analemma (equation of time against the
// sun's declination). They come straight from EquationOfTime and
// SunDeclination, not from SunTable, so a declination overridden in the date
// dialog does not show in them.

#include <vector>

#include "astro/datetime.h"

namespace umbrak {

// One day of the charts.
struct EquationOfTimePoint {
    int day = 0;                     // day number, 1..365
    DateTimeValue date = 0.0;        // 1 January 2000 + (day - 1) days, at midnight
    int dateDay = 0;                 // calendar day of `date` (1..31)
    int dateMonth = 0;               // calendar month of `date` (1..12)
    double curveMinutes = 0.0;       // -E / 60: minutes to add to the sundial to get mean time
    double analemmaMinutes = 0.0;    // E / 60: positive when the sundial is ahead of the clock
    double declinationDegrees = 0.0; // sun's declination (degrees), north positive
};

// The 365 points of the charts, day 1 first.
// Note: the dates run through 2000, a leap year, so from day 60 on they fall one
//   calendar day before the date of that day number in a common year (day 60 on
//   29 February, day 365 on 30 December). The curve is drawn over these dates.
std::vector<EquationOfTimePoint> EquationOfTimeSeries();

} // namespace umbrak

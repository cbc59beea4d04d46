// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace umbrak {

// A local date and time as a day count: days since 30 December 1899 at midnight, the fraction
// being the time of day (so 1 January 1900 at 6:00 is 2.25). The shadow simulation keeps its
// instant this way.
using DateTimeValue = double;

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The day count of a proleptic Gregorian date and time of day.
DateTimeValue EncodeDateTime(const CivilDateTime& when);

// The date and time of a day count, to the nearest millisecond.
CivilDateTime DecodeDateTime(DateTimeValue value);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sun as the dial sees it: equation of time and declination for each day
// of the year, the day-of-year rule, the sun's altitude and the half-day arc,
// and the relation between a legal clock time and the sun's hour angle.
//
// The ephemeris is a closed-form approximation that ignores the year and leap
// days; its results for the 365 days of a common year are kept in SunTable,
// filled once at start-up by BuildSunTable.
//
// Conventions: declination positive north of the equator; latitude positive
// north; longitude positive WEST of Greenwich; hour angle H in radians, 0 at
// true solar noon, pi/12 per hour. The equation of time E is apparent minus
// mean solar time: positive when the sundial is ahead of the clock (about
// +16 minutes in early November).

#include <array>

namespace umbrak {

// Obliquity of the ecliptic (degrees), shared by the drawing code.
inline constexpr long double kObliquityDeg = 23.43915L;

// Number of days in the sun table (a common year: 1 = 1 January, 365 = 31 December).
inline constexpr int kDaysInYear = 365;

// One day of the sun table.
struct SunTableEntry {
    double eot = 0.0;         // equation of time as an hour angle (radians): E / 3600 * pi / 12
    double declination = 0.0; // sun's declination (radians), north positive
};

// The sun table, indexed by DayOfYear: entries 1..365 are the days of a common
// year; entry 0, the value DayOfYear gives for an invalid date, stays all
// zero so that such a date reads a neutral sun (no equation of time, sun on
// the equator). Filled by BuildSunTable; the date dialog may replace the
// declination of one day through OverrideSunDeclination. Nothing else writes it.
using SunTableArray = std::array<SunTableEntry, kDaysInYear + 1>;
extern SunTableArray SunTable;

// Day number within a common year.
//   day     day of the month (1..31); a 29 in February is changed into 28
//           in the caller's variable, since the year has no leap day
//   month   month (1..12), unchanged
//   returns 1 (1 January) to 365 (31 December), or 0 for an invalid date
//           (day <= 0, month outside 1..12, or day past the month's end)
int DayOfYear(int& day, int& month);

// Equation of time.
//   d       day number (1.0 = 1 January; fractions allowed, any year)
//   returns E (seconds of time), apparent minus mean solar time
// Note: a seven-term Fourier series in the sun's mean angle from the March
//   equinox, taken at the middle of the day (d + 0.5).
long double EquationOfTime(long double d);

// Declination of the sun.
//   d       day number (1.0 = 1 January; fractions allowed, any year)
//   returns declination (radians), north positive
// Note: the ecliptic longitude is the mean angle plus a short equation of
//   centre; the declination is arcsin(sin(longitude) * sin(obliquity)).
long double SunDeclination(long double d);

// Fills SunTable entries 1..365 from EquationOfTime and SunDeclination of
// each day, clearing any declination override; entry 0 is set to zero.
void BuildSunTable();

// Replaces the declination of one day of SunTable (the date dialog's override).
//   day          day number 1..365; any other value is ignored
//   declination  declination (radians), north positive
void OverrideSunDeclination(int day, double declination);

// Altitude of the sun above the horizon.
//   hourAngle    hour angle H (radians); only cos H is used, so either sign
//                convention for H gives the same result
//   declination  sun's declination (radians), north positive
//   latitude     latitude of the place (radians), north positive
//   returns      altitude (radians), -pi/2..pi/2, negative below the horizon
long double SunAltitude(long double hourAngle, long double declination, long double latitude);

// Half-day arc: hour angle of sunset (minus it is sunrise).
//   latitude     latitude of the place (radians), north positive
//   declination  sun's declination (radians), north positive
//   returns      hour angle (radians), 0..pi: 0 when the sun stays below the
//                horizon all day, pi when it never sets
// Note: geometric horizon, no refraction. Through SafeTan and SafeArcCos the
//   result stays finite at the poles and in polar day or night.
long double HalfDayArc(long double latitude, long double declination);

// Apparent (true) solar time for a legal clock time.
//   legalHours       clock time (hours, 0..24; values outside are not reduced)
//   day              day number 1..365 (as from DayOfYear); any other value
//                    uses E = 0, as the table's entry 0 does
//   longitudeDeg     longitude of the place (degrees), WEST positive
//   timeZoneHours    legal-time offset ahead of universal time, whole hours
//   timeZoneMinutes  further offset (minutes), added to timeZoneHours
//   returns          apparent solar time S (hours); 12 at true solar noon
// Note: universal time = T - offset; local mean time = UT - longitude / 15
//   (four minutes of time per degree: west of Greenwich the sun passes
//   later); S = local mean time + E / 3600, E read from SunTable's first
//   column of that day, so BuildSunTable must have run.
long double ApparentSolarTime(long double legalHours, int day, long double longitudeDeg,
                              int timeZoneHours, int timeZoneMinutes);

// Hour angle of the sun for a legal clock time.
//   arguments        as for ApparentSolarTime
//   returns          H = (S - 12) / 12 * pi (radians): 0 at true solar noon,
//                    NEGATIVE IN THE MORNING, positive in the afternoon; not
//                    reduced to (-pi, pi]
// Note: this is the convention of the clock, the shadow simulation and the
//   sun position tool. The dial drawing counts the hour angle positive
//   towards the morning, so it uses the opposite of this value.
long double HourAngleFromLegalTime(long double legalHours, int day, long double longitudeDeg,
                                   int timeZoneHours, int timeZoneMinutes);

} // namespace umbrak

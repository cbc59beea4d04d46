// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/ephemeris.h"

#include <cmath>
#include <cstddef>

#include "astro/trigo.h"

namespace umbrak {

SunTableArray SunTable{};

namespace {

// Length of the tropical year (days): the ephemeris repeats with this period
// whatever the calendar year.
constexpr long double kTropicalYearDays = 365.2422L;

// Degrees in a full turn.
constexpr long double kFullTurnDeg = 360.0L;

// Mean angle of the sun on day 0.0 (degrees): the angle is 0 at the mean
// March equinox, about day 81.
constexpr long double kMeanAngleAtDayZeroDeg = 80.265634L;

// The series are evaluated for the middle of the day.
constexpr long double kMiddleOfDay = 0.5L;

// Obliquity used by SunDeclination: a double-precision copy of kObliquityDeg,
// so that the declinations are those of a double-precision computation of
// the ecliptic's tilt.
constexpr double kDeclinationObliquityDeg = 23.43915;

// Coefficients of one harmonic k of a Fourier series: s * sin(k a) + c * cos(k a).
struct Harmonic {
    long double sinCoef;
    long double cosCoef;
};

// Equation of time (seconds of time), harmonics k = 1..4 of the mean angle.
constexpr std::array<Harmonic, 4> kEquationOfTimeSeries{{
    {-107.4731L, -428.5494L},
    {596.0762L, -2.0973L},
    {4.4342L, 19.2715L},
    {-12.7329L, 0.0L},
}};

// Equation of centre (degrees) added to the mean angle to give the sun's
// ecliptic longitude, harmonics k = 1..2.
constexpr std::array<Harmonic, 2> kEquationOfCentreSeries{{
    {0.4293L, 1.8659L},
    {-0.018L, 0.0087L},
}};

// Time units.
constexpr long double kSecondsPerHour = 3600.0L;
constexpr long double kMinutesPerHour = 60.0L;
constexpr long double kHoursPerHalfDay = 12.0L; // hours from noon to midnight: pi of hour angle
constexpr long double kDegreesPerHour = 15.0L;  // the sun's mean motion in longitude

// Mean angle of the sun from the March equinox, for the middle of day d.
//   d       day number (1.0 = 1 January)
//   returns angle (radians), not reduced to one turn
// Note: computed in extended precision, then held as a double as the series
//   that use it expect.
double MeanSunAngle(long double d) {
    const long double meanAngleDeg =
        (d + kMiddleOfDay) * kFullTurnDeg / kTropicalYearDays - kMeanAngleAtDayZeroDeg;
    return static_cast<double>(DegToRad(meanAngleDeg));
}

// Sum of s_k sin(k a) + c_k cos(k a) for k = 1..N.
template <std::size_t N>
long double FourierSum(const std::array<Harmonic, N>& series, long double a) {
    long double sum = 0.0L;
    for (std::size_t i = 0; i < N; ++i) {
        const long double ka = static_cast<long double>(i + 1) * a;
        sum += series[i].sinCoef * std::sin(ka) + series[i].cosCoef * std::cos(ka);
    }
    return sum;
}

// Equation of time of a SunTable day, as hours of time; 0 outside 1..365.
long double TableEquationOfTimeHours(int day) {
    if (day < 1 || day > kDaysInYear) {
        return 0.0L;
    }
    return static_cast<long double>(SunTable[static_cast<std::size_t>(day)].eot) *
           kHoursPerHalfDay / kPi;
}

} // namespace

int DayOfYear(int& day, int& month) {
    static constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
    constexpr int kFebruary = 2;
    constexpr int kLeapDay = 29;

    // The table has no leap day: 29 February is read as 28 February.
    if (month == kFebruary && day == kLeapDay) {
        day = kLeapDay - 1;
    }
    if (day <= 0 || month < 1 || month > 12 ||
        day > kMonthLengths[static_cast<std::size_t>(month - 1)]) {
        return 0;
    }
    int result = day;
    for (int m = 1; m < month; ++m) {
        result += kMonthLengths[static_cast<std::size_t>(m - 1)];
    }
    return result;
}

long double EquationOfTime(long double d) {
    return FourierSum(kEquationOfTimeSeries, static_cast<long double>(MeanSunAngle(d)));
}

long double SunDeclination(long double d) {
    const long double a = MeanSunAngle(d);
    // The mean angle is taken back to degrees from its double-precision radians.
    const long double longitudeDeg = RadToDeg(a) + FourierSum(kEquationOfCentreSeries, a);
    // |sin(longitude) * sin(obliquity)| <= sin(obliquity) < 1: the plain arc sine is safe.
    return std::asin(std::sin(DegToRad(longitudeDeg)) *
                     std::sin(DegToRad(static_cast<long double>(kDeclinationObliquityDeg))));
}

void BuildSunTable() {
    SunTable[0] = SunTableEntry{};
    for (int n = 1; n <= kDaysInYear; ++n) {
        const long double d = n;
        SunTable[static_cast<std::size_t>(n)] = SunTableEntry{
            static_cast<double>(EquationOfTime(d) / kSecondsPerHour * kPi / kHoursPerHalfDay),
            static_cast<double>(SunDeclination(d)),
        };
    }
}

void OverrideSunDeclination(int day, double declination) {
    if (day < 1 || day > kDaysInYear) {
        return;
    }
    SunTable[static_cast<std::size_t>(day)].declination = declination;
}

long double SunAltitude(long double hourAngle, long double declination, long double latitude) {
    return SafeArcSin(std::cos(hourAngle) * std::cos(declination) * std::cos(latitude) +
                      std::sin(declination) * std::sin(latitude));
}

long double HalfDayArc(long double latitude, long double declination) {
    // cos H0 = -tan(phi) tan(delta); beyond +/-1 the sun never rises or never sets.
    return SafeArcCos(-SafeTan(latitude) * SafeTan(declination));
}

long double ApparentSolarTime(long double legalHours, int day, long double longitudeDeg,
                              int timeZoneHours, int timeZoneMinutes) {
    const long double universalTime = legalHours - static_cast<long double>(timeZoneHours) -
                                      static_cast<long double>(timeZoneMinutes) / kMinutesPerHour;
    // West of Greenwich (positive longitude) the sun passes later: mean time is behind UT.
    const long double localMeanTime = universalTime - longitudeDeg / kDegreesPerHour;
    return localMeanTime + TableEquationOfTimeHours(day);
}

long double HourAngleFromLegalTime(long double legalHours, int day, long double longitudeDeg,
                                   int timeZoneHours, int timeZoneMinutes) {
    const long double solarTime =
        ApparentSolarTime(legalHours, day, longitudeDeg, timeZoneHours, timeZoneMinutes);
    return (solarTime - kHoursPerHalfDay) / kHoursPerHalfDay * kPi;
}

} // namespace umbrak

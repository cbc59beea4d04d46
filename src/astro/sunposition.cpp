// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunposition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "astro/ephemeris.h"
#include "astro/trigo.h"

namespace umbrak {
namespace {

// Hours of half-day below which the sun is taken never to rise, and above which never to set
// (one minute short of the whole day).
constexpr long double kPolarNightHours = 1.0L / 60.0L;
constexpr long double kPolarDayHours = 12.0L - 1.0L / 60.0L;

// Nearest integer, halves to even (the default rounding mode).
long double RoundEven(long double x) {
    return std::nearbyint(x);
}

long double RoundTenth(long double x) {
    return RoundEven(x * 10.0L) / 10.0L;
}

std::string WithSeparator(const char* first, const char* last, std::string_view separator) {
    std::string text;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') {
            text += separator;
        } else {
            text += *p;
        }
    }
    return text;
}

// x with `digits` significant digits, trailing zeros dropped (43 stays "43").
std::string General(double x, int digits, std::string_view separator) {
    char buffer[64];
    const double value = x == 0.0 ? 0.0 : x; // no "-0"
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return WithSeparator(buffer, result.ptr, separator);
}

// x, already rounded to a tenth, with exactly one decimal; a zero has no sign.
std::string OneDecimal(long double x, std::string_view separator) {
    char buffer[64];
    const double value = x == 0.0L ? 0.0 : static_cast<double>(x);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return WithSeparator(buffer, result.ptr, separator);
}

// A clock reading in hours as whole minutes. A place within the position dialog's bounds keeps
// it within a day of noon; a record written elsewhere (a longitude of 3e19 degrees) would put it
// beyond what a whole number holds, so it is bounded first.
long long ClockMinutes(long double hours) {
    constexpr long double kMaxMinutes = 1e15L;
    const long double minutes = RoundEven(hours * 60.0L);
    if (std::isnan(minutes)) {
        return 0;
    }
    return static_cast<long long>(std::clamp(minutes, -kMaxMinutes, kMaxMinutes));
}

// "12h 48m" for a count of minutes (integer division and remainder toward zero).
std::string HoursMinutes(long long minutes) {
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

} // namespace

long double SunAzimuthDeg(long double hourAngle, long double declination, long double latitude) {
    // Our own derivation, from the sun's direction in the horizon frame: toward the west
    // cos d sin H, toward the south cos d (cos H sin phi - cos phi tan d) once divided by
    // cos d > 0. atan2 places the sun in the right quadrant wherever it stands, north of the
    // observer included (southern hemisphere, tropical summer, midnight sun); an arc tangent
    // of the ratio with a sign fix from H alone, and the latitude taken unsigned, would put
    // a sun in the north up to 180 degrees off and call the noon sun north of us "0".
    const long double west = std::sin(hourAngle);
    const long double south =
        std::cos(hourAngle) * std::sin(latitude) - std::cos(latitude) * SafeTan(declination);
    long double azimuth = RoundTenth(RadToDeg(std::atan2(west, south)));
    if (azimuth <= -180.0L) {
        azimuth = 180.0L; // due north reads the same whichever side of zero H fell
    }
    return azimuth == 0.0L ? 0.0L : azimuth;
}

std::string AzimuthText(long double azimuthDeg, std::string_view decimalSeparator) {
    std::string text =
        "Azimuth: " + OneDecimal(std::fabs(azimuthDeg), decimalSeparator) + " Degrés";
    if (azimuthDeg > 0.0L) {
        text += "Ouest";
    } else if (azimuthDeg < 0.0L) {
        text += "Est";
    }
    return text;
}

std::string EquationOfTimeText(long double eotSeconds) {
    const long long e = static_cast<long long>(RoundEven(eotSeconds));
    const long long e20 =
        20 * static_cast<long long>(RoundEven(static_cast<long double>(e) / 20.0L));
    return "Equation du temps: " + std::to_string(e20 / 60) + " Minutes " +
           std::to_string(e20 % 60) + " Secondes";
}

std::string SunLatitudeText(double latitudeDeg, std::string_view decimalSeparator) {
    std::string text = "Latitude: " + General(std::fabs(latitudeDeg), 3, decimalSeparator) + "°";
    if (latitudeDeg > 0.0) {
        text += "Nord";
    } else if (latitudeDeg < 0.0) {
        text += "Sud";
    }
    return text;
}

std::string SunLongitudeText(double longitudeDeg, int timeZoneHours, int timeZoneMinutes,
                             std::string_view decimalSeparator) {
    std::string text = "Longitude: " + General(std::fabs(longitudeDeg), 3, decimalSeparator) + "°";
    if (longitudeDeg > 0.0) {
        text += "Ouest";
    } else if (longitudeDeg < 0.0) {
        text += "Est";
    }
    text += "  Heure: GMT  ";
    text += timeZoneHours < 0 ? "-" : "+";
    text += std::to_string(std::abs(timeZoneHours)) + " h.";
    if (timeZoneMinutes != 0) {
        text += "  " + std::to_string(timeZoneMinutes) + " Min.";
    }
    return text;
}

SunPositionTexts ComputeSunPositionTexts(const SunPlace& place, const SunClock& when,
                                         std::string_view decimalSeparator) {
    int day = when.day;
    int month = when.month;
    const int n = DayOfYear(day, month);
    const long double phi = DegToRad(place.latitudeDeg);
    const long double computedDeclination = SunDeclination(n);
    const long double tableDeclination = SunTable[static_cast<std::size_t>(n)].declination;
    // Equation of time of the day in hours, from the table the dial is drawn with.
    const long double e = SunTable[static_cast<std::size_t>(n)].eot * 12.0L / kPi;
    // Legal time of a given apparent solar time S: S - E + longitude / 15 + zone.
    const long double toLegal =
        -e + place.longitudeDeg / 15.0L + place.timeZoneHours + place.timeZoneMinutes / 60.0L;
    const long double clock = when.hours + when.minutes / 60.0L + when.seconds / 3600.0L;
    const long double hourAngle = (clock - toLegal - 12.0L) / 12.0L * kPi;

    SunPositionTexts texts;
    texts.equationOfTime = EquationOfTimeText(EquationOfTime(n));
    texts.declination = "Déclinaison du soleil à midi: " +
                        General(static_cast<double>(RoundTenth(RadToDeg(computedDeclination))), 4,
                                decimalSeparator) +
                        " Degrés";
    texts.azimuth = AzimuthText(SunAzimuthDeg(hourAngle, tableDeclination, phi), decimalSeparator);
    const long double altitude = RadToDeg(SunAltitude(hourAngle, computedDeclination, phi));
    texts.altitude = "Hauteur:  " + OneDecimal(RoundTenth(altitude), decimalSeparator) + " Degrés";
    texts.meridianPassage =
        "Passage du soleil au méridien local à " + HoursMinutes(ClockMinutes(12.0L + toLegal));
    const long double halfDay = HalfDayArc(phi, computedDeclination) * 12.0L / kPi;
    if (halfDay < kPolarNightHours) {
        texts.sunrise = "Nuit permanente";
    } else if (halfDay > kPolarDayHours) {
        texts.sunrise = "Jour permanent";
    } else {
        texts.sunrise =
            "Lever du soleil à " + HoursMinutes(ClockMinutes(12.0L - halfDay + toLegal));
        texts.sunset =
            "Coucher du soleil à " + HoursMinutes(ClockMinutes(12.0L + halfDay + toLegal));
    }
    texts.longitude = SunLongitudeText(place.longitudeDeg, place.timeZoneHours,
                                       place.timeZoneMinutes, decimalSeparator);
    texts.latitude = SunLatitudeText(place.latitudeDeg, decimalSeparator);
    return texts;
}

} // namespace umbrak

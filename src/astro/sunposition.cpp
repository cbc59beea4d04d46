// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sunposition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "astro/ephemeris.h"
#include "astro/precisesun.h"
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

// An azimuth from the south, west positive, in [-180, 180], as the tool shows it: rounded to a
// tenth, due north always +180 (it reads the same whichever side of zero the sun fell) and
// never "-0".
long double ShownAzimuth(long double azimuthDeg) {
    long double azimuth = RoundTenth(azimuthDeg);
    if (azimuth <= -180.0L) {
        azimuth = 180.0L;
    }
    return azimuth == 0.0L ? 0.0L : azimuth;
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

// What the texts say, in numbers; the perpetual and the precise sun fill it each its own way.
enum class Daylight { RisesAndSets, PermanentNight, PermanentDay };
struct SunPositionValues {
    long double azimuthDeg = 0.0L; // as ShownAzimuth gives it
    long double altitudeDeg = 0.0L;
    long double eotSeconds = 0.0L;
    long double noonDeclinationDeg = 0.0L;
    // Legal clock times in hours from the date's midnight.
    long double meridianPassageHours = 0.0L;
    Daylight daylight = Daylight::RisesAndSets;
    long double sunriseHours = 0.0L;
    long double sunsetHours = 0.0L;
};

SunPositionTexts MakeTexts(const SunPlace& place, const SunPositionValues& values,
                           std::string_view decimalSeparator) {
    SunPositionTexts texts;
    texts.equationOfTime = EquationOfTimeText(values.eotSeconds);
    texts.declination =
        "Déclinaison du soleil à midi: " +
        General(static_cast<double>(RoundTenth(values.noonDeclinationDeg)), 4, decimalSeparator) +
        " Degrés";
    texts.azimuth = AzimuthText(values.azimuthDeg, decimalSeparator);
    texts.altitude =
        "Hauteur:  " + OneDecimal(RoundTenth(values.altitudeDeg), decimalSeparator) + " Degrés";
    texts.meridianPassage = "Passage du soleil au méridien local à " +
                            HoursMinutes(ClockMinutes(values.meridianPassageHours));
    switch (values.daylight) {
    case Daylight::PermanentNight:
        texts.sunrise = "Nuit permanente";
        break;
    case Daylight::PermanentDay:
        texts.sunrise = "Jour permanent";
        break;
    case Daylight::RisesAndSets:
        texts.sunrise = "Lever du soleil à " + HoursMinutes(ClockMinutes(values.sunriseHours));
        texts.sunset = "Coucher du soleil à " + HoursMinutes(ClockMinutes(values.sunsetHours));
        break;
    }
    texts.longitude = SunLongitudeText(place.longitudeDeg, place.timeZoneHours,
                                       place.timeZoneMinutes, decimalSeparator);
    texts.latitude = SunLatitudeText(place.latitudeDeg, decimalSeparator);
    return texts;
}

// The legal time's offset from UTC in minutes, as the record gives it (hours + minutes / 60).
double ZoneMinutes(const SunPlace& place) {
    return place.timeZoneHours * 60.0 + place.timeZoneMinutes;
}

ObserverPlace ObserverOf(const SunPlace& place) {
    return {place.latitudeDeg, -place.longitudeDeg, 0.0};
}

// A date of a given year at a place, whose instants are named by legal clock hours.
struct PreciseDate {
    SunPlace place;
    int year = 0;
    int month = 0;
    int day = 0;

    // The instant `legalHours` after the date's legal midnight, which may lie in the day before
    // or after: a clock reading of midnight whose offset from UTC carries it there (ERFA places
    // any number of seconds past a date).
    CivilInstant At(long double legalHours) const {
        return {year,
                month,
                day,
                0,
                0,
                0.0,
                ZoneMinutes(place) - static_cast<double>(legalHours) * 60.0};
    }
    // The sun's geometric altitude (centre, unrefracted) at that instant; NaN where ERFA refuses
    // the date.
    double GeometricAltitude(long double legalHours) const {
        const auto seen = PreciseSun(At(legalHours), ObserverOf(place), false);
        return seen ? seen->altitudeDeg : std::numeric_limits<double>::quiet_NaN();
    }
};

struct Passage {
    long double legalHours = 0.0L;
    long double eotMinutes = 0.0L; // the equation of time at that instant
};

// The legal time at which the true sun crosses the meridian (true hour angle 0):
// 12 h - E + longitude / 15 + zone, with E taken at the passage itself. E moves by at most half
// a minute a day, so each round divides the error by some three thousand: from E = 0, three
// rounds leave far less than a second.
std::optional<Passage> MeridianPassage(const PreciseDate& date) {
    constexpr int kRounds = 3;
    const long double meanNoon =
        12.0L + date.place.longitudeDeg / 15.0L + ZoneMinutes(date.place) / 60.0L;
    Passage passage{meanNoon, 0.0L};
    for (int round = 0; round < kRounds; ++round) {
        const auto eot = EquationOfTimeMinutes(date.At(passage.legalHours));
        if (!eot) {
            return std::nullopt;
        }
        passage.eotMinutes = *eot;
        passage.legalHours = meanNoon - passage.eotMinutes / 60.0L;
    }
    return passage;
}

// The altitude of the sun's centre at rising and setting: the upper limb touches a sea horizon
// through the standard refraction there (34') when the centre is a semi-diameter (16') lower.
constexpr double kRiseSetAltitudeDeg = -(34.0 + 16.0) / 60.0;

// The legal time, between `from` and `to`, at which the geometric altitude crosses the rising
// and setting altitude; the altitude at `from` is on the other side of it from `to`'s. Halving a
// half day twenty times leaves a twentieth of a second, so that the rounding to the minute is
// the only error the text shows. NaN where ERFA refuses the date.
long double Crossing(const PreciseDate& date, long double from, long double to) {
    constexpr int kHalvings = 20;
    const bool risingFromLow = date.GeometricAltitude(from) < kRiseSetAltitudeDeg;
    for (int i = 0; i < kHalvings; ++i) {
        const long double middle = (from + to) / 2.0L;
        const double altitude = date.GeometricAltitude(middle);
        if (std::isnan(altitude)) {
            return std::numeric_limits<long double>::quiet_NaN();
        }
        if ((altitude < kRiseSetAltitudeDeg) == risingFromLow) {
            from = middle;
        } else {
            to = middle;
        }
    }
    return (from + to) / 2.0L;
}

// Sunrise and sunset of the date, searched between the meridian passage and the lower
// culminations half a day before and after, where the altitude only climbs, then only falls.
// The sun that stays below at its passage sees permanent night; the one that stays above at both
// lower culminations, permanent day. On the day or so when it stays above at only one of them,
// that culmination stands for the rising or setting which does not happen, as the perpetual sun
// gives a rising about midnight when the half-day arc nears twelve hours. False where ERFA
// refuses the date.
bool FindRiseAndSet(const PreciseDate& date, long double passage, SunPositionValues& values) {
    constexpr long double kHalfDay = 12.0L;
    const double noon = date.GeometricAltitude(passage);
    const double before = date.GeometricAltitude(passage - kHalfDay);
    const double after = date.GeometricAltitude(passage + kHalfDay);
    if (std::isnan(noon) || std::isnan(before) || std::isnan(after)) {
        return false;
    }
    if (noon < kRiseSetAltitudeDeg) {
        values.daylight = Daylight::PermanentNight;
        return true;
    }
    if (before >= kRiseSetAltitudeDeg && after >= kRiseSetAltitudeDeg) {
        values.daylight = Daylight::PermanentDay;
        return true;
    }
    values.sunriseHours = before >= kRiseSetAltitudeDeg
                              ? passage - kHalfDay
                              : Crossing(date, passage - kHalfDay, passage);
    values.sunsetHours = after >= kRiseSetAltitudeDeg ? passage + kHalfDay
                                                      : Crossing(date, passage, passage + kHalfDay);
    return !std::isnan(values.sunriseHours) && !std::isnan(values.sunsetHours);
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
    return ShownAzimuth(RadToDeg(std::atan2(west, south)));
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

    SunPositionValues values;
    values.eotSeconds = EquationOfTime(n);
    values.noonDeclinationDeg = RadToDeg(computedDeclination);
    values.azimuthDeg = SunAzimuthDeg(hourAngle, tableDeclination, phi);
    values.altitudeDeg = RadToDeg(SunAltitude(hourAngle, computedDeclination, phi));
    values.meridianPassageHours = 12.0L + toLegal;
    const long double halfDay = HalfDayArc(phi, computedDeclination) * 12.0L / kPi;
    if (halfDay < kPolarNightHours) {
        values.daylight = Daylight::PermanentNight;
    } else if (halfDay > kPolarDayHours) {
        values.daylight = Daylight::PermanentDay;
    } else {
        values.sunriseHours = 12.0L - halfDay + toLegal;
        values.sunsetHours = 12.0L + halfDay + toLegal;
    }
    return MakeTexts(place, values, decimalSeparator);
}

std::optional<SunPositionTexts> ComputePreciseSunPositionTexts(const SunPlace& place, int year,
                                                               const SunClock& when,
                                                               std::string_view decimalSeparator) {
    const CivilInstant clock{year,
                             when.month,
                             when.day,
                             when.hours,
                             when.minutes,
                             static_cast<double>(when.seconds),
                             ZoneMinutes(place)};
    const auto seen = PreciseSun(clock, ObserverOf(place), true);
    const PreciseDate date{place, year, when.month, when.day};
    const auto passage = MeridianPassage(date);
    if (!seen || !passage) {
        return std::nullopt;
    }
    const auto noonSun = ApparentGeocentricSun(date.At(passage->legalHours));
    if (!noonSun) {
        return std::nullopt;
    }
    SunPositionValues values;
    values.eotSeconds = passage->eotMinutes * 60.0L;
    values.noonDeclinationDeg = noonSun->declinationDeg;
    // ERFA counts from the north toward the east; the tool from the south toward the west.
    values.azimuthDeg = ShownAzimuth(seen->azimuthDeg - 180.0L);
    values.altitudeDeg = seen->altitudeDeg;
    values.meridianPassageHours = passage->legalHours;
    if (!FindRiseAndSet(date, passage->legalHours, values)) {
        return std::nullopt;
    }
    return MakeTexts(place, values, decimalSeparator);
}

} // namespace umbrak

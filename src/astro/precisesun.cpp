// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/precisesun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace umbrak {
namespace {

constexpr double kStandardPressureHpa = 1013.25;
constexpr double kStandardTemperatureC = 15.0;
constexpr double kStandardHumidity = 0.5;
constexpr double kVisibleWavelengthUm = 0.55;
constexpr double kEarthEquatorialRadiusKm = 6378.137;
constexpr double kAstronomicalUnitKm = 149597870.7;
constexpr double kMinutesPerDay = 1440.0;

struct TwoPartDate {
    double whole = 0.0;
    double part = 0.0;
};

struct UtcAndTt {
    TwoPartDate utc;
    TwoPartDate tt;
};

// ERFA's two-part UTC date of a clock reading. Minutes past the hour and hours past the day are
// checked here, the calendar date by ERFA; the offset may carry the instant into another day.
std::optional<UtcAndTt> InstantDates(const CivilInstant& when) {
    if (when.hour < 0 || when.hour > 23 || when.minute < 0 || when.minute > 59 ||
        !(when.second >= 0.0 && when.second < 61.0) || !std::isfinite(when.utcOffsetMinutes)) {
        return std::nullopt;
    }
    double mjd0 = 0.0;
    double mjd = 0.0;
    if (eraCal2jd(when.year, when.month, when.day, &mjd0, &mjd) != 0) {
        return std::nullopt;
    }
    const double seconds =
        when.hour * 3600.0 + when.minute * 60.0 + when.second - when.utcOffsetMinutes * 60.0;
    UtcAndTt dates;
    dates.utc = {mjd0, mjd + seconds / 86400.0};
    TwoPartDate tai;
    if (eraUtctai(dates.utc.whole, dates.utc.part, &tai.whole, &tai.part) < 0 ||
        eraTaitt(tai.whole, tai.part, &dates.tt.whole, &dates.tt.part) != 0) {
        return std::nullopt;
    }
    return dates;
}

struct SunFromEarth {
    double rightAscension = 0.0; // radians, ICRS
    double declination = 0.0;
    double distanceAu = 0.0;
};

// The sun's astrometric place from the earth's centre. The sun moves about 10 m/s about the
// barycentre, so during the light's 8 minutes it moves a few km: its geometric place at the
// instant is its astrometric place to far better than a second of arc. ERFA then treats it as a
// star of the catalogue: aberration, precession and nutation (and a null deflection by itself).
SunFromEarth SunPlaceAt(const TwoPartDate& tt) {
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(tt.whole, tt.part, heliocentric, barycentric);
    double towardSun[3] = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
    SunFromEarth sun;
    eraC2s(towardSun, &sun.rightAscension, &sun.declination);
    sun.rightAscension = eraAnp(sun.rightAscension);
    sun.distanceAu = std::sqrt(towardSun[0] * towardSun[0] + towardSun[1] * towardSun[1] +
                               towardSun[2] * towardSun[2]);
    return sun;
}

double Degrees(double radians) {
    return radians * 180.0 / ERFA_DPI;
}

struct IntermediateSun {
    double rightAscension = 0.0; // radians, from the celestial intermediate origin
    double declination = 0.0;
    double equationOfOrigins = 0.0; // radians, from the true equinox to that origin
};

// The sun's apparent geocentric place in the celestial intermediate system at a TT instant.
IntermediateSun IntermediatePlaceAt(const TwoPartDate& tt) {
    const SunFromEarth sun = SunPlaceAt(tt);
    IntermediateSun place;
    eraAtci13(sun.rightAscension, sun.declination, 0.0, 0.0, 0.0, 0.0, tt.whole, tt.part,
              &place.rightAscension, &place.declination, &place.equationOfOrigins);
    return place;
}

} // namespace

std::optional<PreciseSunPosition> PreciseSun(const CivilInstant& when, const ObserverPlace& place,
                                             bool refraction) {
    const auto dates = InstantDates(when);
    if (!dates) {
        return std::nullopt;
    }
    const SunFromEarth sun = SunPlaceAt(dates->tt);
    double azimuth = 0.0;
    double zenithDistance = 0.0;
    double hourAngle = 0.0;
    double declination = 0.0;
    double rightAscension = 0.0;
    double equationOfOrigins = 0.0;
    const double pressure = refraction ? kStandardPressureHpa : 0.0;
    if (eraAtco13(sun.rightAscension, sun.declination, 0.0, 0.0, 0.0, 0.0, dates->utc.whole,
                  dates->utc.part, 0.0, place.eastLongitudeDeg * ERFA_DD2R,
                  place.latitudeDeg * ERFA_DD2R, place.heightM, 0.0, 0.0, pressure,
                  kStandardTemperatureC, kStandardHumidity, kVisibleWavelengthUm, &azimuth,
                  &zenithDistance, &hourAngle, &declination, &rightAscension,
                  &equationOfOrigins) < 0) {
        return std::nullopt;
    }
    // ERFA's observed place is the one from the earth's centre moved to the surface for
    // refraction only: the sun's diurnal parallax (under 9 seconds of arc) lowers it further.
    double altitude = ERFA_DPI / 2 - zenithDistance;
    const double parallax =
        kEarthEquatorialRadiusKm / (sun.distanceAu * kAstronomicalUnitKm) * std::cos(altitude);
    altitude -= parallax;

    PreciseSunPosition position;
    position.azimuthDeg = Degrees(eraAnp(azimuth));
    position.altitudeDeg = Degrees(altitude);
    position.east = std::cos(altitude) * std::sin(azimuth);
    position.north = std::cos(altitude) * std::cos(azimuth);
    position.up = std::sin(altitude);
    return position;
}

std::optional<ApparentSunPlace> ApparentGeocentricSun(const CivilInstant& when) {
    const auto dates = InstantDates(when);
    if (!dates) {
        return std::nullopt;
    }
    const IntermediateSun sun = IntermediatePlaceAt(dates->tt);
    // The intermediate right ascension counts from the origin of the celestial intermediate
    // system; the almanac's counts from the true equinox, the equation of the origins away.
    ApparentSunPlace place;
    place.rightAscensionHours = Degrees(eraAnp(sun.rightAscension - sun.equationOfOrigins)) / 15.0;
    place.declinationDeg = Degrees(sun.declination);
    return place;
}

std::optional<double> EquationOfTimeMinutes(const CivilInstant& when) {
    const auto dates = InstantDates(when);
    if (!dates) {
        return std::nullopt;
    }
    // The earth rotation angle is the Greenwich hour angle of the intermediate origin, so less
    // the sun's intermediate right ascension it is the sun's Greenwich hour angle: apparent
    // solar time at Greenwich, from noon. Mean solar time there is UT1, taken as UTC.
    const IntermediateSun sun = IntermediatePlaceAt(dates->tt);
    const double hourAngle =
        eraAnpm(eraEra00(dates->utc.whole, dates->utc.part) - sun.rightAscension);
    const double utHours =
        std::fmod(dates->utc.whole - 0.5, 1.0) * 24.0 + std::fmod(dates->utc.part, 1.0) * 24.0;
    double minutes = (Degrees(hourAngle) / 15.0 + 12.0 - utHours) * 60.0;
    minutes -= kMinutesPerDay * std::ceil(minutes / kMinutesPerDay - 0.5);
    return minutes;
}

} // namespace umbrak

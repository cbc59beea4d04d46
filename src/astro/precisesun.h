// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sun of a real instant, from ERFA: the apparent topocentric direction a person at a place
// sees at a given date and clock time of a given year. The dial's lines keep the program's own
// perpetual sun (ephemeris.h), which is the same every year and good to a few tenths of a degree;
// measuring a wall from shadows marked on a given day needs the sun of that day to the second of
// arc.
//
// Here longitudes are EAST positive, as ERFA and GPS have them (the record's are west positive);
// azimuths are counted from the north toward the east. UT1 is taken as UTC (it differs by less
// than 0.9 s, which moves the sun by at most 14 seconds of arc), the pole as not wandering.
#include <optional>

namespace umbrak {

// A civil date and clock reading, with the clock's offset from UTC (legal time = UTC + offset).
struct CivilInstant {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
    double utcOffsetMinutes = 0.0;
};

struct ObserverPlace {
    double latitudeDeg = 0.0;      // north positive
    double eastLongitudeDeg = 0.0; // east positive
    double heightM = 0.0;          // above the ellipsoid
};

struct PreciseSunPosition {
    double azimuthDeg = 0.0;  // from the north toward the east, in [0, 360)
    double altitudeDeg = 0.0; // apparent: refracted when refraction was asked for
    // The unit vector toward the sun: east, north, up.
    double east = 0.0;
    double north = 0.0;
    double up = 0.0;
};

// The sun seen from a place at an instant; `refraction` applies the standard atmosphere
// (1013.25 hPa, 15 °C). Nothing when the date is not one of the calendar, or lies where ERFA
// refuses it.
std::optional<PreciseSunPosition> PreciseSun(const CivilInstant& when, const ObserverPlace& place,
                                             bool refraction = true);

// The apparent geocentric right ascension (hours, referred to the true equinox of date) and
// declination (degrees) of the sun at a UTC instant, as almanacs print them.
struct ApparentSunPlace {
    double rightAscensionHours = 0.0;
    double declinationDeg = 0.0;
};
std::optional<ApparentSunPlace> ApparentGeocentricSun(const CivilInstant& when);

// The equation of time at an instant: apparent minus mean solar time, in minutes, in
// (-720, 720]; positive when a sundial is ahead of the clock (about +16 in early November).
// Nothing for an instant PreciseSun refuses.
std::optional<double> EquationOfTimeMinutes(const CivilInstant& when);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the sun position tool: for a place and a legal clock time, the sun's azimuth
// (which gives the direction of a wall when the sun shines along it), its altitude, the
// equation of time and the declination of the day, the legal time of the meridian passage,
// and sunrise and sunset. All in the program's French wording; numbers use the decimal
// separator the caller passes ("," or ".").
//
// Conventions as in ephemeris.h: latitude north positive, longitude WEST positive, hour angle
// 0 at true noon and positive in the afternoon. BuildSunTable must have run.
#include <optional>
#include <string>
#include <string_view>

namespace umbrak {

// Where the dial stands and which legal time it keeps.
struct SunPlace {
    double latitudeDeg = 0.0;  // north positive
    double longitudeDeg = 0.0; // west positive
    int timeZoneHours = 0;     // legal time = universal time + hours + minutes / 60
    int timeZoneMinutes = 0;
};

// A date and a legal clock time; the perpetual sun knows no year, so its 29 February is the 28th.
struct SunClock {
    int day = 1;
    int month = 1;
    int hours = 12;
    int minutes = 0;
    int seconds = 0;
};

// The nine texts of the tool; `sunset` is empty in polar day or night.
struct SunPositionTexts {
    std::string azimuth;         // "Azimuth: 12,3 DegrésOuest"
    std::string altitude;        // "Hauteur:  45,6 Degrés"
    std::string equationOfTime;  // "Equation du temps: -14 Minutes -20 Secondes"
    std::string declination;     // "Déclinaison du soleil à midi: 23,4 Degrés"
    std::string meridianPassage; // "Passage du soleil au méridien local à 12h 48m"
    std::string sunrise;         // "Lever du soleil à 6h 2m", "Nuit permanente", "Jour permanent"
    std::string sunset;          // "Coucher du soleil à 19h 34m", or empty
    std::string longitude;       // "Longitude: 3°Est  Heure: GMT  +1 h."
    std::string latitude;        // "Latitude: 43°Nord"
};

// All texts for a place at a date and legal time.
//   place             the dial's position and legal-time offset
//   when              day and month (a 29 February counts as the 28th) and clock time
//   decimalSeparator  written between units and decimals
SunPositionTexts ComputeSunPositionTexts(const SunPlace& place, const SunClock& when,
                                         std::string_view decimalSeparator);

// The same texts, in the same wording, for the real sun of that date of `year` (precisesun.h)
// rather than the perpetual one of the table: azimuth and refracted altitude at the clock
// time; the equation of time and the apparent declination at the day's true noon; the legal
// time of the meridian passage (true hour angle 0); sunrise and sunset when the centre of the
// sun stands 50' below the horizon (refraction 34', semi-diameter 16'), to the minute, or
// "Nuit permanente" / "Jour permanent" when it does not cross that altitude. Nothing when the
// date is not of that year's calendar (a 29 February of a common year), the clock time is not
// one of a day, or ERFA refuses the instants.
std::optional<SunPositionTexts> ComputePreciseSunPositionTexts(const SunPlace& place, int year,
                                                               const SunClock& when,
                                                               std::string_view decimalSeparator);

// Azimuth of the sun, counted from the south, positive toward the west.
//   hourAngle    H (radians), 0 at true noon, positive in the afternoon
//   declination  sun's declination (radians), north positive
//   latitude     latitude (radians), north positive, signed
//   returns      degrees in (-180, 180], rounded to one decimal (halves to even); due north
//                is +180
long double SunAzimuthDeg(long double hourAngle, long double declination, long double latitude);

// "Azimuth: " + |A| with one decimal + " Degrés", then "Ouest" (A > 0) or "Est" (A < 0).
std::string AzimuthText(long double azimuthDeg, std::string_view decimalSeparator);

// "Equation du temps: m Minutes s Secondes" for an equation of time in seconds, shown to the
// nearest 20 seconds; both parts carry the sign.
std::string EquationOfTimeText(long double eotSeconds);

// "Latitude: " + |latitude| (3 significant digits) + "°" + "Nord" / "Sud" / nothing for 0.
std::string SunLatitudeText(double latitudeDeg, std::string_view decimalSeparator);

// "Longitude: " + |longitude| (3 significant digits) + "°" + "Ouest" / "Est" / nothing, then
// "  Heure: GMT  " + sign + |hours| + " h." and, when minutes is not 0, "  " + minutes + " Min.".
std::string SunLongitudeText(double longitudeDeg, int timeZoneHours, int timeZoneMinutes,
                             std::string_view decimalSeparator);

} // namespace umbrak

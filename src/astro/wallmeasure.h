// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measuring a wall from nailboard readings: each reading's true sun from ERFA at its instant and
// place, then the least-squares fit of the wall to the marks (wallfit.h); and, for a wall, the
// hours of direct sun it receives through the year. Shared by the command line and the window.
#include <optional>
#include <string>
#include <vector>

#include "astro/precisesun.h"
#include "astro/wallfit.h"
#include "astro/wallreadings.h"

namespace umbrak {

// Where the wall stands, in the record's conventions.
struct WallSite {
    double latitudeDeg = 0.0;      // north positive
    double westLongitudeDeg = 0.0; // WEST positive, as the record has it
    double legalOffsetHours = 0.0; // legal time = UTC + this (TimeZoneHours + TimeZoneMinutes / 60)
    // The dial's inclination: held fixed when a single reading cannot fit it.
    double currentInclinationDeg = 90.0;
};

struct WallMeasureOptions {
    bool vertical = false; // the user says the wall is vertical: fit the declination alone
    bool refraction = true;
};

struct WallMeasurement {
    WallFit fit;
    // The sun of each reading; nothing for a reading whose date or time is not of the calendar.
    std::vector<std::optional<PreciseSunPosition>> suns;
};

// The instant a reading names: its own offset from UTC when it gives one, the site's legal time
// otherwise.
CivilInstant ReadingInstant(const WallReading& reading, const WallSite& site);

// Fits the wall to the readings. A reading whose instant cannot be placed counts as refused (its
// sun is below the horizon for the fit: it cannot be used).
WallMeasurement MeasureWall(const std::vector<WallReading>& readings, const WallSite& site,
                            const WallMeasureOptions& options);

// Why a reading was left out, in English ("the sun is below the horizon"); empty for a used
// reading.
std::string ReadingStatusText(ReadingStatus status);

// The result as the command line writes it: Readings=, Used=, Declination=, Inclination=, their
// sigmas, RmsResidual= and ReadingN= (the angular residual, then " outlier" or why it was
// refused), one Name=value a line, numbers with a decimal point whatever the locale.
std::string FormatWallMeasurement(const WallMeasurement& measurement);

// A number with a point and `decimals` decimals, whatever the locale; never "-0.0000".
std::string FixedDecimals(double value, int decimals);

// The spans of a day during which the sun shines on a wall (above the horizon and in front of its
// face), in minutes of the site's legal time from midnight, to the minute.
struct SunlitSpan {
    int firstMinute = 0;
    int lastMinute = 0;
};
std::vector<SunlitSpan> SunlitSpans(const WallSite& site, double declinationDeg,
                                    double inclinationDeg, int year, int month, int day);

// One line a month for the 21st: "Month1=08:12-15:47" (several spans separated by a blank,
// "none" when the wall sees no sun that day).
std::string FormatSunlight(const WallSite& site, double declinationDeg, double inclinationDeg,
                           int year);

} // namespace umbrak

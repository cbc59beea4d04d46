// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "model/sundial.h"

namespace umbrak {

// The small font made from a dial font: the same face with a height of 30 units (3 mm).
LogFont MakeSmallLogFont(const LogFont& dialFont);

// One point of the coordinate listing as data, for a spreadsheet: the family and the line it
// belongs to, named as the listing's comments name them (UTF-8, without surrounding spaces;
// empty where the listing names none), and the point in tenths of a millimetre.
struct ListedPoint {
    std::string_view family;
    std::string_view line;
    int x = 0;
    int y = 0;
};
using ListedPointSink = std::function<void(const ListedPoint&)>;

// What one trace of a dial reads besides the record: the two lettering fonts, the shadow
// simulation, where the coordinate listing goes, and the sun's table. The program keeps these
// as its own state and builds a settings value for each trace; nothing here is program-wide.
struct TraceSettings {
    // The lettering of hour numbers, labels and the motto (the dial's own DialFont).
    LogFont dialFont = DefaultDialLogFont();
    // Dates on arcs and coordinate marks.
    LogFont smallFont = MakeSmallLogFont(DefaultDialLogFont());
    // Draw the sun's spot and the style's shadow for `shadowTime` (local legal time).
    bool shadow = false;
    DateTimeValue shadowTime = 0;
    // When set, the trace writes the coordinate listing here (CR LF lines in Windows-1252)
    // instead of drawing: listing mode lasts exactly as long as this one trace.
    std::ostream* listing = nullptr;
    // When set, the trace hands each point of the listing here, in the listing's order; with
    // or without a listing stream, the trace is then in listing mode.
    ListedPointSink listedPoints;
    // Equation of time and declination per day; the date dialog may have changed entries.
    const SunTableArray* sunTable = &SunTable;
};

// The settings of a trace of `dial` in its own lettering, with no shadow and no listing.
TraceSettings SettingsFor(const Sundial& dial);

// What a trace computes that others show: the summary sheet, the magnifier.
struct TraceResult {
    // The pole point of a plane dial with a polar style (32000 when it has none), also written
    // into the record's PoleX and PoleY; untouched for other kinds (then the record's values).
    int poleX = 0;
    int poleY = 0;
    // The style length of an altitude dial, also written into the record (tenths of a mm).
    int altitudeStyleLength = 0;
    // The semi-axes of an analemmatic dial's ellipse, tenths of a millimetre; 0 for the others.
    int ellipseSemiMajor = 0;
    int ellipseSemiMinor = 0;
};

} // namespace umbrak

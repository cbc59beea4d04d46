// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "model/sundial.h"
#include "trace/geometry.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

namespace umbrak {

// What one trace of a dial works with: the record, the surface and its offsets, the settings
// the caller gave, the point that the last projection produced, the values the line families
// share, and what the trace found for the caller.
struct TraceContext {
    // Without settings: the default fonts, no shadow, no listing.
    TraceContext(Sundial& d, Surface& s, int xOff, int yOff);
    TraceContext(Sundial& d, Surface& s, int xOff, int yOff, const TraceSettings& settings);

    Sundial& dial;
    Surface& surface;
    int xOffset;
    int yOffset;
    const TraceSettings& settings;
    const SunTableArray& sun; // *settings.sunTable
    TraceResult result;
    // The trace writes the coordinate listing instead of drawing.
    bool Listing() const { return settings.listing != nullptr || settings.listedPoints; }
    // The family and the line that the listing's last comments named (ListFamily, ListLine).
    std::string listedFamily;
    std::string listedLine;
    Point point; // the shared current point
    ProjectionContext projection;
    long double legalShift = 0; // t
    int hourSpan = 0;           // E
    int w = 0;                  // Width div 2
    int h = 0;                  // Height div 2
    int hourLineStep = 1;
    int arcStep = 1;
    int hourInterval = 60;
    bool hasPole = false; // PolePoint returned 0
    // For the special dials.
    long double sinAbsPhi = 0;
    long double cosAbsPhi = 1;
    int e0 = 0;         // minus the longest half-day, whole hours
    int legalHours = 0; // s: the legal shift in whole hours, or 0
    int textHeight = 0; // TH, the height of "N"

    // The sine and cosine of the sun's declination on a day of the sun table (1 to 365), and
    // the day's half-day arc at the dial's latitude: computed once per trace, on first use.
    const SinCos& DeclinationOf(int day);
    long double HalfDayArcOf(int day);

private:
    std::array<SinCos, 366> declinations_{};
    std::array<long double, 366> halfDayArcs_{};
    std::array<bool, 366> knownDeclination_{};
    std::array<bool, 366> knownHalfDayArc_{};
};

// The pen of line family k (0 to 6): its colour and width, solid; the surface is told the
// family. The pen mode is left alone.
void SelectLinePen(TraceContext& c, int k);

// Moves to, or draws a line to, a dial point; in listing mode the point is listed instead.
// With ShowCoordinates the point is marked with its coordinates.
void TraceMoveTo(TraceContext& c, int x, int y);
void TraceLineTo(TraceContext& c, int x, int y);
inline void TraceMoveTo(TraceContext& c, Point p) {
    TraceMoveTo(c, p.x, p.y);
}
inline void TraceLineTo(TraceContext& c, Point p) {
    TraceLineTo(c, p.x, p.y);
}

// Writes text at a dial point. When the surface's alignment is left-top, the alignment is
// chosen so that the text lies on the side of its point that faces the dial centre. Nothing in
// listing mode. Afterwards the alignment is left-top and the current position is the point.
void TraceText(TraceContext& c, int x, int y, const std::string& text);

// An ellipse in a dial box, with the current pen and brush; nothing in listing mode.
void TraceEllipse(TraceContext& c, int x1, int y1, int x2, int y2);

// A small cross at the point and its coordinates in whole millimetres, "(-12;36)".
void MarkPoint(TraceContext& c, int x, int y);

// "21/6", or the empty text when day or month is 0.
std::string DateText(int day, int month);

// An hour as two characters, padded on the left with a blank: " 9", "10", "-1"; longer numbers
// in full.
std::string HourNumber(int hour);

// Month abbreviations of the dial, index 1 to 12.
extern const char* const MonthNames[13];

// Declinations of the December solstice, the equinoxes and the June solstice, degrees.
extern const long double SolsticeDeclinations[3];

} // namespace umbrak

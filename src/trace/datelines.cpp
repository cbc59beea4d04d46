// SPDX-License-Identifier: GPL-3.0-or-later
// Date lines: the path of the shadow through one day, for the solstices, the equinoxes and the
// dates the user lists.
#include <cmath>
#include <optional>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "trace/families.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

// One half of a day's arc, from the clock's noon (hour angle t) towards sunset (direction -1)
// or sunrise (+1), every ArcStep minutes of the clock, labelled at its first visible point
// unless the other half has put its label there already (`labelledAt`). Returns where this
// half put its label.
std::optional<Point> DrawHalfArc(TraceContext& c, const std::string& text, long double delta,
                                 long double sunset, int direction,
                                 std::optional<Point> labelledAt) {
    const long double step = c.arcStep / 60.0L * kPi / 12;
    // A sane clock shift leaves fewer samples than four days' worth; a record with an absurd
    // longitude or zone would otherwise keep the loop going for ages.
    const long maxSamples = 4L * 24 * 60 / c.arcStep;
    const SinCos declination = SinCosOf(delta);
    long double ha = c.legalShift;
    bool previousVisible = false;
    bool labelPending = true;
    std::optional<Point> label;
    long samples = 0;
    do {
        if (ProjectSun(c.dial, c.projection, SinCosOf(ha), declination, c.point) == kShadowInside) {
            if (previousVisible) {
                TraceLineTo(c, c.point);
            } else {
                TraceMoveTo(c, c.point);
            }
            previousVisible = true;
            // Both halves start at the clock's noon: when it is visible, the second label would
            // lie on the first, and a machine would engrave it twice.
            if (labelPending && c.dial.ShowDates && labelledAt != c.point) {
                label = c.point;
                const LogFont previous = c.surface.SelectFont(c.settings.smallFont);
                TraceText(c, c.point.x, c.point.y, text);
                c.surface.SelectFont(previous);
            }
            labelPending = false;
        } else {
            previousVisible = false;
        }
        ha += direction * step;
    } while ((direction < 0 ? ha >= -sunset : ha <= sunset) && ++samples < maxSamples);
    return label;
}

} // namespace

void DrawDiurnalArc(TraceContext& c, const std::string& text, long double delta) {
    const long double sunset = HalfDayArc(c.projection.phi, delta);
    ListLine(c, "Arc diurne " + text);
    const std::optional<Point> label =
        DrawHalfArc(c, text, delta, sunset, -1, std::nullopt); // afternoon
    ListComment(c, "");
    DrawHalfArc(c, text, delta, sunset, +1, label); // morning
}

void DrawDateArcs(TraceContext& c) {
    Sundial& dial = c.dial;
    // The arcs' pen stays on for the user dates, whether or not the solstices are drawn.
    SelectLinePen(c, kLineDateArcs);
    if (dial.ShowSolstices) {
        ListFamily(c, "Solstices(s) et équinoxe(e)");
        DrawDiurnalArc(c, "s", DegToRad(SolsticeDeclinations[0]));
        DrawDiurnalArc(c, "e", DegToRad(SolsticeDeclinations[1]));
        DrawDiurnalArc(c, "s", DegToRad(SolsticeDeclinations[2]));
    } else {
        ListUnnamedFamily(c);
    }
    for (const DayMonth slot : dial.Arcs) {
        int day = slot.day;
        int month = slot.month;
        if (day == 0) {
            continue; // an empty slot
        }
        const int d = DayOfYear(day, month); // 29 February becomes 28 February, label included
        if (d == 0) {
            continue; // a date that does not exist
        }
        DrawDiurnalArc(c, DateText(day, month), c.sun[d].declination);
    }
    SelectLinePen(c, kLineHours);
}

} // namespace umbrak

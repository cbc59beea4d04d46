// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/primitives.h"

#include "astro/ephemeris.h"
#include "trace/listing.h"

namespace umbrak {

// Index 0 is an empty name so that a month number from 1 to 12 can index the table directly.
const char* const MonthNames[13] = {"",     "Janv", "Fév",  "Mars", "Avr", "Mai", "Juin",
                                    "Juil", "Aout", "Sept", "Oct",  "Nov", "Dec"};

// Index 0 is the December solstice, 1 the equinoxes and 2 the June solstice. The solstices sit at
// minus and plus the obliquity, and the equinoxes at 0.
const long double SolsticeDeclinations[3] = {-kObliquityDeg, 0.0L, kObliquityDeg};

namespace {
// This object lives for the whole program. The delegating constructor can therefore bind the
// context's settings reference to it without leaving that reference dangling.
const TraceSettings kDefaultSettings{};
} // namespace

TraceContext::TraceContext(Sundial& d, Surface& s, int xOff, int yOff)
    : TraceContext(d, s, xOff, yOff, kDefaultSettings) {}

// The context keeps references only. The settings, and the sun table they point to, must outlive
// the context, and set.sunTable must not be null.
TraceContext::TraceContext(Sundial& d, Surface& s, int xOff, int yOff, const TraceSettings& set)
    : dial(d), surface(s), xOffset(xOff), yOffset(yOff), settings(set), sun(*set.sunTable) {}

// The day indexes arrays of 366 entries directly, so it must lie between 0 and 365. The flags
// start false, so each day's value is computed on its first request and reused for the rest of the
// trace.
const SinCos& TraceContext::DeclinationOf(int day) {
    if (!knownDeclination_[day]) {
        declinations_[day] = SinCosOf(sun[day].declination);
        knownDeclination_[day] = true;
    }
    return declinations_[day];
}

// The arc depends on projection.phi, so the projection must be set before the first call. A value
// already cached is not recomputed if the projection changes later.
long double TraceContext::HalfDayArcOf(int day) {
    if (!knownHalfDayArc_[day]) {
        halfDayArcs_[day] = HalfDayArc(projection.phi, sun[day].declination);
        knownHalfDayArc_[day] = true;
    }
    return halfDayArcs_[day];
}

void SelectLinePen(TraceContext& c, int k) {
    c.surface.SetLineFamily(k);
    c.surface.SetPen({c.dial.LineColors[k], c.dial.LineWidths[k], PenStyle::Solid});
}

// In listing mode the point is listed in dial coordinates, with no offset. MarkPoint also gets
// dial coordinates, because it adds the offsets itself.
void TraceMoveTo(TraceContext& c, int x, int y) {
    if (c.Listing()) {
        ListPoint(c, x, y);
        return;
    }
    c.surface.MoveTo(x + c.xOffset, y + c.yOffset);
    if (c.dial.ShowCoordinates) {
        MarkPoint(c, x, y);
    }
}

void TraceLineTo(TraceContext& c, int x, int y) {
    if (c.Listing()) {
        ListPoint(c, x, y);
        return;
    }
    c.surface.LineTo(x + c.xOffset, y + c.yOffset);
    if (c.dial.ShowCoordinates) {
        MarkPoint(c, x, y);
    }
}

void TraceText(TraceContext& c, int x, int y, const std::string& text) {
    if (c.Listing()) {
        return;
    }
    // The alignment is chosen only when the caller left it at left-top; any other alignment is
    // used as given. For example, the point (-50, 30) gets top and left, so the text hangs below
    // the point and extends rightwards, towards the centre.
    if (c.surface.GetTextAlign() == (kAlignLeft | kAlignTop)) {
        // Labels go to the side of their point that faces the centre, so that labels near
        // the outline stay on the dial (y grows upwards: "top" hangs below the point).
        unsigned align = kAlignLeft | kAlignTop;
        if (y < 0) {
            align = kAlignBottom | (x == 0 ? kAlignCenter : x < 0 ? kAlignLeft : kAlignRight);
        } else if (y > 0) {
            align = kAlignTop | (x == 0 ? kAlignCenter : x < 0 ? kAlignLeft : kAlignRight);
        } else if (x > 0) {
            align = kAlignBaseline | kAlignRight;
        }
        c.surface.SetTextAlign(align);
    }
    c.surface.TextOut(x + c.xOffset, y + c.yOffset, text);
    // The alignment is reset so that the next call chooses again. The current position is then
    // moved to the point, so that it is known after the text whatever TextOut does to it.
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
    c.surface.MoveTo(x + c.xOffset, y + c.yOffset);
}

void TraceEllipse(TraceContext& c, int x1, int y1, int x2, int y2) {
    if (c.Listing()) {
        return;
    }
    c.surface.Ellipse(x1 + c.xOffset, y1 + c.yOffset, x2 + c.xOffset, y2 + c.yOffset);
}

// The coordinates are in tenths of a millimetre, so x = -123 is written as ClampRound(-12.3).
void MarkPoint(TraceContext& c, int x, int y) {
    std::string text = "(" + std::to_string(ClampRound(x / 10.0L)) + ";" +
                       std::to_string(ClampRound(y / 10.0L)) + ")";
    text.resize(std::min<std::size_t>(text.size(), 20));
    // The small font is selected only for the label, and the caller's font is restored before the
    // cross is drawn.
    const LogFont previous = c.surface.SelectFont(c.settings.smallFont);
    TraceText(c, x, y, text);
    c.surface.SelectFont(previous);
    // Each arm of the cross reaches half the small font's height on each side. With a height of
    // 30, that is 15 units, or 1.5 mm.
    const int k = c.settings.smallFont.lfHeight / 2;
    const int px = x + c.xOffset;
    const int py = y + c.yOffset;
    c.surface.MoveTo(px - k, py);
    c.surface.LineTo(px + k, py);
    c.surface.MoveTo(px, py - k);
    c.surface.LineTo(px, py + k);
    // The position ends on the point, so a following TraceLineTo continues from it.
    c.surface.MoveTo(px, py);
}

std::string DateText(int day, int month) {
    // The product is 0 when either the day or the month is 0. Such a date is an unused slot.
    if (day * month == 0) {
        return {};
    }
    return std::to_string(day) + "/" + std::to_string(month);
}

std::string HourNumber(int hour) {
    std::string text = std::to_string(hour);
    // Only one-character results are padded, so "-1" and "10" are returned as they are.
    if (text.size() < 2) {
        text.insert(text.begin(), ' ');
    }
    return text;
}

} // namespace umbrak

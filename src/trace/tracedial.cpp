// SPDX-License-Identifier: GPL-3.0-or-later
// The dial drawing driver: everything a dial face shows, in a fixed order (later items are
// drawn over earlier ones, and the listing follows the same order).
#include "trace/tracedial.h"

#include <cmath>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "model/dialkind.h"
#include "model/units.h"
#include "trace/families.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

// Start fills the fields of the context that the line families read, so it must run before
// anything is drawn. The text height is measured with the dial font already selected.
void Start(TraceContext& c) {
    Sundial& dial = c.dial;
    c.textHeight = c.surface.TextExtent("N").cy;
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
    c.surface.SetTextColor(dial.TextColor);
    SelectLinePen(c, kLineHours);

    c.w = dial.Width / 2;
    c.h = dial.Height / 2;
    c.hourLineStep = SafeHourLineStep(dial);
    c.arcStep = SafeArcStep(dial);
    c.hourInterval = RaiseToDivisorOf60(dial.HourInterval);
    c.legalShift = LegalShift(dial);
    // The legal shift is in radians, with π equal to 12 hours. A shift of π/12 therefore gives 1
    // hour.
    c.legalHours = dial.ShowLegalHours ? ClampRound(c.legalShift / kPi * 12) : 0;
    const long double absPhi = DegToRad(std::fabs(dial.Latitude.Value()));
    c.sinAbsPhi = std::sin(absPhi);
    c.cosAbsPhi = std::cos(absPhi);
    // At latitude 0 the tangent is 0, and arccos(0) = π/2. This gives (π/2 − π)/π × 12 = −6 hours.
    c.e0 = ClampRound((SafeArcCos(SafeTan(absPhi) * SafeTan(DegToRad(kObliquityDeg))) - kPi) / kPi *
                      12);
}

void DrawOutline(TraceContext& c) {
    SelectLinePen(c, kLineOutline);
    ListFamily(c, "Contours du cadran");
    // In listing mode the opening move is skipped, so each of the four corners is listed exactly
    // once by the LineTo calls.
    if (!c.Listing()) {
        TraceMoveTo(c, -c.w, -c.h);
    }
    TraceLineTo(c, c.w, -c.h);
    TraceLineTo(c, c.w, c.h);
    TraceLineTo(c, -c.w, c.h);
    TraceLineTo(c, -c.w, -c.h);
}

void DrawAxes(TraceContext& c) {
    SelectLinePen(c, kLineHours);
    c.surface.SetPen({c.dial.LineColors[kLineHours], 1, PenStyle::Dot});
    TraceMoveTo(c, 0, -c.h);
    TraceLineTo(c, 0, c.h);
    TraceMoveTo(c, -c.w, 0);
    TraceLineTo(c, c.w, 0);
    SelectLinePen(c, kLineHours);
}

// The sun's spot on the dial at the simulated instant, and the shadow of the polar style.
void DrawShadow(TraceContext& c) {
    Sundial& dial = c.dial;
    const SimulatedSun simulated = SimulatedSunAt(dial, c.settings.shadowTime, c.sun);
    const int d = simulated.day;
    const int code =
        ProjectSun(dial, c.projection, simulated.hourAngle, simulated.declination, c.point);
    // Only these two projection codes place the sun on the dial's plane; for any other code
    // nothing is drawn.
    if (code == kShadowInside || code == kShadowOutside) {
        const Point sun = c.point;
        // The Not pen mode inverts the pixels under the spot. The spot's radius is Height/200, so
        // a height of 3000 gives 15 units, or 1.5 mm.
        c.surface.SetPenMode(PenMode::Not);
        const int r = dial.Height / 200;
        c.surface.SetBrush({BrushStyle::Solid, kGrey});
        TraceEllipse(c, sun.x - r, sun.y - r, sun.x + r, sun.y + r);
        // The brush is made hollow again so that later ellipses are not filled.
        c.surface.SetBrush({BrushStyle::Clear, kGrey});
        // The polar style's shadow, from the pole: only a kind with a pole has one.
        if (dial.ShowSubstyle && c.hasPole) {
            const Point pole{dial.PoleX, dial.PoleY};
            TraceMoveTo(c, pole);
            if (!dial.ShowSinuousHours) {
                TraceLineTo(c, sun);
            } else if (std::fabs(static_cast<long double>(sun.y) - dial.PoleY) > 0.000001L) {
                TraceLineTo(c, SpiralPoint(c, sun, d));
            }
        }
    }
    // The pen mode is reset to Copy even when nothing was drawn.
    c.surface.SetPenMode(PenMode::Copy);
}

void DrawSubstyle(TraceContext& c) {
    const Sundial& dial = c.dial;
    const long double dx = dial.PoleX - dial.StyleFootX;
    const long double dy = dial.PoleY - dial.StyleFootY;
    const long double length = dial.StyleLength;
    // This is the length of the polar style, from the style's tip to the pole. For example, dx =
    // 300, dy = 0 and a style length of 400 give 500.
    const long double polarStyle = std::sqrt(dx * dx + dy * dy + length * length);
    if (dial.ShowSubstyle && polarStyle < kCoordinateLimit) {
        ListFamily(c, "Sous-stylaire (Gnomon->pole)");
        SelectLinePen(c, kLineOutline);
        TraceMoveTo(c, dial.StyleFootX, dial.StyleFootY);
        TraceLineTo(c, dial.PoleX, dial.PoleY);
        SelectLinePen(c, kLineHours);
    }
}

// The foot of the style, or the crossing of the wires: a cross, or its listed point.
void DrawStyleFoot(TraceContext& c) {
    const Sundial& dial = c.dial;
    const int x = dial.StyleFootX;
    const int y = dial.StyleFootY;
    // The cross's arms reach Width/100 and Height/100 on each side. With coordinates shown or in
    // listing mode, the single TraceMoveTo marks or lists the point instead.
    if (!dial.ShowCoordinates && !c.Listing()) {
        SelectLinePen(c, kLineOutline);
        TraceMoveTo(c, x - dial.Width / 100, y);
        TraceLineTo(c, x + dial.Width / 100, y);
        TraceMoveTo(c, x, y - dial.Height / 100);
        TraceLineTo(c, x, y + dial.Height / 100);
        SelectLinePen(c, kLineHours);
    } else {
        ListFamily(c, DialKindOf(dial.DialType).wires ? "Croisement des fils"
                                                      : "Position du style droit");
        TraceMoveTo(c, x, y);
    }
}

void DrawPlaneDial(TraceContext& c) {
    Sundial& dial = c.dial;
    // The projection is set first because the pole, the shadow, the families and HalfDayArcOf all
    // read it. hasPole needs both the kind's flag and a PolePoint result of 0.
    c.projection = MakeProjectionContext(dial);
    c.hourSpan = HourSpan(dial.Latitude.Value());
    c.hasPole = DialKindOf(dial.DialType).hasPole && PolePoint(dial, c.projection) == 0;

    // The shadow is drawn before the lines so that they are drawn over it.
    if (c.settings.shadow && !c.Listing()) {
        DrawShadow(c);
    }
    if (dial.ShowSolarHours || dial.ShowEotSummer || dial.ShowEotWinter) {
        DrawSolarHourLines(c);
    }
    if (dial.ShowEotSummer) {
        DrawMeanTimeLines(c, true);
    }
    if (dial.ShowEotWinter) {
        DrawMeanTimeLines(c, false);
    }
    DrawDateArcs(c);
    if (dial.ShowItalic) {
        DrawItalicHours(c);
    }
    if (dial.ShowBabylonian) {
        DrawBabylonianHours(c);
    }
    if (dial.ShowAntiqueHours) {
        DrawAntiqueHours(c);
    }
    if (c.hasPole) {
        DrawSubstyle(c);
    }
    DrawStyleFoot(c);
    if (c.hasPole && dial.ShowSinuousHours) {
        DrawSinuousHourLines(c);
    }
}

// The state a plane dial's trace is in when it draws the shadow: the context started, the
// outline's pen (the hours' pen when the axes were drawn), the projection and the pole.
void PrepareShadow(TraceContext& c) {
    // This runs the same steps as TraceDial up to the shadow, without drawing the outline or the
    // lines.
    Start(c);
    SelectLinePen(c, c.dial.ShowAxes ? kLineHours : kLineOutline);
    c.projection = MakeProjectionContext(c.dial);
    c.hasPole = DialKindOf(c.dial.DialType).hasPole && PolePoint(c.dial, c.projection) == 0;
}

// Puts the surface back as TraceDial leaves it.
void Finish(TraceContext& c, const LogFont& previousFont) {
    c.surface.SelectFont(previousFont);
    SelectLinePen(c, kLineHours);
    c.surface.SetPenMode(PenMode::Copy);
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
}

} // namespace

// The counter is atomic and is incremented once on each call to TraceDial.
std::atomic<unsigned long> TraceDialCount{0};

void TraceShadow(Sundial& dial, Surface& surface, int xOffset, int yOffset,
                 const TraceSettings& settings) {
    // The function returns without drawing unless a shadow is asked for, no listing file is given
    // and the kind casts a style shadow.
    if (!settings.shadow || settings.listing != nullptr || !DialKindOf(dial.DialType).styleShadow) {
        return;
    }
    TraceContext c(dial, surface, xOffset, yOffset, settings);
    const LogFont previousFont = surface.SelectFont(settings.dialFont);
    surface.SetBackgroundTransparent(true);
    PrepareShadow(c);
    surface.SetBrush(kStockHollowBrush);
    DrawShadow(c);
    Finish(c, previousFont);
}

TraceResult TraceDial(Sundial& dial, Surface& surface, int xOffset, int yOffset,
                      const TraceSettings& settings) {
    ++TraceDialCount;
    TraceContext c(dial, surface, xOffset, yOffset, settings);
    ListComment(c, "");
    ListComment(c, "");
    const LogFont previousFont = surface.SelectFont(settings.dialFont);
    surface.SetBackgroundTransparent(true);
    Start(c);

    DrawOutline(c);
    surface.SetBrush(kStockHollowBrush);
    if (dial.ShowAxes && !c.Listing()) {
        DrawAxes(c);
    }
    switch (DialKindOf(dial.DialType).drawing) {
    case DialDrawing::Plane:
        DrawPlaneDial(c);
        break;
    case DialDrawing::Analemmatic:
        DrawAnalemmaticDial(c);
        break;
    case DialDrawing::Altitude:
        DrawAltitudeDial(c);
        break;
    case DialDrawing::OutlineOnly:
        break; // the motto follows
    }

    // The dial font is selected again and the motto takes the hours' colour, so the motto does not
    // depend on what the families left selected.
    surface.SelectFont(settings.dialFont);
    surface.SetTextColor(dial.LineColors[kLineHours]);
    if (!dial.Motto.empty()) {
        ListComment(c, "Devise: " + dial.Motto.Utf8());
        TraceText(c, dial.MottoX, dial.MottoY, dial.Motto.Utf8());
    }
    Finish(c, previousFont);

    // The pole and the style length are read from the record after the trace, so they reflect
    // whatever the trace wrote there.
    c.result.poleX = dial.PoleX;
    c.result.poleY = dial.PoleY;
    c.result.altitudeStyleLength = dial.AltitudeStyleLength;
    return c.result;
}

// Only the dial font is taken from the record; every other setting keeps its default.
TraceSettings SettingsFor(const Sundial& dial) {
    TraceSettings settings;
    settings.dialFont = dial.DialFont;
    return settings;
}

LogFont MakeSmallLogFont(const LogFont& dialFont) {
    LogFont small = dialFont;
    // A positive height is the cell height, so 30 logical units make the cell 3 mm tall.
    small.lfHeight = 30;
    return small;
}

} // namespace umbrak

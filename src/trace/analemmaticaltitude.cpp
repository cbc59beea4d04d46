// SPDX-License-Identifier: GPL-3.0-or-later
// The analemmatic dial (hour points on an ellipse, the gnomon moved along the minor axis with
// the date) and the altitude dial (a cylinder whose style's shadow length gives the hour).
#include <algorithm>
#include <cmath>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "trace/families.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

long double EquationOfTimeAngle(const TraceContext& c, int day) {
    return c.sun[day].eot;
}
long double Declination(const TraceContext& c, int day) {
    return c.sun[day].declination;
}

// The hour angle of the simulated instant, positive in the afternoon, and its day of the year.
long double SimulatedHourAngle(const TraceContext& c, int& day) {
    const SimulatedSun sun = SimulatedSunAt(c.dial, c.settings.shadowTime, c.sun);
    day = sun.day;
    return -sun.hourAngle;
}

// A grey disc, the spot of the sun, of radius Height div 200 around a point.
void SunDisc(TraceContext& c, Point p) {
    const int r = c.dial.Height / 200;
    c.surface.SetBrush({BrushStyle::Solid, kGrey});
    TraceEllipse(c, p.x - r, p.y - r, p.x + r, p.y + r);
    c.surface.SetBrush({BrushStyle::Clear, kBlack});
}

// A point of the analemmatic dial: listed or marked with its coordinates when asked, else a
// cross of half-size k.
void MarkEllipsePoint(TraceContext& c, Point p, int k) {
    if (c.dial.ShowCoordinates || c.Listing()) {
        TraceMoveTo(c, p);
    } else {
        TraceMoveTo(c, p.x - k, p.y);
        TraceLineTo(c, p.x + k, p.y);
        TraceMoveTo(c, p.x, p.y - k);
        TraceLineTo(c, p.x, p.y + k);
    }
}

// A gnomon position on the minor axis: listed or marked, else a short tick across the axis.
void MarkGnomonPosition(TraceContext& c, int y, int a) {
    if (c.dial.ShowCoordinates || c.Listing()) {
        TraceMoveTo(c, 0, y);
    } else {
        TraceMoveTo(c, -a / 100, y);
        TraceLineTo(c, a / 100, y);
    }
}

// The ellipse of the hour points, as large as the dial allows (tenths of a millimetre): a
// along the east-west axis, b = a sin|phi| along the north-south one.
void DrawAxesAndEllipse(TraceContext& c, HourEllipse e) {
    ListFamily(c, "Grand axe");
    TraceMoveTo(c, -e.a, 0);
    TraceLineTo(c, e.a, 0);
    ListFamily(c, "Petit axe");
    TraceMoveTo(c, 0, -e.b);
    TraceLineTo(c, 0, e.b);
    TraceEllipse(c, -e.a, -e.b, e.a, e.b);
}

// The cardinal points at the middle of the sides.
void DrawCardinalPoints(TraceContext& c, bool north) {
    const char* letters[4] = {"N", "E", "S", "W"};
    if (!north && c.dial.Latitude.Value() < 0) {
        letters[0] = "S";
        letters[1] = "W";
        letters[2] = "N";
        letters[3] = "E";
    }
    c.surface.SetTextAlign(kAlignTop | kAlignCenter);
    TraceText(c, 0, c.h, letters[0]);
    c.surface.SetTextAlign(kAlignBottom | kAlignRight);
    TraceText(c, c.w, 0, letters[1]);
    c.surface.SetTextAlign(kAlignBottom | kAlignCenter);
    TraceText(c, 0, -c.h, letters[2]);
    c.surface.SetTextAlign(kAlignBottom | kAlignLeft);
    TraceText(c, -c.w, 0, letters[3]);
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
}

// The hour points on the ellipse, numbered, and the half hours between them.
void DrawEllipseHourPoints(TraceContext& c, HourEllipse e, bool north) {
    const Sundial& dial = c.dial;
    // The clock's shift, mirrored in the northern hemisphere where the afternoon lies east.
    long double shift = c.legalShift;
    if (north) {
        shift = -shift;
    }
    const int shiftHours = dial.ShowLegalHours ? ClampRound(shift / kPi * 12) : 0;
    const int k = e.a / 50;

    ListFamily(c, dial.ShowLegalHours ? "Heures légales" : "Heures solaires");
    SelectLinePen(c, kLineHours);
    const int firstHour = c.e0 - shiftHours;
    const int lastHour = -c.e0 - shiftHours;
    for (int j = firstHour; j <= lastHour; ++j) {
        long double theta = j * kPi / 12 + shift;
        Point p = EllipsePoint(theta, e.a, e.b, c.sinAbsPhi);
        const std::string number = HourNumber(north ? 12 + j : 12 - j);
        c.surface.SetTextAlign(dial.Latitude.Value() * theta > 0 ? kAlignTop | kAlignRight
                                                                 : kAlignLeft | kAlignTop);
        if (p.x != 0 || p.y != 0) {
            TraceText(c, p.x, p.y, number);
        }
        ListLine(c, number + " Heure");
        MarkEllipsePoint(c, p, k);
        if (dial.ShowHalfHours) {
            SelectLinePen(c, kLineHalfHours);
            theta += kPi / 24;
            if (j != lastHour) {
                p = EllipsePoint(theta, e.a, e.b, c.sinAbsPhi);
                ListLine(c, number + "H. 1/2");
                MarkEllipsePoint(c, p, k);
            }
            SelectLinePen(c, kLineHours);
        }
    }
}

// The gnomon's places for the solstices and equinoxes and for the dates of the list.
void DrawGnomonPositions(TraceContext& c, HourEllipse e, bool north) {
    const Sundial& dial = c.dial;
    if (dial.ShowSolstices) {
        ListFamily(c, "Solstices et equinoxes");
        for (int s = 0; s < 3; ++s) {
            const int y = GnomonPosition(DegToRad(SolsticeDeclinations[s]), e, c.cosAbsPhi);
            MarkGnomonPosition(c, y, e.a);
            c.surface.SetTextAlign(north ? kAlignBottom | kAlignLeft : kAlignBottom | kAlignRight);
            if (s != 1) {
                TraceText(c, e.a / 50, y - c.textHeight / 2, "s");
            }
        }
    } else {
        ListUnnamedFamily(c);
    }
    for (const DayMonth slot : dial.Arcs) {
        int day = slot.day;
        int month = slot.month;
        if (day == 0) {
            continue;
        }
        const int d = DayOfYear(day, month);
        if (d == 0) {
            continue; // no such date: no tick for it
        }
        int y = GnomonPosition(SunDeclination(d), e, c.cosAbsPhi);
        if (dial.Latitude.Value() < 0) {
            y = -y;
        }
        const std::string date = DateText(day, month);
        ListLine(c, date);
        MarkGnomonPosition(c, y, e.a);
        c.surface.SetTextAlign(kAlignBottom | kAlignLeft);
        if (dial.ShowDates) {
            TraceText(c, e.a / 50, y - c.textHeight / 2, date);
        }
    }
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
}

// The sun's spot on the ellipse at the simulated instant, and the gnomon's shadow from its
// place of that day to the spot.
void DrawAnalemmaticShadow(TraceContext& c, HourEllipse e) {
    const Sundial& dial = c.dial;
    int d = 0;
    long double theta = SimulatedHourAngle(c, d);
    if (dial.Latitude.Value() < 0) {
        theta = -theta;
    }
    const Point p = EllipsePoint(theta, e.a, e.b, c.sinAbsPhi);
    // Only while the sun can be up: within the sunset hour angle of the longest day.
    const long double longestSunset =
        kPi - SafeArcCos(SafeTan(DegToRad(std::fabs(dial.Latitude.Value()))) *
                         SafeTan(DegToRad(kObliquityDeg)));
    if (std::fabs(theta) < longestSunset) {
        SunDisc(c, p);
        int gnomon = GnomonPosition(Declination(c, d), e, c.cosAbsPhi);
        if (dial.Latitude.Value() < 0) {
            gnomon = -gnomon;
        }
        TraceMoveTo(c, p);
        TraceLineTo(c, 0, gnomon);
    }
}

// Day d of the year across the unrolled cylinder: 1 January on the left edge, 31 December on
// the right.
int DayX(const TraceContext& c, long double d) {
    return ClampRound((d - 1) / 364 * c.dial.Width) - c.w;
}

// The end of the style's shadow below the top edge on day d, for a sun at that altitude.
Point ShadowEnd(const TraceContext& c, int d, long double altitude) {
    const long double styleLength = c.dial.AltitudeStyleLength;
    return Point{DayX(c, d), c.h - ClampRound(SafeTan(altitude) * styleLength)};
}

// The months across the cylinder: dashed lines on the 10th and the 20th, a full line at the
// month's end, and the month's name at the foot of its middle.
void DrawMonthGraduations(TraceContext& c) {
    const Sundial& dial = c.dial;
    ListFamily(c, "Graduations");
    int c0 = 0;
    for (int n = 1; n <= 12; ++n) {
        ListLine(c, MonthNames[n]);
        SelectLinePen(c, kLineOutline);
        c.surface.SetPen({dial.LineColors[kLineOutline], 1, PenStyle::Dash});
        for (int k = 1; k <= 2; ++k) { // the 10th and the 20th
            const int x = DayX(c, c0 + 10 * k);
            TraceMoveTo(c, x, -c.h);
            TraceLineTo(c, x, c.h);
            ListComment(c, "");
        }
        SelectLinePen(c, kLineOutline);
        c0 += kMonthLengths[n - 1];
        const int x = DayX(c, c0); // the month's last day
        TraceMoveTo(c, x, -c.h);
        TraceLineTo(c, x, c.h);
        c.surface.SetTextAlign(kAlignBottom | kAlignCenter);
        c.surface.SetBackgroundTransparent(true);
        TraceText(c, DayX(c, c0 - 14), -c.h, MonthNames[n]);
    }
    c.surface.SetTextAlign(kAlignLeft | kAlignTop);
}

// The curve of the hour j hours before noon (clock hours, shifted for legal time): the end of
// the style's shadow day after day, through the days when the sun is up at that hour.
void DrawAltitudeHourCurve(TraceContext& c, int j, long double phi) {
    const Sundial& dial = c.dial;
    const long double theta = j * kPi / 12 + c.legalShift;
    const std::string number = HourNumber(12 - j);
    ListLine(c, number + " heures");
    if (dial.ShowLegalHours || dial.ShowEotWinter) {
        // Morning and afternoon curves part ways: each gets its own pen.
        const int pen = theta > 0 ? kLineItalic : kLineBabylonian;
        SelectLinePen(c, pen);
        c.surface.SetTextColor(dial.LineColors[pen]);
    }
    const auto altitude = [&](int d) {
        const long double ha = dial.ShowEotWinter ? theta - EquationOfTimeAngle(c, d) : theta;
        return SunAltitude(ha, Declination(c, d), phi);
    };
    const auto next = [&](int d) { return std::min(d + c.hourLineStep, 365); };

    int d = 1;
    long double alt = altitude(d);
    Point p = ShadowEnd(c, d, alt);
    while (true) {
        // Skip the days when the sun does not reach this hour.
        while (alt < 0 && d < 365) {
            d = next(d);
            alt = altitude(d);
            p = ShadowEnd(c, d, alt);
        }
        if (alt < 0) {
            TraceMoveTo(c, p); // day 365 and still no sun: a lone point ends the hour
            break;
        }
        if (theta <= 0 && alt > 0) {
            TraceText(c, p.x, p.y, number); // afternoon curves: numbered at the start
        }
        TraceMoveTo(c, p);
        while (alt >= 0 && d < 365) {
            d = next(d);
            alt = altitude(d);
            p = ShadowEnd(c, d, alt);
            if (alt > 0) {
                if (InsideOutline(dial, p.x, p.y)) {
                    TraceLineTo(c, p);
                } else {
                    TraceMoveTo(c, p);
                }
            }
            if (theta > 0 && alt < 0 && d < 365) {
                TraceText(c, p.x, p.y, number); // morning curves: where they end
            }
        }
        if (theta > 0 && alt > 0) {
            TraceText(c, p.x, p.y, number);
        }
        if (d >= 365) {
            break;
        }
    }
}

// The sun's spot at the end of the style's shadow at the simulated instant, when the sun is up
// and the spot on the dial.
void DrawAltitudeSunSpot(TraceContext& c, long double phi) {
    int d = 0;
    const long double theta = SimulatedHourAngle(c, d);
    const long double alt = SunAltitude(theta, Declination(c, d), phi);
    const Point p = ShadowEnd(c, d, alt);
    if (alt > 0 && InsideOutline(c.dial, p.x, p.y)) {
        SunDisc(c, p);
    }
}

} // namespace

Point EllipsePoint(long double theta, int a, int b, long double sinAbsPhi) {
    if (-0.0001L <= theta && theta <= 0.0001L) {
        return {0, b};
    }
    const long double tangent = SafeTan(theta);
    const int x0 = ClampRound(a / std::sqrt(1 + 1 / (tangent * tangent)));
    const int x = theta > 0 ? x0 : -x0;
    // y from the rounded x, as the point (a sin theta, a sin|phi| cos theta).
    return {x, ClampRound(x * sinAbsPhi / tangent)};
}

void DrawAnalemmaticDial(TraceContext& c) {
    const bool north = c.dial.Latitude.Value() > 0;
    const HourEllipse ellipse = AnalemmaticEllipse(c.dial);
    c.result.ellipseSemiMajor = ellipse.a;
    c.result.ellipseSemiMinor = ellipse.b;

    DrawAxesAndEllipse(c, ellipse);
    DrawCardinalPoints(c, north);
    if (c.dial.ShowSolarHours) {
        DrawEllipseHourPoints(c, ellipse, north);
    }
    DrawGnomonPositions(c, ellipse, north);
    if (c.settings.shadow && !c.Listing()) {
        DrawAnalemmaticShadow(c, ellipse);
    }
}

void DrawAltitudeDial(TraceContext& c) {
    Sundial& dial = c.dial;
    DrawMonthGraduations(c);
    dial.AltitudeStyleLength =
        static_cast<std::int16_t>(AltitudeDialStyleLength(dial.Height, dial.Latitude.Value()));

    const long double phi = DegToRad(dial.Latitude.Value());
    if (dial.ShowSolarHours) {
        ListFamily(c, dial.ShowLegalHours ? "Heures légales" : "Heures solaires");
    }
    SelectLinePen(c, kLineHours);
    if (dial.ShowSolarHours) {
        for (int j = c.e0 - c.legalHours; j <= -c.e0 - c.legalHours; ++j) {
            DrawAltitudeHourCurve(c, j, phi);
        }
    }
    if (c.settings.shadow && !c.Listing()) {
        DrawAltitudeSunSpot(c, phi);
    }
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
// Hour lines of the dials with a fixed gnomon: solar or legal hours, half hours, mean time,
// Italic, Babylonian and antique hours, sinuous lines.
#include <cmath>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "model/dialrules.h"
#include "trace/families.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

// Hour lines run from the June solstice (day 172) to the December one (day 355).
constexpr int kJuneSolstice = 172;
constexpr int kDecemberSolstice = 355;

long double EquationOfTimeAngle(const TraceContext& c, int day) {
    return c.sun[day].eot;
}

// A line made of daily samples: a visible sample joins the previous one when that was visible
// too, and starts a new piece otherwise.
class SampledLine {
public:
    explicit SampledLine(TraceContext& c) : c_(c) {}

    // Projects the sun of one day at hour angle ha into the context's point; true when it is
    // visible.
    bool Project(const SinCos& ha, int day) {
        continues_ = visible_;
        visible_ = ProjectSun(c_.dial, c_.projection, ha, c_.DeclinationOf(day), c_.point) ==
                   kShadowInside;
        if (visible_) {
            if (!anyVisible_) {
                first_ = c_.point;
            }
            last_ = c_.point;
            anyVisible_ = true;
        }
        return visible_;
    }

    // Draws the visible sample just projected.
    void Draw() {
        if (continues_) {
            TraceLineTo(c_, c_.point);
        } else {
            TraceMoveTo(c_, c_.point);
        }
    }

    bool anyVisible() const { return anyVisible_; }

    // In listing mode, the direction of the line from its first to its last visible point.
    void ListDirection() const {
        if (c_.Listing() && anyVisible_) {
            ListAngle(c_, first_.x - last_.x, first_.y - last_.y);
        }
    }

private:
    TraceContext& c_;
    bool visible_ = false;
    bool continues_ = false;
    bool anyVisible_ = false;
    Point first_;
    Point last_;
};

// "13h. 30min.": the clock time of a line m minutes before noon.
std::string HoursAndMinutes(int m) {
    return std::to_string((720 - m) / 60) + "h. " + std::to_string((720 - m) % 60) + "min.";
}

// Hours counted from sunrise or sunset, sampled from the June to the December solstice;
// `hourAngle` gives the line's hour angle on a day; the label goes to the first visible point
// after day `labelAfter`.
template <typename HourAngle>
void DrawTemporaryHourLine(TraceContext& c, const std::string& label, int labelAfter,
                           HourAngle hourAngle) {
    SampledLine line(c);
    bool labelled = false;
    for (int d = kJuneSolstice; d <= kDecemberSolstice; d += c.hourLineStep) {
        if (line.Project(SinCosOf(hourAngle(d)), d)) {
            line.Draw();
            if (!labelled && d > labelAfter) {
                TraceText(c, c.point.x, c.point.y, label);
                labelled = true;
            }
        }
    }
}

// Hours counted m hours before sunset (Italic) or after sunrise (Babylonian).
void DrawHoursFromHorizon(TraceContext& c, int pen, const char* comment, int labelAfter,
                          bool fromSunrise) {
    c.surface.SelectFont(c.settings.dialFont);
    SelectLinePen(c, pen);
    c.surface.SetTextColor(c.dial.LineColors[pen]);
    ListFamily(c, comment);
    for (int m = 0; m <= 2 * c.hourSpan - 1; ++m) {
        const std::string label = HourNumber(m);
        ListLine(c, " Heure " + label);
        DrawTemporaryHourLine(c, label, labelAfter, [&](int d) {
            const long double sunset = c.HalfDayArcOf(d);
            return fromSunrise ? sunset - m * kPi / 12 : -sunset + m * kPi / 12;
        });
    }
    SelectLinePen(c, kLineHours);
}

} // namespace

void DrawSolarHourLines(TraceContext& c) {
    const Sundial& dial = c.dial;
    ListFamily(c, dial.ShowLegalHours ? "Heures légales" : "Heures solaires");
    SelectLinePen(c, kLineHours);
    c.surface.SetTextColor(dial.TextColor);
    for (int j = -c.hourSpan; j <= c.hourSpan; ++j) {
        const long double ha = j * kPi / 12 + c.legalShift;
        const SinCos hourAngle = SinCosOf(ha);
        const int hour = 12 - j;
        const std::string number = HourNumber(hour);
        ListLine(c, number + " heures");
        SampledLine line(c);
        for (int d = 171; d < 356; d += c.hourLineStep) {
            const bool first = !line.anyVisible();
            if (line.Project(hourAngle, d)) {
                if (first && hour != 0) {
                    TraceText(c, c.point.x, c.point.y, number);
                }
                if (dial.ShowSolarHours) {
                    line.Draw();
                }
            }
        }
        // The direction is listed from the visible points even when the line itself is not
        // drawn (only its number is).
        line.ListDirection();

        if (dial.ShowHalfHours) {
            ListLine(c, HourNumber(11 - j) + " heures 1/2");
            SelectLinePen(c, kLineHalfHours);
            SampledLine half(c);
            const SinCos halfHour = SinCosOf(ha + kPi / 24);
            for (int d = 171; d <= 356; d += c.hourLineStep) {
                if (half.Project(halfHour, d)) {
                    half.Draw();
                }
            }
            half.ListDirection();
            SelectLinePen(c, kLineHours);
        }
    }
}

void DrawMeanTimeLines(TraceContext& c, bool summer) {
    ListFamily(c, summer ? "Heures avec équation du temps, du 21/6 au 21/12"
                         : "Heures avec équation du temps, du 21/12 au 21/6");
    SelectLinePen(c, kLineMeanTime);
    const int span = MeanTimeSpan(c.dial.Latitude.Value(), c.hourInterval);
    // Summer: 21 June to the first sample past 21 December. Winter: 20 December to the first
    // sample past 21 June of the next year (537 = 172 + 365).
    const int firstDay = summer ? kJuneSolstice : 354;
    const int lastDay = summer ? kDecemberSolstice : 537;
    for (int m = -span; m <= span; m += c.hourInterval) {
        ListLine(c, HoursAndMinutes(m));
        SelectLinePen(c, m % 60 == 0 ? kLineMeanTime : kLineHalfHours);
        const long double clock = m / 60.0L / 12 * kPi + c.legalShift;
        SampledLine line(c);
        for (int d = firstDay;; d += c.hourLineStep) {
            const int day = d > 365 ? d - 365 : d;
            if (line.Project(SinCosOf(clock - EquationOfTimeAngle(c, day)), day)) {
                line.Draw();
            }
            if (d > lastDay) {
                break; // this last sample reaches the solstice
            }
        }
    }
    SelectLinePen(c, kLineHours);
}

void DrawItalicHours(TraceContext& c) {
    if (HoursFromSunriseExist(c.dial.Latitude.Value())) {
        DrawHoursFromHorizon(c, kLineItalic, "Heure italiques", 200, false);
    }
}

void DrawBabylonianHours(TraceContext& c) {
    if (HoursFromSunriseExist(c.dial.Latitude.Value())) {
        DrawHoursFromHorizon(c, kLineBabylonian, "Heure babyloniques", 300, true);
    }
}

void DrawAntiqueHours(TraceContext& c) {
    if (!HoursFromSunriseExist(c.dial.Latitude.Value())) {
        return;
    }
    SelectLinePen(c, kLineMeanTime);
    c.surface.SetTextColor(c.dial.LineColors[kLineMeanTime]);
    ListFamily(c, "Heure antiques");
    // The day from sunrise (0) to sunset (12) in twelve equal parts; noon is 6.
    for (int k = -6; k <= 6; ++k) {
        const std::string label = HourNumber(6 - k);
        ListLine(c, " Heure " + label);
        DrawTemporaryHourLine(c, label, 250, [&](int d) { return c.HalfDayArcOf(d) * k / 6; });
    }
    SelectLinePen(c, kLineHours);
}

Point SpiralPoint(const TraceContext& c, Point shadow, int day) {
    // The point at distance r from the pole P in the direction of the shadow S. Written with the
    // angle alpha = atan(dx / dy) - pi/2 (plus pi when S lies above P), it is
    // P + r (-cos alpha, sin alpha), which is P + r (S - P) / |S - P|: computed that way, without
    // the three trigonometric calls, for the same point.
    const long double dx = shadow.x - c.dial.PoleX;
    const long double dy = shadow.y - c.dial.PoleY;
    const long double r = SpiralRadius(c.dial, day) / std::sqrt(dx * dx + dy * dy);
    return {ClampRound(c.dial.PoleX + r * dx), ClampRound(c.dial.PoleY + r * dy)};
}

void DrawSinuousHourLines(TraceContext& c) {
    Sundial& dial = c.dial;
    ListFamily(c, "Lignes sinueuses");
    SelectLinePen(c, kLineMeanTime);
    c.surface.SetTextColor(dial.LineColors[kLineMeanTime]);
    const int span = MeanTimeSpan(dial.Latitude.Value(), c.hourInterval);
    const long double shift = dial.ShowLegalHours ? c.legalShift : 0;

    // The sun's direction on a day, carried to the spiral around the pole; false when the
    // shadow gives no direction.
    const auto spiral = [&](long double clock, int day, Point& q) {
        const int code =
            ProjectSun(dial, c.projection, SinCosOf(clock - EquationOfTimeAngle(c, day)),
                       c.DeclinationOf(day), c.point);
        if ((code != kShadowInside && code != kShadowOutside) ||
            !(std::fabs(static_cast<long double>(c.point.y) - dial.PoleY) > 0.000001L)) {
            return false;
        }
        q = SpiralPoint(c, c.point, day);
        return true;
    };

    for (int m = -span; m <= span; m += c.hourInterval) {
        ListLine(c, HoursAndMinutes(m));
        SelectLinePen(c, m % 60 == 0 ? kLineMeanTime : kLineHalfHours);
        const long double clock = m / 60.0L / 12 * kPi + shift;
        bool runStarts = true;
        bool drawnSegment = false;
        bool lastInside = false;
        Point q;
        for (int d = 1; d <= 365; d += c.hourLineStep) {
            Point next;
            if (!spiral(clock, d, next)) {
                runStarts = true;
                continue;
            }
            q = next;
            lastInside = InsideOutline(dial, q.x, q.y);
            if (!lastInside) {
                runStarts = true;
            } else if (runStarts) {
                TraceMoveTo(c, q);
                runStarts = false;
            } else {
                TraceLineTo(c, q);
                drawnSegment = true;
            }
        }
        if (!dial.ShowSolarHours && m % 60 == 0 && drawnSegment && lastInside) {
            TraceText(c, q.x, q.y, std::to_string((720 - m) / 60));
        }
    }
    SelectLinePen(c, kLineHours);

    // The first day of each month, as arcs across the sinuous lines.
    for (int n = 1; n <= 12; ++n) {
        int firstDay = 1;
        int month = n;
        const int d = DayOfYear(firstDay, month);
        bool runStarts = true;
        for (int m = -span; m <= span; m += c.arcStep) {
            Point q;
            if (!spiral(m / 60.0L / 12 * kPi + shift, d, q) || !InsideOutline(dial, q.x, q.y)) {
                runStarts = true;
                continue;
            }
            if (runStarts) {
                const LogFont previous = c.surface.SelectFont(c.settings.smallFont);
                TraceText(c, q.x, q.y, std::string(" 1er ") + MonthNames[n]);
                c.surface.SelectFont(previous);
                TraceMoveTo(c, q);
                runStarts = false;
            } else {
                TraceLineTo(c, q);
            }
        }
    }
}

} // namespace umbrak

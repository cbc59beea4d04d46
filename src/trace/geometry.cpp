// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/geometry.h"

#include <algorithm>
#include <cmath>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "model/dialkind.h"

namespace umbrak {
namespace {

// A sun this far below the horizon, or this close to the dial's plane, casts no shadow; the
// small margins keep rounding noise from deciding.
constexpr long double kBelowHorizon = -0.000001L;
constexpr long double kGrazing = 0.000001L;
// Below this, the earth's axis counts as parallel to the plane.
constexpr long double kPolarAxisParallel = 0.0001L;

bool Beyond(long double v) {
    return !(std::fabs(v) <= kCoordinateLimit);
} // NaN too

// The even-rounded integer of a value already known to be within the limit.
int RoundInside(long double v) {
    return static_cast<int>(std::rint(v));
}

int ClampToLimit(long v) {
    return static_cast<int>(std::clamp<long>(v, -kCoordinateLimit, kCoordinateLimit));
}

} // namespace

thread_local unsigned long ProjectionCount = 0;

ProjectionContext MakeProjectionContext(const Sundial& dial) {
    ProjectionContext c;
    c.phi = DegToRad(dial.Latitude.Value());
    c.sinPhi = std::sin(c.phi);
    c.cosPhi = std::cos(c.phi);
    const long double d = DegToRad(dial.Declination.Value());
    c.sinD = std::sin(d);
    c.cosD = std::cos(d);
    const long double i = DegToRad(dial.Inclination.Value());
    c.sinI = std::sin(i);
    c.cosI = std::cos(i);
    return c;
}

SinCos SinCosOf(long double angle) {
    // The sun's angles are known to far fewer digits than a double holds, and a dial's
    // coordinates are rounded to tenths of a millimetre: the double-precision sine and cosine
    // (many times faster than the extended ones) change a point only in the last digits of its
    // unrounded value. The rest of the projection runs in extended precision.
    double s = 0;
    double c = 0;
    ::sincos(static_cast<double>(angle), &s, &c);
    return {s, c};
}

int ProjectSun(const Sundial& dial, const ProjectionContext& c, long double ha, long double delta,
               Point& point) {
    return ProjectSun(dial, c, SinCosOf(ha), SinCosOf(delta), point);
}

int ProjectSun(const Sundial& dial, const ProjectionContext& c, const SinCos& ha,
               const SinCos& delta, Point& point) {
    ++ProjectionCount;
    long double a = 0;
    long double b = 0;
    if (DialKindOf(dial.DialType).wires) {
        // The sun's altitude has the sign of its sine.
        if (SafeArcSin(ha.cos * delta.cos * c.cosPhi + delta.sin * c.sinPhi) < 0) {
            return kShadowTooFar;
        }
        const long double tanDelta = SafeTan(delta.sin, delta.cos);
        // Components of the sun's direction divided by cos(delta).
        const long double south = ha.cos * c.sinPhi - tanDelta * c.cosPhi;
        const long double q = south * c.cosD + ha.sin * c.sinD;
        if (q == 0) {
            return kSunBelowHorizon;
        }
        a = -dial.SecondLength * (south * c.sinD - ha.sin * c.cosD) / q;
        b = dial.StyleLength * (ha.cos * c.cosPhi + tanDelta * c.sinPhi) / q;
        if (!(b >= kGrazing)) {
            return kSunBehindDial;
        }
        if (Beyond(a) || Beyond(b)) {
            return kShadowTooFar;
        }
        // The vertical wire's shadow lies on the side away from the sun: left of the crossing
        // for a morning sun, seen facing the wall (as on the plane dial).
        point = {dial.StyleFootX - RoundInside(a), dial.StyleFootY - RoundInside(b)};
    } else {
        const long double sS = delta.cos * ha.cos * c.sinPhi - delta.sin * c.cosPhi;
        const long double sE = delta.cos * ha.sin;
        const long double sZ = delta.cos * ha.cos * c.cosPhi + delta.sin * c.sinPhi;
        if (sZ <= kBelowHorizon) {
            return kSunBelowHorizon;
        }
        const long double towardsNormal = sS * c.cosD + sE * c.sinD;
        const long double n = towardsNormal * c.sinI + sZ * c.cosI;
        if (!(n > kGrazing)) {
            return kSunBehindDial;
        }
        const long double length = dial.StyleLength;
        a = length * (sE * c.cosD - sS * c.sinD) / n;
        b = length * (towardsNormal * c.cosI - sZ * c.sinI) / n;
        if (Beyond(a) || Beyond(b)) {
            return kShadowTooFar;
        }
        point = {dial.StyleFootX - RoundInside(a), dial.StyleFootY + RoundInside(b)};
    }
    return InsideOutline(dial, point.x, point.y) ? kShadowInside : kShadowOutside;
}

int PolePoint(Sundial& dial, const ProjectionContext& c) {
    // The earth's axis, (-cos phi, 0, sin phi) in south, east, zenith axes, met by the plane.
    const long double n = -c.cosPhi * c.cosD * c.sinI + c.sinPhi * c.cosI;
    if (!(std::fabs(n) >= kPolarAxisParallel)) {
        dial.PoleX = kCoordinateLimit;
        return 1;
    }
    const long double length = dial.StyleLength;
    const long x = dial.StyleFootX - ClampRound(length * c.cosPhi * c.sinD / n);
    const long y = dial.StyleFootY +
                   ClampRound(length * (-c.cosPhi * c.cosD * c.cosI - c.sinPhi * c.sinI) / n);
    // Limited again: the foot plus a clamped offset could pass what the fields hold.
    dial.PoleX = static_cast<std::int16_t>(ClampToLimit(x));
    dial.PoleY = static_cast<std::int16_t>(ClampToLimit(y));
    return 0;
}

long double LegalShift(const Sundial& dial) {
    if (!dial.ShowLegalHours) {
        return 0;
    }
    const long double zoneHours = dial.TimeZoneHours + dial.TimeZoneMinutes / 60.0L;
    return DegToRad(dial.Longitude.Value()) + zoneHours / 12 * kPi;
}

int HourSpan(long double latitudeDeg) {
    return ClampRound(HalfDayArc(DegToRad(std::fabs(latitudeDeg)), DegToRad(kObliquityDeg)) / kPi *
                      12);
}

int MeanTimeSpan(long double latitudeDeg, int hourInterval) {
    const int minutes = ClampRound(
        HalfDayArc(DegToRad(std::fabs(latitudeDeg)), DegToRad(kObliquityDeg)) / kPi * 12 * 60);
    return minutes / hourInterval * hourInterval;
}

long double SpiralRadius(const Sundial& dial, int day) {
    return static_cast<long double>(dial.SecondLength) * day / 365 + dial.SecondLength;
}

SimulatedSun SimulatedSunAt(const Sundial& dial, DateTimeValue when,
                            const SunTableArray& sunTable) {
    const CivilDateTime civil = DecodeDateTime(when);
    int day = civil.day;
    int month = civil.month;
    SimulatedSun sun;
    sun.day = DayOfYear(day, month);
    const long double clock = civil.hour + civil.minute / 60.0L + civil.second / 3600.0L;
    // The drawing counts hour angles positive in the morning: the clock's runs the other way.
    sun.hourAngle = -(sunTable[sun.day].eot + (clock - 12) / 12 * kPi - LegalShift(dial));
    sun.declination = sunTable[sun.day].declination;
    return sun;
}

HourEllipse AnalemmaticEllipse(const Sundial& dial) {
    const int w = dial.Width / 2;
    const int h = dial.Height / 2;
    const long double sinAbsPhi = std::sin(DegToRad(std::fabs(dial.Latitude.Value())));
    int a = ClampRound(w * 0.9L);
    int b = ClampRound(a * sinAbsPhi);
    if (h < b) {
        b = ClampRound(h * 0.9L);
        a = ClampRound(b / sinAbsPhi);
    }
    return {a, b};
}

int GnomonPosition(long double delta, HourEllipse e, long double cosAbsPhi) {
    return ClampRound(SafeTan(delta) * e.a * cosAbsPhi);
}

int ClampRound(long double value) {
    if (std::fabs(value) < kCoordinateLimit) {
        return static_cast<int>(std::rint(value));
    }
    if (value >= kCoordinateLimit) {
        return kCoordinateLimit;
    }
    if (value <= -kCoordinateLimit) {
        return -kCoordinateLimit;
    }
    return 0; // not a number: no direction to go
}

bool InsideOutline(const Sundial& dial, int x, int y) {
    const int w = dial.Width / 2;
    const int h = dial.Height / 2;
    return -w < x && x < w && -h < y && y < h;
}

int AltitudeDialStyleLength(int height, long double latitudeDeg) {
    const long double noonAltitude =
        SunAltitude(0, DegToRad(kObliquityDeg), DegToRad(std::fabs(latitudeDeg)));
    const long double length = height * 0.9L / SafeTan(noonAltitude);
    // The record holds 16 bits: a length beyond what it holds (or a sun that never rises at
    // noon, on a latitude beyond the pole) is limited like any coordinate.
    return ClampRound(length);
}

int SafeHourLineStep(const Sundial& dial) {
    return std::clamp<int>(dial.HourLineStep, 1, 30);
}

int SafeArcStep(const Sundial& dial) {
    return std::clamp<int>(dial.ArcStep, 1, 60);
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "model/sundial.h"
#include "trace/surface.h"

namespace umbrak {

// Every computed dial coordinate stays within this many tenths of a millimetre of the centre;
// 32000 in PoleX means that the dial has no pole point.
inline constexpr int kCoordinateLimit = 32000;

// The sines and cosines of the place and of the dial plane, computed once per trace.
//   phi  latitude (radians, north positive)
//   D    declination of the plane (radians, east positive, 0 facing south)
//   i    inclination of the plane (radians, 0 horizontal facing up, pi/2 vertical)
struct ProjectionContext {
    long double phi = 0;
    long double sinPhi = 0;
    long double cosPhi = 1;
    long double sinD = 0;
    long double cosD = 1;
    long double sinI = 1;
    long double cosI = 0;
};

ProjectionContext MakeProjectionContext(const Sundial& dial);

// The sine and cosine of an angle, computed once where many projections share the angle.
struct SinCos {
    long double sin = 0;
    long double cos = 1;
};
SinCos SinCosOf(long double angle);

// Where a sun direction casts its shadow on the dial, and whether it does.
enum ProjectionCode : int {
    kShadowInside = 0,    // the point exists and lies strictly inside the outline
    kShadowOutside = -1,  // the point exists, on or beyond the outline
    kSunBelowHorizon = 1, // (plane dial); bifilar: the wall-normal component is exactly 0
    kSunBehindDial = 2,   // the sun lights the other face
    kShadowTooFar = 3,    // a coordinate would pass the limit; bifilar: sun below the horizon
};

// The shadow of the style's tip (a plane dial with a straight style) or the crossing of the two
// wires' shadows (a kind with wires, DialKind::wires) for the sun at hour angle `ha` (radians,
// 0 at the meridian, positive in the morning) and declination `delta` (radians).
// On kShadowInside and kShadowOutside the point is written to `point`; otherwise `point` keeps
// what it held.
int ProjectSun(const Sundial& dial, const ProjectionContext& context, long double ha,
               long double delta, Point& point);
// The same with the sines and cosines of ha and delta already known.
int ProjectSun(const Sundial& dial, const ProjectionContext& context, const SinCos& ha,
               const SinCos& delta, Point& point);

// How many times ProjectSun has run on this thread: for measuring what a trace costs.
extern thread_local unsigned long ProjectionCount;

// The pole point, where the polar style through the tip meets the plane: stored in PoleX and
// PoleY (each limited to +-32000). Returns 0, or 1 with PoleX = 32000 when the earth's axis is
// parallel to the plane (a polar dial) and there is no pole point.
int PolePoint(Sundial& dial, const ProjectionContext& context);

// The hour-angle shift of the clock (radians): longitude and zone offset when the dial shows
// legal time, 0 for solar time. A clock reading T is drawn at ha = (12 - T) * pi/12 + shift.
long double LegalShift(const Sundial& dial);

// Whole hours on each side of noon of the longest day at `latitudeDeg`: 8 at 45 degrees, 12
// beyond the polar circle.
int HourSpan(long double latitudeDeg);

// Minutes on each side of noon covered by the mean-time and sinuous lines: the longest
// half-day, rounded to a multiple of the hour interval (minutes).
int MeanTimeSpan(long double latitudeDeg, int hourInterval);

// Distance from the pole at which day `day` lies on the sinuous hour lines.
long double SpiralRadius(const Sundial& dial, int day);

// The sun of the shadow simulation at `when` (local legal time) as the trace takes it: its hour
// angle (radians, positive in the morning, as ProjectSun takes it) from the clock, the
// equation of time and the legal-time shift, its declination, and the day of the year.
struct SimulatedSun {
    long double hourAngle = 0;
    long double declination = 0;
    int day = 1;
};
SimulatedSun SimulatedSunAt(const Sundial& dial, DateTimeValue when, const SunTableArray& sunTable);

// The hour ellipse of an analemmatic dial, semi-axes in tenths of a millimetre: nine tenths of
// the half width, or of the half height when the ellipse would not fit.
struct HourEllipse {
    int a = 0; // semi-major, east-west
    int b = 0; // semi-minor, along the meridian
};
HourEllipse AnalemmaticEllipse(const Sundial& dial);

// Where an analemmatic dial's gnomon stands on the minor axis for a sun of declination `delta`
// (radians), tenths of a millimetre from the centre, before the southern hemisphere's mirror.
int GnomonPosition(long double delta, HourEllipse e, long double cosAbsPhi);

// Rounds to the nearest integer (halves to even) and limits the result to +-32000.
int ClampRound(long double value);

// True when the point lies strictly inside the dial rectangle.
bool InsideOutline(const Sundial& dial, int x, int y);

// The style length of an altitude dial whose longest shadow (noon of the June solstice) reaches
// nine tenths of `height`.
int AltitudeDialStyleLength(int height, long double latitudeDeg);

// The sampling steps of a record, made safe for the loops that use them whatever a file holds:
// days between the points of an hour line (1 to 30) and minutes between the points of a date
// arc (1 to 60). The minutes between mean-time lines are RaiseToDivisorOf60 (model/units.h).
int SafeHourLineStep(const Sundial& dial);
int SafeArcStep(const Sundial& dial);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the 3D view of a dial computes before it paints: the sun and the gnomon at the simulated
// instant, the shadows on the face, and the camera that turns a point into window pixels. No Qt
// here, so that the shadow can be checked against the 2D simulation without pixels.
//
// Two frames: the dial's (mm, fab/parts.h: x right and y up on the face, z out of it, origin at
// the centre of the dial rectangle) and the world's, the horizon's axes (south, east, zenith)
// in mm with the same origin.

#include <optional>
#include <vector>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "fab/geometry3.h"
#include "fab/parts.h"
#include "model/sundial.h"

namespace umbrak {

// The unit vector along `v`; `v` itself when it has no length.
Vec3 Normalized(const Vec3& v);

// A dial-frame point or direction in the world's axes, and back.
Vec3 DialToWorld(const DialFrame& frame, const Vec3& p);
Vec3 WorldToDial(const DialFrame& frame, const Vec3& v);

// Where the shadow of `point` (dial frame, mm) falls on the face z = 0 for a sun in the
// direction `sunInDialFrame` (a unit vector towards the sun). Only meaningful when the sun is
// in front of the face (sunInDialFrame.z > 0): the caller checks it.
Vec3 ShadowOnFace(const Vec3& point, const Vec3& sunInDialFrame);

// The convex hull of points of the face, counter-clockwise, without repeated points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

// The outline on the face of a convex solid's shadow (the hull of its corners' shadows).
std::vector<Vec2> SolidShadow(const Solid& solid, const Vec3& sunInDialFrame);

// The sun of the shadow simulation at one instant, as the 3D view shows it.
struct ViewSun {
    Vec3 horizon;        // unit vector towards the sun, world axes
    Vec3 inDial;         // the same in the dial's frame
    double azimuth = 0;  // radians from the south towards the east
    int day = 1;         // of the year, for the movable gnomons
    bool up = false;     // above the horizon
    bool onFace = false; // up and in front of the face: the gnomon casts a shadow on it
};

// Everything the view draws that depends on the instant: the dial's frame (the altitude dial's
// turns to the sun), the sun, and the gnomon moved to where it stands that day.
struct ViewScene {
    DialFrame frame;
    ViewSun sun;
    std::vector<Solid> solids;
    std::vector<Segment3> wires;
    Vec3 shadowPoint;
    double widthMm = 0; // of the dial rectangle
    double heightMm = 0;
};

// The scene of `dial` with its gnomon `parts` at `when` (the simulation's local legal time).
ViewScene SceneAt(const Sundial& dial, const GnomonParts& parts, DateTimeValue when,
                  const SunTableArray& sunTable = SunTable);

// A perspective camera looking at the centre of the dial. Its axes are world unit vectors:
// `forward` from the eye towards the dial's centre, `right` and `up` those of the window.
struct Camera {
    Vec3 right{0, 1, 0};
    Vec3 up{0, 0, 1};
    Vec3 forward{-1, 0, 0};
    double distance = 1000; // mm from the eye to the dial's centre
    double scale = 1;       // window pixels per mm at the dial's centre, across the view
    double centreX = 0;     // window pixels where the dial's centre appears
    double centreY = 0;
};

// The eye's place in the world.
Vec3 EyeOf(const Camera& camera);

// The window pixel of a world point (x right, y down); none for a point at or behind the eye.
std::optional<Vec2> ProjectWorld(const Camera& camera, const Vec3& world);
// The same for a point of the dial's frame.
std::optional<Vec2> ProjectDialPoint(const Camera& camera, const DialFrame& frame, const Vec3& p);

// The camera looking straight at the face, the face's y upwards: at the same scale, the face
// shows as the 2D view shows the dial.
Camera FaceOnCamera(const DialFrame& frame, const Camera& placing);

// The camera turned around the dial's centre: by `turn` radians around the zenith (positive
// turns the eye anticlockwise seen from above) and by `tilt` radians around the window's
// horizontal (positive raises the eye).
Camera OrbitCamera(const Camera& camera, double turn, double tilt);

// The camera from azimuth `azimuth` (radians from the south towards the east) and `elevation`
// above the horizon, the zenith upwards.
Camera CameraFrom(double azimuth, double elevation, const Camera& placing);

// The view the window opens with: from the front of the face and above it.
Camera OpeningCamera(const DialFrame& frame, const Camera& placing);

} // namespace umbrak

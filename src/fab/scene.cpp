// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/scene.h"

#include <algorithm>
#include <cmath>

#include "trace/geometry.h"

namespace umbrak {

namespace {

// Nearer than this to the eye's plane (mm), a point has no place on the window.
constexpr double kNearestDepthMm = 1e-3;
// The opening view: above the face, turned a little off its normal.
constexpr double kOpeningTurn = 35.0 * M_PI / 180.0;
constexpr double kOpeningElevation = 30.0 * M_PI / 180.0;

Vec3 MovedBy(const Vec3& p, const Vec3& shift) {
    return p + shift;
}

// `v` turned by `angle` radians around the unit vector `axis` (Rodrigues' formula).
Vec3 Rotated(const Vec3& v, const Vec3& axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return c * v + s * Cross(axis, v) + ((1 - c) * Dot(axis, v)) * axis;
}

double Turning(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The camera's axes for an eye looking along `forward`, the zenith upwards; looking straight up
// or down, the window's up is `fallbackUp`.
Camera Looking(const Vec3& forward, const Vec3& fallbackUp, const Camera& placing) {
    Camera camera = placing;
    camera.forward = Normalized(forward);
    Vec3 right = Cross(camera.forward, Vec3{0, 0, 1});
    if (Dot(right, right) < 1e-12) {
        right = Cross(camera.forward, fallbackUp);
    }
    camera.right = Normalized(right);
    camera.up = Cross(camera.right, camera.forward);
    return camera;
}

} // namespace

Vec3 Normalized(const Vec3& v) {
    const double length = Length(v);
    return length > 0 ? (1 / length) * v : v;
}

Vec3 DialToWorld(const DialFrame& frame, const Vec3& p) {
    return p.x * frame.x + p.y * frame.y + p.z * frame.z;
}

Vec3 WorldToDial(const DialFrame& frame, const Vec3& v) {
    return {Dot(v, frame.x), Dot(v, frame.y), Dot(v, frame.z)};
}

Vec3 ShadowOnFace(const Vec3& point, const Vec3& sunInDialFrame) {
    // Along the sun's ray, away from the sun, down to z = 0.
    return point - (point.z / sunInDialFrame.z) * sunInDialFrame;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    // Andrew's monotone chain; collinear points are left out, so a flat solid's hull stays a
    // clean outline.
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) {
        return points;
    }
    std::vector<Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && Turning(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && Turning(hull[k - 2], hull[k - 1], *it) <= 0) {
            --k;
        }
        hull[k++] = *it;
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<Vec2> SolidShadow(const Solid& solid, const Vec3& sunInDialFrame) {
    std::vector<Vec2> shadows;
    shadows.reserve(solid.vertices.size());
    for (const Vec3& v : solid.vertices) {
        const Vec3 s = ShadowOnFace(v, sunInDialFrame);
        shadows.push_back({s.x, s.y});
    }
    return ConvexHull(std::move(shadows));
}

namespace {

ViewSun SunAt(const Sundial& dial, DateTimeValue when, const SunTableArray& sunTable) {
    const SimulatedSun simulated = SimulatedSunAt(dial, when, sunTable);
    ViewSun sun;
    sun.day = simulated.day;
    sun.horizon = SunInHorizon(dial, static_cast<double>(simulated.hourAngle),
                               static_cast<double>(simulated.declination));
    sun.azimuth = std::atan2(sun.horizon.y, sun.horizon.x);
    sun.up = sun.horizon.z > 0;
    return sun;
}

} // namespace

ViewScene SceneAt(const Sundial& dial, const GnomonParts& parts, DateTimeValue when,
                  const SunTableArray& sunTable) {
    ViewScene scene;
    scene.sun = SunAt(dial, when, sunTable);
    scene.frame = DialFrameOf(dial, scene.sun.azimuth);
    scene.sun.inDial = WorldToDial(scene.frame, scene.sun.horizon);
    scene.sun.onFace = scene.sun.up && scene.sun.inDial.z > 0;
    const Vec3 shift = GnomonShiftOn(dial, scene.sun.day, sunTable);
    scene.solids = parts.solids;
    for (Solid& solid : scene.solids) {
        for (Vec3& v : solid.vertices) {
            v = MovedBy(v, shift);
        }
    }
    scene.wires = parts.wires;
    for (Segment3& wire : scene.wires) {
        wire = {MovedBy(wire.from, shift), MovedBy(wire.to, shift)};
    }
    scene.shadowPoint = MovedBy(parts.shadowPoint, shift);
    scene.widthMm = dial.Width / 10.0;
    scene.heightMm = dial.Height / 10.0;
    return scene;
}

Vec3 EyeOf(const Camera& camera) {
    return -camera.distance * camera.forward;
}

std::optional<Vec2> ProjectWorld(const Camera& camera, const Vec3& world) {
    const Vec3 v = world - EyeOf(camera);
    const double depth = Dot(v, camera.forward);
    if (depth < kNearestDepthMm) {
        return std::nullopt;
    }
    // The focal length makes one mm at the dial's centre `scale` pixels.
    const double k = camera.scale * camera.distance / depth;
    return Vec2{camera.centreX + k * Dot(v, camera.right), camera.centreY - k * Dot(v, camera.up)};
}

std::optional<Vec2> ProjectDialPoint(const Camera& camera, const DialFrame& frame, const Vec3& p) {
    return ProjectWorld(camera, DialToWorld(frame, p));
}

Camera FaceOnCamera(const DialFrame& frame, const Camera& placing) {
    Camera camera = placing;
    camera.right = frame.x;
    camera.up = frame.y;
    camera.forward = -1 * frame.z;
    return camera;
}

Camera OrbitCamera(const Camera& camera, double turn, double tilt) {
    Camera turned = camera;
    const Vec3 zenith{0, 0, 1};
    for (Vec3* axis : {&turned.right, &turned.up, &turned.forward}) {
        *axis = Rotated(*axis, zenith, turn);
    }
    // The eye goes up when forward tips down: a turn of -tilt around the window's right.
    turned.up = Rotated(turned.up, turned.right, -tilt);
    turned.forward = Rotated(turned.forward, turned.right, -tilt);
    return turned;
}

Camera CameraFrom(double azimuth, double elevation, const Camera& placing) {
    const Vec3 towardsEye{std::cos(elevation) * std::cos(azimuth),
                          std::cos(elevation) * std::sin(azimuth), std::sin(elevation)};
    // Straight down from the zenith, north at the top of the window.
    return Looking(-1 * towardsEye, Vec3{-1, 0, 0}, placing);
}

Camera OpeningCamera(const DialFrame& frame, const Camera& placing) {
    // In front of the face and on the side its y points away from: from the south of a level
    // dial in the north, square to a wall; the same rule for the planes in between.
    const Vec3 front = frame.z - frame.y;
    const double azimuth = std::atan2(front.y, front.x);
    return CameraFrom(azimuth + kOpeningTurn, kOpeningElevation, placing);
}

} // namespace umbrak

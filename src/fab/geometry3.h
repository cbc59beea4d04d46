// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small vector arithmetic for the parts' geometry.

#include <cmath>
#include <numbers>

#include "astro/ephemeris.h"
#include "fab/parts.h"

namespace umbrak {

// Converts degrees to radians: 180 gives π.
inline double Radians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}
// Converts radians to degrees: π/2 gives 90.
inline double Degrees180(double radians) {
    return radians * (180 / std::numbers::pi);
}
inline double ObliquityRadians() {
    return Radians(static_cast<double>(kObliquityDeg));
}

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double k, Vec2 a) {
    return {k * a.x, k * a.y};
}
inline double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Gives the z component of the 3D cross product. It is positive when b turns counter-clockwise
// from a, so Cross({1,0},{0,1}) = 1, and it is 0 for parallel vectors.
inline double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// hypot avoids overflow and underflow in the squares; the 3D Length uses sqrt of the dot product
// instead.
inline double Length(Vec2 a) {
    return std::hypot(a.x, a.y);
}

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double k, Vec3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: the x unit vector crossed with the y unit vector gives the z unit vector.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

} // namespace umbrak

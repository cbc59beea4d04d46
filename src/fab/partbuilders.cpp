// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/partbuilders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fab/geometry3.h"
#include "trace/geometry.h"

namespace umbrak {

std::string Mm(double value) {
    char text[32];
    // Magnitudes under 0.05 print as 0.0, so a value such as -0.04 never shows as "-0.0".
    std::snprintf(text, sizeof text, "%.1f", std::fabs(value) < 0.05 ? 0.0 : value);
    return text;
}

std::string Degrees(double value) {
    return Mm(value) + "°";
}

std::vector<Vec2> RectangleOutline(double width, double height) {
    return {{0, 0}, {width, 0}, {width, height}, {0, height}};
}

Solid Box(Vec3 low, Vec3 high) {
    Solid box;
    for (int k = 0; k < 8; ++k) {
        // Bit 0 of k picks high.x, bit 1 high.y and bit 2 high.z; for example, k = 5 gives
        // (high.x, low.y, high.z).
        box.vertices.push_back({(k & 1) != 0 ? high.x : low.x, (k & 2) != 0 ? high.y : low.y,
                                (k & 4) != 0 ? high.z : low.z});
    }
    box.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // The face lists need not wind correctly, because OrientOutward turns any inward-facing face
    // around.
    OrientOutward(box);
    return box;
}

void OrientOutward(Solid& solid) {
    Vec3 centre;
    for (const Vec3& v : solid.vertices) {
        centre = centre + v;
    }
    centre = (1.0 / static_cast<double>(solid.vertices.size())) * centre;
    for (std::vector<int>& face : solid.faces) {
        // Newell's normal, whatever the face's shape.
        Vec3 normal;
        Vec3 middle;
        for (std::size_t k = 0; k < face.size(); ++k) {
            const Vec3 a = solid.vertices[face[k]];
            const Vec3 b = solid.vertices[face[(k + 1) % face.size()]];
            normal = normal + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                                   (a.x - b.x) * (a.y + b.y)};
            middle = middle + a;
        }
        middle = (1.0 / static_cast<double>(face.size())) * middle;
        // A face whose normal points back towards the solid's centroid is reversed; this holds
        // only for convex solids, where the centroid is inside.
        if (Dot(normal, middle - centre) < 0) {
            std::reverse(face.begin(), face.end());
        }
    }
}

Solid StandingPlate(const std::vector<Vec2>& outline, Vec2 origin, Vec2 along, double thickness) {
    const Vec2 across{-along.y, along.x};
    const int n = static_cast<int>(outline.size());
    Solid plate;
    for (const double w : {-thickness / 2, thickness / 2}) {
        for (const Vec2 p : outline) {
            // The outline's x runs along `along` on the face, its y becomes height z, and w puts
            // the two copies half a thickness either side.
            const Vec2 onFace = origin + p.x * along + w * across;
            plate.vertices.push_back({onFace.x, onFace.y, p.y});
        }
    }
    std::vector<int> near;
    std::vector<int> far;
    for (int k = 0; k < n; ++k) {
        near.push_back(k);
        far.push_back(n + k);
        // The side face between corners k and k+1 joins both copies; the modulo closes the last
        // edge back to corner 0.
        plate.faces.push_back({k, (k + 1) % n, n + (k + 1) % n, n + k});
    }
    plate.faces.push_back(near);
    plate.faces.push_back(far);
    OrientOutward(plate);
    return plate;
}

double AltitudeDayX(const Sundial& dial, int day) {
    // (day - 1) / 364 runs from 0 on day 1 to 1 on day 365; subtracting Width / 2 centres the
    // columns, and dividing by 10 turns tenths into mm.
    const int column = ClampRound((day - 1) / 364.0L * dial.Width) - dial.Width / 2;
    return column / 10.0;
}

} // namespace umbrak

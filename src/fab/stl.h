// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Triangle meshes of solids and the binary STL file that 3D printers' slicers read.

#include <array>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "fab/parts.h"
#include "model/status.h"

namespace umbrak {

struct Triangle {
    std::array<Vec3, 3> corners; // counter-clockwise seen from outside
};

// The faces of the solids cut into triangles (each convex face as a fan).
std::vector<Triangle> Triangulate(std::span<const Solid> solids);

// Writes `triangles` as a binary STL (millimetres, 80-byte header holding `title`, normals from
// the corners' order). Fails when the stream fails.
Status WriteBinaryStl(std::ostream& out, std::span<const Triangle> triangles,
                      std::string_view title);

// The enclosed volume (mm³) of closed, outward-facing triangles: the divergence theorem's sum.
double MeshVolume(std::span<const Triangle> triangles);

} // namespace umbrak

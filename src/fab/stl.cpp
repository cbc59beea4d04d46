// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/stl.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "fab/geometry3.h"

namespace umbrak {
namespace {

// Numbers are written by copying their bytes as they sit in memory. STL stores them little-endian,
// so the build stops on any other host instead of writing swapped bytes.
static_assert(std::endian::native == std::endian::little, "STL numbers are little-endian");

// Binary STL holds 32-bit floats, so the double is narrowed first. memcpy then passes the float's
// four raw bytes to the char buffer.
void PutFloat(std::ostream& out, double value) {
    const float f = static_cast<float>(value);
    char bytes[4];
    std::memcpy(bytes, &f, sizeof bytes);
    out.write(bytes, sizeof bytes);
}

void PutVector(std::ostream& out, Vec3 v) {
    PutFloat(out, v.x);
    PutFloat(out, v.y);
    PutFloat(out, v.z);
}

// The cross product's direction follows the corners' order by the right-hand rule. Collinear
// corners give a zero product, and those triangles get the zero vector rather than a division by
// zero.
Vec3 UnitNormal(const Triangle& t) {
    const Vec3 n = Cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
    const double length = Length(n);
    return length > 0 ? (1 / length) * n : Vec3{};
}

} // namespace

std::vector<Triangle> Triangulate(std::span<const Solid> solids) {
    std::vector<Triangle> triangles;
    for (const Solid& solid : solids) {
        for (const std::vector<int>& face : solid.faces) {
            // A fan: a face of n indices gives n − 2 triangles, all sharing face[0]. For example,
            // {0,1,2,3} gives (0,1,2) and (0,2,3). A face of fewer than three indices adds
            // nothing.
            for (std::size_t k = 1; k + 1 < face.size(); ++k) {
                triangles.push_back({{solid.vertices[face[0]], solid.vertices[face[k]],
                                      solid.vertices[face[k + 1]]}});
            }
        }
    }
    return triangles;
}

Status WriteBinaryStl(std::ostream& out, std::span<const Triangle> triangles,
                      std::string_view title) {
    // Zero-filled, so a short title is padded with zero bytes. A longer title is cut at 80 bytes
    // and needs no terminator.
    char header[80] = {};
    std::memcpy(header, title.data(), std::min(title.size(), sizeof header));
    out.write(header, sizeof header);
    const auto count = static_cast<std::uint32_t>(triangles.size());
    char countBytes[4];
    std::memcpy(countBytes, &count, sizeof countBytes);
    out.write(countBytes, sizeof countBytes);
    // Each record is 50 bytes: the normal (12), three corners (36) and the two-byte attribute
    // word, left zero.
    for (const Triangle& t : triangles) {
        PutVector(out, UnitNormal(t));
        for (const Vec3& corner : t.corners) {
            PutVector(out, corner);
        }
        const char attributes[2] = {0, 0};
        out.write(attributes, sizeof attributes);
    }
    // The stream is checked once, at the end. A failed write leaves the stream failed, so this one
    // test covers every write above.
    return out ? Status::Ok() : Status::Fail("STL: the file could not be written");
}

double MeshVolume(std::span<const Triangle> triangles) {
    double volume = 0;
    for (const Triangle& t : triangles) {
        // Each triangle and the origin form a tetrahedron of signed volume a·(b×c)/6. On a closed
        // mesh the parts beyond the surface cancel, so the origin need not be inside. For example,
        // (1,0,0), (0,1,0), (0,0,1) gives 1/6. A reversed order gives a negative sign.
        volume += Dot(t.corners[0], Cross(t.corners[1], t.corners[2]));
    }
    return volume / 6;
}

} // namespace umbrak

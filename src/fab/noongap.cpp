// SPDX-License-Identifier: GPL-3.0-or-later
// The noon gap: the drawing split along the sub-style line by the style plate's thickness.
#include <algorithm>
#include <cstddef>

#include "fab/geometry3.h"
#include "fab/parts.h"
#include "model/dialkind.h"

namespace umbrak {
namespace {

// Where the segment from `a` to `b` meets the line of the gap.
Vec2 Crossing(const NoonGap& gap, Vec2 a, Vec2 b) {
    const double da = Cross(gap.direction, a - gap.foot);
    const double db = Cross(gap.direction, b - gap.foot);
    const double k = da / (da - db);
    return a + k * (b - a);
}

// Walks a line whose points carry their sides, moving each to its side. Points on the line of
// the gap wait for the next side; where the side changes the line steps across the gap, at its
// points on the line or at the segment's crossing.
class GapWalker {
public:
    GapWalker(const NoonGap& gap, int firstSide) : gap_(gap), side_(firstSide) {}

    void Add(Vec2 p, int side) {
        if (side == 0) {
            pending_.push_back(p);
            return;
        }
        if (side != side_) {
            if (pending_.empty()) {
                const Vec2 x = Crossing(gap_, last_, p);
                Emit(x, side_);
                Emit(x, side);
            } else {
                Flush(side_);
                Emit(last_, side);
            }
            side_ = side;
        }
        Flush(side_);
        Emit(p, side_);
    }
    std::vector<Vec2> Finish() {
        Flush(side_);
        return std::move(out_);
    }

private:
    void Emit(Vec2 p, int side) {
        out_.push_back(gap_.Shift(p, side));
        last_ = p;
    }
    void Flush(int side) {
        for (const Vec2 p : pending_) {
            Emit(p, side);
        }
        pending_.clear();
    }

    const NoonGap& gap_;
    int side_;
    Vec2 last_;
    std::vector<Vec2> pending_;
    std::vector<Vec2> out_;
};

} // namespace

NoonGap NoonGap::Of(const Sundial& dial, double thickness) {
    NoonGap gap;
    if (!DialKindOf(dial.DialType).hasPole) {
        return gap;
    }
    const PolarStyle style = PolarStyleOf(dial);
    if (Length(style.substyle) == 0) {
        return gap; // a style square to the face stands on a point: no line to split along
    }
    gap.foot = style.foot;
    gap.direction = style.substyle;
    gap.thickness = std::max(0.0, thickness);
    return gap;
}

int NoonGap::Side(Vec2 p) const {
    const double d = Cross(direction, p - foot);
    if (d > tolerance) {
        return 1;
    }
    return d < -tolerance ? -1 : 0;
}

Vec2 NoonGap::Shift(Vec2 p, int side) const {
    const Vec2 left{-direction.y, direction.x};
    return p + (side * thickness / 2) * left;
}

std::vector<std::vector<Vec2>> ShiftLine(const NoonGap& gap, const std::vector<Vec2>& line,
                                         bool closed) {
    if (gap.thickness == 0 || line.empty()) {
        return {line};
    }
    std::vector<int> sides(line.size());
    std::transform(line.begin(), line.end(), sides.begin(), [&](Vec2 p) { return gap.Side(p); });
    const auto first = std::find_if(sides.begin(), sides.end(), [](int s) { return s != 0; });
    if (first == sides.end()) {
        // Along the line of the gap: one copy on each face of the plate.
        std::vector<Vec2> left;
        std::vector<Vec2> right;
        for (const Vec2 p : line) {
            left.push_back(gap.Shift(p, 1));
            right.push_back(gap.Shift(p, -1));
        }
        return {left, right};
    }
    // A closed line is walked from a point off the gap's line round to it again, so that its
    // closing segment is split like the others.
    const std::size_t start = closed ? static_cast<std::size_t>(first - sides.begin()) : 0;
    GapWalker walker(gap, *first);
    const std::size_t n = line.size() + (closed ? 1 : 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % line.size();
        walker.Add(line[i], sides[i]);
    }
    std::vector<Vec2> shifted = walker.Finish();
    if (closed) {
        shifted.pop_back(); // the starting point again
    }
    return {shifted};
}

} // namespace umbrak

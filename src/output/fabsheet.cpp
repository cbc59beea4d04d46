// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets of the making pack as geometry: the plate opened by the noon gap, its score lines
// once each, and the flat parts laid side by side.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "fab/geometry3.h"
#include "output/fabfiles.h"

namespace umbrak {
namespace {

constexpr double kTol = kSheetToleranceMm;
// Half the arm of the cross that marks a point (mm).
constexpr double kCrossMm = 1.5;
// The space between two parts on one sheet (mm).
constexpr double kPartSpacingMm = 10.0;
// The lettering of a part's sizes and names (mm): an em of 3.5, capitals of about 2.5.
constexpr double kPartEmMm = 3.5;
constexpr double kPartCapMm = 2.5;

Vec2 Lerp(Vec2 a, Vec2 b, double t) {
    return a + t * (b - a);
}

struct Segment {
    Vec2 a;
    Vec2 b;
};

double DistanceToSegment(Vec2 p, const Segment& s) {
    const Vec2 d = s.b - s.a;
    const double length2 = Dot(d, d);
    const double t = length2 == 0 ? 0 : std::clamp(Dot(p - s.a, d) / length2, 0.0, 1.0);
    return Length(p - Lerp(s.a, s.b, t));
}

// The segments of a line, the closing one included for a closed line.
std::vector<Segment> SegmentsOf(const SheetLine& line) {
    std::vector<Segment> segments;
    const std::size_t n = line.points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        segments.push_back({line.points[i], line.points[i + 1]});
    }
    if (line.closed && n > 2) {
        segments.push_back({line.points[n - 1], line.points[0]});
    }
    return segments;
}

// Segments filed by the cells of a grid their boxes touch, so that a segment is compared with
// its neighbours only, not with every line of the dial.
class SegmentGrid {
public:
    void Add(const Segment& s) {
        const int index = static_cast<int>(segments_.size());
        segments_.push_back(s);
        seen_.push_back(0);
        ForCells(s, [&](std::int64_t cell) { cells_[cell].push_back(index); });
    }

    // The segments filed near `s`, each once.
    std::vector<Segment> Near(const Segment& s) {
        ++visit_;
        std::vector<Segment> found;
        ForCells(s, [&](std::int64_t cell) {
            const auto it = cells_.find(cell);
            if (it == cells_.end()) {
                return;
            }
            for (const int i : it->second) {
                if (seen_[static_cast<std::size_t>(i)] != visit_) {
                    seen_[static_cast<std::size_t>(i)] = visit_;
                    found.push_back(segments_[static_cast<std::size_t>(i)]);
                }
            }
        });
        return found;
    }

private:
    static constexpr double kCellMm = 5.0;

    template <typename F> static void ForCells(const Segment& s, F visit) {
        const auto cell = [](double v) {
            return static_cast<std::int64_t>(std::floor(v / kCellMm));
        };
        const std::int64_t x0 = cell(std::min(s.a.x, s.b.x) - kTol);
        const std::int64_t x1 = cell(std::max(s.a.x, s.b.x) + kTol);
        const std::int64_t y0 = cell(std::min(s.a.y, s.b.y) - kTol);
        const std::int64_t y1 = cell(std::max(s.a.y, s.b.y) + kTol);
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t y = y0; y <= y1; ++y) {
                visit(x * 1'000'003 + y);
            }
        }
    }

    std::vector<Segment> segments_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t visit_ = 0;
    std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

// A stretch of a segment that another one covers, from parameter `from` to `to` (0 to 1
// along it), and the points that bound it: the other segment's ends, or the segment's own.
struct Cover {
    double from;
    double to;
    Vec2 fromPoint;
    Vec2 toPoint;
};

// The stretch of `s` that `other` covers, when `other` runs along it within the tolerance;
// nothing otherwise.
std::optional<Cover> Covered(const Segment& s, const Segment& other) {
    const Vec2 d = s.b - s.a;
    const double length = Length(d);
    const auto off = [&](Vec2 p) { return std::abs(Cross(d, p - s.a)) / length; };
    if (off(other.a) > kTol || off(other.b) > kTol) {
        return std::nullopt;
    }
    const double ta = Dot(other.a - s.a, d) / (length * length);
    const double tb = Dot(other.b - s.a, d) / (length * length);
    Cover c = ta < tb ? Cover{ta, tb, other.a, other.b} : Cover{tb, ta, other.b, other.a};
    if (c.from <= 0) {
        c = {0, c.to, s.a, c.toPoint};
    }
    if (c.to >= 1) {
        c = {c.from, 1, c.fromPoint, s.b};
    }
    if (c.from >= c.to) {
        return std::nullopt;
    }
    return c;
}

// What is left of `s` when `covers` are taken away, in order. The pieces end where a cover
// starts or ends, at the covering line's own point, so that a line taken up where another
// stops meets it exactly.
std::vector<Segment> Uncovered(const Segment& s, std::vector<Cover> covers) {
    std::sort(covers.begin(), covers.end(),
              [](const Cover& a, const Cover& b) { return a.from < b.from; });
    std::vector<Segment> left;
    double at = 0;
    Vec2 from = s.a;
    for (const Cover& c : covers) {
        if (c.from > at) {
            left.push_back({from, c.fromPoint});
        }
        if (c.to > at) {
            at = c.to;
            from = c.toPoint;
        }
    }
    if (at < 1) {
        left.push_back({from, s.b});
    }
    return left;
}

// Whether `p` lies inside the closed `outlines` or on one of them (within the tolerance).
bool Inside(Vec2 p, const std::vector<Segment>& outline) {
    bool inside = false;
    for (const Segment& e : outline) {
        if (DistanceToSegment(p, e) <= kTol) {
            return true;
        }
        if ((e.a.y > p.y) != (e.b.y > p.y) &&
            p.x < e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// The stretches of `s` inside the outline: `s` cut where it crosses an edge, each piece kept
// when its middle is inside.
std::vector<Segment> ClipToOutline(const Segment& s, const std::vector<Segment>& outline) {
    std::vector<double> cuts = {0.0, 1.0};
    const Vec2 d = s.b - s.a;
    for (const Segment& e : outline) {
        const Vec2 f = e.b - e.a;
        const double denominator = Cross(d, f);
        if (denominator == 0) {
            continue;
        }
        const double t = Cross(e.a - s.a, f) / denominator;
        const double u = Cross(e.a - s.a, d) / denominator;
        if (t > 0 && t < 1 && u >= 0 && u <= 1) {
            cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<Segment> kept;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Segment piece{Lerp(s.a, s.b, cuts[i]), Lerp(s.a, s.b, cuts[i + 1])};
        if (Length(piece.b - piece.a) > kTol && Inside(Lerp(piece.a, piece.b, 0.5), outline)) {
            kept.push_back(piece);
        }
    }
    return kept;
}

// The pieces of `s` that no kept segment covers and that lie inside the outline.
std::vector<Segment> NewPieces(const Segment& s, SegmentGrid& kept,
                               const std::vector<Segment>& outline) {
    if (Length(s.b - s.a) <= kTol) {
        return {};
    }
    std::vector<Cover> covers;
    for (const Segment& other : kept.Near(s)) {
        if (const std::optional<Cover> c = Covered(s, other)) {
            covers.push_back(*c);
        }
    }
    std::vector<Segment> pieces;
    for (const Segment& piece : Uncovered(s, std::move(covers))) {
        for (const Segment& inside : ClipToOutline(piece, outline)) {
            pieces.push_back(inside);
        }
    }
    return pieces;
}

// Joins `pieces`, in the order of their line, into runs; a whole closed line stays closed.
std::vector<SheetLine> Runs(const std::vector<Segment>& pieces, bool closed, std::size_t whole) {
    std::vector<SheetLine> runs;
    for (const Segment& s : pieces) {
        if (runs.empty() || Length(runs.back().points.back() - s.a) > kTol) {
            runs.push_back({{s.a}, false});
        }
        runs.back().points.push_back(s.b);
    }
    if (closed && runs.size() == 1 && pieces.size() == whole && whole > 2) {
        runs.front().points.pop_back(); // back at the start
        runs.front().closed = true;
    }
    return runs;
}

void AddShifted(std::vector<SheetLine>& to, const NoonGap& gap, const SheetLine& line) {
    for (std::vector<Vec2>& points : ShiftLine(gap, line.points, line.closed)) {
        to.push_back({std::move(points), line.closed});
    }
}

// A cross over `at`, as two lines.
void AddCross(std::vector<SheetLine>& to, Vec2 at) {
    to.push_back({{{at.x - kCrossMm, at.y}, {at.x + kCrossMm, at.y}}, false});
    to.push_back({{{at.x, at.y - kCrossMm}, {at.x, at.y + kCrossMm}}, false});
}

// Whether `outline` has points on both sides of the sub-style line: the footprint of the style
// plate itself, which the gap opens for, and which stays where it is.
bool Straddles(const NoonGap& gap, const std::vector<Vec2>& outline) {
    bool left = false;
    bool right = false;
    for (const Vec2 p : outline) {
        left = left || gap.Side(p) > 0;
        right = right || gap.Side(p) < 0;
    }
    return left && right;
}

PlotText PartText(const PartLabel& label, Vec2 shift) {
    PlotText text;
    text.text = label.text;
    text.anchor = {label.at.x + shift.x, label.at.y + shift.y};
    text.horizontal = kAlignCenter;
    text.angleDegrees = label.angleDeg;
    text.emMm = kPartEmMm;
    text.capMm = kPartCapMm;
    text.face = "Liberation Sans";
    return text;
}

SheetLine Moved(std::vector<Vec2> points, Vec2 shift, bool closed) {
    for (Vec2& p : points) {
        p = {p.x + shift.x, p.y + shift.y};
    }
    return {std::move(points), closed};
}

// One copy of `part` moved by `shift` onto `sheet`.
void AddPart(FabSheet& sheet, const FlatPart& part, Vec2 shift) {
    sheet.cut.push_back(Moved(part.outline, shift, true));
    for (const std::vector<Vec2>& score : part.scores) {
        sheet.score.push_back(Moved(score, shift, false));
    }
    for (const PartLabel& label : part.texts) {
        sheet.texts.push_back(PartText(label, shift));
    }
    for (const PartLabel& mark : part.marks) {
        AddCross(sheet.marks, {mark.at.x + shift.x, mark.at.y + shift.y});
        if (!mark.text.empty()) {
            PartLabel above = mark;
            above.at.y += 2 * kCrossMm;
            sheet.texts.push_back(PartText(above, shift));
        }
    }
}

} // namespace

std::vector<SheetLine> MergeScoreLines(const std::vector<SheetLine>& lines,
                                       const std::vector<SheetLine>& outline) {
    std::vector<Segment> edges;
    SegmentGrid kept;
    for (const SheetLine& line : outline) {
        for (const Segment& s : SegmentsOf(line)) {
            edges.push_back(s);
            kept.Add(s);
        }
    }
    std::vector<SheetLine> merged;
    for (const SheetLine& line : lines) {
        const std::vector<Segment> segments = SegmentsOf(line);
        std::vector<Segment> pieces;
        for (const Segment& s : segments) {
            for (const Segment& piece : NewPieces(s, kept, edges)) {
                kept.Add(piece);
                pieces.push_back(piece);
            }
        }
        for (SheetLine& run : Runs(pieces, line.closed, segments.size())) {
            merged.push_back(std::move(run));
        }
    }
    return merged;
}

FabSheet PlateSheet(const PlotDrawing& trace, const Sundial& dial, const GnomonParts& parts) {
    const NoonGap& gap = parts.gap;
    FabSheet sheet;
    const double w = dial.Width / 20.0; // tenths of a millimetre, halved
    const double h = dial.Height / 20.0;
    AddShifted(sheet.cut, gap, {{{-w, -h}, {w, -h}, {w, h}, {-w, h}}, true});
    std::vector<SheetLine> lines;
    for (const PlotLayer& layer : trace.layers) {
        for (const PlotLine& line : layer.lines) {
            SheetLine sheetLine{{}, line.closed};
            for (const PlotPoint& p : line.points) {
                sheetLine.points.push_back({p.x, p.y});
            }
            AddShifted(lines, gap, sheetLine);
        }
    }
    sheet.score = MergeScoreLines(lines, sheet.cut);
    for (PlotText text : trace.texts) {
        const Vec2 at =
            gap.Shift({text.anchor.x, text.anchor.y}, gap.Side({text.anchor.x, text.anchor.y}));
        text.anchor = {at.x, at.y};
        text.colour = kBlack;
        sheet.texts.push_back(std::move(text));
    }
    for (const std::vector<Vec2>& footprint : parts.footprints) {
        // A footprint of two points is the line a plate of no thickness stands on.
        const SheetLine line{footprint, footprint.size() > 2};
        if (Straddles(gap, footprint)) {
            sheet.marks.push_back(line);
        } else {
            AddShifted(sheet.marks, gap, line);
        }
    }
    for (const PartLabel& mark : parts.plateMarks) {
        AddCross(sheet.marks, gap.Shift(mark.at, gap.Side(mark.at)));
    }
    return sheet;
}

FabSheet PartSheet(const FlatPart& part) {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (const Vec2 p : part.outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    FabSheet sheet;
    if (part.outline.empty()) {
        return sheet;
    }
    const int copies = std::max(part.count, 1);
    const double step = right - left + kPartSpacingMm;
    // The copies in a row centred on the part's own frame.
    const double first = -(copies - 1) * step / 2;
    for (int k = 0; k < copies; ++k) {
        AddPart(sheet, part, {first + k * step, 0});
    }
    return sheet;
}

} // namespace umbrak

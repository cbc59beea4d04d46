// SPDX-License-Identifier: GPL-3.0-or-later
// The style plate of a plane dial with a straight style: the right triangle of the pole P, the
// foot F and the tip T, or, when the pole is far or at infinity, the plate that holds the
// style at its height over the part of the sub-style line on the dial.
#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/trigo.h"
#include "fab/geometry3.h"
#include "fab/partbuilders.h"

namespace umbrak {
namespace {

// The plate in its own frame: x along the sub-style from `start` (mm from the foot, along the
// style's direction), y out of the face.
struct PlateShape {
    std::vector<Vec2> outline;
    double start = 0;
    bool toPole = false;       // the style edge comes down to the pole
    std::size_t styleEdge = 1; // the style is the edge from outline[styleEdge] to the next
};

// Where the line through `foot` along `d` is inside the dial rectangle: [low, high] in mm
// from the foot, widened to hold the foot.
void Chord(const Sundial& dial, Vec2 foot, Vec2 d, double& low, double& high) {
    low = -std::numeric_limits<double>::infinity();
    high = std::numeric_limits<double>::infinity();
    const double half[2] = {dial.Width / 20.0, dial.Height / 20.0};
    const double from[2] = {foot.x, foot.y};
    const double step[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (step[axis] == 0) {
            continue;
        }
        double a = (-half[axis] - from[axis]) / step[axis];
        double b = (half[axis] - from[axis]) / step[axis];
        if (a > b) {
            std::swap(a, b);
        }
        low = std::max(low, a);
        high = std::min(high, b);
    }
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
}

// The right triangle F P T when the pole lies on the dial; otherwise the triangle stopped at
// the dial's edge, a right trapezoid F E S T: the style from the tip down to the edge casts
// every hour line the tip's shadow draws, and a plate reaching to a pole off the dial would
// stand beyond it.
PlateShape TrianglePlate(const Sundial& dial, const PolarStyle& s) {
    const double gp = Length(s.pole - s.foot);
    double low = 0;
    double edge = 0;
    Chord(dial, s.foot, s.substyle, low, edge);
    if (edge >= gp || edge <= 0) {
        return {{{0, 0}, {gp, 0}, {0, s.length}}, 0, true, 1};
    }
    return {{{0, 0}, {edge, 0}, {edge, s.length * (1 - edge / gp)}, {0, s.length}}, 0, false, 2};
}

PlateShape ChordPlate(const Sundial& dial, const PolarStyle& s) {
    double low = 0;
    double high = 0;
    Chord(dial, s.foot, s.substyle, low, high);
    // The style's height along the sub-style: it comes down towards the pole.
    const double reach = Length(Vec2{s.axis.x, s.axis.y});
    const double slope = s.hasPole ? s.axis.z / reach : 0;
    const auto height = [&](double at) { return s.length + at * slope; };
    bool toPole = false;
    if (slope != 0 && height(high) <= 0) {
        high = -s.length / slope;
        toPole = true;
    }
    const double width = high - low;
    std::vector<Vec2> outline{{0, 0}, {width, 0}};
    if (!toPole) {
        outline.push_back({width, height(high)});
    }
    outline.push_back({0, height(low)});
    const std::size_t styleEdge = outline.size() - 2;
    return {outline, low, toPole, styleEdge};
}

// The lettering of the parts' words, as the cutter sheets set it (mm).
constexpr double kCapitalMm = 2.5;
constexpr double kClearanceMm = 1.5;

// The text of the edge from `a` to `b` of a counter-clockwise outline: along the edge, at
// `at` of its length, never upside down, inside the part and clear of the edge.
PartLabel EdgeLabel(Vec2 a, Vec2 b, double at, const std::string& text) {
    double angle = std::atan2(b.y - a.y, b.x - a.x) * kDegPerRad;
    if (angle > 90.0) {
        angle -= 180.0;
    } else if (angle <= -90.0) {
        angle += 180.0;
    }
    const Vec2 inward = (1 / Length(b - a)) * Vec2{a.y - b.y, b.x - a.x};
    const Vec2 up{-std::sin(Radians(angle)), std::cos(Radians(angle))};
    // Letters standing on the edge need only a clearance; hanging from it, their height too.
    const double offset = kClearanceMm + (Dot(up, inward) > 0 ? 0 : kCapitalMm);
    return {a + at * (b - a) + offset * inward, angle, text};
}

// An angle's value inside its corner, on the bisector, where the corner is wide enough.
PartLabel CornerLabel(Vec2 corner, Vec2 towards1, Vec2 towards2, double degrees) {
    const Vec2 u = (1 / Length(towards1 - corner)) * (towards1 - corner);
    const Vec2 v = (1 / Length(towards2 - corner)) * (towards2 - corner);
    const Vec2 bisector = (1 / Length(u + v)) * (u + v);
    const double halfAngle = Radians(degrees / 2);
    const double reach =
        std::min(std::max(5.0 / std::tan(halfAngle), 6.0),
                 0.45 * std::min(Length(towards1 - corner), Length(towards2 - corner)));
    return {corner + reach * bisector - Vec2{0, kCapitalMm / 2}, 0, Degrees(degrees)};
}

void LabelPlate(FlatPart& part, const PlateShape& shape, const PolarStyle& s, bool english) {
    const std::vector<Vec2>& o = shape.outline;
    const std::size_t n = o.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = o[k];
        const Vec2 b = o[(k + 1) % n];
        const bool style = k == shape.styleEdge;
        std::string text = Mm(Length(b - a)) + " mm";
        if (style) {
            text = (english ? "STYLE (to the pole) " : "STYLE (vers le pôle) ") + text;
        }
        // The base's size stands off its middle, clear of the angle at the pole.
        part.texts.push_back(EdgeLabel(a, b, k == 0 && shape.toPole ? 0.3 : 0.5, text));
    }
    const Vec2 tip{-shape.start, s.length};
    part.marks.push_back({tip, 0, "T"});
    part.marks.push_back({{-shape.start, 0}, 0, "F"});
    if (shape.toPole) {
        part.texts.push_back(CornerLabel(o[1], o[0], o[2], s.heightDeg));
        if (o.size() == 3 && shape.start == 0) { // the triangle's third angle, at the tip
            part.texts.push_back(CornerLabel(o[2], o[0], o[1], 90 - s.heightDeg));
        }
    } else if (s.hasPole) {
        // A trapezoid: the style's slope against the dial, under the style's edge.
        const Vec2 middle = 0.5 * (o[2] + o[3]);
        part.texts.push_back({middle + Vec2{0, -0.25 * middle.y}, 0, Degrees(s.heightDeg)});
    }
}

void AddFootprint(GnomonParts& parts, const PlateShape& shape, const PolarStyle& s,
                  double thickness) {
    const Vec2 d = s.substyle;
    const Vec2 across{-d.y, d.x};
    const Vec2 from = s.foot + shape.start * d;
    const Vec2 to = from + shape.outline[1].x * d;
    if (thickness == 0) {
        parts.footprints.push_back({from, to});
        return;
    }
    const double h = thickness / 2;
    parts.footprints.push_back(
        {from - h * across, to - h * across, to + h * across, from + h * across});
}

void StyleNotes(GnomonParts& parts, const Sundial& dial, const PolarStyle& s,
                const PlateShape& shape, bool english) {
    auto& n = parts.notes;
    const FlatPart& plate = parts.parts.front();
    const double alpha = std::atan2(s.substyle.x, s.substyle.y) * kDegPerRad;
    if (english) {
        n.push_back("Gnomon: " + plate.title);
        n.push_back("  Straight style FT (square to the dial): " + Mm(s.length) + " mm");
        n.push_back("  Style height (angle between the style and the dial): " +
                    Degrees(s.heightDeg));
        if (shape.toPole) {
            n.push_back("  Sub-style PF: " + Mm(Length(s.pole - s.foot)) + " mm, polar style PT: " +
                        Mm(Length(Vec3{s.pole.x, s.pole.y, 0} - s.tip)) + " mm");
        }
        n.push_back("  Sub-style against the dial's vertical axis: " + Degrees(alpha));
        n.push_back("Placing: stand the plate square to the dial along the sub-style, its foot F "
                    "on the foot of the style (x = " +
                    Mm(s.foot.x) + " mm, y = " + Mm(s.foot.y) +
                    " mm), the edge marked STYLE towards the pole.");
    } else {
        n.push_back("Gnomon : " + plate.title);
        n.push_back("  Style droit FT (perpendiculaire au cadran) : " + Mm(s.length) + " mm");
        n.push_back("  Hauteur du style (angle du style avec le cadran) : " + Degrees(s.heightDeg));
        if (shape.toPole) {
            n.push_back("  Sous-stylaire PF : " + Mm(Length(s.pole - s.foot)) +
                        " mm, style polaire PT : " +
                        Mm(Length(Vec3{s.pole.x, s.pole.y, 0} - s.tip)) + " mm");
        }
        n.push_back("  Angle sous-stylaire, axe vertical du cadran : " + Degrees(alpha));
        n.push_back("Pose : la plaque se tient perpendiculaire au cadran le long de la "
                    "sous-stylaire, son point F sur le pied du style (x = " +
                    Mm(s.foot.x) + " mm, y = " + Mm(s.foot.y) +
                    " mm), l'arête STYLE vers le pôle.");
    }
    (void)dial;
}

void ThicknessNotes(GnomonParts& parts, double thickness, bool english) {
    auto& n = parts.notes;
    if (thickness > 0) {
        n.push_back(english ? "Thickness " + Mm(thickness) +
                                  " mm, centred on the sub-style: the drawing's two halves are "
                                  "moved " +
                                  Mm(thickness / 2) +
                                  " mm apart from it (the noon gap); the plate stands in the gap."
                            : "Épaisseur " + Mm(thickness) +
                                  " mm, centrée sur la sous-stylaire : les deux moitiés du tracé "
                                  "s'en écartent de " +
                                  Mm(thickness / 2) +
                                  " mm (fente de midi) ; la plaque se tient dans la fente.");
    } else {
        n.push_back(english ? "Thickness 0: the drawing is not split. The solid is drawn " +
                                  Mm(kNominalPlateMm) +
                                  " mm thick; give the material's thickness to split the lines."
                            : "Épaisseur 0 : le tracé n'est pas écarté. Le solide a " +
                                  Mm(kNominalPlateMm) +
                                  " mm d'épaisseur ; donnez l'épaisseur du matériau pour écarter "
                                  "le tracé.");
    }
}

GnomonParts PerpendicularRod(const PolarStyle& s, double thickness, bool english) {
    GnomonParts parts;
    const double half = std::max(thickness, 4.0) / 2;
    FlatPart rod;
    rod.name = "gnomon";
    rod.title = english ? "straight style square to the dial (a rod)"
                        : "style droit perpendiculaire au cadran (une tige)";
    rod.outline = RectangleOutline(2 * half, s.length);
    rod.texts.push_back({{half, s.length / 2}, 90, Mm(s.length) + " mm"});
    rod.thickness = 2 * half;
    parts.parts.push_back(rod);
    parts.solids.push_back(
        Box({s.foot.x - half, s.foot.y - half, 0}, {s.foot.x + half, s.foot.y + half, s.length}));
    parts.footprints.push_back({s.foot + Vec2{-half, -half}, s.foot + Vec2{half, -half},
                                s.foot + Vec2{half, half}, s.foot + Vec2{-half, half}});
    parts.notes.push_back((english ? "Gnomon: " : "Gnomon : ") + rod.title + ", " + Mm(s.length) +
                          " mm");
    return parts;
}

} // namespace

GnomonParts StylePlateParts(const Sundial& dial, const FabOptions& options) {
    const PolarStyle s = PolarStyleOf(dial);
    const double thickness = std::max(0.0, options.thicknessMm);
    const double solid = thickness > 0 ? thickness : kNominalPlateMm;
    GnomonParts parts;
    if (Length(s.substyle) == 0) {
        parts = PerpendicularRod(s, thickness, options.english);
    } else {
        const bool near = s.hasPole && Length(Vec3{s.pole.x, s.pole.y, 0} - s.tip) < kFarPoleMm;
        const PlateShape shape = near ? TrianglePlate(dial, s) : ChordPlate(dial, s);
        FlatPart plate;
        plate.name = "gnomon";
        plate.title = options.english ? "style plate" : "plaque du style";
        plate.outline = shape.outline;
        plate.thickness = solid;
        LabelPlate(plate, shape, s, options.english);
        parts.parts.push_back(plate);
        parts.solids.push_back(
            StandingPlate(shape.outline, s.foot + shape.start * s.substyle, s.substyle, solid));
        AddFootprint(parts, shape, s, thickness);
        StyleNotes(parts, dial, s, shape, options.english);
    }
    parts.gap = NoonGap::Of(dial, thickness);
    ThicknessNotes(parts, parts.gap.thickness, options.english);
    parts.hasShadowPoint = true;
    parts.shadowPoint = s.tip;
    parts.plateMarks.push_back({s.foot, 0, "F"});
    const bool poleOnPlate = s.hasPole && std::fabs(s.pole.x) < dial.Width / 20.0 &&
                             std::fabs(s.pole.y) < dial.Height / 20.0;
    if (poleOnPlate) {
        parts.plateMarks.push_back({s.pole, 0, "P"});
    }
    return parts;
}

} // namespace umbrak

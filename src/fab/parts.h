// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shadow-caster of a dial as parts a maker cuts, prints or turns: the style plate of a
// plane dial, the posts of a bifilar dial's wires, the rod of an analemmatic dial, the blade of
// an altitude dial. Each part is given twice: laid flat in its own frame, for cutting, and as a
// solid standing where it must in the dial's frame, for the STL file and the 3D view.
//
// The dial's frame, in millimetres: x and y as in the coordinate listing (from the centre of the
// dial rectangle, x to the right and y upwards on the face), z out of the face towards the sun.

#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "model/sundial.h"

namespace umbrak {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The straight style of a plane dial in floating point, from the record's foot and length and
// the plane's orientation (not from the rounded pole point of the record).
struct PolarStyle {
    Vec2 foot;            // F, where the perpendicular style stands
    double length = 0;    // FT
    Vec3 tip;             // T, (foot, length)
    Vec3 axis;            // unit vector of the earth's axis through T, pointing to the face when
                          // it meets it (so from T towards the pole point)
    Vec2 substyle;        // unit vector in the face from F along the axis' projection; (0, 0)
                          // when the style stands perpendicular to the face (an equatorial plane)
    bool hasPole = false; // the polar style meets the face
    Vec2 pole;            // P, when hasPole
    double heightDeg = 0; // the style height: the angle between the polar style and the face
};

// The polar style of a dial with a straight style (DialKind::hasPole).
PolarStyle PolarStyleOf(const Sundial& dial);

// From this distance between the tip and the pole on (mm), the plate holds the style over the
// useful part of the dial rather than down to the pole. A nearer pole off the dial stops the
// plate at the dial's edge.
inline constexpr double kFarPoleMm = 3000.0;

// The noon gap: a style plate of `thickness` stands centred on the sub-style line, the line
// through `foot` along `direction` (a unit vector). Every point of the drawing on one side moves
// half the thickness away from that line, perpendicular to it; points within `tolerance` of the
// line belong to the side of their neighbours.
struct NoonGap {
    Vec2 foot;
    Vec2 direction{0, 1};
    double thickness = 0;
    double tolerance = 0.05; // half a tenth of a millimetre, the listing's rounding

    // The gap of a dial's plate: its sub-style, or no gap (thickness 0) for a dial without one.
    static NoonGap Of(const Sundial& dial, double thickness);

    // Which side of the line a point lies on: +1 left of `direction`, -1 right, 0 on it.
    int Side(Vec2 p) const;
    // The point moved to its side (a point on the line stays).
    Vec2 Shift(Vec2 p, int side) const;
};

// One line of the drawing shifted by the gap: a line that crosses the sub-style line gets both
// shifted copies of the crossing, joined by a step across the gap (as the thick plate's edge
// casts it); a line lying on the sub-style line becomes two, one on each face. A closed line
// stays closed. With thickness 0 the line comes back unchanged.
std::vector<std::vector<Vec2>> ShiftLine(const NoonGap& gap, const std::vector<Vec2>& line,
                                         bool closed);

// A text, mark or measure on a flat part, in the part's frame (mm).
struct PartLabel {
    Vec2 at;             // the middle of the text's baseline, or the marked point
    double angleDeg = 0; // the text's direction, anticlockwise from x
    std::string text;    // UTF-8, in the language asked for
};

// A part laid flat as it is cut: its outline in its own frame (mm, y up), counter-clockwise.
struct FlatPart {
    std::string name;                      // the file name's part: "gnomon", "post-h", "date-scale"
    std::string title;                     // what it is, in words
    std::vector<Vec2> outline;             // closed
    std::vector<std::vector<Vec2>> scores; // lines to score on it (the date scale's ticks)
    std::vector<PartLabel> texts;          // sizes, angles, which edge is the style
    std::vector<PartLabel> marks;          // points to mark: the tip, the foot, a wire's notch
    int count = 1;                         // how many of it to cut
    double thickness = 0;                  // of the material (mm)
};

// A convex solid in the dial's frame: its corners, and its faces as corner indices turning
// counter-clockwise seen from outside.
struct Solid {
    std::vector<Vec3> vertices;
    std::vector<std::vector<int>> faces;
};

// A straight line in the dial's frame (a wire).
struct Segment3 {
    Vec3 from;
    Vec3 to;
};

// What to make.
struct FabOptions {
    double thicknessMm = 0;      // of the style plate, splitting the drawing by the noon gap
    bool dateScaleApart = false; // analemmatic dial: the date scale as a plate of its own
    bool english = false;        // the language of the parts' words
};

// A solid made of a plate of thickness 0 takes this thickness, so that the STL stays a solid.
inline constexpr double kNominalPlateMm = 2.0;

// Everything a dial's shadow-caster is made of.
struct GnomonParts {
    // parts[0] is the gnomon (the style plate, the posts, the rod, the blade); the others are
    // further parts (the analemmatic date scale when it is apart).
    std::vector<FlatPart> parts;
    // The gnomon standing in place: the STL and the 3D view. Movable gnomons stand where they do
    // at the equinox (analemmatic rod) or above 1 January (altitude blade).
    std::vector<Solid> solids;
    // Wires (bifilar dial), not part of the STL.
    std::vector<Segment3> wires;
    // The point whose shadow the dial reads: the style's tip, the rod's top, the blade's end;
    // wires have none (the hour is where their shadows cross).
    bool hasShadowPoint = false;
    Vec3 shadowPoint;
    // On the dial plate as it is cut (the noon gap already made, so not to be shifted again):
    // where the gnomon stands, as closed outlines (the style plate's slot, which straddles the
    // sub-style and is the gap itself; the posts' squares; the analemmatic date scale's place)
    // or, for a style plate of thickness 0, its centre line as an open line of two points; and
    // marked points (foot, pole: on the sub-style, which the gap leaves in place).
    std::vector<std::vector<Vec2>> footprints;
    std::vector<PartLabel> plateMarks;
    // The noon gap of the plate's drawing (thickness 0 when the kind has none).
    NoonGap gap;
    // The fabrication notes, line by line, in the language asked for.
    std::vector<std::string> notes;
};

// The parts of `dial`'s shadow-caster.
GnomonParts MakeGnomonParts(const Sundial& dial, const FabOptions& options);

// The height of an analemmatic dial's rod (whole mm): its shadow reaches the hour ellipse at
// every hour of the year (a sun above 85 degrees taken at 85).
double AnalemmaticRodHeight(const Sundial& dial);

// Where a movable gnomon stands on day `day` of the year (1 to 365), as a shift from where
// GnomonParts puts it: along the minor axis for the analemmatic rod, across the unrolled
// cylinder for the altitude blade; (0, 0, 0) for fixed gnomons.
Vec3 GnomonShiftOn(const Sundial& dial, int day, const SunTableArray& sunTable = SunTable);

// The dial's axes in the horizon's axes (south, east, zenith), unit vectors: the face's x and
// y, and z its normal towards the sun. The analemmatic dial lies level with y to the elevated
// pole; the bifilar dial stands on a vertical wall; the altitude dial hangs facing the sun
// (`sunAzimuth`, radians from the south towards the east, is where it turns).
struct DialFrame {
    Vec3 x;
    Vec3 y;
    Vec3 z;
};
DialFrame DialFrameOf(const Sundial& dial, double sunAzimuth = 0);

// The unit vector towards the sun for an hour angle `ha` (radians, positive in the morning as
// ProjectSun takes it) and declination `delta`, in the horizon's axes.
Vec3 SunInHorizon(const Sundial& dial, double ha, double delta);

} // namespace umbrak

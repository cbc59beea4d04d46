// SPDX-License-Identifier: GPL-3.0-or-later
// The shadow-casters of the bifilar, analemmatic and altitude dials.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "astro/ephemeris.h"
#include "fab/geometry3.h"
#include "fab/partbuilders.h"
#include "trace/geometry.h"

namespace umbrak {
namespace {

// All sizes in this file are millimetres, the unit the notes print.
constexpr double kPostMm = 10.0;  // the square section of a wire's post
constexpr double kRodMm = 8.0;    // the square section of an analemmatic rod
constexpr double kBladeMm = 10.0; // the width of an altitude dial's blade

// Returns `french` unless `english` is set.
std::string Words(bool english, const std::string& french, const std::string& inEnglish) {
    return english ? inEnglish : french;
}

// Builds a post plate kPostMm wide and `height` tall, marked "fil" at the middle of its top edge
// where the wire rests, with its height written upright along its middle. count is 2 because each
// wire runs over two identical posts.
FlatPart Post(const std::string& name, const std::string& title, double height) {
    FlatPart post;
    post.name = name;
    post.title = title;
    post.outline = RectangleOutline(kPostMm, height);
    post.marks.push_back({{kPostMm / 2, height}, 0, "fil"});
    post.texts.push_back({{kPostMm / 2, height / 2}, 90, Mm(height) + " mm"});
    post.count = 2;
    post.thickness = kPostMm;
    return post;
}

// Adds the post as a solid rising from z = 0 to `height`, centred on `at`, and its square
// footprint on the plate, corners counter-clockwise. At (0, 0) the corners lie at ±5 mm.
void AddPost(GnomonParts& parts, Vec2 at, double height) {
    const double h = kPostMm / 2;
    parts.solids.push_back(Box({at.x - h, at.y - h, 0}, {at.x + h, at.y + h, height}));
    parts.footprints.push_back(
        {at + Vec2{-h, -h}, at + Vec2{h, -h}, at + Vec2{h, h}, at + Vec2{-h, h}});
}

// One day of the date scale: the rod's place, the date's words, and the side of the scale
// it is written on: +1 for the days when the sun climbs (21 December to 21 June), -1 for the
// others, so that two days of the same declination do not write over each other.
struct ScaleDate {
    // Holds the rod's place in millimetres from the dial's centre along y.
    double y = 0;
    std::string text;
    int side = 1;
};

// Finds the place from the day's sun declination through the dial's ellipse, computed with the
// absolute latitude; `mirror` then flips y for a southern dial. Days numbered after 355 or up to
// 172 by DayOfYear go on side +1, all others on -1.
ScaleDate DateOnScale(const Sundial& dial, int day, int month) {
    const HourEllipse e = AnalemmaticEllipse(dial);
    const double cosPhi = std::cos(Radians(std::fabs(dial.Latitude.Value())));
    const double mirror = dial.Latitude.Value() < 0 ? -1 : 1;
    int d = day;
    int m = month;
    // DayOfYear is given copies, so the label is built from day and month exactly as passed.
    const int n = DayOfYear(d, m);
    char text[8];
    // The `% 100` keeps each field to at most three characters, so the label and its terminator
    // fit the eight-character buffer.
    std::snprintf(text, sizeof text, "%02d/%02d", day % 100, month % 100);
    // The solstices go with their month's first day's other side, which lies a degree away.
    const bool climbing = n > 355 || n <= 172;
    // The June solstice lies towards the north: the southern dial's y runs south.
    return {mirror * GnomonPosition(SunDeclination(n), e, cosPhi) / 10.0, text, climbing ? 1 : -1};
}

// The scale's days: the first of every month, the solstices and equinoxes, and the dates of
// the dial's list, from the lowest place to the highest.
std::vector<ScaleDate> ScaleDates(const Sundial& dial) {
    std::vector<ScaleDate> dates;
    // Twelve firsts of the month come first, then the four solstices and equinoxes, then the
    // dial's listed dates.
    for (int month = 1; month <= 12; ++month) {
        dates.push_back(DateOnScale(dial, 1, month));
    }
    for (const auto& [day, month] : {std::pair{21, 3}, {21, 6}, {23, 9}, {21, 12}}) {
        dates.push_back(DateOnScale(dial, day, month));
    }
    for (const DayMonth slot : dial.Arcs) {
        int day = slot.day;
        int month = slot.month;
        // Entries with day 0, or that DayOfYear turns to 0, are skipped. A listed date already on
        // the scale is kept and gives a second tick.
        if (day != 0 && DayOfYear(day, month) != 0) {
            dates.push_back(DateOnScale(dial, slot.day, slot.month));
        }
    }
    // stable_sort keeps dates at an equal place in the order they were added.
    std::stable_sort(dates.begin(), dates.end(),
                     [](const ScaleDate& a, const ScaleDate& b) { return a.y < b.y; });
    return dates;
}

// The date scale as its own plate: a strip along the minor axis, its axis in the middle, a
// tick and a date per day on the date's side.
FlatPart DateScale(const std::vector<ScaleDate>& dates, double width, double low, double high,
                   bool english) {
    FlatPart scale;
    scale.name = "date-scale";
    scale.title = Words(english, "échelle des dates", "date scale");
    // The strip is as long as the span from `low` to `high`, and each y is shifted by `low` so the
    // strip's coordinates start at 0.
    scale.outline = RectangleOutline(width, high - low);
    const double axis = width / 2;
    scale.scores.push_back({{axis, 0}, {axis, high - low}});
    for (const ScaleDate& date : dates) {
        const double y = date.y - low;
        // Each tick runs 3 mm to the date's side of the axis, and its text sits a quarter width
        // off the axis, 1 mm below. With width 50 the axis is at 25 and the texts at 37.5 or 12.5.
        scale.scores.push_back({{axis, y}, {axis + date.side * 3, y}});
        scale.texts.push_back({{axis + date.side * width / 4, y - 1}, 0, date.text});
    }
    return scale;
}

} // namespace

GnomonParts BifilarParts(const Sundial& dial, const FabOptions& options) {
    const bool en = options.english;
    // Dial lengths are divided by 10 here, as throughout this file, to give the millimetres the
    // notes print. The x-wire runs at StyleLength height across y = StyleFootY; the y-wire runs at
    // SecondLength height across x = StyleFootX.
    const double across = dial.StyleLength / 10.0;   // the wire along x
    const double upright = dial.SecondLength / 10.0; // the wire along y
    const Vec2 cross{dial.StyleFootX / 10.0, dial.StyleFootY / 10.0};
    // The posts stand half a post inside the dial's edges. Width/20 is half the width in
    // millimetres, so Width 2000 puts the x-wire's posts at x = ±95.
    const double xEnd = dial.Width / 20.0 - kPostMm / 2;
    const double yEnd = dial.Height / 20.0 - kPostMm / 2;
    GnomonParts parts;
    parts.parts.push_back(Post(
        "gnomon", Words(en, "poteaux du fil horizontal", "posts of the horizontal wire"), across));
    parts.parts.push_back(Post("posts-vertical-wire",
                               Words(en, "poteaux du fil vertical", "posts of the vertical wire"),
                               upright));
    AddPost(parts, {-xEnd, cross.y}, across);
    AddPost(parts, {xEnd, cross.y}, across);
    AddPost(parts, {cross.x, -yEnd}, upright);
    AddPost(parts, {cross.x, yEnd}, upright);
    // Each wire lies at the top of its posts, so its axis is at the height the notes give.
    parts.wires.push_back({{-xEnd, cross.y, across}, {xEnd, cross.y, across}});
    parts.wires.push_back({{cross.x, -yEnd, upright}, {cross.x, yEnd, upright}});
    parts.plateMarks.push_back({cross, 0, "+"});
    auto& n = parts.notes;
    n.push_back(Words(en, "Gnomon : deux fils tendus sur quatre poteaux de ",
                      "Gnomon: two wires stretched over four posts of ") +
                Mm(kPostMm) + " x " + Mm(kPostMm) + " mm.");
    n.push_back(Words(en, "  Fil horizontal (parallèle au bord haut) à ",
                      "  Horizontal wire (parallel to the top edge) ") +
                Mm(across) + Words(en, " mm du cadran, en y = ", " mm from the dial, at y = ") +
                Mm(cross.y) + " mm ; " + Words(en, "poteaux en x = ±", "posts at x = ±") +
                Mm(xEnd) + " mm.");
    n.push_back(Words(en, "  Fil vertical à ", "  Vertical wire ") + Mm(upright) +
                Words(en, " mm du cadran, en x = ", " mm from the dial, at x = ") + Mm(cross.x) +
                " mm ; " + Words(en, "poteaux en y = ±", "posts at y = ±") + Mm(yEnd) + " mm.");
    n.push_back(Words(en,
                      "Pose : chaque fil passe au sommet de ses poteaux (l'axe du fil à la hauteur "
                      "donnée) ; les projections des fils se croisent au point marqué +.",
                      "Placing: each wire runs over the top of its posts (the wire's axis at the "
                      "height given); the wires' projections cross at the point marked +."));
    return parts;
}

GnomonParts AnalemmaticParts(const Sundial& dial, const FabOptions& options) {
    const bool en = options.english;
    // The rod is centred on the origin, and its top is the shadow point.
    const double height = AnalemmaticRodHeight(dial);
    GnomonParts parts;
    FlatPart rod;
    rod.name = "gnomon";
    rod.title = Words(en, "gnomon vertical (tige)", "vertical gnomon (rod)");
    rod.outline = RectangleOutline(kRodMm, height);
    rod.texts.push_back({{kRodMm / 2, height / 2}, 90, Mm(height) + " mm"});
    rod.thickness = kRodMm;
    parts.parts.push_back(rod);
    const double h = kRodMm / 2;
    parts.solids.push_back(Box({-h, -h, 0}, {h, h, height}));
    parts.hasShadowPoint = true;
    parts.shadowPoint = {0, 0, height};
    parts.plateMarks.push_back({{0, 0}, 0, "O"});

    const std::vector<ScaleDate> dates = ScaleDates(dial);
    // low and high start at 0, so the scale always spans the centre even when every date lies on
    // one side; 10 mm is then added at each end.
    double low = 0;
    double high = 0;
    for (const ScaleDate& date : dates) {
        low = std::min(low, date.y);
        high = std::max(high, date.y);
    }
    low -= 10;
    high += 10;
    const double width = 50;
    // The separate 50 mm wide plate and its footprint are added only with dateScaleApart. The
    // notes listing each date's y are written in either case.
    if (options.dateScaleApart) {
        parts.parts.push_back(DateScale(dates, width, low, high, en));
        const double left = -width / 2;
        parts.footprints.push_back(
            {{left, low}, {left + width, low}, {left + width, high}, {left, high}});
    }
    auto& n = parts.notes;
    n.push_back(Words(en, "Gnomon : tige verticale de ", "Gnomon: a vertical rod of ") +
                Mm(kRodMm) + " x " + Mm(kRodMm) + Words(en, " mm, haute de ", " mm, ") +
                Mm(height) + Words(en, " mm.", " mm high."));
    n.push_back(Words(en,
                      "Pose : chaque jour, la tige se tient d'aplomb sur l'échelle des dates, au "
                      "point de la date (y depuis le centre) :",
                      "Placing: each day the rod stands plumb on the date scale, at the date's "
                      "place (y from the centre):"));
    // Each date gets its own note line, in the order ScaleDates sorted them.
    for (const ScaleDate& date : dates) {
        n.push_back("  " + date.text + " : y = " + Mm(date.y) + " mm");
    }
    return parts;
}

GnomonParts AltitudeParts(const Sundial& dial, const FabOptions& options) {
    const bool en = options.english;
    const double length = AltitudeDialStyleLength(dial.Height, dial.Latitude.Value()) / 10.0;
    // Falls back to kNominalPlateMm when the option is zero or negative.
    const double thickness = options.thicknessMm > 0 ? options.thicknessMm : kNominalPlateMm;
    // The blade stands over the x that AltitudeDayX gives for 1. Its underside sits at y =
    // Height/20, half the height in millimetres, and its thickness extends beyond that.
    const double x = AltitudeDayX(dial, 1);
    const double top = dial.Height / 20.0;
    GnomonParts parts;
    FlatPart blade;
    blade.name = "gnomon";
    blade.title = Words(en, "lame du style", "style blade");
    blade.outline = RectangleOutline(length, kBladeMm);
    blade.marks.push_back({{length, kBladeMm / 2}, 0, "T"});
    blade.texts.push_back({{length / 2, kBladeMm / 2}, 0, Mm(length) + " mm"});
    blade.thickness = thickness;
    parts.parts.push_back(blade);
    parts.solids.push_back(
        Box({x - kBladeMm / 2, top, 0}, {x + kBladeMm / 2, top + thickness, length}));
    parts.hasShadowPoint = true;
    // The tip of the blade is the shadow point.
    parts.shadowPoint = {x, top, length};
    auto& n = parts.notes;
    // The drawing's width is the cylinder's circumference, and acos(-1) is π. A 314.16 mm wide
    // drawing therefore wraps a cylinder about 100 mm across.
    const double circumference = dial.Width / 10.0;
    n.push_back(Words(en, "Cylindre : circonférence ", "Cylinder: circumference ") +
                Mm(circumference) + Words(en, " mm, diamètre ", " mm, diameter ") +
                Mm(circumference / std::acos(-1.0)) + " mm.");
    n.push_back(Words(en, "Gnomon : lame horizontale de ", "Gnomon: a level blade ") + Mm(length) +
                Words(en, " mm, son dessous au ras du bord haut du tracé.",
                      " mm long, its underside level with the drawing's top edge."));
    n.push_back(Words(en,
                      "Réglage : tournez la lame au-dessus de la colonne du jour, suspendez le "
                      "cylindre d'aplomb et tournez-le vers le soleil jusqu'à ce que l'ombre de la "
                      "lame tombe droit ; l'heure se lit au bout de l'ombre.",
                      "Setting: turn the blade over the day's column, hang the cylinder plumb and "
                      "turn it to the sun until the blade's shadow falls straight down; read the "
                      "hour at the shadow's end."));
    return parts;
}

} // namespace umbrak

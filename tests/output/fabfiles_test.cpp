// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fabfiles.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "model/real6.h"
#include "support/testsupport.h"
#include "trace/basicsurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

// One group of a sheet's SVG drawing as it reads back: its attributes, its lines (in the
// sheet's frame, y upwards) and how many texts it holds.
struct SvgGroup {
    std::map<QString, QString> attributes;
    std::vector<SheetLine> lines;
    int texts = 0;
};

std::vector<Vec2> ParsePoints(const QString& text) {
    std::vector<Vec2> points;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        points.push_back({xy.value(0).toDouble(), -xy.value(1).toDouble()});
    }
    return points;
}

// The groups of an SVG sheet by their ids; fails the test when the XML does not parse.
std::map<QString, SvgGroup> ReadSvgGroups(const std::string& bytes) {
    std::map<QString, SvgGroup> groups;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    SvgGroup* group = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        if (name == QStringLiteral("g")) {
            group = &groups[xml.attributes().value(QStringLiteral("id")).toString()];
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                group->attributes[a.qualifiedName().toString()] = a.value().toString();
            }
        } else if (group != nullptr &&
                   (name == QStringLiteral("polyline") || name == QStringLiteral("polygon"))) {
            group->lines.push_back(
                {ParsePoints(xml.attributes().value(QStringLiteral("points")).toString()),
                 name == QStringLiteral("polygon")});
        } else if (group != nullptr && name == QStringLiteral("text")) {
            ++group->texts;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return groups;
}

struct Seg {
    Vec2 a;
    Vec2 b;
};

std::vector<Seg> Segments(const std::vector<SheetLine>& lines) {
    std::vector<Seg> segments;
    for (const SheetLine& line : lines) {
        const std::size_t n = line.points.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            segments.push_back({line.points[i], line.points[i + 1]});
        }
        if (line.closed && n > 2) {
            segments.push_back({line.points[n - 1], line.points[0]});
        }
    }
    return segments;
}

double Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double DistanceToSegment(Vec2 p, const Seg& s) {
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    const double l2 = dx * dx + dy * dy;
    const double t =
        l2 == 0 ? 0 : std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2, 0.0, 1.0);
    return Distance(p, {s.a.x + t * dx, s.a.y + t * dy});
}

double TotalLength(const std::vector<SheetLine>& lines) {
    double total = 0;
    for (const Seg& s : Segments(lines)) {
        total += Distance(s.a, s.b);
    }
    return total;
}

// Inside the closed outline, or on it.
bool Inside(Vec2 p, const std::vector<Seg>& outline, double tolerance) {
    bool inside = false;
    for (const Seg& e : outline) {
        if (DistanceToSegment(p, e) <= tolerance) {
            return true;
        }
        if ((e.a.y > p.y) != (e.b.y > p.y) &&
            p.x < e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// A vertical dial declining 35° (its sub-style slants), with half hours and date arcs.
Sundial DecliningDial() {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    dial.DialType = kDialPolarStyle;
    dial.Inclination = *Real6::FromDouble(90.0);
    dial.Declination = *Real6::FromDouble(35.0);
    dial.Width = 4000;
    dial.Height = 6000;
    dial.ShowHalfHours = true;
    dial.ShowSolstices = true;
    return dial;
}

// The points of the dial's coordinate listing, in mm.
std::vector<Vec2> ListingPoints(Sundial& dial) {
    std::vector<Vec2> points;
    TraceSettings settings = SettingsFor(dial);
    settings.listedPoints = [&](const ListedPoint& p) {
        points.push_back({p.x / 10.0, p.y / 10.0});
    };
    NullSurface surface;
    TraceDial(dial, surface, 0, 0, settings);
    return points;
}

bool NearAny(Vec2 p, const std::vector<Vec2>& points, double tolerance) {
    return std::any_of(points.begin(), points.end(),
                       [&](Vec2 q) { return Distance(p, q) <= tolerance; });
}

class FabFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSunTable(); }

    // The score lines of the plate's SVG drawing but the trace's own cross over the style's
    // foot, which the listing does not list (the lines within 10 mm of the foot).
    std::vector<SheetLine> ListedScoreLines(double thickness) {
        const Vec2 foot = MakeGnomonParts(dial, {}).gap.foot;
        std::vector<SheetLine> lines = PlateGroups(thickness)[QStringLiteral("SCORE")].lines;
        std::erase_if(lines, [&](const SheetLine& line) {
            return std::all_of(line.points.begin(), line.points.end(),
                               [&](Vec2 p) { return Distance(p, foot) < 10; });
        });
        return lines;
    }

    // The plate's SVG groups of the declining dial, for a style plate `thickness` mm thick.
    std::map<QString, SvgGroup> PlateGroups(double thickness) {
        const GnomonParts parts = MakeGnomonParts(dial, {thickness, false, false});
        const FabSheet sheet = PlateSheet(RecordDialPlot(dial, SettingsFor(dial)), dial, parts);
        std::ostringstream svg;
        EXPECT_TRUE(WriteSheetSvg(svg, sheet, "plate"));
        return ReadSvgGroups(svg.str());
    }

    Sundial dial = DecliningDial();
};

TEST_F(FabFilesTest, ThePlateHasTheCutterLayersInTheirColours) {
    std::map<QString, SvgGroup> groups = PlateGroups(6);
    const struct {
        const char* id;
        const char* colourAttribute;
        const char* colour;
    } layers[] = {{"CUT", "stroke", "#FF0000"},
                  {"SCORE", "stroke", "#0000FF"},
                  {"TEXT", "fill", "#000000"},
                  {"MARK", "stroke", "#00A000"}};
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.id);
        ASSERT_TRUE(groups.contains(QLatin1String(layer.id)));
        SvgGroup& g = groups[QLatin1String(layer.id)];
        EXPECT_EQ(g.attributes[QLatin1String(layer.colourAttribute)], QLatin1String(layer.colour));
        EXPECT_EQ(g.attributes[QStringLiteral("inkscape:groupmode")], QStringLiteral("layer"));
        EXPECT_EQ(g.attributes[QStringLiteral("inkscape:label")], QLatin1String(layer.id));
        if (QLatin1String(layer.id) != QStringLiteral("TEXT")) {
            EXPECT_EQ(g.attributes[QStringLiteral("fill")], QStringLiteral("none"));
            EXPECT_EQ(g.attributes[QStringLiteral("stroke-width")], QStringLiteral("0.025"));
            EXPECT_FALSE(g.lines.empty());
        }
    }
    EXPECT_GT(groups[QStringLiteral("TEXT")].texts, 10); // the hours at least
    ASSERT_EQ(groups[QStringLiteral("CUT")].lines.size(), 1u);
    EXPECT_TRUE(groups[QStringLiteral("CUT")].lines[0].closed);
}

// Without a thickness the lines are the trace's own: each point is one of the listing.
TEST_F(FabFilesTest, WithoutThicknessEveryScorePointIsAListedPoint) {
    const std::vector<Vec2> listed = ListingPoints(dial);
    const std::vector<SheetLine> score = ListedScoreLines(0);
    ASSERT_FALSE(score.empty());
    for (const SheetLine& line : score) {
        for (const Vec2 p : line.points) {
            ASSERT_TRUE(NearAny(p, listed, 1e-3)) << p.x << ", " << p.y;
        }
    }
}

// With a plate 6 mm thick, each half of the drawing moves 3 mm away from the sub-style line:
// every point is a listed point so moved, or a line's crossing of the sub-style moved there.
TEST_F(FabFilesTest, AThickPlateMovesEachSideHalfTheThicknessAway) {
    const NoonGap gap = MakeGnomonParts(dial, {6, false, false}).gap;
    ASSERT_EQ(gap.thickness, 6);
    ASSERT_GT(std::abs(gap.direction.x), 0.1) << "the fixture's sub-style should slant";
    const std::vector<Vec2> listed = ListingPoints(dial);
    const std::vector<SheetLine> score = ListedScoreLines(6);
    ASSERT_FALSE(score.empty());
    const Vec2 left{-gap.direction.y, gap.direction.x};
    int moved = 0;
    for (const SheetLine& line : score) {
        for (const Vec2 p : line.points) {
            const double d = (p.x - gap.foot.x) * left.x + (p.y - gap.foot.y) * left.y;
            // A point closer to the sub-style than the gap's tolerance goes with its neighbours.
            ASSERT_GE(std::abs(d), 3 - gap.tolerance - 1e-3)
                << "in the gap: " << p.x << ", " << p.y;
            const double side = d > 0 ? 1 : -1;
            const Vec2 back{p.x - side * 3 * left.x, p.y - side * 3 * left.y};
            if (NearAny(back, listed, 1e-3)) {
                ++moved;
                continue;
            }
            EXPECT_NEAR(std::abs(d), 3, gap.tolerance) << p.x << ", " << p.y;
        }
    }
    EXPECT_GT(moved, 100);
}

// Whether `s` and `t` run along each other: the middle of `s` on `t`, in its direction.
bool Overlap(const Seg& s, const Seg& t) {
    const Vec2 middle{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
    const double sine =
        std::abs((s.b.x - s.a.x) * (t.b.y - t.a.y) - (s.b.y - s.a.y) * (t.b.x - t.a.x)) /
        (Distance(s.a, s.b) * Distance(t.a, t.b));
    return DistanceToSegment(middle, t) <= 0.01 && sine < 0.01;
}

TEST_F(FabFilesTest, ScoreLinesAreDrawnOnceAndInsideTheCut) {
    for (const double thickness : {0.0, 6.0}) {
        SCOPED_TRACE(thickness);
        std::map<QString, SvgGroup> groups = PlateGroups(thickness);
        const std::vector<Seg> cut = Segments(groups[QStringLiteral("CUT")].lines);
        const std::vector<Seg> score = Segments(groups[QStringLiteral("SCORE")].lines);
        for (const auto* layer :
             {&groups[QStringLiteral("SCORE")], &groups[QStringLiteral("MARK")]}) {
            for (const SheetLine& line : layer->lines) {
                ASSERT_GT(TotalLength({line}), 0);
                for (const Vec2 p : line.points) {
                    ASSERT_TRUE(Inside(p, cut, 0.01)) << p.x << ", " << p.y;
                }
            }
        }
        // No stretch of a score line runs along another one, or along the cut. (The trace
        // draws the noon line in two families, and the dial's rectangle.)
        for (std::size_t i = 0; i < score.size(); ++i) {
            if (Distance(score[i].a, score[i].b) < 0.05) {
                continue; // too short to tell from its neighbour
            }
            for (const Seg& e : cut) {
                ASSERT_FALSE(Overlap(score[i], e)) << score[i].a.x << ", " << score[i].a.y;
            }
            for (std::size_t j = 0; j < score.size(); ++j) {
                ASSERT_FALSE(j != i && Overlap(score[i], score[j]))
                    << score[i].a.x << ", " << score[i].a.y;
            }
        }
    }
}

// Lines merged into the score lines of a 100 x 100 mm plate: what is left of each, in length.
TEST(MergeScoreLinesTest, KeepsEachStretchOnceAndInsideTheOutline) {
    const std::vector<SheetLine> outline = {{{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true}};
    const struct {
        const char* what;
        std::vector<SheetLine> lines;
        double length; // of what is kept
        std::size_t runs;
    } cases[] = {
        {"a line alone", {{{{0, -10}, {0, 10}}, false}}, 20, 1},
        {"the same line twice, once reversed",
         {{{{0, -10}, {0, 10}}, false}, {{{0, 10.005}, {0, -10}}, false}},
         20,
         1},
        {"a line in other steps along it",
         {{{{0, -10}, {0, 10}}, false}, {{{0, -10}, {0, -3}, {0, 4}, {0, 10}}, false}},
         20,
         1},
        {"overlapping halves", {{{{0, -10}, {0, 10}}, false}, {{{0, 0}, {0, 30}}, false}}, 40, 2},
        {"the outline again", {{{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true}}, 0, 0},
        {"out of the plate", {{{{0, 0}, {80, 0}, {80, 20}, {0, 20}}, false}}, 100, 2},
        {"a line of no length", {{{{3, 3}, {3, 3}}, false}}, 0, 0},
        {"a closed line stays closed", {{{{0, 0}, {10, 0}, {10, 10}}, true}}, 34.142, 1},
        {"side by side, 0.1 mm apart",
         {{{{0, -10}, {0, 10}}, false}, {{{0.1, -10}, {0.1, 10}}, false}},
         40,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SheetLine> merged = MergeScoreLines(c.lines, outline);
        EXPECT_NEAR(TotalLength(merged), c.length, 0.02);
        EXPECT_EQ(merged.size(), c.runs);
    }
    const std::vector<SheetLine> closed =
        MergeScoreLines({{{{0, 0}, {10, 0}, {10, 10}}, true}}, outline);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].closed);
    EXPECT_EQ(closed[0].points.size(), 3u);
}

TEST(PartSheetTest, CopiesLieSideBySideTenMillimetresApart) {
    FlatPart part;
    part.outline = {{0, 0}, {40, 0}, {0, 30}};
    part.scores = {{{5, 5}, {10, 5}}};
    part.texts = {{{10, 10}, 0, "A"}};
    part.marks = {{{0, 0}, 0, "T"}};
    part.count = 3;
    const FabSheet sheet = PartSheet(part);
    ASSERT_EQ(sheet.cut.size(), 3u);
    EXPECT_EQ(sheet.score.size(), 3u);
    EXPECT_EQ(sheet.marks.size(), 6u); // a cross of two lines a copy
    EXPECT_EQ(sheet.texts.size(), 6u); // the text, and the mark's name
    for (std::size_t k = 1; k < 3; ++k) {
        // Each copy's left edge is 10 mm right of the one before's right corner.
        EXPECT_DOUBLE_EQ(sheet.cut[k].points[0].x - sheet.cut[k - 1].points[1].x, 10);
        EXPECT_DOUBLE_EQ(sheet.cut[k].points[0].y, sheet.cut[k - 1].points[0].y);
        EXPECT_TRUE(sheet.cut[k].closed);
    }
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4); // the machines we build for are little-endian
    return value;
}

TEST_F(FabFilesTest, WritesThePackIntoAFolderItMakesAndTouchesNothingElse) {
    test::ScratchDir dir;
    ASSERT_TRUE(dial.FileName.SetUtf8((dir.path() / "Mur sud.sol").string()));
    const std::string folder = dir / "atelier/pack";
    std::filesystem::create_directories(folder);
    test::WriteBytes(folder + "/other.svg", "mine");
    const FabOptions options{6, false, false};
    std::vector<std::string> written;
    ASSERT_TRUE(WriteFabricationFiles(folder, dial, SettingsFor(dial), options, &written));

    const std::vector<std::string> names = FabricationFileNames(dial, options);
    EXPECT_EQ(names.front(), "Mur sud-plate.svg");
    ASSERT_EQ(written.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(written[i], folder + "/" + names[i]);
    }
    std::vector<std::string> expected = names;
    expected.push_back("other.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::FolderNames(folder), expected);
    EXPECT_EQ(test::ReadBytes(folder + "/other.svg"), "mine");

    // The STL: 80 bytes of header, the count, 50 bytes a triangle.
    const std::string stl = test::ReadBytes(folder + "/Mur sud-gnomon.stl");
    ASSERT_GT(stl.size(), 84u);
    EXPECT_GT(Le32(stl, 80), 0u);
    EXPECT_EQ(stl.size(), 84 + 50 * std::size_t{Le32(stl, 80)});
    // The notes: the name, the gnomon's notes as they are, the files.
    const std::string notes = test::ReadBytes(folder + "/Mur sud-fabrication.txt");
    EXPECT_NE(notes.find("Mur sud"), std::string::npos);
    for (const std::string& line : MakeGnomonParts(dial, options).notes) {
        EXPECT_NE(notes.find(line), std::string::npos) << line;
    }
    for (const std::string& name : names) {
        EXPECT_NE(notes.find(name), std::string::npos) << name;
    }
}

// A dial of no set kind has a plate but nothing to print: no empty mesh, and notes that say so.
TEST_F(FabFilesTest, ADialWithoutGnomonGetsNoStl) {
    test::ScratchDir dir;
    ASSERT_TRUE(dial.FileName.SetUtf8((dir.path() / "Mur sud.sol").string()));
    dial.DialType = kDialOther;
    std::vector<std::string> written;
    ASSERT_TRUE(WriteFabricationFiles(dir / "pack", dial, SettingsFor(dial), {}, &written));
    const std::vector<std::string> names = test::FolderNames(dir / "pack");
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.ends_with(".stl"); }),
              0);
    EXPECT_EQ(names.size(), written.size());
    const std::string notes = test::ReadBytes(dir / "pack/Mur sud-fabrication.txt");
    EXPECT_NE(notes.find("type indéterminé"), std::string::npos) << notes;
    EXPECT_EQ(notes.find(".stl"), std::string::npos) << notes;
}

TEST_F(FabFilesTest, AFolderThatIsAFileIsRefused) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "plain", "x");
    std::vector<std::string> written;
    const Status status =
        WriteFabricationFiles(dir / "plain", dial, SettingsFor(dial), {}, &written);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message().find("plain"), std::string::npos) << status.message();
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"plain"});
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace umbrak {
namespace {

using Lines = std::vector<std::string>;

// InitSundial's defaults are what the expected lines below spell out: 750 by 500 mm, 43° Nord, 3°
// Est, and the style foot at 175 mm.
Sundial NewDial() {
    Sundial dial;
    InitSundial(dial);
    return dial;
}

// A fixed print date makes the header line comparable. The separator is the one used inside
// angles, and it defaults to a comma.
SummaryContext Context(std::string separator = ",") {
    SummaryContext context;
    context.printedAt = "16/12/2026 21:30:00";
    context.decimalSeparator = std::move(separator);
    return context;
}

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line that follows `line`, or "<none>".
std::string After(const Lines& lines, const std::string& line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() || it + 1 == lines.end() ? "<none>" : *(it + 1);
}

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Brackets make the leading and trailing spaces that the summary's alignment relies on
        // visible in failure messages.
        text += "[" + line + "]\n";
    }
    return text;
}

TEST(SummaryLines, NewDial) {
    const Lines lines = SummaryLines(NewDial(), Context());
    ASSERT_GE(lines.size(), 10u);
    // The header is framed by two rules of 44 underscores.
    const std::string rule(44, '_');
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "CADRAN:SansNom");
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], "   Date d'édition :16/12/2026 21:30:00");
    // The title line starts with exactly four spaces and ends with the application title; what
    // lies between them is not pinned.
    EXPECT_EQ(lines[4].rfind("    ", 0), 0u);
    EXPECT_NE(lines[4][4], ' ');
    EXPECT_TRUE(lines[4].ends_with(ApplicationTitle())) << lines[4];
    EXPECT_EQ(lines[5], rule);
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "Nouveau cadran");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "TYPE: Cadran à style fixe");
    // These lines are only checked for presence, so their order and any lines between them are
    // free.
    for (const char* expected : {
             "  Largeur :   750mm",
             "  Hauteur :   500mm",
             "  Latitude  :  43.000° Nord",
             "  Longitude :   3.000° Est",
             "  Déclinaison :      0.000° ",
             "  Inclinaison :     90.000° ",
             "  Position du style droit :    0mm   175mm   (0,0:centre du cadran)",
             "HEURES",
         }) {
        EXPECT_TRUE(Has(lines, expected)) << expected << "\n" << Joined(lines);
    }
}

TEST(SummaryLines, CommentLinesAndPlaceSigns) {
    Sundial dial = NewDial();
    // A CR LF inside the comment yields two summary lines and pushes the blank line to index 9.
    // The signs of latitude and declination become words, with the magnitude kept.
    ASSERT_TRUE(dial.Comment.SetUtf8("Jardin\r\nmur sud-est"));
    ASSERT_TRUE(dial.Latitude.Set(-33.5));
    ASSERT_TRUE(dial.Longitude.Set(70.25));
    ASSERT_TRUE(dial.Declination.Set(-12.5));
    const Lines lines = SummaryLines(dial, Context());
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[7], "Jardin");
    EXPECT_EQ(lines[8], "mur sud-est");
    EXPECT_EQ(lines[9], "");
    EXPECT_TRUE(Has(lines, "  Latitude  :  33.500° Sud")) << Joined(lines);
    EXPECT_TRUE(Has(lines, "  Longitude :  70.250° Ouest")) << Joined(lines);
    EXPECT_TRUE(Has(lines, "  Déclinaison :     12.500° Ouest")) << Joined(lines);
}

// The step is printed two characters wide, so 5 leaves a space after the colon and 15 leaves none.
// The line appears here with ShowSolstices set.
TEST(SummaryLines, ArcStepIsTwoCharactersWide) {
    const struct {
        int step;
        const char* line;
    } cases[] = {{5, "  Précision du tracé: 5 minute(s)"},
                 {15, "  Précision du tracé:15 minute(s)"}};
    for (const auto& c : cases) {
        Sundial dial = NewDial();
        dial.ShowSolstices = true;
        dial.ArcStep = static_cast<std::int16_t>(c.step);
        const Lines lines = SummaryLines(dial, Context());
        EXPECT_TRUE(Has(lines, c.line)) << c.step << "\n" << Joined(lines);
    }
}

TEST(SummaryLines, FilledSlotsMakeOneLineOfDates) {
    Sundial dial = NewDial();
    dial.ShowSolstices = false;
    dial.Arcs[0] = {21, 3};
    dial.Arcs[4] = {21, 6};
    // A slot whose month is 0 is skipped, so only the two full dates appear, in slot order, each
    // preceded by two spaces.
    dial.Arcs[5] = {7, 0}; // half a date is an empty slot
    const Lines lines = SummaryLines(dial, Context());
    EXPECT_EQ(After(lines, "ARCS DIURNES"), "  21/3  21/6") << Joined(lines);
    EXPECT_FALSE(Has(lines, "  Solstices et équinoxes."));
}

TEST(SummaryLines, DateArcHeadingAndItsConditions) {
    Sundial solstices = NewDial();
    solstices.ShowSolstices = true;
    // On a plane dial the solstice line follows ARCS DIURNES. On an analemmatic dial it moves
    // under POSITIONS DU STYLE, just before HEURES, and the arcs heading disappears.
    const Lines plane = SummaryLines(solstices, Context());
    EXPECT_EQ(After(plane, "ARCS DIURNES"), "  Solstices et équinoxes.") << Joined(plane);

    solstices.DialType = kDialAnalemmatic;
    const Lines analemmatic = SummaryLines(solstices, Context());
    EXPECT_EQ(After(analemmatic, "POSITIONS DU STYLE"), "  Solstices et équinoxes.");
    EXPECT_FALSE(Has(analemmatic, "ARCS DIURNES"));
    EXPECT_EQ(After(analemmatic, "  Solstices et équinoxes."), "HEURES") << Joined(analemmatic);

    Sundial none = NewDial();
    none.ShowSolstices = false;
    const Lines nothing = SummaryLines(none, Context());
    EXPECT_FALSE(Has(nothing, "ARCS DIURNES")) << Joined(nothing);
}

// Minutes are appended only when nonzero; with zero minutes the line ends on a space after the
// signed hour.
TEST(SummaryLines, LegalTimeLine) {
    const struct {
        int hours, minutes;
        const char* line;
    } cases[] = {
        {-5, 30, "  Heure légale (avec correction de la longitude) GMT -5h.   30 Min."},
        {1, 0, "  Heure légale (avec correction de la longitude) GMT +1h. "},
    };
    for (const auto& c : cases) {
        Sundial dial = NewDial();
        dial.ShowLegalHours = true;
        dial.TimeZoneHours = static_cast<std::int16_t>(c.hours);
        dial.TimeZoneMinutes = static_cast<std::int16_t>(c.minutes);
        const Lines lines = SummaryLines(dial, Context());
        EXPECT_TRUE(Has(lines, c.line)) << c.hours << "\n" << Joined(lines);
    }
}

TEST(SummaryLines, TypeZeroEndsWithThePlace) {
    Sundial dial = NewDial();
    ASSERT_TRUE(dial.Motto.SetUtf8("Carpe diem"));
    const Lines withHours = SummaryLines(dial, Context());
    // With hours shown, the motto is the summary's last line. kDialOther drops HEURES and the
    // motto, ends on the longitude line, and leaves the type name empty after TYPE:.
    EXPECT_EQ(withHours.back(), "DEVISE: Carpe diem");

    dial.DialType = kDialOther;
    dial.ShowSolstices = true;
    const Lines lines = SummaryLines(dial, Context());
    EXPECT_FALSE(Has(lines, "HEURES")) << Joined(lines);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("DEVISE: "); }));
    EXPECT_EQ(lines.back(), "  Longitude :   3.000° Est");
    EXPECT_TRUE(Has(lines, "TYPE:  "));
}

TEST(SummaryLines, StyleGeometryLengthsWithAPointAnglesWithTheSeparator) {
    Sundial dial = NewDial();
    dial.StyleFootX = 0;
    dial.StyleFootY = 1750;
    dial.StyleLength = 500;
    dial.PoleX = 0;
    dial.PoleY = -4000;
    // Lengths keep a point with either separator; only the angles take the one from the context.
    for (const std::string separator : {",", "."}) {
        const Lines lines = SummaryLines(dial, Context(separator));
        EXPECT_EQ(
            After(lines, "  Position du style droit :    0mm   175mm   (0,0:centre du cadran)"),
            "  Pole du style  :    0.0mm -400.0mm   (0,0:centre du cadran) ")
            << Joined(lines);
        EXPECT_TRUE(Has(lines, "  Longueur du style:  577.2mm")) << Joined(lines);
        EXPECT_TRUE(Has(lines, "  Longueur sous-stylaire:  575.0mm")) << Joined(lines);
        EXPECT_TRUE(Has(lines, "  Angle sous-stylaire,axe vertical: 0" + separator + "0°"));
        EXPECT_TRUE(Has(lines, "  Angle style,sous-stylaire: 5" + separator + "0°"));
    }

    // With the pole on the foot, the sub-style length is zero and no angle line is written.
    dial.PoleY = 1750; // the pole on the foot: no angles
    const Lines onFoot = SummaryLines(dial, Context());
    EXPECT_TRUE(Has(onFoot, "  Longueur sous-stylaire:    0.0mm")) << Joined(onFoot);
    EXPECT_TRUE(std::none_of(onFoot.begin(), onFoot.end(),
                             [](const std::string& l) { return l.starts_with("  Angle"); }));

    // A PoleX of 32000 is taken as no pole: the pole line becomes the parallel-style line and the
    // style length line goes.
    dial.PoleX = 32000; // no pole point
    const Lines far = SummaryLines(dial, Context());
    EXPECT_EQ(After(far, "  Position du style droit :    0mm   175mm   (0,0:centre du cadran)"),
              "  Style parallèle au plan du cadran");
    EXPECT_FALSE(Has(far, "  Longueur du style:  577.2mm"));
}

TEST(SummaryLines, AltitudeAnalemmaticAndBifilarDimensions) {
    Sundial dial = NewDial();
    dial.DialType = kDialAltitude;
    const Lines altitude = SummaryLines(dial, Context());
    EXPECT_EQ(After(altitude, "  Hauteur :   500mm"), "  Diamètre:  238.7mm"); // 7500/π/10
    EXPECT_EQ(After(altitude, "  Diamètre:  238.7mm"), "  Style:  159.9mm") << Joined(altitude);
    EXPECT_FALSE(Has(altitude, "ORIENTATION"));

    dial.DialType = kDialAnalemmatic;
    SummaryContext context = Context();
    // The analemmatic axes come from the context, not the dial, and print in whole millimetres:
    // 3759 shows as 375 and 25 as 2.
    context.ellipseSemiMajor = 3759;
    context.ellipseSemiMinor = 25;
    const Lines analemmatic = SummaryLines(dial, context);
    EXPECT_EQ(After(analemmatic, "  Hauteur :   500mm"), "  Demi grand axe :   375mm");
    EXPECT_EQ(After(analemmatic, "  Demi grand axe :   375mm"), "  Demi petit axe :     2mm");

    dial.DialType = kDialBifilar;
    dial.StyleLength = 1200;
    dial.SecondLength = 800;
    dial.StyleFootX = -305;
    dial.StyleFootY = 0;
    // Lengths 1200 and 800 print as 120 and 80 mm, and the foot's -305 as -30. A bifilar dial gets
    // ORIENTATION and FILS but no STYLE heading.
    const Lines bifilar = SummaryLines(dial, Context());
    EXPECT_TRUE(Has(bifilar, "ORIENTATION"));
    EXPECT_FALSE(Has(bifilar, "STYLE"));
    EXPECT_EQ(After(bifilar, "FILS"), "  Distance Cadran - Fil horizontal:   120mm");
    EXPECT_TRUE(Has(bifilar, "  Distance Cadran - Fil vertical  :    80mm"));
    EXPECT_TRUE(Has(bifilar, "  Croisement des fils :  -30mm     0mm   (0,0:centre du cadran)"))
        << Joined(bifilar);
}

TEST(SummaryLines, MeanTimeLinesOfPlaneAndAltitudeDials) {
    Sundial dial = NewDial();
    dial.ShowEotWinter = true;
    dial.ShowEotSummer = false;
    dial.HourInterval = 20;
    dial.HourLineStep = 5;
    // Winter-only mean time names the span from 21/12 to 21/6. A plane dial follows that heading
    // with the interval line, and the precision in days comes after.
    const Lines plane = SummaryLines(dial, Context());
    EXPECT_EQ(After(plane, "  Heures avec Equation du temps (du 21/12 au 21/6 )"),
              "    Intervalle entre deux tracés:20 minutes")
        << Joined(plane);
    EXPECT_TRUE(Has(plane, "    Précision des tracés:5 jours"));

    dial.DialType = kDialAltitude;
    // The altitude dial's heading carries no dates and skips the interval line.
    const Lines altitude = SummaryLines(dial, Context());
    EXPECT_EQ(After(altitude, "  Heures avec Equation du temps"),
              "    Précision des tracés:5 jours")
        << Joined(altitude);
    EXPECT_FALSE(Has(altitude, "    Intervalle entre deux tracés:20 minutes"));
}

} // namespace
} // namespace umbrak

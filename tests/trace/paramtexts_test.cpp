// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/paramtexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "astro/ephemeris.h"

namespace umbrak {
namespace {

// Builds a default dial and sets the style foot (gx, gy), the style length g and the pole (px,
// py); each is narrowed to int16, so every case stays within ±32767.
Sundial StyleDial(int gx, int gy, int g, int px, int py) {
    Sundial dial;
    InitSundial(dial);
    dial.StyleFootX = static_cast<std::int16_t>(gx);
    dial.StyleFootY = static_cast<std::int16_t>(gy);
    dial.StyleLength = static_cast<std::int16_t>(g);
    dial.PoleX = static_cast<std::int16_t>(px);
    dial.PoleY = static_cast<std::int16_t>(py);
    return dial;
}

// The figures are in tenths of a millimetre. GP = 1750 + 4000 = 5750, shown as 575,0 mm. PS =
// sqrt(5750² + 500²) ≈ 5771.7, shown as 577,2 mm. The style angle is atan(500 / 5750) ≈ 4.97°,
// which rounds to 5,0°.
TEST(StyleGeometryLabels, PoleBelowTheFoot) {
    const StyleGeometryTexts t = StyleGeometryLabels(StyleDial(0, 1750, 500, 0, -4000), ",");
    EXPECT_EQ(t.pole, "Pole du style:   X= 0,0  Y= -400,0 (Coordonnées de P)");
    EXPECT_EQ(t.style, "Style  PS: 577,2 mm ");
    EXPECT_EQ(t.subStyle, "Sous-stylaire  GP: 575,0 mm ");
    EXPECT_EQ(t.subStyleAngle, "Sous-stylaire,axe vertical: 0,0°");
    EXPECT_EQ(t.styleAngle, "Style,sous-stylaire: 5,0°");
}

// The style angle comes from atan(g / GP). With GP = 2000 it is atan(0.25) ≈ 14.04°. With GP =
// sqrt(1000² + 1000²) ≈ 1414.2 it is ≈ 19.47°. A pole to the right of the foot gives a negative
// sub-style angle, and one to the left a positive one.
TEST(StyleGeometryLabels, AnglesOfOtherPoles) {
    const struct {
        int gx, gy, g, px, py;
        const char* subStyleAngle;
        const char* styleAngle;
    } cases[] = {
        {0, 1750, 500, -2000, 1750, "Sous-stylaire,axe vertical: 90,0°",
         "Style,sous-stylaire: 14,0°"}, // Py = Gy: a horizontal sub-style line
        {0, 0, 500, 1000, -1000, "Sous-stylaire,axe vertical: -45,0°",
         "Style,sous-stylaire: 19,5°"},
        {0, 0, 500, -1000, -1000, "Sous-stylaire,axe vertical: 45,0°",
         "Style,sous-stylaire: 19,5°"},
    };
    for (const auto& c : cases) {
        const StyleGeometryTexts t =
            StyleGeometryLabels(StyleDial(c.gx, c.gy, c.g, c.px, c.py), ",");
        EXPECT_EQ(t.subStyleAngle, c.subStyleAngle) << c.px << "," << c.py;
        EXPECT_EQ(t.styleAngle, c.styleAngle) << c.px << "," << c.py;
    }
}

// With the pole on the foot, GP is 0 and PS equals g (500, shown as 50.0 mm). The two angle lines
// are then left empty. The separator "." comes from the argument, not the locale.
TEST(StyleGeometryLabels, PoleOnTheFootGivesNoAngles) {
    const StyleGeometryTexts t = StyleGeometryLabels(StyleDial(100, 200, 500, 100, 200), ".");
    EXPECT_EQ(t.pole, "Pole du style:   X= 10.0  Y= 20.0 (Coordonnées de P)");
    EXPECT_EQ(t.style, "Style  PS: 50.0 mm ");
    EXPECT_EQ(t.subStyle, "Sous-stylaire  GP: 0.0 mm ");
    EXPECT_EQ(t.subStyleAngle, "");
    EXPECT_EQ(t.styleAngle, "");
}

// PS = sqrt(29996² + 500²) ≈ 30000.17 is past the limit, and PS = 30000 exactly also counts as
// far. Every other label is then empty.
TEST(StyleGeometryLabels, FarPoleGivesOnlyTheSentence) {
    const std::string sentence = "Style paralléle aux lignes horaires et au plan du cadran.";
    // PS, not GP, decides: GP = 29996 with g = 500 puts PS just over 30000.
    for (const Sundial& dial : {StyleDial(0, 0, 0, 0, -30000), StyleDial(0, 0, 500, 0, -29996),
                                StyleDial(0, 1750, 500, 32000, 0)}) { // 32000: no pole point
        const StyleGeometryTexts t = StyleGeometryLabels(dial, ",");
        EXPECT_EQ(t.pole, sentence);
        EXPECT_EQ(t.style + t.subStyle + t.subStyleAngle + t.styleAngle, "");
    }
    // PS = 29999 is just under the limit, so all the figures appear: 29999 tenths is 2999,9 mm.
    const StyleGeometryTexts near = StyleGeometryLabels(StyleDial(0, 0, 0, 0, -29999), ",");
    EXPECT_EQ(near.pole, "Pole du style:   X= 0,0  Y= -2999,9 (Coordonnées de P)");
    EXPECT_EQ(near.style, "Style  PS: 2999,9 mm ");
    EXPECT_EQ(near.subStyle, "Sous-stylaire  GP: 2999,9 mm ");
    EXPECT_EQ(near.subStyleAngle, "Sous-stylaire,axe vertical: 0,0°");
}

// The sun table is rebuilt before and after each test, so a declination overridden in one test
// cannot leak into the others.
class ArcRowTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSunTable(); }
    void TearDown() override { BuildSunTable(); }

    // Reads the table's declination for a date, indexed through DayOfYear, and converts it from
    // radians to degrees for comparison with the row.
    static double TableDeg(int day, int month) {
        return SunTable[static_cast<std::size_t>(DayOfYear(day, month))].declination * 180.0 /
               std::numbers::pi;
    }
};

// Day 0 of month 0 gives a blank date "  /  " and eight blanks before the degree sign.
TEST_F(ArcRowTest, EmptySlot) {
    EXPECT_EQ(FormatArcRow(1, 0, 0), "  /  " + std::string(8, ' ') + "°");
}

TEST_F(ArcRowTest, DatesShowTheTablesDeclination) {
    // Layout: a five-character date, day and month each space-padded to two, then an
    // eight-character field, then "°". The size uses the string's length because "°" is two bytes
    // in UTF-8.
    const std::string row = FormatArcRow(3, 1, 5);
    ASSERT_EQ(row.substr(0, 5), " 1/ 5");
    ASSERT_EQ(row.size(), 5u + 8u + std::string("°").size());
    const std::string field = row.substr(5, 8);
    // For example, "  15.000" has its point at index 4.
    EXPECT_EQ(field[4], '.'); // a point and three decimals, whatever the locale
    EXPECT_EQ(field.find(','), std::string::npos);
    EXPECT_NEAR(std::stod(field), TableDeg(1, 5), 0.0005);
    EXPECT_NEAR(std::stod(field), 15.0, 0.5); // the sun on 1 May, about 15 degrees north
    EXPECT_EQ(row.substr(13), "°");

    const std::string december = FormatArcRow(18, 21, 12);
    EXPECT_EQ(december.substr(0, 5), "21/12");
    // "-23.4xx" takes seven characters, so one space leads the field.
    EXPECT_EQ(december.substr(5, 2), " -"); // -23.4xx fills seven of the eight characters
    EXPECT_NEAR(std::stod(december.substr(5, 8)), TableDeg(21, 12), 0.0005);
}

TEST_F(ArcRowTest, LeapDayAndImpossibleDates) {
    // 29 February reuses 28 February's declination. Dates that do not exist keep their date text,
    // but their field is blank.
    EXPECT_EQ(FormatArcRow(1, 29, 2).substr(5), FormatArcRow(1, 28, 2).substr(5));
    EXPECT_EQ(FormatArcRow(2, 30, 2), "30/ 2" + std::string(8, ' ') + "°");
    EXPECT_EQ(FormatArcRow(2, 31, 4), "31/ 4" + std::string(8, ' ') + "°");
}

TEST_F(ArcRowTest, RowShowsAnOverriddenDeclination) {
    int day = 10;
    int month = 3;
    // The override replaces the table entry for 10 March with 5° in radians. The row shows it as "
    // 5.000", right-aligned in eight characters.
    OverrideSunDeclination(DayOfYear(day, month), 5.0 * std::numbers::pi / 180.0);
    EXPECT_EQ(FormatArcRow(4, 10, 3), "10/ 3   5.000°");
}

// Hours always carry a sign. The minutes part appears only when nonzero and keeps its own sign, so
// 5 h and −30 min prints "+5 h. -30 min.".
TEST(LegalTimeCaption, Offsets) {
    const struct {
        int hours, minutes;
        const char* expected;
    } cases[] = {
        {0, 0, "Heure légale   TU +0 h. "},          {1, 0, "Heure légale   TU +1 h. "},
        {-3, 30, "Heure légale   TU -3 h. 30 min."}, {5, -30, "Heure légale   TU +5 h. -30 min."},
        {-12, 0, "Heure légale   TU -12 h. "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LegalTimeCaption(c.hours, c.minutes), c.expected);
    }
}

// The sign of the latitude does not change the length. The separator is the one passed in.
TEST(AltitudeStyleLengthText, FrenchAndPointSeparators) {
    EXPECT_EQ(AltitudeStyleLengthText(5000, 43.0, ","), "Longueur du style: 159,9 mm");
    EXPECT_EQ(AltitudeStyleLengthText(5000, -43.0, "."), "Longueur du style: 159.9 mm");
}

// The English interface's labels: the same figures in English words.
TEST(ParameterLabels, InEnglish) {
    // The final true selects the English wording; the numbers are unchanged.
    const StyleGeometryTexts t = StyleGeometryLabels(StyleDial(0, 1750, 500, 0, -4000), ".", true);
    EXPECT_EQ(t.pole, "Pole of the style:   X= 0.0  Y= -400.0 (coordinates of P)");
    EXPECT_EQ(t.style, "Style  PS: 577.2 mm ");
    EXPECT_EQ(t.subStyle, "Substyle  GP: 575.0 mm ");
    EXPECT_EQ(t.subStyleAngle, "Substyle, vertical axis: 0.0°");
    EXPECT_EQ(t.styleAngle, "Style, substyle: 5.0°");
    EXPECT_EQ(StyleGeometryLabels(StyleDial(0, 0, 0, 0, -30000), ".", true).pole,
              "Style parallel to the hour lines and to the dial plane.");
    EXPECT_EQ(LegalTimeCaption(1, 0, true), "Legal time   UT +1 h. ");
    EXPECT_EQ(LegalTimeCaption(-3, 30, true), "Legal time   UT -3 h. 30 min.");
    EXPECT_EQ(AltitudeStyleLengthText(5000, 43.0, ".", true), "Length of the style: 159.9 mm");
}

// MottoBytes converts UTF-8 to single bytes of a code page and keeps at most 255 characters.
// Characters the code page lacks become one '?' each.
TEST(MottoBytes, CutTo255CharactersInTheCodePage) {
    EXPECT_EQ(MottoBytes(std::string(300, 'a')), std::string(255, 'a'));
    std::string accents;
    for (int i = 0; i < 300; ++i) {
        accents += "é";
    }
    // 300 "é" are 600 UTF-8 bytes. The cut counts characters, so the result is 255 bytes of 0xE9.
    EXPECT_EQ(MottoBytes(accents), std::string(255, '\xE9')); // characters, not UTF-8 bytes
    EXPECT_EQ(MottoBytes("Hâte-toi 5 €"), "H\xE2te-toi 5 \x80");
    EXPECT_EQ(MottoBytes("日時 ok"), "?? ok"); // what the code page lacks
    EXPECT_EQ(MottoBytes(""), "");
}

// Of the 56 entries, the empty ones act as separators; their indices are collected and must be
// exactly 14, 21 and 54.
TEST(ReadyMottos, FiftySixWithThreeSeparators) {
    const auto& mottos = ReadyMottos();
    ASSERT_EQ(mottos.size(), 56u);
    EXPECT_EQ(mottos.front(), "Chaque heure blesse, la dernière tue");
    EXPECT_EQ(mottos[15], "FESTINA LENTE");
    EXPECT_EQ(mottos[22], "A day may prime thee, improve this hour");
    EXPECT_EQ(mottos.back(), "ARRESTO TI PASSANT, REGARDO QUANTO ES D'OURO ET FOUTO MI LO CAMP");
    std::vector<std::size_t> empty;
    for (std::size_t i = 0; i < mottos.size(); ++i) {
        if (mottos[i].empty()) {
            empty.push_back(i);
        }
    }
    EXPECT_EQ(empty, (std::vector<std::size_t>{14, 21, 54}));
}

} // namespace
} // namespace umbrak

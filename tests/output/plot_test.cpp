// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "astro/ephemeris.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

// Tests the true-scale export of a dial. The format is picked from a file extension, and the file
// dialog's filter is built in either language. A dial with zero height is refused in every format
// before anything is written. A recorded drawing is checked for its size in millimetres, its seven
// line layers and its lettering. A path whose extension names no format is refused without
// creating the file.
TEST(PlotFormatTest, FollowsTheExtensionInAnyCase) {
    const struct {
        const char* extension;
        // nullopt is expected where no format is named. "PDF" shows that the leading dot may be
        // left out. ".dxf." shows that a trailing dot spoils the match.
        std::optional<PlotFormat> format;
    } cases[] = {{".svg", PlotFormat::Svg}, {"PDF", PlotFormat::Pdf}, {".Dxf", PlotFormat::Dxf},
                 {".png", std::nullopt},    {"", std::nullopt},       {".dxf.", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlotFormatFromExtension(c.extension), c.format) << c.extension;
    }
}

// The true-scale export's file dialog names the formats in the interface's language.
TEST(PlotFormatTest, TheFilterNamesEveryFormatInBothLanguages) {
    EXPECT_EQ(PlotFileFilter(true),
              "SVG drawings (*.svg)|*.svg|PDF documents (*.pdf)|*.pdf|DXF drawings (*.dxf)|*.dxf");
    EXPECT_EQ(PlotFileFilter(false),
              "Dessins SVG (*.svg)|*.svg|Documents PDF (*.pdf)|*.pdf|Dessins DXF (*.dxf)|*.dxf");
}

class PlotTest : public ::testing::Test {
protected:
    // This runs once, before the first PlotTest case, so every dial drawn below finds the sun
    // table already built; the format tests above never need it.
    static void SetUpTestSuite() { BuildSunTable(); }
};

TEST_F(PlotTest, ADialWithoutSurfaceIsRefusedInEveryFormat) {
    Sundial dial;
    InitSundial(dial);
    // Zero height leaves the dial with no surface, and each format must refuse it before writing
    // any byte, which is why the stream is checked for emptiness.
    dial.Height = 0;
    for (const PlotFormat format : {PlotFormat::Svg, PlotFormat::Pdf, PlotFormat::Dxf}) {
        std::ostringstream out;
        const Status written = WriteDialPlot(out, dial, format, SettingsFor(dial));
        EXPECT_FALSE(written);
        EXPECT_NE(written.message().find("no surface"), std::string::npos) << written.message();
        EXPECT_TRUE(out.str().empty());
    }
}

TEST_F(PlotTest, TheDrawingIsTheDialInMillimetresFamilyByFamily) {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont(); // as a new dial window gives it
    // A 3000 × 2000 dial comes out as 300 × 200 mm, so the drawing is at 0.1 mm per dial unit.
    dial.Width = 3000;
    dial.Height = 2000;
    dial.ShowHalfHours = true;
    const PlotDrawing drawing = RecordDialPlot(dial, SettingsFor(dial));
    EXPECT_DOUBLE_EQ(drawing.widthMm, 300);
    EXPECT_DOUBLE_EQ(drawing.heightMm, 200);
    // There is one layer per line family k, and its name and colour follow the dial's LineColors
    // in the same order.
    ASSERT_EQ(drawing.layers.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(drawing.layers[k].name, PlotLayerName(k));
        EXPECT_EQ(drawing.layers[k].colour, dial.LineColors[k]);
    }
    EXPECT_FALSE(drawing.layers[kLineHours].lines.empty());
    EXPECT_FALSE(drawing.layers[kLineHalfHours].lines.empty());
    EXPECT_TRUE(drawing.layers[kLineBabylonian].lines.empty()); // not asked for
    // The outline runs along the dial's edges: its corners are at ±150 mm and ±100 mm.
    bool corner = false;
    for (const PlotLine& line : drawing.layers[kLineOutline].lines) {
        for (const PlotPoint& p : line.points) {
            // Once any outline point matches a corner, the flag stays true for the rest of the
            // scan.
            corner = corner ||
                     (std::abs(std::abs(p.x) - 150) < 1e-9 && std::abs(std::abs(p.y) - 100) < 1e-9);
        }
    }
    EXPECT_TRUE(corner);
    ASSERT_FALSE(drawing.texts.empty());
    for (const PlotText& text : drawing.texts) {
        // The lettering of a new dial: 14 mm, or the 3 mm of the small font.
        EXPECT_TRUE(std::abs(text.emMm - 14) < 0.05 || std::abs(text.emMm - 3) < 0.05)
            << text.text << ' ' << text.emMm;
        // Every text's cap height must stay below its em size.
        EXPECT_LT(text.capMm, text.emMm);
    }
}

TEST_F(PlotTest, AFileOfAnotherKindIsNotWritten) {
    test::ScratchDir dir;
    Sundial dial;
    InitSundial(dial);
    const std::string path = dir / "dial.png";
    const Status written = WriteDialPlotFile(path, dial, SettingsFor(dial));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message(), path + ": a true-scale drawing is written as .svg, .pdf or .dxf");
    // The refusal comes before the file is opened, so no empty dial.png is left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace umbrak

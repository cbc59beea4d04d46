// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/clirun.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::ReadBytes;
using test::ScratchDir;

struct SheetRun {
    int status;
    std::vector<std::string> lines;
    std::string out;
    std::string err;
};

SheetRun Cli(const std::vector<std::string>& args) {
    const test::CliRun ran = test::Cli(args);
    SheetRun run{ran.status, {}, ran.out, ran.err};
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        run.lines.push_back(line);
    }
    return run;
}

bool Has(const SheetRun& r, const std::string& line) {
    return std::find(r.lines.begin(), r.lines.end(), line) != r.lines.end();
}

// The number of millimetres on the line that starts with `prefix`, or -1.
int MillimetresOn(const SheetRun& r, const std::string& prefix) {
    for (const std::string& line : r.lines) {
        if (line.starts_with(prefix)) {
            return std::stoi(line.substr(prefix.size()));
        }
    }
    return -1;
}

class CliSummaryTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(CliSummaryTest, TracesTheDialBeforeWritingItsSheet) {
    const std::string dial = dir / "d.sol";
    // A pole point left by some other trace: the sheet must show the one of this dial.
    ASSERT_EQ(Cli({"new", dial, "PoleX=1230", "PoleY=-4560"}).status, kExitOk);
    const std::string before = ReadBytes(dial);

    const SheetRun r = Cli({"summary", dial});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_GE(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[1], "CADRAN:" + dial);
    EXPECT_TRUE(std::regex_match(r.lines[3], std::regex("   Date d'édition :\\d\\d/\\d\\d/\\d{4} "
                                                        "\\d\\d:\\d\\d:\\d\\d")))
        << r.lines[3];
    EXPECT_TRUE(Has(r, "  Largeur :   750mm")) << r.out;
    // A vertical dial facing south at 43° N: the polar style meets the wall 90 - 43 = 47°
    // from it, above the foot (175 mm) of the 50 mm straight style: GP = 50 / tan 47° and
    // PS = 50 / sin 47° = 68.37 mm; the sheet takes them from the pole as the record keeps it,
    // in whole tenths of a millimetre (GP = 46.6), so PS = √(46.6² + 50²) = 68.349.
    EXPECT_TRUE(Has(r, "  Pole du style  :    0.0mm  221.6mm   (0,0:centre du cadran) ")) << r.out;
    EXPECT_TRUE(Has(r, "  Longueur du style:   68.3mm")) << r.out;
    EXPECT_TRUE(Has(r, "  Longueur sous-stylaire:   46.6mm")) << r.out;
    EXPECT_TRUE(Has(r, "  Angle sous-stylaire,axe vertical: 0,0°")) << r.out;
    EXPECT_TRUE(Has(r, "  Angle style,sous-stylaire: 47,0°")) << r.out;
    EXPECT_EQ(ReadBytes(dial), before); // the sheet changes nothing in the file
}

TEST_F(CliSummaryTest, AnalemmaticDialShowsTheEllipseOfItsTrace) {
    const std::string dial = dir / "a.sol";
    ASSERT_EQ(Cli({"new", dial, "DialType=5"}).status, kExitOk);
    const SheetRun r = Cli({"summary", dial});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const int major = MillimetresOn(r, "  Demi grand axe : ");
    const int minor = MillimetresOn(r, "  Demi petit axe : ");
    ASSERT_GT(major, 0) << r.out;
    // The ellipse is the projection of a circle on the horizontal plane: b = a sin(latitude).
    EXPECT_NEAR(minor, major * std::sin(43.0 * std::numbers::pi / 180), 1.0) << r.out;
    EXPECT_TRUE(Has(r, "TYPE: Cadran analemmatique"));
}

TEST_F(CliSummaryTest, WrongArgumentsAndUnreadableDials) {
    EXPECT_EQ(Cli({"summary"}).status, kExitUsage);
    EXPECT_EQ(Cli({"summary", dir / "a.sol", "extra"}).status, kExitUsage);
    const SheetRun missing = Cli({"summary", dir / "none.sol"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
    EXPECT_NE(Cli({"--help"}).out.find("umbrak-cli summary DIAL.sol\n"), std::string::npos);
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/sunposition.h"
#include "support/clirun.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::Cli;
using test::CliRun;
using test::ScratchDir;

// Each test gets a fresh scratch folder for the dials it creates through the command line.
class SunCliTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(SunCliTest, PrintsTheNineTextsInOrderWithDecimalCommas) {
    const std::string dial = dir / "sydney.sol";
    // A negative longitude is printed as east, as the expected "151°Est" below shows, and the time
    // zone is 10 h 30.
    ASSERT_EQ(Cli({"new", dial, "Latitude=-33.87", "Longitude=-151.21", "TimeZoneHours=10",
                   "TimeZoneMinutes=30"})
                  .status,
              0);
    // The date is written DD/MM and the time HH:MM:SS, with no year, so the perpetual sun is used.
    const CliRun r = Cli({"sun", dial, "21/06", "09:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The expected texts come from the same computation as the command, so the sun table is built
    // before it is called here.
    BuildSunTable();
    const SunPositionTexts want =
        ComputeSunPositionTexts({-33.87, -151.21, 10, 30}, {21, 6, 9, 0, 0}, ",");
    // The output is nine lines of key=value in a fixed order, and each ends with a newline.
    EXPECT_EQ(r.out, "AzLbl=" + want.azimuth + "\nHauteurSolLb=" + want.altitude +
                         "\nEqTempsLbl=" + want.equationOfTime + "\nDecSolLbl=" + want.declination +
                         "\nHmeriLocLb=" + want.meridianPassage + "\nHLeverLbl=" + want.sunrise +
                         "\nHCoucherLbl=" + want.sunset + "\nLongiText=" + want.longitude +
                         "\nLatiText=" + want.latitude + "\n");
    EXPECT_NE(r.out.find("\nLongiText=Longitude: 151°Est  Heure: GMT  +10 h.  30 Min.\n"),
              std::string::npos)
        << r.out;
    // -33.87 is rounded to one decimal, 33,9, and its negative sign is written as "Sud".
    EXPECT_NE(r.out.find("\nLatiText=Latitude: 33,9°Sud\n"), std::string::npos) << r.out;
    // At 09:00 the sun is still east of the meridian, so the azimuth reads east.
    EXPECT_NE(r.out.find("DegrésEst\n"), std::string::npos) << r.out; // morning sun, east
}

// Builds the nine-line output in the same form as the first test, so the expected texts can be
// compared with one string.
std::string Lines(const SunPositionTexts& t) {
    return "AzLbl=" + t.azimuth + "\nHauteurSolLb=" + t.altitude +
           "\nEqTempsLbl=" + t.equationOfTime + "\nDecSolLbl=" + t.declination +
           "\nHmeriLocLb=" + t.meridianPassage + "\nHLeverLbl=" + t.sunrise +
           "\nHCoucherLbl=" + t.sunset + "\nLongiText=" + t.longitude + "\nLatiText=" + t.latitude +
           "\n";
}

TEST_F(SunCliTest, AYearGivesTheRealSunOfThatYear) {
    const std::string dial = dir / "paris.sol";
    ASSERT_EQ(Cli({"new", dial, "Latitude=48.5", "Longitude=-2.25", "TimeZoneHours=1"}).status, 0);
    const SunPlace place{48.5, -2.25, 1, 0};
    struct Case {
        const char* date;
        const char* clock;
        int year;
        SunClock when;
    };
    for (const Case& c : {Case{"03/11", "10:15:00", 2026, {3, 11, 10, 15, 0}},
                          Case{"29/02", "15:00:00", 2028, {29, 2, 15, 0, 0}}}) {
        const CliRun r = Cli({"sun", dial, c.date, c.clock, "--year", std::to_string(c.year)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto want = ComputePreciseSunPositionTexts(place, c.year, c.when, ",");
        // The precise computation may return no result, so the test stops if there is none rather
        // than dereferencing it.
        ASSERT_TRUE(want);
        EXPECT_EQ(r.out, Lines(*want));
        // Without the year, the perpetual sun, which differs.
        const CliRun perpetual = Cli({"sun", dial, c.date, c.clock});
        ASSERT_EQ(perpetual.status, 0) << perpetual.err;
        // The perpetual reference needs the sun table, as in the first test.
        BuildSunTable();
        EXPECT_EQ(perpetual.out, Lines(ComputeSunPositionTexts(place, c.when, ",")));
        // The sun for one given year differs from the perpetual one, so --year really changes the
        // output.
        EXPECT_NE(perpetual.out, r.out);
    }
}

TEST_F(SunCliTest, PolarDayLeavesTheSunsetEmpty) {
    const std::string dial = dir / "north.sol";
    ASSERT_EQ(Cli({"new", dial, "Latitude=80", "Longitude=0"}).status, 0);
    // At 80° N near the June solstice the sun does not set. The sunrise line reads "Jour
    // permanent", and the sunset line is empty.
    const CliRun r = Cli({"sun", dial, "21/06", "23:59:59"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A longitude of 0 carries no east or west, and a zone with no minutes prints only "+0 h.".
    EXPECT_NE(r.out.find("\nHLeverLbl=Jour permanent\nHCoucherLbl=\nLongiText=Longitude: 0°  "
                         "Heure: GMT  +0 h.\n"),
              std::string::npos)
        << r.out;
}

TEST_F(SunCliTest, BadArgumentsGiveTheUsage) {
    const std::string dial = dir / "a.sol";
    ASSERT_EQ(Cli({"new", dial}).status, 0);
    // The date and time must come in that order and be exact. Day 32, 30/02, wrong separators,
    // hour 24, minute 60, missing seconds, a letter O and a negative hour are all refused. --year
    // needs a value from 1 to 9999, must follow the time, and must fit the date.
    const std::vector<std::vector<std::string>> cases = {
        {"sun", dial},
        {"sun", dial, "21/06"},
        {"sun", dial, "21/06", "10:00:00", "extra"},
        {"sun", dial, "32/01", "10:00:00"},
        {"sun", dial, "30/02", "10:00:00"},
        {"sun", dial, "21-06", "10:00:00"},
        {"sun", dial, "21/6/", "10:00:00"},
        {"sun", dial, "21/06", "24:00:00"},
        {"sun", dial, "21/06", "10:60:00"},
        {"sun", dial, "21/06", "10:00"},
        {"sun", dial, "21/06", "1O:00:00"},
        {"sun", dial, "21/06", "-1:00:00"},
        {"sun", dial, "21/06", "10:00:00", "--year"},
        {"sun", dial, "21/06", "10:00:00", "--year", "0"},
        {"sun", dial, "21/06", "10:00:00", "--year", "10000"},
        {"sun", dial, "21/06", "10:00:00", "--year", "2O26"},
        {"sun", dial, "21/06", "10:00:00", "--year", "2026", "extra"},
        {"sun", dial, "--year", "2026", "21/06", "10:00:00"},
        {"sun", dial, "29/02", "10:00:00", "--year", "2026"},
    };
    for (const std::vector<std::string>& args : cases) {
        const CliRun r = Cli(args);
        // The last argument is printed to tell apart the case that failed.
        EXPECT_EQ(r.status, kExitUsage) << args.back();
        // Nothing is printed on standard output when the arguments are wrong.
        EXPECT_EQ(r.out, "") << args.back();
        EXPECT_NE(r.err.find("umbrak-cli sun DIAL.sol DD/MM HH:MM:SS"), std::string::npos)
            << args.back();
    }
    const CliRun missing = Cli({"sun", dir / "none.sol", "21/06", "10:00:00"});
    // A dial that cannot be read counts as a failure, not a usage error.
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.out, "");
}

} // namespace
} // namespace umbrak

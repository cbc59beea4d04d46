// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/precisesun.h"
#include "support/clirun.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::Cli;
using test::CliRun;
using test::DumpValue;
using test::ScratchDir;

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A wall at Toulouse (legal time UTC+1 in the record), facing a little west of south and leaning
// back by a tenth of a degree.
constexpr double kLatitude = 43.6045;
constexpr double kWestLongitude = -1.4440;
constexpr double kDeclination = -23.2512;
constexpr double kInclination = 89.874;
constexpr double kNail = 150.0;

// Where the nail's shadow falls on a board against the wall, with the sun of that instant:
// the tip at L along the face's normal, its shadow on the face, in the face's axes (x to the
// right, y up the slope).
struct Mark {
    double x;
    double y;
};
Mark ShadowMark(int hour, int minute, double offsetMinutes) {
    const auto sun = PreciseSun({2026, 5, 3, hour, minute, 0.0, offsetMinutes},
                                {kLatitude, -kWestLongitude, 0.0}, true);
    const double d = kDeclination * kDeg;
    const double i = kInclination * kDeg;
    const double normal[3] = {std::sin(d) * std::sin(i), -std::cos(d) * std::sin(i), std::cos(i)};
    const double right[3] = {std::cos(d), std::sin(d), 0.0};
    const double up[3] = {-std::sin(d) * std::cos(i), std::cos(d) * std::cos(i), std::sin(i)};
    const double s[3] = {sun->east, sun->north, sun->up};
    const auto dot = [&](const double* a) { return a[0] * s[0] + a[1] * s[1] + a[2] * s[2]; };
    return {-kNail * dot(right) / dot(normal), -kNail * dot(up) / dot(normal)};
}

class WallCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Cli({"new", dial, "Latitude=43.6045", "Longitude=-1.444", "TimeZoneHours=1",
                       "Declination=0", "Inclination=90"})
                      .status,
                  0);
    }

    // Readings every 40 minutes from 12:00 to 18:00 legal time (summer: UTC+2, given with each
    // time); `late` names a reading whose clock was ten minutes slow.
    std::string WriteReadings(int late = -1) {
        std::string csv = "date,time,x,y,length\n";
        for (int n = 0; n < 10; ++n) {
            const int minutes = 12 * 60 + 40 * n;
            const int marked = minutes + (n == late ? 10 : 0);
            const Mark mark = ShadowMark(marked / 60, marked % 60, 120.0);
            char line[128];
            std::snprintf(line, sizeof line, "2026-05-03,%02d:%02d+02:00,%.2f,%.2f,%.1f\n",
                          minutes / 60, minutes % 60, mark.x, mark.y, kNail);
            csv += line;
        }
        return Write("readings.csv", csv);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static double Value(const std::string& out, const std::string& name) {
        return std::stod(DumpValue(out, name));
    }

    ScratchDir dir;
    const std::string dial = dir / "wall.sol";
};

TEST_F(WallCliTest, FitsTheWallFromReadingsRoundedToTheMillimetreTenth) {
    const CliRun r = Cli({"wall", dial, WriteReadings()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpValue(r.out, "Readings"), "10");
    EXPECT_EQ(DumpValue(r.out, "Used"), "10");
    // Marks rounded to 0.01 mm on a 150 mm nail: the wall to a few thousandths of a degree.
    EXPECT_NEAR(Value(r.out, "Declination"), kDeclination, 0.005) << r.out;
    EXPECT_NEAR(Value(r.out, "Inclination"), kInclination, 0.005) << r.out;
    EXPECT_LT(Value(r.out, "DeclinationSigma"), 0.01);
    EXPECT_LT(Value(r.out, "InclinationSigma"), 0.01);
    // The lines come in the documented order, numbers with a point.
    const std::vector<std::string> order = {
        "Readings=",         "Used=",        "Declination=", "Inclination=", "DeclinationSigma=",
        "InclinationSigma=", "RmsResidual=", "Reading1=",    "Reading10="};
    std::size_t at = 0;
    for (const std::string& name : order) {
        const std::size_t found = r.out.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " in\n" << r.out;
        at = found;
    }
    EXPECT_EQ(r.out.find(','), std::string::npos) << r.out;
}

TEST_F(WallCliTest, AClockTenMinutesOutIsFlaggedAndLeftOut) {
    const CliRun r = Cli({"wall", dial, WriteReadings(4)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(DumpValue(r.out, "Used"), "9");
    EXPECT_TRUE(DumpValue(r.out, "Reading5").ends_with(" outlier")) << r.out;
    EXPECT_NEAR(Value(r.out, "Declination"), kDeclination, 0.01) << r.out;
    EXPECT_NE(r.err.find("reading 5 (line 6)"), std::string::npos) << r.err;
}

TEST_F(WallCliTest, VerticalFixesTheInclinationAndApplyChangesTwoFieldsOnly) {
    const CliRun vertical = Cli({"wall", dial, WriteReadings(), "--vertical"});
    ASSERT_EQ(vertical.status, 0) << vertical.err;
    EXPECT_EQ(DumpValue(vertical.out, "Inclination"), "90.0000");
    EXPECT_EQ(DumpValue(vertical.out, "InclinationSigma"), "0.0000");
    // Forced plumb, the wall takes up its lean of an eighth of a degree in its declination.
    EXPECT_NEAR(Value(vertical.out, "Declination"), kDeclination, 0.3);

    const CliRun before = Cli({"dump", dial});
    const CliRun applied = Cli({"wall", dial, WriteReadings(), "--apply"});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(applied.err.find("wrote Declination="), std::string::npos) << applied.err;
    const CliRun after = Cli({"dump", dial});
    std::istringstream a(before.out);
    std::istringstream b(after.out);
    std::vector<std::string> changed;
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
        if (x != y) {
            changed.push_back(y.substr(0, y.find('=')));
        }
    }
    EXPECT_EQ(changed, (std::vector<std::string>{"Declination", "Inclination"}));
    EXPECT_NEAR(std::stod(DumpValue(after.out, "Declination")), kDeclination, 0.005);
}

TEST_F(WallCliTest, ReadingsThatCannotBeUsedAreRefusedWithTheirReason) {
    struct Case {
        std::string csv;
        std::string message;
    };
    const Case cases[] = {
        {"date,time,x,y,length\n2026-05-03,10:00,1,2,150\n2026-05-03,25:00,1,2,150\n", "line 3"},
        {"date,time,x,length\n2026-05-03,10:00,1,150\n", "y"},
        {"date,time,x,y,length\n2026-05-03,02:00,1,2,150\n2026-05-03,23:30,1,2,150\n",
         "no reading can be used"},
        {"# nothing but a comment\n", "no"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"wall", dial, Write("bad.csv", c.csv)});
        EXPECT_EQ(r.status, 1) << c.csv;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Cli({"wall", dial, dir / "missing.csv"}).status, 1);
    EXPECT_EQ(Cli({"wall", dial}).status, 2);
    EXPECT_EQ(Cli({"wall", dial, "--map", "43.6,1.44"}).status, 2);
    EXPECT_EQ(Cli({"wall", dial, "--map", "43.6;1.44", "43.6,1.45"}).status, 2);
}

TEST_F(WallCliTest, TheMapGivesTheDeclinationFromTheFootOfTheWall) {
    struct Case {
        std::string left;
        std::string right;
        double declination;
    };
    // Seen facing the wall: left point, right point. West to east: the face looks south.
    const Case cases[] = {
        {"43.6,1.4400", "43.6,1.4410", 0.0},
        {"43.6010,1.44", "43.6000,1.44", -90.0}, // north to south: the face looks west
        {"43.6,1.4410", "43.6,1.4400", 180.0},
        {"-33.9,151.2000", "-33.9010,151.2000", -90.0},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"wall", dial, "--map", c.left, c.right});
        ASSERT_EQ(r.status, 0) << r.err;
        double d = Value(r.out, "Declination") - c.declination;
        d -= 360 * std::round(d / 360);
        EXPECT_NEAR(d, 0.0, 0.01) << c.left << " " << c.right << "\n" << r.out;
    }
}

TEST_F(WallCliTest, SunlightGivesTheLitHoursOfEachMonth) {
    const CliRun south = Cli({"wall", dial, "--sunlight", "--year", "2026"});
    ASSERT_EQ(south.status, 0) << south.err;
    for (int month = 1; month <= 12; ++month) {
        const std::string spans = DumpValue(south.out, "Month" + std::to_string(month));
        ASSERT_EQ(spans.size(), 11U) << month << ": " << spans; // one span "HH:MM-HH:MM"
    }
    // A south wall at the equinox is lit from sunrise to sunset: about twelve hours around the
    // meridian passage (13:01 legal time on 21 March at Toulouse, UTC+1).
    const std::string march = DumpValue(south.out, "Month3");
    const int first = std::stoi(march.substr(0, 2)) * 60 + std::stoi(march.substr(3, 2));
    const int last = std::stoi(march.substr(6, 2)) * 60 + std::stoi(march.substr(9, 2));
    EXPECT_NEAR(last - first, 12 * 60, 15) << march;
    EXPECT_NEAR((first + last) / 2.0, 13 * 60 + 1, 5) << march;

    ASSERT_EQ(Cli({"set", dial, "Declination=180"}).status, 0);
    const CliRun north = Cli({"wall", dial, "--sunlight", "--year", "2026"});
    ASSERT_EQ(north.status, 0) << north.err;
    EXPECT_EQ(DumpValue(north.out, "Month12"), "none");
    EXPECT_EQ(DumpValue(north.out, "Month6").size(), 23U) << north.out; // morning and evening
}

} // namespace
} // namespace umbrak

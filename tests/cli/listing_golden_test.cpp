// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate listings of a few dials, one of each kind, compared with the listings kept in
// tests/data/listings. Run with UMBRAK_REGENERATE=1 to write them anew after a deliberate change,
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

struct GoldenDial {
    const char* name;
    std::vector<std::string> fields;
};

const GoldenDial kDials[] = {
    {"declining_wall",
     {"Latitude=48.85", "Longitude=-2.35", "Declination=-25.5", "ShowSolstices=true",
      "ShowHalfHours=true", "HourLineStep=10", "ArcStep=30", "Arcs[1]=1/5", "Arcs[2]=29/2",
      "Arcs[3]=31/4", "Motto=Vulnerant omnes, ultima necat", "MottoX=0", "MottoY=-2200"}},
    {"horizontal",
     {"Latitude=45", "Inclination=0", "StyleFootY=-1500", "ShowItalic=true", "ShowBabylonian=true",
      "ShowAntiqueHours=true", "HourLineStep=15", "ArcStep=60", "ShowSolstices=true"}},
    {"legal_time",
     {"Latitude=43.6", "Longitude=-1.45", "TimeZoneHours=1", "TimeZoneMinutes=30",
      "ShowLegalHours=true", "ShowEotSummer=true", "ShowEotWinter=true", "HourInterval=30",
      "HourLineStep=13", "ArcStep=20", "Arcs[1]=21/3"}},
    {"southern",
     {"Latitude=-33.9", "Longitude=-18.4", "Declination=170", "Inclination=90", "StyleFootY=1500",
      "ShowSolstices=true", "HourLineStep=10", "ArcStep=30"}},
    {"reclining_sinuous",
     {"Latitude=47", "Declination=30", "Inclination=60", "ShowSinuousHours=true",
      "ShowSolarHours=false", "SecondLength=600", "StyleFootY=-1500", "HourInterval=60",
      "HourLineStep=10", "ArcStep=60"}},
    {"analemmatic",
     {"DialType=5", "Latitude=45", "ShowSolstices=true", "ShowHalfHours=true", "Arcs[1]=21/3",
      "Arcs[2]=31/4", "Arcs[3]=1/11", "ShowLegalHours=true", "Longitude=-6", "TimeZoneHours=1"}},
    {"altitude", {"DialType=6", "Latitude=45", "Height=3000", "Width=4000", "HourLineStep=20"}},
    {"altitude_legal",
     {"DialType=6", "Latitude=50", "ShowLegalHours=true", "TimeZoneHours=1", "ShowEotWinter=true",
      "HourLineStep=30"}},
    {"bifilar",
     {"DialType=7", "Latitude=45", "Declination=10", "StyleLength=700", "SecondLength=900",
      "StyleFootY=1000", "ShowSolstices=true", "HourLineStep=10", "ArcStep=30"}},
    {"other", {"DialType=0", "Motto=Hora fugit", "MottoX=100", "MottoY=100"}},
};

// The lines after the 13-line header, which holds the file's name and the edition date.
std::string Body(const std::string& listing) {
    std::size_t at = 0;
    for (int line = 0; line < 13 && at != std::string::npos; ++line) {
        at = listing.find("\r\n", at);
        at = at == std::string::npos ? at : at + 2;
    }
    return at == std::string::npos ? std::string() : listing.substr(at);
}

TEST(ListingGolden, DialsOfEveryKind) {
    const bool regenerate = std::getenv("UMBRAK_REGENERATE") != nullptr;
    ScratchDir dir;
    for (const GoldenDial& dial : kDials) {
        std::vector<std::string> args = {"new", dir / (std::string(dial.name) + ".sol")};
        args.insert(args.end(), dial.fields.begin(), dial.fields.end());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(args, out, err), kExitOk) << dial.name << ": " << err.str();
        const std::string listing = dir / (std::string(dial.name) + ".txt");
        ASSERT_EQ(RunCli({"listing", args[1], listing}, out, err), kExitOk)
            << dial.name << ": " << err.str();
        const std::string body = Body(ReadBytes(listing));
        const std::string golden =
            std::string(UMBRAK_TEST_DATA) + "/listings/" + dial.name + ".txt";
        if (regenerate) {
            // Written for review, never a pass: a run that rewrites the references checks
            // nothing, and must not be mistaken for one that did.
            WriteBytes(golden, body);
            ADD_FAILURE() << "UMBRAK_REGENERATE: wrote " << golden << "; review it, then run "
                          << "the tests again without the switch";
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " (run with UMBRAK_REGENERATE=1)";
        EXPECT_TRUE(body == ReadBytes(golden))
            << dial.name << ": the listing differs from " << golden << "; compare with\n  diff "
            << golden << " " << listing;
    }
}

TEST(ListingCommand, HeaderAndErrors) {
    ScratchDir dir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"new", dir / "a.sol"}, out, err), kExitOk);
    ASSERT_EQ(RunCli({"listing", dir / "a.sol", dir / "fr.txt"}, out, err), kExitOk);
    ASSERT_EQ(RunCli({"listing", dir / "a.sol", dir / "en.txt", "--english"}, out, err), kExitOk);
    const std::string fr = ReadBytes(dir / "fr.txt");
    const std::string en = ReadBytes(dir / "en.txt");
    EXPECT_EQ(fr.rfind("//  CADRAN : " + (dir / "a.sol") + "\r\n", 0), 0u);
    EXPECT_NE(fr.find("\r\n//  Orientation des ordonn\xE9"
                      "es: de bas en haut \r\n"),
              std::string::npos);
    EXPECT_EQ(en.rfind("//  SUNDIAL : " + (dir / "a.sol") + "\r\n", 0), 0u);
    EXPECT_NE(en.find("\r\n//  Mesurent unit is millimeter\r\n"), std::string::npos);
    // The English header has one line less; the body is the same, in French.
    std::size_t at = 0;
    for (int line = 0; line < 12; ++line) {
        at = en.find("\r\n", at) + 2;
    }
    EXPECT_EQ(en.substr(at), Body(fr));
    EXPECT_NE(Body(fr).find("// Contours du cadran\r\n"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"listing", dir / "a.sol"}, kExitUsage},
        {{"listing", dir / "a.sol", dir / "x.txt", "--french"}, kExitUsage},
        {{"listing", dir / "none.sol", dir / "x.txt"}, kExitFailed},
        {{"listing", dir / "a.sol", dir / "no/folder/x.txt"}, kExitFailed},
    };
    for (const Case& c : cases) {
        std::ostringstream e;
        EXPECT_EQ(RunCli(c.args, out, e), c.status) << c.args.back();
        EXPECT_FALSE(e.str().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

} // namespace
} // namespace umbrak

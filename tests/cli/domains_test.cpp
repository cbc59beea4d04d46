// SPDX-License-Identifier: GPL-3.0-or-later
// Values that no dialog gives a field: new and set refuse them; a file written elsewhere that
// holds them loads within the fields' domains, and every command draws and lists it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/sundial.h"
#include "support/clirun.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::CliRun;
using test::DumpValue;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

class DomainsCliTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(DomainsCliTest, ValuesNoDialogGivesAreRefusedAndTouchNothing) {
    // The kept file's bytes are read once here, so every refused set below can be checked against
    // them and must leave the file unchanged byte for byte.
    const std::string keep = dir / "keep.sol";
    const std::string fresh = dir / "fresh.sol";
    ASSERT_EQ(Cli({"new", keep}).status, kExitOk);
    const std::string kept = ReadBytes(keep);
    struct Case {
        std::string assignment;
        std::string message;
    };
    // Each case pairs an assignment with the start of what stderr must contain. The match is a
    // find, not an equality, so the Arcs[18] and Arcs[1] messages are prefixes only. -1e38 and
    // 3e19 are finite numbers refused as out of range, while nan and -inf are refused as not
    // numbers at all.
    const Case cases[] = {
        {"Latitude=90.5", "Latitude: 90.5 is outside -90 to 90"},
        {"Latitude=-1e38", "Latitude: -1e38 is outside -90 to 90"},
        {"Longitude=3e19", "Longitude: 3e19 is outside -180 to 180"},
        {"Longitude=-180.01", "Longitude: -180.01 is outside -180 to 180"},
        {"Latitude=nan", "Latitude: 'nan' is not a number"},
        {"Longitude=-inf", "Longitude: '-inf' is not a number"},
        {"Declination=181", "Declination: 181 is outside -180 to 180"},
        {"Inclination=-0.5", "Inclination: -0.5 is outside 0 to 180"},
        {"Width=499", "Width: 499 is outside 500 to 30000"},
        {"Height=0", "Height: 0 is outside 500 to 30000"},
        {"StyleLength=-1", "StyleLength: -1 is outside 0 to 30000"},
        {"SecondLength=30001", "SecondLength: 30001 is outside 0 to 30000"},
        {"StyleFootX=15001", "StyleFootX: 15001 is outside -15000 to 15000"},
        {"MottoY=-15001", "MottoY: -15001 is outside -15000 to 15000"},
        {"TimeZoneHours=13", "TimeZoneHours: 13 is outside -12 to 12"},
        {"TimeZoneMinutes=-60", "TimeZoneMinutes: -60 is outside -59 to 59"},
        {"ArcStep=0", "ArcStep: 0 is outside 1 to 60"},
        {"HourLineStep=31", "HourLineStep: 31 is outside 1 to 30"},
        {"HourInterval=7", "HourInterval: 7 is outside the divisors of 60"},
        {"HourInterval=0", "HourInterval: 0 is outside the divisors of 60"},
        {"DialType=3", "DialType: 3 is outside the dial types 0, 1, 5, 6 and 7"},
        {"Arcs[4]=32/1", "Arcs[4]: 32/1 is outside 0/0 (no arc) and the days 1 to 31"},
        {"Arcs[18]=1/13", "Arcs[18]: 1/13 is outside"},
        {"Arcs[1]=0/5", "Arcs[1]: 0/5 is outside"},
        {"LineWidths[6]=101", "LineWidths[6]: 101 is outside 0 to 100"},
        {"DialFont.lfHeight=-5121", "DialFont.lfHeight: -5121 is outside -5120 to 5120"},
        {"FileVersion=1.0", "FileVersion: 1.0 is outside the two layouts of a dial file"},
    };
    for (const Case& c : cases) {
        // Alone and after a good value.
        const std::vector<std::vector<std::string>> runs = {
            {"new", fresh, c.assignment},
            {"set", keep, "Width=1000", c.assignment},
        };
        // Each assignment goes through new, which must not create fresh, and through set after the
        // good Width=1000. The set must still not write keep, so a single refused value drops the
        // whole command.
        for (const auto& args : runs) {
            const CliRun r = Cli(args);
            EXPECT_EQ(r.status, kExitUsage) << args[0] << " " << c.assignment;
            // Prefixing "umbrak-cli: " checks the program's own prefix as well as the text.
            EXPECT_NE(r.err.find("umbrak-cli: " + c.message), std::string::npos)
                << args[0] << " " << c.assignment << "\n"
                << r.err;
        }
        // A later value that the record cannot hold at all is told first.
        if (c.message.find("is outside") != std::string::npos) {
            // Only cases whose message says "is outside" come here, so the nan and -inf cases skip
            // it. With Width=40000 after the domain fault, stderr must still name Width's
            // out-of-range refusal.
            const CliRun both = Cli({"set", keep, c.assignment, "Width=40000"});
            EXPECT_NE(both.err.find("Width: 40000 is out of range"), std::string::npos) << both.err;
        }
        // Checked after every run of the case, including the set with Width=40000, so any of them
        // creating fresh or altering keep fails here.
        EXPECT_FALSE(fs::exists(fresh)) << c.assignment;
        EXPECT_EQ(ReadBytes(keep), kept) << c.assignment;
    }
}

TEST_F(DomainsCliTest, TheBoundsThemselvesAreTaken) {
    // Each value is an edge of a range in the refusal table: Width=500 against the refused 499,
    // and HourInterval=12, a divisor of 60. Arcs[3]=30/2 shows that days are checked against 1 to
    // 31, not against the month's length.
    const std::vector<std::string> bounds = {
        "Latitude=-90",      "Longitude=180",      "Declination=-180",
        "Inclination=180",   "Width=500",          "Height=30000",
        "StyleLength=0",     "SecondLength=30000", "StyleFootX=-15000",
        "MottoX=15000",      "TimeZoneHours=-12",  "TimeZoneMinutes=59",
        "ArcStep=60",        "HourLineStep=1",     "HourInterval=12",
        "DialType=7",        "Arcs[1]=31/12",      "Arcs[2]=1/1",
        "Arcs[3]=30/2",      "LineWidths[0]=100",  "DialFont.lfHeight=-5120",
        "FileVersion=5935.0"};
    // All bounds go into one new command, so a refusal of any one of them fails the ASSERT with
    // its message.
    std::vector<std::string> args = {"new", dir / "bounds.sol"};
    args.insert(args.end(), bounds.begin(), bounds.end());
    const CliRun made = Cli(args);
    ASSERT_EQ(made.status, kExitOk) << made.err;
    // The dump reads the file back; Latitude and Longitude come out with one decimal, as -90.0 and
    // 180.0.
    const std::string dump = Cli({"dump", dir / "bounds.sol"}).out;
    EXPECT_EQ(DumpValue(dump, "Latitude"), "-90.0");
    EXPECT_EQ(DumpValue(dump, "Longitude"), "180.0");
    EXPECT_EQ(DumpValue(dump, "Height"), "30000");
    EXPECT_EQ(DumpValue(dump, "HourInterval"), "12");
    EXPECT_EQ(DumpValue(dump, "Arcs[3]"), "30/2");
}

// A dial as another program could write it: every field the dialogs edit holds what none of
// them would give it.
Sundial HostileDial(std::uint8_t type) {
    Sundial d;
    // Fields not set below keep what InitSundial and DefaultDialLogFont give them.
    InitSundial(d);
    d.DialFont = DefaultDialLogFont();
    // These are finite values far outside their domains; the load test expects the nearest bound:
    // 1e38 gives 90.0, -3e19 gives -180.0, 1e30 gives 180.0 and -1e38 gives 0.0.
    d.Latitude = *Real6::FromDouble(1e38);
    d.Longitude = *Real6::FromDouble(-3e19);
    d.Declination = *Real6::FromDouble(1e30);
    d.Inclination = *Real6::FromDouble(-1e38);
    // Only Width and Height stay inside 500 to 30000, and the load test expects Width back
    // unchanged at 1000.
    d.Width = 1000;
    d.Height = 1000;
    // The int16 extremes lie outside every coordinate domain. The load test expects StyleLength
    // -32768 as 0, SecondLength 32767 as 30000 and StyleFootX -32768 as -15000.
    d.StyleLength = -32768;
    d.SecondLength = 32767;
    d.StyleFootX = -32768;
    d.StyleFootY = 32767;
    d.MottoX = 32767;
    d.MottoY = -32768;
    d.TimeZoneHours = 32767;
    d.TimeZoneMinutes = -32768;
    // All three are below their domains, and each loads as 1. HourInterval -7 is not a divisor of
    // 60 and also comes back as 1.
    d.ArcStep = -5;
    d.HourLineStep = 0;
    d.HourInterval = -7;
    // The load test passes 200, which is no dial type and loads as 0; the draw test passes real
    // types.
    d.DialType = type;
    // The dump numbers arcs from 1: this impossible Arcs[0] lists as Arcs[1]=0/0, no arc, and the
    // valid 21/6 lists as Arcs[2].
    d.Arcs[0] = {32767, -32768};
    d.Arcs[1] = {21, 6};
    // Every width gets -32768, which loads as 0.
    for (std::int16_t& width : d.LineWidths) {
        width = -32768;
    }
    // INT_MIN loads as -5120, the lower bound of lfHeight's domain.
    d.DialFont.lfHeight = INT_MIN;
    (void)d.Motto.SetUtf8("Hora");
    // All these options are on at once, so the drawing commands run every one of them with the
    // hostile values.
    for (Flag* flag : {&d.ShowSolstices, &d.ShowHalfHours, &d.ShowLegalHours, &d.ShowEotWinter,
                       &d.ShowEotSummer, &d.ShowBabylonian, &d.ShowItalic, &d.ShowAxes,
                       &d.ShowCoordinates, &d.ShowSubstyle, &d.ShowPages, &d.ShowSinuousHours,
                       &d.ShowSolarHours, &d.ShowAntiqueHours, &d.ShowDates}) {
        *flag = true;
    }
    return d;
}

void WriteDial(const std::string& path, const Sundial& d) {
    // The structure's sizeof(d) bytes are written as they lie in memory, so the file never passes
    // through the CLI's checks on new or set.
    WriteBytes(path, std::string(reinterpret_cast<const char*>(&d), sizeof(d)));
}

TEST_F(DomainsCliTest, AFileWrittenElsewhereLoadsWithinTheDomains) {
    const std::string file = dir / "hostile.sol";
    WriteDial(file, HostileDial(200));
    const CliRun dumped = Cli({"dump", file});
    ASSERT_EQ(dumped.status, kExitOk) << dumped.err;
    // Each pair is a field as dump prints it after loading. TimeZoneHours 32767 becomes 12 and
    // TimeZoneMinutes -32768 becomes -59.
    const std::pair<std::string, std::string> expected[] = {
        {"Latitude", "90.0"},     {"Longitude", "-180.0"}, {"Declination", "180.0"},
        {"Inclination", "0.0"},   {"StyleLength", "0"},    {"SecondLength", "30000"},
        {"StyleFootX", "-15000"}, {"StyleFootY", "15000"}, {"MottoX", "15000"},
        {"MottoY", "-15000"},     {"TimeZoneHours", "12"}, {"TimeZoneMinutes", "-59"},
        {"ArcStep", "1"},         {"HourLineStep", "1"},   {"HourInterval", "1"},
        {"DialType", "0"},        {"Arcs[1]", "0/0"},      {"Arcs[2]", "21/6"},
        {"LineWidths[0]", "0"},   {"LineWidths[6]", "0"},  {"DialFont.lfHeight", "-5120"},
        {"Width", "1000"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(DumpValue(dumped.out, name), value) << name;
    }
}

TEST_F(DomainsCliTest, EveryCommandDrawsAndListsSuchAFile) {
    // Relative file names below resolve inside the scratch folder.
    fs::current_path(dir.path());
    for (const std::uint8_t type :
         {kDialPolarStyle, kDialAnalemmatic, kDialAltitude, kDialBifilar}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The file is rewritten for each type, so each type starts from the same hostile fields,
        // and each run's output files replace the last ones.
        WriteDial(dir / "hostile.sol", HostileDial(type));
        // Every command must exit with kExitOk: PNG at 200x200 and EMF renders, the text listing,
        // summary, sun at 21/06 12:00:00, and PDF print.
        const std::vector<std::vector<std::string>> commands = {
            {"render", "hostile.sol", "hostile.png", "--size", "200x200"},
            {"render", "hostile.sol", "hostile.emf"},
            {"listing", "hostile.sol", "hostile.txt"},
            {"summary", "hostile.sol"},
            {"sun", "hostile.sol", "21/06", "12:00:00"},
            {"print", "hostile.sol", "hostile.pdf"},
        };
        for (const auto& args : commands) {
            const CliRun r = Cli(args);
            EXPECT_EQ(r.status, kExitOk) << args[0] << " " << args[2] << "\n" << r.err;
        }
        // Besides exiting cleanly, the listing must hold at least one byte.
        EXPECT_GT(fs::file_size(dir / "hostile.txt"), 0u);
    }
}

TEST_F(DomainsCliTest, NewRefusesANameThatIsNoFile) {
    // Relative names such as "sub" and "none/" resolve inside the scratch folder.
    fs::current_path(dir.path());
    fs::create_directory(dir.path() / "sub");
    struct Case {
        std::string name;
        std::string message;
    };
    // An empty name, or one ending in a slash, names no file whether the folder exists ("sub/") or
    // not ("none/"). A name that is an existing folder, relative or absolute, is told apart as a
    // folder.
    const Case cases[] = {
        {"", "'' names no file"},
        {"sub/", "'sub/' names no file"},
        {"none/", "'none/' names no file"},
        {"sub", "sub is a folder"},
        {".", ". is a folder"},
        {dir / "sub", dir / "sub" + " is a folder"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli({"new", c.name});
        EXPECT_EQ(r.status, kExitUsage) << c.name;
        // All of stderr is compared, so the whole sentence and its trailing newline are fixed.
        EXPECT_EQ(r.err, "umbrak-cli: new: " + c.message + "; give the dial a file name\n");
    }
    // After all the refusals, sub is the only folder and it is still empty, so no refused name
    // created anything.
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

} // namespace
} // namespace umbrak

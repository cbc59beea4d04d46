// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "cli/fields.h"
#include "model/sundialfile.h"
#include "output/picturedecoder.h"
#include "support/clirun.h"
#include "support/testsupport.h"
#include "version.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::CliRun;
using test::DumpValue;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Each test gets a fresh scratch folder. `dir / name` yields a string path that is passed straight
// as an argument and concatenated into expected messages.
class CliTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

// The file written by new must equal, byte for byte, the in-memory record after InitSundial, with
// the default dial font and its own path stored in FileName.
TEST_F(CliTest, NewWritesExactlyANewDialWithTheDialFont) {
    const CliRun r = Cli({"new", dir / "a.sol"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Sundial expected;
    InitSundial(expected);
    expected.DialFont = DefaultDialLogFont();
    expected.FileName.SetBytes(dir / "a.sol");
    EXPECT_EQ(ReadBytes(dir / "a.sol"),
              std::string(reinterpret_cast<const char*>(&expected), sizeof(expected)));

    // Without --english the default comment is "Nouveau cadran", as the dump below shows; with it,
    // "New sundial".
    ASSERT_EQ(Cli({"new", "--english", dir / "b.sol"}).status, 0);
    EXPECT_EQ(DumpValue(Cli({"dump", dir / "b.sol"}).out, "Comment"), "New sundial");
}

// dump prints one Field=value line per field in record order. Reals keep a decimal, flags print as
// true/false, colours print as eight hex digits, and texts are left unquoted.
TEST_F(CliTest, DumpListsEveryFieldInFileOrder) {
    ASSERT_EQ(Cli({"new", dir / "a.sol"}).status, 0);
    const CliRun r = Cli({"dump", dir / "a.sol"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string head =
        "Latitude=43.0\nLongitude=-3.0\nDeclination=0.0\nFileVersion=5935.0\nWidth=7500\n"
        "Height=5000\nStyleLength=500\nSecondLength=800\nTimeZoneHours=0\nArcStep=15\n"
        "HourLineStep=5\nShowSolstices=false\nShowHalfHours=false\nShowLegalHours=false\n"
        "ShowEotWinter=false\nShowEotSummer=false\nOldDialType=0\nComment=Nouveau cadran\n"
        "Arcs[1]=0/0\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    const std::string tail =
        "DialFont.lfHeight=-140\nDialFont.lfWidth=0\nDialFont.lfEscapement=0\n"
        "DialFont.lfOrientation=0\nDialFont.lfWeight=400\nDialFont.lfItalic=0\n"
        "DialFont.lfUnderline=0\nDialFont.lfStrikeOut=0\nDialFont.lfCharSet=1\n"
        "DialFont.lfOutPrecision=0\nDialFont.lfClipPrecision=0\nDialFont.lfQuality=0\n"
        "DialFont.lfPitchAndFamily=0\nDialFont.lfFaceName=Arial\n"
        "LineWidths[0]=0\nLineWidths[1]=0\nLineWidths[2]=0\nLineWidths[3]=0\nLineWidths[4]=0\n"
        "LineWidths[5]=0\nLineWidths[6]=0\nLineColors[0]=00000000\nLineColors[1]=00800080\n"
        "LineColors[2]=00008080\nLineColors[3]=00000080\nLineColors[4]=00FF0000\n"
        "LineColors[5]=00800000\nLineColors[6]=000000FF\nTimeZoneMinutes=0\nPhotoFile=\n"
        "ShowDates=true\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_EQ(DumpValue(r.out, "Arcs[18]"), "0/0");
    EXPECT_EQ(DumpValue(r.out, "BackgroundColor"), "80000001");
    EXPECT_EQ(DumpValue(r.out, "FileName"), dir / "a.sol");
    EXPECT_EQ(DumpValue(r.out, "Inclination"), "90.0");
    EXPECT_EQ(DumpValue(r.out, "DialType"), "1");
    // Fields named Reserved are never printed.
    EXPECT_EQ(r.out.find("Reserved"), std::string::npos);
}

// Assignments apply left to right, so the second Width wins. A decimal TextColor of 255 is dumped
// in hex, and ShowAxes=1 reads back as true.
TEST_F(CliTest, AssignmentsApplyInOrderAndRoundTrip) {
    const CliRun made =
        Cli({"new", dir / "a.sol", "Width=1000", "Width=1200", "Comment=Église\\r\\nplein sud",
             "Arcs[3]=21/6", "LineColors[2]=00FF8000", "TextColor=255",
             "DialFont.lfFaceName=Liberation Sans", "Latitude=48.8566", "ShowAxes=1",
             "ShowDates=false", "Motto=Ultima"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string dump = Cli({"dump", dir / "a.sol"}).out;
    EXPECT_EQ(DumpValue(dump, "Width"), "1200");
    EXPECT_EQ(DumpValue(dump, "Comment"), "Église\\r\\nplein sud");
    EXPECT_EQ(DumpValue(dump, "Arcs[3]"), "21/6");
    EXPECT_EQ(DumpValue(dump, "LineColors[2]"), "00FF8000");
    EXPECT_EQ(DumpValue(dump, "TextColor"), "000000FF");
    EXPECT_EQ(DumpValue(dump, "DialFont.lfFaceName"), "Liberation Sans");
    EXPECT_EQ(DumpValue(dump, "Latitude"), "48.8565999999992"); // the 6-byte real's own rounding
    EXPECT_EQ(DumpValue(dump, "ShowAxes"), "true");
    EXPECT_EQ(DumpValue(dump, "ShowDates"), "false");

    Sundial d;
    InitSundial(d);
    ASSERT_TRUE(LoadSundial(d, dir / "a.sol"));
    // The record stores É as the single byte shown, not as UTF-8, and the typed \r\n as real CR
    // and LF bytes.
    EXPECT_EQ(d.Comment.Bytes(), "\xC9glise\r\nplein sud");
    // A true flag is stored as -1 in the record.
    EXPECT_EQ(d.ShowAxes.raw, -1);

    // Every line of a dump can be given back to set and changes nothing.
    std::vector<std::string> args = {"set", dir / "a.sol"};
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        args.push_back(line);
    }
    const std::string before = ReadBytes(dir / "a.sol");
    const CliRun again = Cli(args);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadBytes(dir / "a.sol"), before);
}

TEST_F(CliTest, SetKeepsWhatItDoesNotChange) {
    // Reserved bytes and the unused tail of a text are kept as they were read.
    Sundial d;
    InitSundial(d);
    // A reserved byte is set to a value InitSundial doesn't give it, so its survival proves set
    // copies it through.
    d.Reserved2190[3] = 0x77;
    (void)d.Motto.SetUtf8("Abcdef");
    // The text's length is cut to 2 while its chars still hold "Abcdef", leaving an unused tail
    // that set must not clear.
    d.Motto.length = 2;
    WriteBytes(dir / "a.sol", std::string(reinterpret_cast<const char*>(&d), sizeof(d)));

    const CliRun r = Cli({"set", dir / "a.sol", "StyleLength=650", "Declination=-12.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    Sundial after;
    // The written file is read back directly as the raw record.
    std::memcpy(&after, ReadBytes(dir / "a.sol").data(), sizeof(after));
    EXPECT_EQ(after.StyleLength, 650);
    EXPECT_EQ(after.Declination.Value(), -12.5);
    EXPECT_EQ(after.Reserved2190[3], 0x77);
    EXPECT_EQ(std::string(after.Motto.chars, 6), "Abcdef");
    EXPECT_EQ(after.Motto.Utf8(), "Ab");
}

// No bad argument may touch any file. Usage and value errors exit with 2, missing or unwritable
// files with 1. Stdout stays empty, fresh.sol is never created, and keep.sol keeps its bytes.
TEST_F(CliTest, BadArgumentsChangeNothing) {
    ASSERT_EQ(Cli({"new", dir / "keep.sol"}).status, 0);
    const std::string kept = ReadBytes(dir / "keep.sol");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message; // a part of stderr
    };
    const std::string keep = dir / "keep.sol";
    const std::string fresh = dir / "fresh.sol";
    // The cases test several limits. The set on keep with a valid Width before a bad Height shows
    // that one bad assignment cancels all of them. Motto is refused at 256 characters and for
    // Cyrillic text, and the font face name at 32 characters.
    const Case cases[] = {
        {{}, 2, "usage:"},
        {{"frobnicate"}, 2, "usage:"},
        {{"dump"}, 2, "usage:"},
        {{"dump", keep, keep}, 2, "usage:"},
        {{"new", "--bogus", fresh}, 2, "usage:"},
        {{"new", fresh, "Width"}, 2, "Field=value"},
        {{"new", fresh, "Colour=1"}, 2, "Colour"},
        {{"new", fresh, "Arcs[19]=1/1"}, 2, "Arcs[19]"},
        {{"new", fresh, "Width=wide"}, 2, "Width"},
        {{"new", fresh, "Width=40000"}, 2, "Width"},
        {{"new", fresh, "DialType=256"}, 2, "DialType"},
        {{"new", fresh, "Latitude=4x"}, 2, "Latitude"},
        {{"new", fresh, "Latitude=1e39"}, 2, "Latitude"},
        {{"new", fresh, "Latitude=nan"}, 2, "Latitude"},
        {{"new", fresh, "ShowDates=maybe"}, 2, "ShowDates"},
        {{"new", fresh, "TextColor=1FFFFFFFF"}, 2, "TextColor"},
        {{"new", fresh, "TextColor=red"}, 2, "TextColor"},
        {{"new", fresh, "Arcs[2]=21-6"}, 2, "Arcs[2]"},
        {{"new", fresh, "Motto=Москва"}, 2, "Motto"},
        {{"new", fresh, "Motto=" + std::string(256, 'm')}, 2, "Motto"},
        {{"new", fresh, "DialFont.lfFaceName=" + std::string(32, 'f')}, 2, "DialFont.lfFaceName"},
        {{"set", keep, "Width=1", "Height=-40000"}, 2, "Height"},
        {{"set", keep, "Latitude=1e39"}, 2, "Latitude"},
        {{"set", dir / "none.sol", "Width=1000"}, 1, "FICHIER INEXISTANT: " + (dir / "none.sol")},
        {{"dump", dir / "none.sol"}, 1, "FICHIER INEXISTANT: " + (dir / "none.sol")},
        {{"new", dir / "no/such/folder/x.sol"},
         1,
         dir / "no/such/folder/x.sol" + ": ENREGISTREMENT IMPOSSIBLE"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        std::string shown;
        // Each argument is cut to 40 characters in failure messages, so the long Motto and face
        // names don't flood the output.
        for (const auto& a : c.args) {
            shown += a.substr(0, 40) + " ";
        }
        EXPECT_EQ(r.status, c.status) << shown;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_FALSE(fs::exists(fresh)) << shown;
        EXPECT_EQ(ReadBytes(keep), kept) << shown;
    }
}

TEST_F(CliTest, VersionPrintsTheProgramsVersionAndTheUsageListsIt) {
    const CliRun r = Cli({"--version"});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, std::string("umbrak-cli ") + kUmbrakVersion + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(Cli({"--help"}).out.find("umbrak-cli --version\n"), std::string::npos);
}

// The usage and the lists of formats word for word: they are assembled from the export
// modules' format tables, and scripts and users read them as they have always been.
constexpr const char* kHelp =
    "usage: umbrak-cli new OUT.sol [--english] [Field=value ...]\n"
    "       umbrak-cli set DIAL.sol Field=value ...\n"
    "       umbrak-cli dump DIAL.sol\n"
    "       umbrak-cli listing DIAL.sol OUT.txt [--english]\n"
    "       umbrak-cli listing DIAL.sol OUT.csv --csv\n"
    "       umbrak-cli render DIAL.sol OUT.png|OUT.svg|OUT.pdf|OUT.emf|OUT.wmf [--size WxH]\n"
    "                  [--shadow \"YYYY-MM-DD HH:MM:SS\"] [--english]\n"
    "       umbrak-cli print DIAL.sol OUT.pdf [--paper A4|A3|Letter|WxH] [--landscape]\n"
    "                  [--margin MM] [--pages FROM-TO] [--copies N] [--overlap MM]\n"
    "                  [--marks] [--map] [--calibration X,Y]\n"
    "       umbrak-cli print --calibration-page OUT.pdf [--paper ...] [--landscape]\n"
    "                  [--margin MM] [--english]\n"
    "       umbrak-cli plot DIAL.sol OUT.svg|OUT.pdf|OUT.dxf\n"
    "       umbrak-cli fab DIAL.sol OUTDIR [--thickness MM] [--date-scale-apart] [--english]\n"
    "       umbrak-cli summary DIAL.sol\n"
    "       umbrak-cli sun DIAL.sol DD/MM HH:MM:SS [--year YYYY]\n"
    "       umbrak-cli wall DIAL.sol READINGS.csv [--apply] [--vertical] [--no-refraction]\n"
    "                  [--sunlight [--year YYYY]]\n"
    "       umbrak-cli wall DIAL.sol --map LAT1,LON1 LAT2,LON2 [--apply]\n"
    "       umbrak-cli wall DIAL.sol --sunlight [--year YYYY]\n"
    "       umbrak-cli eot\n"
    "       umbrak-cli --version\n"
    "\n"
    "Fields are named as in the dial record: Latitude, Width, ShowDates, Arcs[1] to Arcs[18]\n"
    "(value day/month), LineWidths[0] to [6], LineColors[0] to [6], DialFont.lfHeight, ...\n"
    "Values: reals in the form 43.5, flags true/false/1/0, colours as 8 hexadecimal digits\n"
    "(00FF8000) or as a decimal number, texts in UTF-8 where \\r and \\n stand for line breaks\n"
    "and \\\\ for a backslash (as dump writes them). A value that the program's dialogs never\n"
    "give its field is refused: a Latitude outside -90 to 90, a Width outside 500 to 30000, ...\n"
    "\n"
    "set holds the dial file's lock from its read to its write: runs of set on one dial, and the\n"
    "program's saves, take turns and none loses the other's change.\n"
    "A wallpaper that cannot be drawn (missing, unreadable, or a picture refused as too large or\n"
    "malformed) is left out of render and print: the command still succeeds (status 0) and says\n"
    "why on standard error.\n"
    "\n"
    "wall fits the wall's declination and inclination to the shadow readings of a nailboard:\n"
    "a CSV file with the columns date (YYYY-MM-DD), time (HH:MM[:SS], the dial's legal time\n"
    "unless it ends with Z or an offset such as +02:00: give the offset for summer time), x, y\n"
    "(the mark from the nail's foot, to the right and up the board) and length (the nail), in\n"
    "mm. --map takes two points along the foot of the wall, seen facing it: left, then right\n"
    "(decimal degrees, longitude east positive). --sunlight gives the sunlit hours of the\n"
    "wall on the 21st of each month, in the dial's legal time.\n";
// When render's arguments are wrong, only render's usage is printed, after any error line.
constexpr const char* kRenderHelp =
    "usage: umbrak-cli render DIAL.sol OUT.png|OUT.svg|OUT.pdf|OUT.emf|OUT.wmf [--size WxH]\n"
    "                         [--shadow \"YYYY-MM-DD HH:MM:SS\"] [--english]\n"
    "Draws the dial as its window shows it, in a client area of W x H pixels (default\n"
    "1200x800), as a PNG image, an SVG drawing, a PDF page, an enhanced metafile or a\n"
    "Windows metafile; --shadow adds the style's shadow at that local legal time.\n";

TEST_F(CliTest, UsageAndFormatListsReadWordForWord) {
    const std::string help = kHelp;
    const std::string render = kRenderHelp;
    const std::string dial = dir / "none.sol";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--help"}, kExitOk, help, ""},
        {{"frobnicate"}, kExitUsage, "", "umbrak-cli: unknown command frobnicate\n" + help},
        {{"render"}, kExitUsage, "", render},
        {{"render", dial, "dial.bmp"},
         kExitUsage,
         "",
         "umbrak-cli: render: dial.bmp: the picture must be a .png, .svg, .pdf, .emf or .wmf "
         "file\n" +
             render},
        {{"plot", dial, "dial.png"},
         kExitUsage,
         "",
         "umbrak-cli: plot: dial.png: the drawing is written as .svg, .pdf or .dxf\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// A dial with this comment and motto, written as it is in memory.
void WriteDialWithTexts(const std::string& path, const std::string& comment,
                        const std::string& motto) {
    // The record is written directly rather than through the tool. An ASSERT failing here returns
    // only from this helper, not from the calling test.
    Sundial d;
    InitSundial(d);
    ASSERT_TRUE(d.Comment.SetUtf8(comment));
    ASSERT_TRUE(d.Motto.SetUtf8(motto));
    WriteBytes(path, std::string(reinterpret_cast<const char*>(&d), sizeof(d)));
}

TEST_F(CliTest, TextsComeBackFromTheirDumpUnchanged) {
    struct Case {
        std::string text;   // in the record (UTF-8 here)
        std::string dumped; // on the dump's line
    };
    // In dumps a backslash is doubled and CR LF is shown as \r\n. For example, "fin" with one
    // trailing backslash dumps with two, and a literal backslash-r dumps as \\r so it isn't read
    // back as a break.
    const Case cases[] = {
        {"C:\\new\\report", "C:\\\\new\\\\report"},
        {"ligne\r\nsuivante", "ligne\\r\\nsuivante"},
        {"a\\\\b", "a\\\\\\\\b"},
        {"fin\\", "fin\\\\"},
        {"\\r n'est pas un saut", "\\\\r n'est pas un saut"},
        {"tab\\t\\\r", "tab\\\\t\\\\\\r"},
        {"plain", "plain"},
    };
    const std::string file = dir / "texts.sol";
    for (const Case& c : cases) {
        WriteDialWithTexts(file, c.text, c.text);
        const std::string dump = Cli({"dump", file}).out;
        EXPECT_EQ(DumpValue(dump, "Comment"), c.dumped) << c.text;
        EXPECT_EQ(DumpValue(dump, "Motto"), c.dumped) << c.text;

        // Given back to set, the dumped values store the same texts.
        WriteDialWithTexts(file, "other", "other");
        // Each dumped value fed to set must store the original text, and a second dump must equal
        // the first.
        const CliRun set = Cli({"set", file, "Comment=" + c.dumped, "Motto=" + c.dumped});
        ASSERT_EQ(set.status, 0) << set.err;
        Sundial d;
        ASSERT_TRUE(LoadSundial(d, file));
        EXPECT_EQ(d.Comment.Utf8(), c.text);
        EXPECT_EQ(d.Motto.Utf8(), c.text);
        EXPECT_EQ(Cli({"dump", file}).out, dump) << c.text;
    }
}

TEST_F(CliTest, ABackslashBeforeAnythingButAnotherOrRnIsKeptAsTyped) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"C:\\Temp\\x", "C:\\Temp\\x"}, {"C:\\\\new", "C:\\new"},
        {"C:\\new", "C:\new"},          {"\\", "\\"},
        {"a\\r\\nb", "a\r\nb"},         {"\\\\\\n", "\\\n"},
    };
    const std::string file = dir / "typed.sol";
    ASSERT_EQ(Cli({"new", file}).status, 0);
    for (const Case& c : cases) {
        ASSERT_EQ(Cli({"set", file, "Comment=" + c.typed}).status, 0) << c.typed;
        Sundial d;
        ASSERT_TRUE(LoadSundial(d, file));
        EXPECT_EQ(d.Comment.Utf8(), c.stored) << c.typed;
    }
}

TEST_F(CliTest, NewAndSetTellTheNameTheyWroteWhenSolWasAdded) {
    // A name with no dot at all gets ".sol"; the scratch folder's path must hold none either.
    ASSERT_EQ(dir.path().string().find('.'), std::string::npos) << dir.path();
    fs::current_path(dir.path());
    ASSERT_EQ(Cli({"new", dir / "template.sol"}).status, 0);
    fs::copy_file(dir / "template.sol", dir / "bare");
    const std::string bare = ReadBytes(dir / "bare");

    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string written; // the file that must now exist
    };
    // ".sol" is added only to a name without a dot, and only then is the written name reported on
    // stdout. set on "bare" reads bare but writes bare.sol, leaving bare untouched.
    const Case cases[] = {
        {{"new", "plain"}, "umbrak-cli: wrote plain.sol\n", dir / "plain.sol"},
        {{"new", dir / "absolute"},
         "umbrak-cli: wrote " + (dir / "absolute.sol") + "\n",
         dir / "absolute.sol"},
        {{"new", "named.sol"}, "", dir / "named.sol"},
        {{"new", "--english", "x.y"}, "", dir / "x.y"},
        {{"set", "bare", "Width=1000"}, "umbrak-cli: wrote bare.sol\n", dir / "bare.sol"},
        {{"set", "named.sol", "Width=1000"}, "", dir / "named.sol"},
    };
    for (const Case& c : cases) {
        fs::current_path(dir.path()); // a load moves it to the dial's folder
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_TRUE(fs::exists(c.written)) << c.written;
    }
    EXPECT_FALSE(fs::exists(dir / "plain"));
    EXPECT_FALSE(fs::exists(dir / "absolute"));
    EXPECT_EQ(ReadBytes(dir / "bare"), bare) << "set wrote the other file";
    EXPECT_EQ(DumpValue(Cli({"dump", dir / "bare.sol"}).out, "Width"), "1000");
}

// An output path that resolves to the dial file is refused with status 1 and nothing is written.
// This covers relative, absolute, "..", symbolic-link and hard-link forms. d.png is a dial file
// with a picture's name, so render can be pointed at itself.
TEST_F(CliTest, AnOutputThatIsTheDialItselfIsRefused) {
    fs::current_path(dir.path());
    ASSERT_EQ(Cli({"new", "D.sol"}).status, 0);
    ASSERT_EQ(Cli({"new", "d.png"}).status, 0); // a dial file with a picture's name
    fs::create_symlink("D.sol", dir.path() / "link.sol");
    fs::create_symlink(dir.path() / "d.png", dir.path() / "link.png");
    fs::create_hard_link(dir.path() / "D.sol", dir.path() / "hard.txt");
    fs::create_directory(dir.path() / "sub");
    const std::string sol = ReadBytes(dir / "D.sol");
    const std::string png = ReadBytes(dir / "d.png");
    // The folder listing is kept to prove that no refused run leaves even a new file behind.
    const std::vector<std::string> before = test::FolderNames(dir.path());

    const std::vector<std::vector<std::string>> cases = {
        {"listing", "D.sol", "D.sol"},
        {"listing", "D.sol", "./D.sol"},
        {"listing", "D.sol", dir / "D.sol"},
        {"listing", dir / "D.sol", "D.sol"},
        {"listing", "D.sol", "sub/../D.sol"},
        {"listing", "D.sol", "link.sol"},
        {"listing", "link.sol", "D.sol", "--english"},
        {"listing", "D.sol", "hard.txt"},
        {"render", "d.png", "d.png"},
        {"render", "d.png", "./d.png", "--size", "60x40"},
        {"render", "d.png", dir / "d.png"},
        {"render", "d.png", "link.png"},
        {"render", "link.png", "sub/../d.png"},
    };
    for (const auto& args : cases) {
        fs::current_path(dir.path());
        const CliRun r = Cli(args);
        const std::string shown = args[0] + " " + args[1] + " " + args[2];
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_NE(r.err.find(": this is the dial file itself"), std::string::npos) << shown << "\n"
                                                                                   << r.err;
        EXPECT_NE(r.err.find(args[2]), std::string::npos) << shown << "\n" << r.err;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(ReadBytes(dir / "D.sol"), sol) << shown;
        EXPECT_EQ(ReadBytes(dir / "d.png"), png) << shown;
        EXPECT_EQ(test::FolderNames(dir.path()), before) << shown;
    }

    // Another file with the same bytes is another file.
    fs::current_path(dir.path());
    // A copy with the same bytes is a different file, so listing may write over it.
    fs::copy_file(dir / "D.sol", dir / "copy.sol");
    const CliRun copy = Cli({"listing", "D.sol", "copy.sol"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    // rfind with position 0 is a starts-with test: the copy now holds the listing, not the dial.
    EXPECT_EQ(ReadBytes(dir / "copy.sol").rfind("//  CADRAN : ", 0), 0u);
}

TEST_F(CliTest, DumpShowsTheLoadMessages) {
    Sundial d;
    InitSundial(d);
    // Only the first 100 bytes of a record are written, so the file looks like one from an older
    // version.
    const std::string bytes(reinterpret_cast<const char*>(&d), 100);
    WriteBytes(dir / "short.sol", bytes);
    const CliRun r = Cli({"dump", dir / "short.sol"});
    // The short file still loads: status 0, a warning on stderr, and default values for the
    // missing fields, such as Width 7500.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, dir / "short.sol" +
                         ":     Fichier créé par une version antérieure de UMBRAK.\n"
                         "Il est recommandé de l'enregistrer avec la version actuelle.\n");
    EXPECT_EQ(DumpValue(r.out, "Width"), "7500");

    // A file of 3408 'x' bytes is refused as not a dial, with status 1.
    WriteBytes(dir / "text.sol", std::string(3408, 'x'));
    const CliRun foreign = Cli({"dump", dir / "text.sol"});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.err, dir / "text.sol" + ": Ce fichier ne contient PAS un cadran solaire.\n");
}

// The tool itself, as a script runs it: its pictures are checked by decoding them.
TEST_F(CliTest, ToolRefusesToSaveADialWithABrokenPicture) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "good.jpg"), "JPEG"));
    // Only the first 20 bytes of a valid JPEG are kept, so decoding fails.
    std::string broken = ReadBytes(dir / "good.jpg").substr(0, 20); // the header, then nothing
    WriteBytes(dir / "broken.jpg", broken);

    // The built binary is run through a shell with popen, with stderr merged into the captured
    // output by 2>&1. WEXITSTATUS extracts the exit code from pclose's status.
    const auto run = [](const std::string& args) {
        const std::string command = std::string(UMBRAK_CLI_PATH) + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (pipe && fgets(buffer, sizeof(buffer), pipe)) {
            output += buffer;
        }
        const int status = pipe ? pclose(pipe) : -1;
        return std::make_pair(WEXITSTATUS(status), output);
    };
    const std::string dial = dir / "dial.sol";
    auto [made, madeOut] = run("new '" + dial + "' 'WallpaperFile=" + (dir / "good.jpg") + "'");
    EXPECT_EQ(made, 0) << madeOut;
    EXPECT_EQ(DumpValue(run("dump '" + dial + "'").second, "WallpaperFile"), dir / "good.jpg");
    const std::string before = ReadBytes(dial);
    // new accepted the good picture, but set with the broken one exits with 1, names the file, and
    // leaves the dial's bytes unchanged.
    auto [set, setOut] = run("set '" + dial + "' 'PhotoFile=" + (dir / "broken.jpg") + "'");
    EXPECT_EQ(set, 1);
    EXPECT_NE(setOut.find("broken.jpg"), std::string::npos) << setOut;
    EXPECT_EQ(ReadBytes(dial), before);
}

// Runs of `set` on one dial at the same moment each keep their change: the tool itself, many
// at once, each setting a field of its own from the value it read.
TEST_F(CliTest, ConcurrentSetsOfOneDialLoseNoChange) {
    const std::string dial = dir / "dial.sol";
    ASSERT_EQ(Cli({"new", dial}).status, 0);
    constexpr int kRounds = 12;
    // Each round uses a new value, round + 1, so a value left over from an earlier round is
    // detected.
    for (int round = 0; round < kRounds; ++round) {
        std::string command;
        for (int i = 0; i < 4; ++i) {
            // Four set processes run in the background, each changing only its own LineWidths
            // entry. The shell's `wait` returns once all have finished.
            command += std::string(UMBRAK_CLI_PATH) + " set '" + dial + "' 'LineWidths[" +
                       std::to_string(i) + "]=" + std::to_string(round + 1) + "' & ";
        }
        command += "wait";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string dump = Cli({"dump", dial}).out;
        // After each round every writer's value must be present. A set that read the record before
        // another's write, then wrote its own over it, would leave one entry at the previous
        // round's value.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(DumpValue(dump, "LineWidths[" + std::to_string(i) + "]"),
                      std::to_string(round + 1))
                << "round " << round << ", writer " << i;
        }
    }
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/render.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "astro/ephemeris.h"
#include "cli/commands.h"
#include "model/services.h"
#include "model/sundialfile.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;

// Holds the exit status and the standard-error text. Standard output is collected but dropped.
struct RenderRun {
    int status;
    std::string err;
};

// Runs the render command as the tool does: sun table built, messages on stderr.
RenderRun Render(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // The message service points at a local stream. It is cleared after the call so that later
    // code does not write through a pointer to an object that no longer exists.
    StreamMessageService messages(err);
    SetMessageService(&messages);
    // RenderCommand is called directly with its own streams, rather than through the shared
    // command-line helper.
    const int status = RenderCommand(args, out, err);
    SetMessageService(nullptr);
    return {status, err.str()};
}

// The names in a folder.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no fixed order, so sorting makes the listings comparable with a
    // literal vector.
    std::sort(names.begin(), names.end());
    return names;
}

class RenderTest : public ::testing::Test {
protected:
    // The sun table is built once, before any test in the suite runs.
    static void SetUpTestSuite() { BuildSunTable(); }

    void SetUp() override {
        Sundial dial;
        InitSundial(dial);
        dial.DialFont = DefaultDialLogFont();
        ASSERT_TRUE(SaveSundial(dial, dialPath));
        // The scratch folder becomes the working folder, so relative names such as "out.png" land
        // where Listing looks.
        fs::current_path(dir.path());
    }

    // dir is declared before dialPath, because dialPath is built from it.
    ScratchDir dir;
    std::string dialPath = dir / "dial.sol";
};

TEST_F(RenderTest, WrongArgumentsShowTheUsageAndWriteNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {dialPath},
        {dialPath, "out.png", "extra.png"},
        {dialPath, "out.bmp"},
        {dialPath, "out.png.txt"},
        {dialPath, "out"},
        {dialPath, "out.png", "--size"},
        {dialPath, "out.png", "--size", "1200"},
        {dialPath, "out.png", "--size", "0x800"},
        {dialPath, "out.png", "--size", "12ax8"},
        {dialPath, "out.png", "--size", "-5x8"},
        {dialPath, "out.png", "--size=1200x"},
        {dialPath, "out.png", "--shadow"},
        {dialPath, "out.png", "--shadow", "2024-06-21"},
        {dialPath, "out.png", "--shadow", "2024-13-01 12:00:00"},
        {dialPath, "out.png", "--shadow", "2023-02-29 12:00:00"},
        {dialPath, "out.png", "--shadow", "2024-06-21 24:00:00"},
        {dialPath, "out.png", "--shadow", "2024-06-21T12:00:00"},
        {dialPath, "out.png", "--colour"},
    };
    for (const auto& args : cases) {
        const RenderRun r = Render(args);
        std::string joined;
        for (const auto& a : args) {
            joined += a + " ";
        }
        EXPECT_EQ(r.status, kExitUsage) << joined;
        EXPECT_NE(r.err.find("usage: umbrak-cli render"), std::string::npos) << joined;
        // After each refused call the folder holds only the dial.
        EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"dial.sol"}) << joined;
    }
}

TEST_F(RenderTest, AnImageTooLargeForMemoryIsRefusedADrawingIsNot) {
    // The limit is 256 MiB for 8192 x 8192 pixels, which is 4 bytes per pixel: 8192 x 8192 x 4 =
    // 268,435,456 bytes. One extra column, 8193, is already too much. An uppercase extension is
    // still a raster image, and --shadow does not lift the limit.
    const std::vector<std::vector<std::string>> refused = {
        {dialPath, "big.png", "--size", "8193x8192"},
        {dialPath, "big.PNG", "--size=20000x20000"},
        {dialPath, "big.png", "--size", "16384x16384", "--shadow", "2024-06-21 12:00:00"},
    };
    for (const auto& args : refused) {
        const RenderRun r = Render(args);
        // An oversized image counts as a usage error, not a failure, and the usage text follows
        // the message.
        EXPECT_EQ(r.status, kExitUsage) << args[3];
        EXPECT_NE(r.err.find("umbrak-cli: render: --size "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("more than the limit of 256 MiB (8192 x 8192 pixels)"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("usage: umbrak-cli render"), std::string::npos) << r.err;
        EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"dial.sol"}) << args[3];
    }

    // A drawing holds no pixels: any size the syntax allows.
    const RenderRun svg = Render({dialPath, dir / "big.svg", "--size", "9000x9000"});
    ASSERT_EQ(svg.status, kExitOk) << svg.err;
    EXPECT_NE(ReadBytes(dir / "big.svg").find("viewBox=\"0 0 9000 9000\""), std::string::npos);
}

TEST_F(RenderTest, ADialThatCannotBeReadFailsAndLeavesTheOldPicture) {
    test::WriteBytes(dir / "old.png", "previous picture");
    const RenderRun r = Render({dir / "missing.sol", dir / "old.png"});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_NE(r.err.find("missing.sol"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(dir / "old.png"), "previous picture");
    // The old picture keeps its bytes, and no other file appears.
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"dial.sol", "old.png"}));
}

TEST_F(RenderTest, APictureThatCannotBeWrittenFailsAndLeavesNoFile) {
    fs::create_directory(dir.path() / "folder.png");
    // The three targets cannot be written: a folder that does not exist, a path under the regular
    // file dial.sol, and an existing folder named like a picture.
    const std::string cases[] = {dir / "no-such-folder/out.png", dir / "dial.sol/out.svg",
                                 dir / "folder.png"};
    for (const std::string& out : cases) {
        const RenderRun r = Render({dialPath, out});
        EXPECT_EQ(r.status, kExitFailed) << out;
        EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
        EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"dial.sol", "folder.png"})) << out;
        // The folder named folder.png is not replaced and stays empty.
        EXPECT_TRUE(fs::is_empty(dir.path() / "folder.png"));
    }
}

TEST_F(RenderTest, WritesEachFormatAtTheAskedSize) {
    struct Case {
        std::string name;
        std::string begins;
        std::string holds;
    };
    // Each case names the bytes the file must start with and a byte sequence it must contain
    // somewhere.
    const Case cases[] = {
        {"out.png", "\x89PNG\r\n", "IHDR"},
        {"OUT.PNG", "\x89PNG\r\n", "IHDR"},
        {"out.svg", "<?xml", "viewBox=\"0 0 300 200\""},
        {"out.Pdf", "%PDF-", "/MediaBox [0 0 225"}, // 300 × 200 pixels at 96 per inch
        // The header record with " EMF" in it; the placeable key, then its box (0, 0, 300,
        // 200) and 96 units to the inch.
        {"out.emf", std::string("\x01\0\0\0", 4), " EMF"},
        {"out.WMF", "\xD7\xCD\xC6\x9A", std::string("\0\0\0\0\x2C\x01\xC8\0\x60\0", 10)},
    };
    for (const Case& c : cases) {
        const RenderRun r = Render({dialPath, dir / c.name, "--size", "300x200"});
        ASSERT_EQ(r.status, kExitOk) << c.name << ": " << r.err;
        // A successful render prints nothing on standard error.
        EXPECT_EQ(r.err, "");
        const std::string bytes = ReadBytes(dir / c.name);
        EXPECT_EQ(bytes.substr(0, c.begins.size()), c.begins) << c.name;
        EXPECT_NE(bytes.find(c.holds), std::string::npos) << c.name;
        // Each output is removed, so the folder holds only the dial before the next case.
        fs::remove(dir.path() / c.name);
    }
    ASSERT_EQ(Render({dialPath, dir / "size.png", "--size=321x123"}).status, kExitOk);
    EXPECT_EQ(QImage(QString::fromStdString(dir / "size.png")).size(), QSize(321, 123));
    ASSERT_EQ(Render({dialPath, dir / "default.png"}).status, kExitOk);
    // Without --size, a PNG is 1200 x 800 pixels.
    EXPECT_EQ(QImage(QString::fromStdString(dir / "default.png")).size(), QSize(1200, 800));
}

TEST_F(RenderTest, ARelativePictureNameIsTakenFromWhereTheCommandRuns) {
    fs::create_directory(dir.path() / "dials");
    // The dial moves into a subfolder, so a picture placed next to the dial would end up in
    // "dials".
    fs::rename(dialPath, dir.path() / "dials" / "dial.sol");
    ASSERT_EQ(Render({"dials/dial.sol", "picture.png", "--size", "60x40"}).status, kExitOk);
    EXPECT_TRUE(fs::exists(dir.path() / "picture.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "dials" / "picture.png"));
}

TEST_F(RenderTest, TheShadowIsDrawnForTheGivenTimeAndTheLanguageComesBack) {
    // The language is set to French first, so the check at the end shows that --english was undone
    // after the run.
    EnglishUI = false;

    ASSERT_EQ(Render({dialPath, dir / "plain.png", "--size", "600x400"}).status, kExitOk);
    const RenderRun r = Render({dialPath, dir / "shadow.png", "--size", "600x400", "--shadow",
                                "2024-06-21 15:00:00", "--english"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const QImage plain(QString::fromStdString(dir / "plain.png"));
    const QImage shadow(QString::fromStdString(dir / "shadow.png"));
    ASSERT_EQ(plain.size(), shadow.size());
    // At the same size, the only difference between the two pictures is the drawn shadow and the
    // sun's spot.
    EXPECT_NE(plain, shadow) << "the sun's spot and the style's shadow are missing";

    EXPECT_FALSE(EnglishUI);
}

} // namespace
} // namespace umbrak

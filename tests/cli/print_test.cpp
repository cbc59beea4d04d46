// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "astro/ephemeris.h"
#include "cli/commands.h"
#include "model/sundialfile.h"
#include "support/clirun.h"
#include "support/poppler.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::CliRun;
using test::ScratchDir;

// Each test gets a fresh scratch folder holding a saved dial of 750 x 500 mm. Every test prints
// from this dial or overwrites it.
class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sundial dial;
        InitSundial(dial);
        dial.DialFont = DefaultDialLogFont();
        // Width and Height are in tenths of a millimetre, so 7500 x 5000 is 750 x 500 mm. A4 less
        // 5 mm on each side leaves 200 x 287 mm: 7500 div 2000 + 1 = 4 columns and 5000 div 2870 +
        // 1 = 2 rows.
        dial.Width = 7500; // 750 x 500 mm: 8 pages of A4 less 5 mm margins
        dial.Height = 5000;
        dial.ShowPages = true;
        // An ASSERT in SetUp stops the test when the dial cannot be saved, so no case runs against
        // a missing file.
        ASSERT_TRUE(SaveSundial(dial, dialPath));
    }

    // Members are built in the order they are declared, so dir must come before the two paths that
    // are made from it.
    ScratchDir dir;
    std::string dialPath = dir / "dial.sol";
    std::string pdf = dir / "pages.pdf";
};

TEST_F(PrintCommandTest, PrintsThePagesOfThePaperLessItsMargins) {
    // An empty labels list means the pages are expected to carry consecutive labels from Page:1 to
    // Page:pages.
    struct Case {
        const char* what;
        std::vector<std::string> options;
        int pages;
        std::string pageSize;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"A4, 5 mm margins", {}, 8, "595 x 842 pts (A4)", {}},
        // A3 less 10 mm: 277 x 400 mm; 7500 div 2770 = 2, 5000 div 4000 = 1.
        {"A3, 10 mm margins", {"--paper", "A3", "--margin=10"}, 6, "842 x 1191 pts (A3)", {}},
        // 300 x 300 mm without margins: 3 x 2 pages, of which 4 to 6 twice.
        {"custom paper, range and copies",
         {"--paper=300x300", "--margin", "0", "--pages", "4-6", "--copies", "2"},
         6,
         "850 x 850 pts",
         {"Page:4", "Page:5", "Page:6", "Page:4", "Page:5", "Page:6"}},
        // A3 turned: 410 x 287 mm; 7500 div 4100 = 1, 5000 div 2870 = 1.
        {"A3 landscape", {"--paper", "A3", "--landscape"}, 4, "1191 x 842 pts (A3)", {}},
    };
    // Every case writes to the same pdf path, so each run replaces the document the previous case
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"print", dialPath, pdf};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Cli(args);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        // The page count and the "Page size" line both come from poppler's view of the written
        // file. The size is in points, as in "595 x 842 pts (A4)".
        EXPECT_EQ(test::PdfPageCount(pdf), c.pages);
        EXPECT_EQ(test::PdfInfo(pdf, "Page size"), c.pageSize);
        const auto labels = test::AllMatches(test::PdfText(pdf), "Page:[0-9]+");
        if (c.labels.empty()) {
            // The size is checked before front() and back(), so an empty match list stops the case
            // instead of reading past the vector.
            ASSERT_EQ(static_cast<int>(labels.size()), c.pages);
            EXPECT_EQ(labels.front(), "Page:1");
            EXPECT_EQ(labels.back(), "Page:" + std::to_string(c.pages));
        } else {
            // With a range and copies, the whole range repeats once per copy: 4, 5, 6, then 4, 5,
            // 6 again.
            EXPECT_EQ(labels, c.labels);
        }
    }
}

TEST_F(PrintCommandTest, PagesToAssembleAreNamedAfterTheirMap) {
    // 190 mm steps and 10 mm: 4 columns cover 770 mm; 277 mm steps: 2 rows cover 564 mm.
    const CliRun run =
        Cli({"print", dialPath, pdf, "--overlap", "10", "--marks", "--map", "--pages", "1-9"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The 8 pieces of 4 columns by 2 rows, plus the map page, make 9 pages.
    ASSERT_EQ(test::PdfPageCount(pdf), 9);
    const std::string text = test::PdfText(pdf);
    // The extracted text separates pages with form feeds, so everything before the first one is
    // the map page.
    const std::string firstPage = text.substr(0, text.find('\f'));
    const std::vector<std::string> names{"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    // The map names the pieces row by row: a letter for the row, a digit for the column.
    EXPECT_EQ(test::AllMatches(firstPage, "\\b[A-Z][0-9]\\b"), names);
    // The pieces that follow carry the same names, in the same order as the map.
    EXPECT_EQ(test::AllMatches(text.substr(firstPage.size()), "\\b[A-Z][0-9]\\b"), names);
    // When the map names the pieces, no page carries a numbered "Page:" label.
    EXPECT_TRUE(test::AllMatches(text, "Page:[0-9]+").empty());

    // A strip wider than a quarter of the page is refused, and nothing is written.
    fs::remove(pdf);
    // A4 leaves 210 - 2 x 5 = 200 mm of printable width, and a quarter of that is 50 mm, so a 60
    // mm strip is over the limit.
    const CliRun wide = Cli({"print", dialPath, pdf, "--overlap", "60"});
    EXPECT_EQ(wide.status, kExitFailed);
    EXPECT_NE(wide.err.find("at most 50 mm"), std::string::npos) << wide.err;
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintCommandTest, TheCalibrationPageIsWrittenInEitherLanguage) {
    for (const bool english : {false, true}) {
        // The calibration page takes the output PDF in place of the dial. Giving both is a usage
        // error, as the last case of the usage test shows.
        std::vector<std::string> args{"print", "--calibration-page", pdf, "--paper", "Letter"};
        if (english) {
            args.push_back("--english");
        }
        const CliRun run = Cli(args);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        // The French text uses a decimal comma and a space before the colon. The English text uses
        // a point.
        EXPECT_NE(test::PdfText(pdf).find(english ? "Width to measure: 180.0 mm"
                                                  : "Largeur à mesurer : 180,0 mm"),
                  std::string::npos);
    }
}

TEST_F(PrintCommandTest, ARangeOutsideThePrintoutFailsAndWritesNothing) {
    // Each range is refused: 7-9 runs past the 8 pages, 0-2 starts below page 1, and 5-3 is
    // reversed.
    for (const char* range : {"7-9", "0-2", "5-3"}) {
        SCOPED_TRACE(range);
        const CliRun run = Cli({"print", dialPath, pdf, "--pages", range});
        EXPECT_EQ(run.status, kExitFailed);
        EXPECT_NE(run.err.find("pages 1 to 8"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(pdf));
    }
    // Only the dial is left in the folder, so the failures left no partial or temporary file
    // behind.
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"dial.sol"});
}

TEST_F(PrintCommandTest, ADialOfNoSizeIsRefusedAndWritesNothing) {
    // Each pair makes one side zero or negative while the other stays valid.
    const std::pair<int, int> sizes[] = {{0, 5000}, {7500, 0}, {-7500, 5000}, {7500, -1}};
    for (const auto& [width, height] : sizes) {
        Sundial dial;
        InitSundial(dial);
        dial.Width = static_cast<std::int16_t>(width);
        dial.Height = static_cast<std::int16_t>(height);
        // This overwrites the dial saved by SetUp with the faulty size.
        ASSERT_TRUE(SaveSundial(dial, dialPath));
        const CliRun run = Cli({"print", dialPath, pdf});
        EXPECT_EQ(run.status, kExitFailed) << width << " x " << height;
        // The message repeats the path and both raw values, in tenths of a millimetre.
        EXPECT_EQ(run.err, "umbrak-cli: print: " + dialPath + ": the dial has no size (width " +
                               std::to_string(width) + ", height " + std::to_string(height) +
                               " tenths of a millimetre); there is nothing to print\n");
        EXPECT_FALSE(fs::exists(pdf));
    }
}

TEST_F(PrintCommandTest, AnUnwritableOutputFailsAndLeavesTheOldFile) {
    const CliRun missing = Cli({"print", dialPath, dir / "no/such/folder/pages.pdf"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_NE(missing.err.find("no/such/folder/pages.pdf"), std::string::npos) << missing.err;

    // A file that the document would replace stays as it was when the print fails.
    test::WriteBytes(pdf, "old");
    // Page 9 does not exist among the 8, so the print fails before the old file is touched.
    const CliRun bad = Cli({"print", dialPath, pdf, "--pages", "9-9"});
    EXPECT_EQ(bad.status, kExitFailed);
    EXPECT_EQ(test::ReadBytes(pdf), "old");

    const CliRun itself = Cli({"print", dialPath, dialPath});
    // This exits with a usage error rather than a failure, because the output name is refused
    // before anything is printed.
    EXPECT_EQ(itself.status, kExitUsage) << "a .sol file is no PDF document";
}

TEST_F(PrintCommandTest, WrongArgumentsShowTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {dialPath},
        {dialPath, pdf, "extra.pdf"},
        {dialPath, dir / "pages.png"},
        {dialPath, pdf, "--paper", "B5"},
        {dialPath, pdf, "--paper", "200x"},
        {dialPath, pdf, "--paper=5x5"},
        {dialPath, pdf, "--margin", "-1"},
        {dialPath, pdf, "--margin", "105"}, // nothing left of A4's 210 mm
        {dialPath, pdf, "--pages", "a-b"},
        {dialPath, pdf, "--pages", "3-"},
        {dialPath, pdf, "--copies", "0"},
        {dialPath, pdf, "--copies"},
        {dialPath, pdf, "--colour"},
        {dialPath, pdf, "--calibration", "1.2,1"}, // a typing error, not a printer
        {dialPath, pdf, "--calibration", "0.98"},
        {dialPath, pdf, "--overlap", "ten"},
        {"--calibration-page", dialPath, pdf},
    };
    for (const auto& rest : cases) {
        std::vector<std::string> args{"print"};
        args.insert(args.end(), rest.begin(), rest.end());
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, kExitUsage) << ::testing::PrintToString(rest);
        EXPECT_NE(run.err.find("usage: umbrak-cli print"), std::string::npos) << run.err;
    }
    // None of the refused calls created a file.
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"dial.sol"});
}

TEST_F(PrintCommandTest, TheToolsUsageNamesTheCommand) {
    // An unknown command prints the tool's general usage, which lists the print command with its
    // arguments.
    const CliRun run = Cli({"nonsense"});
    EXPECT_NE(run.err.find("umbrak-cli print DIAL.sol OUT.pdf"), std::string::npos) << run.err;
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printing.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <cmath>
#include <ctime>
#include <sstream>

#include "astro/ephemeris.h"
#include "output/export.h"
#include "output/printer.h"
#include "support/expectnear.h"
#include "support/poppler.h"
#include "support/recordingsurface.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::ScratchDir;

// A4 less 5 mm on every side: a printable area of 200 × 287 mm.
QPageLayout A4Layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                       QPageLayout::Millimeter);
}

// At 254 pixels to the inch one pixel of a page is a tenth of a millimetre, a dial unit.
constexpr int kUnitDpi = 254;

class PrintingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSunTable(); }

    void SetUp() override {
        InitSundial(dial);
        dial.DialFont = DefaultDialLogFont();
        ASSERT_TRUE(dial.FileName.SetUtf8("/cadrans/mur.sol"));
    }

    // The document the print sends to an A4 printer, in a file of the scratch folder.
    std::string Print(const PrintChoice& choice) {
        const std::string path = dir / "print.pdf";
        const Status written = WriteFileWhole(path, [&](std::ostream& out) {
            return WritePrintPdf(out, dial, A4Layout(), choice, SettingsFor(dial));
        });
        EXPECT_TRUE(written.ok()) << written.message();
        return path;
    }

    ScratchDir dir;
    Sundial dial{};
};

TEST_F(PrintingTest, PageGridIsDottedWithGreyLabelsAtTheScreenFontSize) {
    dial.Width = 7500;
    dial.Height = 5000;
    test::RecordingSurface surface;
    // A view of 750 x 500 mm in 600 x 400 pixels: 12.5 units to the pixel.
    surface.SetMapMode(MapMode::Isotropic);
    surface.SetWindowExt(7500, -5000);
    surface.SetViewportExt(600, 400);
    const Pen before{0x123456, 7, PenStyle::Solid};
    surface.SetPen(before);
    LogFont dialFont{};
    dialFont.lfHeight = -140;
    surface.SelectFont(dialFont);

    const PageSize page{2000, 2870};
    DrawPageGrid(dial, surface, page);

    const PageGrid grid = MakePageGrid(dial.Width, dial.Height, page);
    ASSERT_EQ(grid.count(), 8);
    ASSERT_EQ(surface.rectangles.size(), 8u);
    ASSERT_EQ(surface.texts.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const GridPage p = GridPageAt(grid, n);
        const Rect& r = surface.rectangles[n - 1];
        EXPECT_EQ(r, (Rect{p.rect.left, p.rect.top, p.rect.right, p.rect.bottom}));
        EXPECT_EQ(surface.rectanglePens[n - 1], (Pen{kBlack, 1, PenStyle::Dot}));
        const test::DrawnText& t = surface.texts[n - 1];
        EXPECT_EQ(t.text, "P" + std::to_string(n));
        EXPECT_EQ(t.at, (Point{p.labelPoint.x, p.labelPoint.y}));
        EXPECT_EQ(t.colour, kPageLabelGrey);
        // 16 pixels of cell height whatever the scale.
        EXPECT_NEAR(t.fontHeight, 16 * 12.5, 1);
    }
    // P1 is the top-left page: its outline starts at the grid's left and top edges.
    EXPECT_EQ(surface.rectangles[0].left, -4000);
    EXPECT_EQ(surface.rectangles[0].top, 2870);
    EXPECT_EQ(surface.GetBrush().style, BrushStyle::Clear);
    EXPECT_EQ(surface.GetPen(), before);
    EXPECT_EQ(surface.GetFont().lfHeight, -140);
}

// The grid of a printout to assemble: its pages overlapping by the strip they share, named.
TEST_F(PrintingTest, AssemblyGridShowsThePagesWithTheirOverlapAndNames) {
    test::RecordingSurface surface;
    const Pen before{0x123456, 7, PenStyle::Solid};
    surface.SetPen(before);
    const TileLayout layout = MakeTileLayout(7500, 5000, {2000, 2870}, {100, true, false});
    DrawAssemblyGrid(surface, layout);
    ASSERT_EQ(surface.rectangles.size(), 8u);
    ASSERT_EQ(surface.texts.size(), 8u);
    const char* const names[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(surface.texts[n].text, names[n]);
        EXPECT_EQ(surface.rectanglePens[n], (Pen{kBlack, 1, PenStyle::Dot}));
    }
    // A1 and A2 share 10 mm; A1 and B1 too; the sheet is centred on the dial.
    EXPECT_EQ(surface.rectangles[0].right - surface.rectangles[1].left, 100);
    EXPECT_EQ(surface.rectangles[4].top - surface.rectangles[0].bottom, 100);
    EXPECT_LE(std::abs(surface.rectangles[0].left + surface.rectangles[7].right), 1);
    EXPECT_EQ(surface.GetPen(), before);
}

TEST_F(PrintingTest, PagesOfThePrintoutFollowTheDialAndTheRange) {
    struct Case {
        const char* what;
        int width, height;
        PrintChoice choice;
        int pages;
    };
    const Case cases[] = {
        // 7500 div 2000 = 3, 5000 div 2870 = 1: 4 × 2 pages.
        {"750 x 500 mm", 7500, 5000, {1, 8, 1}, 8},
        // An exact multiple of the page width gets one more column.
        {"400 mm wide", 4000, 1000, {1, 3, 1}, 3},
        {"smaller than a page", 1500, 1000, {1, 1, 1}, 1},
        {"pages 2 to 3 of 8, two copies", 7500, 5000, {2, 3, 2}, 4},
        {"a range past the last page is cut", 7500, 5000, {7, 12, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dial.Width = static_cast<std::int16_t>(c.width);
        dial.Height = static_cast<std::int16_t>(c.height);
        const std::string pdf = Print(c.choice);
        EXPECT_EQ(test::PdfPageCount(pdf), c.pages);
        // Every page is of the paper's size (A4 in whole points).
        EXPECT_EQ(test::PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
    }
}

TEST_F(PrintingTest, CopiesAreJobsOfTheirOwnWithTheirTitles) {
    dial.Width = 7500;
    dial.Height = 5000;
    dial.ShowPages = true;
    PdfJobs jobs(A4Layout(), 300);
    const PrintReport report = PrintDial(dial, jobs, {2000, 2870}, {2, 3, 2}, SettingsFor(dial));
    ASSERT_TRUE(report.status.ok()) << report.status.message();
    EXPECT_EQ(report.pages, 4);
    EXPECT_FALSE(report.stopped);
    EXPECT_EQ(jobs.Titles(), (std::vector<std::string>{"Cadran solaire:mur.sol (Copie 1)",
                                                       "Cadran solaire:mur.sol (Copie 2)"}));
    QByteArray bytes;
    ASSERT_TRUE(jobs.Finish(bytes).ok());
    const std::string pdf = dir / "copies.pdf";
    test::WriteBytes(pdf, bytes.toStdString());
    EXPECT_EQ(test::PdfInfo(pdf, "Title"), "Cadran solaire:mur.sol (Copie 1)");
    // Each copy holds pages 2 and 3, labelled with their numbers in the printout.
    EXPECT_EQ(test::AllMatches(test::PdfText(pdf), "Page:[0-9]+"),
              (std::vector<std::string>{"Page:2", "Page:3", "Page:2", "Page:3"}));

    // One copy: the title is the file name alone.
    PdfJobs single(A4Layout(), 300);
    ASSERT_TRUE(PrintDial(dial, single, {2000, 2870}, {1, 1, 1}, SettingsFor(dial)).status.ok());
    EXPECT_EQ(single.Titles(), std::vector<std::string>{"Cadran solaire:mur.sol"});
}

TEST_F(PrintingTest, PageLabelsOnlyWithShowPages) {
    dial.Width = 4500;
    dial.Height = 1000;
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        dial.ShowPages = show;
        const std::string text = test::PdfText(Print({1, 3, 1}));
        const std::vector<std::string> want =
            show ? std::vector<std::string>{"Page:1", "Page:2", "Page:3"}
                 : std::vector<std::string>{};
        EXPECT_EQ(test::AllMatches(text, "Page:[0-9]+"), want);
    }
}

TEST_F(PrintingTest, StoppingEndsThePrintAfterThePageBeingPrinted) {
    dial.Width = 7500;
    dial.Height = 5000;
    PdfJobs jobs(A4Layout(), 300);
    std::vector<int> seen;
    const PrintReport report = PrintDial(dial, jobs, {2000, 2870}, {1, 8, 3}, SettingsFor(dial),
                                         [&](const PrintProgressStep& step) {
                                             seen.push_back(step.page);
                                             EXPECT_EQ(step.total, 24);
                                             EXPECT_EQ(step.done, static_cast<int>(seen.size()));
                                             return step.page < 3;
                                         });
    ASSERT_TRUE(report.status.ok());
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.pages, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(jobs.Titles().size(), 1u) << "no copy after the one stopped";
    QByteArray bytes;
    ASSERT_TRUE(jobs.Finish(bytes).ok());
    const std::string pdf = dir / "stopped.pdf";
    test::WriteBytes(pdf, bytes.toStdString());
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
}

TEST_F(PrintingTest, NothingIsPrintedForNoCopyOrAnEmptyRange) {
    dial.Width = 7500;
    dial.Height = 5000;
    PdfJobs jobs(A4Layout(), 300);
    const PrintReport none = PrintDial(dial, jobs, {2000, 2870}, {1, 8, 0}, SettingsFor(dial));
    EXPECT_TRUE(none.status.ok());
    EXPECT_EQ(none.pages, 0);
    const PrintReport reversed = PrintDial(dial, jobs, {2000, 2870}, {5, 3, 1}, SettingsFor(dial));
    EXPECT_FALSE(reversed.status.ok());
    EXPECT_NE(reversed.status.message().find("pages 1 to 8"), std::string::npos)
        << reversed.status.message();
    EXPECT_TRUE(jobs.Titles().empty());
    QByteArray bytes;
    EXPECT_FALSE(jobs.Finish(bytes).ok());
}

// The listing's points (millimetres) of the trace section that starts with `comment`, up to
// the next named section.
std::vector<std::pair<double, double>> ListedPoints(const std::string& listing,
                                                    const std::string& comment) {
    std::vector<std::pair<double, double>> points;
    std::istringstream in(listing);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with("//")) {
            const bool blank = line.find_first_not_of("/ ") == std::string::npos;
            if (!blank) {
                inside = line == "// " + comment;
            }
            continue;
        }
        double x = 0;
        double y = 0;
        if (inside && std::sscanf(line.c_str(), "%lf %lf", &x, &y) == 2) {
            points.emplace_back(x, y);
        }
    }
    return points;
}

// The darkness-weighted centre of the pixels of row `y` from x0 to x1 (or of column `x` from y0
// to y1), in pixels, pixel centres at .5; NaN on a blank stretch.
double DarkCentre(const QImage& page, int fixed, int from, int to, bool alongRow) {
    double weight = 0;
    double sum = 0;
    for (int i = from; i <= to; ++i) {
        const int x = alongRow ? i : fixed;
        const int y = alongRow ? fixed : i;
        const double dark = 255 - qGray(page.pixel(x, y));
        weight += dark;
        sum += dark * (i + 0.5);
    }
    return weight > 0 ? sum / weight : std::nan("");
}

// The dial is printed at true size: a vertical south dial's equinox line (a straight line) and
// its outline lie on the printed page where its coordinate listing puts them, measured from
// where the page puts the dial's centre, within a tenth of a millimetre.
TEST_F(PrintingTest, ThePrintedDialIsAtTrueSize) {
    dial.Width = 3000;
    dial.Height = 3000;
    ASSERT_TRUE(dial.Inclination.Set(90));
    ASSERT_TRUE(dial.Declination.Set(0));
    dial.StyleFootX = 0;
    dial.StyleFootY = 1000;
    dial.StyleLength = 500;
    dial.ShowSolarHours = false; // nothing crosses the lines measured
    dial.ShowSolstices = true;
    dial.ShowDates = false;
    // Lines 0.4 mm wide, so that the raster shows each one's middle rather than a line snapped
    // to a row of pixels.
    dial.LineWidths[1] = 4; // outline
    dial.LineWidths[5] = 4; // date arcs

    std::ostringstream listing;
    std::tm when{};
    ASSERT_TRUE(WriteDialListing(listing, dial, false, when, SettingsFor(dial)).ok());
    const auto equinox = ListedPoints(listing.str(), "Arc diurne e");
    ASSERT_GE(equinox.size(), 10u);
    const auto outline = ListedPoints(listing.str(), "Contours du cadran");
    ASSERT_EQ(outline.size(), 4u);

    // Without a calibration, and for a printer that prints 5 % short across and 4 % long down
    // the paper: drawn at 1/0.95 and 1/1.04, the paper measures true.
    for (const PrintCalibration calibration :
         {PrintCalibration{1, 1}, PrintCalibration{0.95, 1.04}}) {
        SCOPED_TRACE(calibration.x);
        PrintChoice choice(1, 1, 1);
        choice.calibration = calibration;
        // Page 1, the top-left one, holds the left half of the equinox line.
        const std::string pdf = Print(choice);
        const QImage page = test::RasterPage(pdf, 1, kUnitDpi);
        ASSERT_FALSE(page.isNull()) << "pdftoppm could not rasterise " << pdf;
        // The margins are equal, so the printable area's centre is the paper's, whose size PDF
        // gives in whole points (595 x 842 for A4, a twentieth of a millimetre narrower).
        double widthPt = 0;
        double heightPt = 0;
        ASSERT_EQ(
            std::sscanf(test::PdfInfo(pdf, "Page size").c_str(), "%lf x %lf", &widthPt, &heightPt),
            2);
        const double areaCentreX = widthPt / 72 * kUnitDpi / 2;
        const double areaCentreY = heightPt / 72 * kUnitDpi / 2;
        // The page holds page × factor of the dial, in whole millimetres.
        const PageSize calibrated = CalibratedPageSize({2000, 2870}, calibration);
        const PagePoint centre =
            PrintPageAt(MakePrintLayout(
                            dial.Width, dial.Height,
                            PageSizeFromMillimetres(calibrated.width / 10, calibrated.height / 10)),
                        1)
                .dialCentre;
        // Dial millimetres to pixels of the paper, y downwards.
        const auto pixelX = [&](double mm) {
            return areaCentreX + (centre.x + 10 * mm) / calibration.x;
        };
        const auto pixelY = [&](double mm) {
            return areaCentreY - (centre.y + 10 * mm) / calibration.y;
        };

        int measured = 0;
        for (const auto& [x, y] : equinox) {
            const double px = pixelX(x);
            if (px < 100 || px > 1950) {
                continue; // off this page, or by its edges
            }
            const double want = pixelY(y);
            const int row = static_cast<int>(std::lround(want));
            const double got = DarkCentre(page, static_cast<int>(px), row - 15, row + 15, false);
            test::ExpectNear(got, want, 1.0, "equinox line at x = " + std::to_string(x) + " mm");
            ++measured;
        }
        EXPECT_GE(measured, 5);

        // The left side of the outline, x = -150 mm, at the height of the style's foot.
        const double left = outline[2].first; // (-150, 100) in the listing's order
        ASSERT_EQ(left, -150.0);
        const double want = pixelX(left);
        const int row = static_cast<int>(std::lround(pixelY(100)));
        const int column = static_cast<int>(std::lround(want));
        test::ExpectNear(DarkCentre(page, row, column - 15, column + 15, true), want, 1.0,
                         "left side of the outline");
    }
}

// Pages to assemble: neighbouring pages print the strip they share identically, and the
// printout carries the map and every page's name.
TEST_F(PrintingTest, PagesToAssembleShareTheirStripAndAreNamed) {
    dial.Width = 3000;
    dial.Height = 3000;
    dial.ShowHalfHours = true;
    PrintChoice choice(1, 99, 1);
    choice.assembly = {100, false, false};
    ASSERT_EQ(PrintoutPageCount(dial.Width, dial.Height, {2000, 2870}, choice), 4);
    choice.to = 2;
    const std::string pdf = Print(choice);
    ASSERT_EQ(test::PdfPageCount(pdf), 2);
    const QImage a1 = test::RasterPage(pdf, 1, kUnitDpi);
    const QImage a2 = test::RasterPage(pdf, 2, kUnitDpi);
    ASSERT_FALSE(a1.isNull());
    ASSERT_EQ(a1.size(), a2.size());
    // The printable area's left edge on the raster; A1's strip starts 190 mm right of it.
    const int edge = static_cast<int>(std::lround(a1.width() / 2.0)) - 1000;
    const int top = static_cast<int>(std::lround(a1.height() / 2.0)) - 1435;
    int dark = 0;
    int differing = 0;
    // Clear of the frame along the printable area's edges.
    for (int y = top + 10; y < top + 2860; ++y) {
        for (int x = 10; x < 90; ++x) {
            const int p1 = qGray(a1.pixel(edge + 1900 + x, y));
            const int p2 = qGray(a2.pixel(edge + x, y));
            dark += p1 < 128 ? 1 : 0;
            differing += std::abs(p1 - p2) > 48 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200) << "the strip shows none of the dial's lines";
    EXPECT_LE(differing, dark / 50) << dark << " dark pixels";

    // With marks and the map: the map first, then A1, A2, B1, B2, each named once on its page.
    choice = PrintChoice(1, 5, 1);
    choice.assembly = {100, true, true};
    const std::string marked = Print(choice);
    ASSERT_EQ(test::PdfPageCount(marked), 5);
    std::vector<std::string> pages;
    std::istringstream text(test::PdfText(marked));
    for (std::string page; std::getline(text, page, '\f');) {
        pages.push_back(page);
    }
    ASSERT_GE(pages.size(), 5u);
    const std::string pattern = "\\b[A-Z][0-9]+\\b";
    EXPECT_EQ(test::AllMatches(pages[0], pattern),
              (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
    const char* const names[] = {"A1", "A2", "B1", "B2"};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(test::AllMatches(pages[n + 1], pattern), std::vector<std::string>{names[n]});
        EXPECT_NE(pages[n + 1].find("100 mm"), std::string::npos) << names[n];
    }
}

// The calibration page: its rectangle is of the size it says, at the device's own scale.
TEST_F(PrintingTest, TheCalibrationPageMeasuresWhatItSays) {
    struct Case {
        QPageSize::PageSizeId paper;
        PageSize want;
    };
    for (const Case& c : {Case{QPageSize::A4, {1800, 2500}}, Case{QPageSize::Letter, {1800, 2500}},
                          Case{QPageSize::A3, {2500, 3600}}}) {
        const QPageLayout layout(QPageSize(c.paper), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                 QPageLayout::Millimeter);
        EXPECT_EQ(CalibrationRectangle(PrintableTenthsOf(layout)), c.want);
    }
    EXPECT_EQ(CalibrationRectangle({150, 2000}), (PageSize{}));
    EXPECT_EQ(CalibrationRectangle({1000, 1500}), (PageSize{900, 1400}));

    const std::string path = dir / "calibration.pdf";
    ASSERT_TRUE(WriteFileWhole(path, [&](std::ostream& out) {
                    return WriteCalibrationPdf(out, A4Layout(), false);
                }).ok());
    const std::string text = test::PdfText(path);
    EXPECT_NE(text.find("Largeur à mesurer : 180,0 mm"), std::string::npos) << text;
    EXPECT_NE(text.find("Hauteur à mesurer : 250,0 mm"), std::string::npos) << text;
    const QImage page = test::RasterPage(path, 1, kUnitDpi);
    ASSERT_FALSE(page.isNull());
    // The rectangle's sides, halfway between two ticks of the rulers (which run inside the
    // top and left sides, a tick every millimetre).
    const double centreX = page.width() / 2.0;
    const double centreY = page.height() / 2.0;
    const int row = static_cast<int>(std::lround(centreY - 1250 + 1205));
    const int column = static_cast<int>(std::lround(centreX - 900 + 905));
    const auto side = [&](double at, int fixed, bool alongRow) {
        const int from = static_cast<int>(std::lround(at)) - 15;
        return DarkCentre(page, fixed, from, from + 30, alongRow);
    };
    const double leftSide = side(centreX - 900, row, true);
    const double rightSide = side(centreX + 900, row, true);
    const double topSide = side(centreY - 1250, column, false);
    const double bottomSide = side(centreY + 1250, column, false);
    test::ExpectNear(rightSide - leftSide, 1800, 1.0, "width of the rectangle");
    test::ExpectNear(bottomSide - topSide, 2500, 1.0, "height of the rectangle");
}

} // namespace
} // namespace umbrak

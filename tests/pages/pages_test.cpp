// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace umbrak {

// Readable failures: gtest finds these by argument-dependent lookup.
void PrintTo(const PageSize& size, std::ostream* os) {
    *os << size.width << " x " << size.height;
}
void PrintTo(const PagePoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}
void PrintTo(const PageRect& rect, std::ostream* os) {
    *os << "x " << rect.left << ".." << rect.right << ", y " << rect.bottom << ".." << rect.top;
}

namespace {

// The printable area of A4 portrait with 5 mm margins.
constexpr PageSize kA4 = {2000, 2870};

PagePoint CentreOf(const PageRect& rect) {
    return PagePoint{(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
}

TEST(PageSize, IsThePrintableAreaInTenthsOfAMillimetre) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int widthMm, heightMm;
        PageSize want;
    };
    const Case cases[] = {
        {200, 287, {2000, 2870}}, // A4 portrait, 5 mm margins
        {287, 200, {2870, 2000}}, // the same in landscape
        {1, 1, {10, 10}},
        {0, 287, {0, 2870}},       // a printer that reports no width gives no pages
        {-200, -287, {0, 0}},      // nor does a negative size
        {kMax, 287, {kMax, 2870}}, // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageSizeFromMillimetres(c.widthMm, c.heightMm), c.want)
            << c.widthMm << " x " << c.heightMm << " mm";
    }
}

// One page as the grid or the printout should give it.
struct GridWant {
    int row, column;
    PageRect rect;
    const char* label;
    PagePoint labelPoint;
};

void ExpectGridPages(const PageGrid& grid, const std::vector<GridWant>& want) {
    ASSERT_EQ(grid.count(), static_cast<int>(want.size()));
    for (int n = 1; n <= grid.count(); ++n) {
        const GridWant& w = want[static_cast<std::size_t>(n - 1)];
        const GridPage page = GridPageAt(grid, n);
        SCOPED_TRACE("page " + std::to_string(n));
        EXPECT_EQ(page.number, n);
        EXPECT_EQ(page.row, w.row);
        EXPECT_EQ(page.column, w.column);
        EXPECT_EQ(page.rect, w.rect);
        EXPECT_EQ(page.label, w.label);
        EXPECT_EQ(page.labelPoint, w.labelPoint);
    }
}

TEST(PageGrid, DialOfSeveralPagesIsNumberedInRowsFromTheTopLeft) {
    // 750 x 500 mm on 200 x 287 mm pages: nx = 7499 div 2000 = 3, ny = 4999 div 2870 = 1;
    // X0 = 4 x 2000 div 2 = 4000, Y0 = 2 x 2870 div 2 = 2870.
    const PageGrid grid = MakePageGrid(7500, 5000, kA4);
    EXPECT_EQ(grid.columns, 4);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.x0, 4000);
    EXPECT_EQ(grid.y0, 2870);
    // Page c of a row is centred on x = c x 2000 - 3000; the label stands at the centre.
    ExpectGridPages(grid, {
                              {0, 0, {-4000, 0, -2000, 2870}, "P1", {-3000, 1435}},
                              {0, 1, {-2000, 0, 0, 2870}, "P2", {-1000, 1435}},
                              {0, 2, {0, 0, 2000, 2870}, "P3", {1000, 1435}},
                              {0, 3, {2000, 0, 4000, 2870}, "P4", {3000, 1435}},
                              {1, 0, {-4000, -2870, -2000, 0}, "P5", {-3000, -1435}},
                              {1, 1, {-2000, -2870, 0, 0}, "P6", {-1000, -1435}},
                              {1, 2, {0, -2870, 2000, 0}, "P7", {1000, -1435}},
                              {1, 3, {2000, -2870, 4000, 0}, "P8", {3000, -1435}},
                          });
}

TEST(PageGrid, DialExactlyTwoPagesWideShowsTwoColumnsMeetingAtTheCentreLine) {
    // 400 x 100 mm: nx = 3999 div 2000 = 1, one row.
    ExpectGridPages(MakePageGrid(4000, 1000, kA4),
                    {
                        {0, 0, {-2000, -1435, 0, 1435}, "P1", {-1000, 0}},
                        {0, 1, {0, -1435, 2000, 1435}, "P2", {1000, 0}},
                    });
}

TEST(PageGrid, DialSmallerThanAPageShowsOnePageCentred) {
    ExpectGridPages(MakePageGrid(1500, 1000, kA4),
                    {{0, 0, {-1000, -1435, 1000, 1435}, "P1", {0, 0}}});
}

TEST(PageGrid, LabelIsMeasuredFromTheGridCentreOnAnOddPageWidth) {
    // 3 x 7 units, a dial 7 wide: nx = 2, X0 = 9 div 2 = 4, Y0 = 3. Placing the label at
    // X0 - (col + 1) pw + pw div 2 would round twice and give -4, -1, 2.
    ExpectGridPages(MakePageGrid(7, 7, PageSize{3, 7}), {
                                                            {0, 0, {-5, -4, -2, 3}, "P1", {-3, 0}},
                                                            {0, 1, {-2, -4, 1, 3}, "P2", {0, 0}},
                                                            {0, 2, {1, -4, 4, 3}, "P3", {3, 0}},
                                                        });
}

TEST(PageGrid, LabelsHaveNoLeadingBlanksOrZeros) {
    // 750 x 1000 mm: 4 x 4 pages.
    const PageGrid grid = MakePageGrid(7500, 10000, kA4);
    ASSERT_EQ(grid.count(), 16);
    struct Case {
        int n;
        const char* label;
        int row, column;
    };
    const Case cases[] = {{1, "P1", 0, 0}, {9, "P9", 2, 0}, {10, "P10", 2, 1}, {16, "P16", 3, 3}};
    for (const Case& c : cases) {
        const GridPage page = GridPageAt(grid, c.n);
        EXPECT_EQ(page.label, c.label);
        EXPECT_EQ(page.row, c.row) << c.label;
        EXPECT_EQ(page.column, c.column) << c.label;
    }
}

struct PrintWant {
    int row, column;
    PagePoint dialCentre;
    PageRect dialRect;
};

void ExpectPrintPages(const PrintLayout& layout, const std::vector<PrintWant>& want) {
    ASSERT_EQ(layout.count(), static_cast<int>(want.size()));
    for (int n = 1; n <= layout.count(); ++n) {
        const PrintWant& w = want[static_cast<std::size_t>(n - 1)];
        const PrintPage page = PrintPageAt(layout, n);
        SCOPED_TRACE("page " + std::to_string(n));
        EXPECT_EQ(page.number, n);
        EXPECT_EQ(page.row, w.row);
        EXPECT_EQ(page.column, w.column);
        EXPECT_EQ(page.dialCentre, w.dialCentre);
        EXPECT_EQ(page.dialRect, w.dialRect);
        EXPECT_EQ(page.label, "Page:" + std::to_string(n));
        // 2 mm in from the top-left corner of the 200 x 287 mm printable area.
        EXPECT_EQ(page.labelPoint, (PagePoint{-980, 1415}));
    }
}

TEST(PagePrintout, DialOfSeveralPagesPrintsTheTopStripFirst) {
    // nx = 7500 div 2000 = 3, ny = 5000 div 2870 = 1. The dial's centre lies at
    // ox = 1000 x 3 - c x 2000, oy = 1435 x 1 - r x 2870 with r = 1 for the top strip; page c
    // of a row shows the dial around x = -ox = c x 2000 - 3000.
    const PrintLayout layout = MakePrintLayout(7500, 5000, kA4);
    EXPECT_EQ(layout.columns, 4);
    EXPECT_EQ(layout.rows, 2);
    ExpectPrintPages(layout, {
                                 {0, 0, {3000, -1435}, {-750, -3935, 6750, 1065}},
                                 {0, 1, {1000, -1435}, {-2750, -3935, 4750, 1065}},
                                 {0, 2, {-1000, -1435}, {-4750, -3935, 2750, 1065}},
                                 {0, 3, {-3000, -1435}, {-6750, -3935, 750, 1065}},
                                 {1, 0, {3000, 1435}, {-750, -1065, 6750, 3935}},
                                 {1, 1, {1000, 1435}, {-2750, -1065, 4750, 3935}},
                                 {1, 2, {-1000, 1435}, {-4750, -1065, 2750, 3935}},
                                 {1, 3, {-3000, 1435}, {-6750, -1065, 750, 3935}},
                             });
}

TEST(PagePrintout, DialExactlyTwoPagesWidePrintsOnThreeColumns) {
    // nx = 4000 div 2000 = 2: pages centred on x = -2000, 0 and 2000 of the dial.
    const PrintLayout layout = MakePrintLayout(4000, 1000, kA4);
    ExpectPrintPages(layout, {
                                 {0, 0, {2000, 0}, {0, -500, 4000, 500}},
                                 {0, 1, {0, 0}, {-2000, -500, 2000, 500}},
                                 {0, 2, {-2000, 0}, {-4000, -500, 0, 500}},
                             });
    // The outer pages are half empty: the dial covers one half of their width.
    const int halfPage = kA4.width / 2;
    for (int n : {1, 3}) {
        const PageRect dial = PrintPageAt(layout, n).dialRect;
        const int covered = std::min(dial.right, halfPage) - std::max(dial.left, -halfPage);
        EXPECT_EQ(covered, halfPage) << "page " << n;
    }
}

TEST(PagePrintout, DialSmallerThanAPagePrintsOnOnePageCentred) {
    ExpectPrintPages(MakePrintLayout(1500, 1000, kA4), {{0, 0, {0, 0}, {-750, -500, 750, 500}}});
}

// The page labels on screen give the numbers to type in the print dialog: unless a side is an
// exact multiple of the page, page n of the grid is page n of the printout and covers the same
// part of the dial.
TEST(PagePrintout, GridAndPrintoutAgreeWhenTheDialIsNoMultipleOfThePage) {
    struct Case {
        int width, height;
        PageSize page;
    };
    const Case cases[] = {
        {7500, 5000, kA4},           {1500, 1000, kA4},   {4001, 2871, kA4},
        {3999, 5739, kA4},           {32767, 32767, kA4}, {7500, 5000, {2870, 2000}},
        {12345, 6789, {1900, 2770}}, {1, 1, {10, 10}},    {32767, 1, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const PageGrid grid = MakePageGrid(c.width, c.height, c.page);
        const PrintLayout layout = MakePrintLayout(c.width, c.height, c.page);
        ASSERT_EQ(grid.columns, layout.columns);
        ASSERT_EQ(grid.rows, layout.rows);
        for (int n = 1; n <= grid.count(); ++n) {
            const GridPage shown = GridPageAt(grid, n);
            const PrintPage printed = PrintPageAt(layout, n);
            const PagePoint middle{-printed.dialCentre.x, -printed.dialCentre.y};
            ASSERT_EQ(shown.row, printed.row) << "page " << n;
            ASSERT_EQ(shown.column, printed.column) << "page " << n;
            ASSERT_EQ(CentreOf(shown.rect), middle) << "page " << n;
            ASSERT_EQ(shown.labelPoint, middle) << "page " << n;
        }
    }
}

TEST(PageLayouts, NonsenseSizesGiveNoPages) {
    struct Case {
        int width, height;
        PageSize page;
    };
    const Case cases[] = {
        {7500, 5000, {0, 2870}}, {7500, 5000, {2000, 0}}, {7500, 5000, {-2000, 2870}},
        {0, 5000, kA4},          {7500, 0, kA4},          {-7500, 5000, kA4},
        {7500, -5000, kA4},      {32768, 5000, kA4},      {7500, 40000, kA4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " on " +
                     std::to_string(c.page.width) + " x " + std::to_string(c.page.height));
        const PageGrid grid = MakePageGrid(c.width, c.height, c.page);
        EXPECT_EQ(grid.count(), 0);
        EXPECT_EQ(GridPageAt(grid, 1).number, 0);
        const PrintLayout layout = MakePrintLayout(c.width, c.height, c.page);
        EXPECT_EQ(layout.count(), 0);
        EXPECT_EQ(PrintPageAt(layout, 1).number, 0);
        EXPECT_TRUE(SelectedPages(layout, 1, 1).empty());
    }
}

// The extremes of a 16-bit dial side and of an int page side: every count and coordinate still
// fits an int (the sanitizer build catches an overflow on the way).
TEST(PageLayouts, ExtremeSizesStayWithinRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    {
        // Pages of a tenth of a millimetre: 32767 x 32767 shown, 32768 x 32768 printed.
        const PageGrid grid = MakePageGrid(kMaxDialExtent, kMaxDialExtent, PageSize{1, 1});
        ASSERT_EQ(grid.count(), 32767 * 32767);
        const GridPage last = GridPageAt(grid, grid.count());
        EXPECT_EQ(last.rect, (PageRect{16382, -16384, 16383, -16383}));
        EXPECT_EQ(last.label, "P1073676289");
        const PrintLayout layout = MakePrintLayout(kMaxDialExtent, kMaxDialExtent, PageSize{1, 1});
        ASSERT_EQ(layout.count(), 32768 * 32768);
        const PrintPage lastPrinted = PrintPageAt(layout, layout.count());
        EXPECT_EQ(lastPrinted.dialCentre, (PagePoint{-32767, 0}));
        EXPECT_EQ(lastPrinted.dialRect, (PageRect{-49150, -16383, -16384, 16383}));
    }
    {
        // One page as large as an int allows: (nx + 2) x pw passes an int on the way.
        const PageSize huge{kMax, kMax};
        const GridPage shown = GridPageAt(MakePageGrid(1, 1, huge), 1);
        EXPECT_EQ(shown.rect, (PageRect{-kMax / 2 - 1, -kMax / 2 - 1, kMax / 2, kMax / 2}));
        EXPECT_EQ(shown.labelPoint, (PagePoint{0, 0}));
        const PrintPage printed = PrintPageAt(MakePrintLayout(1, 1, huge), 1);
        EXPECT_EQ(printed.dialCentre, (PagePoint{0, 0}));
        EXPECT_EQ(printed.labelPoint, (PagePoint{-kMax / 2 + 20, kMax / 2 - 20}));
    }
}

TEST(PageLayouts, NumbersOutsideTheLayoutGiveAnEmptyPage) {
    const PageGrid grid = MakePageGrid(7500, 5000, kA4);
    const PrintLayout layout = MakePrintLayout(7500, 5000, kA4);
    for (int n : {0, -1, 9}) {
        EXPECT_EQ(GridPageAt(grid, n).number, 0) << n;
        EXPECT_EQ(GridPageAt(grid, n).label, "") << n;
        EXPECT_EQ(PrintPageAt(layout, n).number, 0) << n;
        EXPECT_EQ(PrintPageAt(layout, n).label, "") << n;
    }
}

TEST(PagePrintout, RangeSelectsThePagesBetweenItsEnds) {
    const PrintLayout layout = MakePrintLayout(7500, 5000, kA4); // 8 pages
    struct Case {
        int from, to;
        int first, size;
    };
    const Case cases[] = {
        {1, 8, 1, 8}, {2, 3, 2, 2},  {8, 8, 8, 1},  {0, 100, 1, 8}, // cut to the pages
        {5, 4, 0, 0}, {9, 12, 0, 0}, {-3, 0, 0, 0},                 // nothing to print
    };
    for (const Case& c : cases) {
        const PageRange range = SelectedPages(layout, c.from, c.to);
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        ASSERT_EQ(range.size(), c.size);
        if (c.size > 0) {
            EXPECT_EQ(range.first, c.first);
            EXPECT_EQ(range.last, c.first + c.size - 1);
        }
        for (int n = 0; n <= layout.count() + 1; ++n) {
            const bool inside = c.size > 0 && c.first <= n && n < c.first + c.size;
            EXPECT_EQ(range.contains(n), inside) << "page " << n;
        }
    }
}

TEST(PageJobTitle, NamesTheDialAndTheCopyWhenThereAreSeveral) {
    struct Case {
        const char* fileName;
        int copy, copies;
        const char* want;
    };
    const Case cases[] = {
        {"/home/a/sud.sol", 1, 1, "Cadran solaire:/home/a/sud.sol"},
        {"sud.sol", 1, 2, "Cadran solaire:sud.sol (Copie 1)"},
        {"sud.sol", 2, 2, "Cadran solaire:sud.sol (Copie 2)"},
        {"sud.sol", 10, 12, "Cadran solaire:sud.sol (Copie 10)"},
        {"", 1, 1, "Cadran solaire:"},
        {"m\xc3\xa9ridienne.sol", 1, 1, "Cadran solaire:m\xc3\xa9ridienne.sol"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintJobTitle(c.fileName, c.copy, c.copies), c.want);
    }
}

TEST(PagePrintout, TwoCopiesOfPagesTwoToThreeAreTwoJobsOfTwoPages) {
    const PrintLayout layout = MakePrintLayout(7500, 5000, kA4);
    ASSERT_EQ(layout.count(), 8);
    const int copies = 2;
    std::vector<std::string> titles;
    for (int copy = 1; copy <= copies; ++copy) {
        titles.push_back(PrintJobTitle("sud.sol", copy, copies));
        const PageRange range = SelectedPages(layout, 2, 3);
        std::vector<std::string> labels;
        for (int n = range.first; n <= range.last; ++n) {
            labels.push_back(PrintPageAt(layout, n).label);
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"Page:2", "Page:3"})) << "copy " << copy;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Cadran solaire:sud.sol (Copie 1)",
                                                "Cadran solaire:sud.sol (Copie 2)"}));
}

// ---- Pages to assemble ------------------------------------------------------------------------

TEST(PageAssembly, AsFewPagesAsCoverTheDialWithTheOverlap) {
    struct Case {
        int width, height, overlap;
        int columns, rows;
    };
    const Case cases[] = {
        {6000, 2870, 0, 3, 1},   // an exact multiple: no half-empty pages on either side
        {6000, 2870, 100, 4, 1}, // 3 steps of 190 mm and 10 mm cover 580 mm only
        {5800, 5640, 100, 3, 2}, // exactly 3 × 190 + 10 and 2 × 277 + 10 mm
        {5801, 5641, 100, 4, 3},    {500, 500, 100, 1, 1},
        {30000, 20000, 200, 17, 8}, // ceil(29800 / 1800), ceil(19800 / 2670)
    };
    for (const Case& c : cases) {
        const TileLayout layout = MakeTileLayout(c.width, c.height, kA4, {c.overlap, true, false});
        EXPECT_EQ(layout.columns, c.columns) << c.width << " overlap " << c.overlap;
        EXPECT_EQ(layout.rows, c.rows) << c.height << " overlap " << c.overlap;
        // The assembled sheet covers the dial.
        EXPECT_GE(layout.columns * layout.stepX() + c.overlap, c.width);
        EXPECT_GE(layout.rows * layout.stepY() + c.overlap, c.height);
    }
    // Today's printout of that exact multiple takes a fourth column.
    EXPECT_EQ(MakePrintLayout(6000, 2870, kA4).columns, 4);
    // A strip wider than a quarter of the page is refused, as is a negative one.
    EXPECT_EQ(MakeTileLayout(6000, 4000, kA4, {501, false, false}).count(), 0);
    EXPECT_EQ(MakeTileLayout(6000, 4000, kA4, {500, false, false}).count(), 8);
    EXPECT_EQ(MakeTileLayout(6000, 4000, kA4, {-1, true, false}).count(), 0);
}

TEST(PageAssembly, NamesGoByRowLetterAndColumnNumber) {
    struct Case {
        int row, column;
        const char* want;
    };
    const Case cases[] = {{0, 0, "A1"},   {0, 1, "A2"},    {1, 0, "B1"},    {25, 2, "Z3"},
                          {26, 0, "AA1"}, {27, 9, "AB10"}, {701, 0, "ZZ1"}, {702, 0, "AAA1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PageName(c.row, c.column), c.want) << c.row << ", " << c.column;
    }
    // In printing order, after the map.
    const TileLayout layout = MakeTileLayout(7500, 5000, kA4, {100, true, true});
    ASSERT_EQ(layout.tiles(), 8);
    ASSERT_EQ(layout.count(), 9);
    EXPECT_TRUE(TilePageAt(layout, 1).map);
    std::vector<std::string> names;
    for (int n = 2; n <= layout.count(); ++n) {
        EXPECT_FALSE(TilePageAt(layout, n).map);
        names.push_back(TilePageAt(layout, n).name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"}));
    EXPECT_EQ(TilePageAt(layout, 10).number, 0);
}

// A point of page (row, column) in dial units.
PagePoint OnDial(const TileLayout& layout, int row, int column, PagePoint onPage) {
    const TilePage page = TilePageAt(layout, layout.firstTile() + row * layout.columns + column);
    return {onPage.x - page.dialCentre.x, onPage.y - page.dialCentre.y};
}

TEST(PageAssembly, NeighboursShareTheStripTheirCutsAndTheirCrosses) {
    for (const int overlap : {0, 100, 155}) {
        const TileLayout layout = MakeTileLayout(7777, 6543, kA4, {overlap, true, false});
        ASSERT_GT(layout.tiles(), 3);
        std::vector<int> cutsX;
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column + 1 < layout.columns; ++column) {
                const PageRect a = TileRectOnDial(layout, row, column);
                const PageRect b = TileRectOnDial(layout, row, column + 1);
                EXPECT_EQ(a.right - b.left, overlap);
                EXPECT_EQ(a.top, b.top);
                const TilePage left =
                    TilePageAt(layout, layout.firstTile() + row * layout.columns + column);
                const TilePage right = TilePageAt(layout, left.number + 1);
                const int cutOfLeft = OnDial(layout, row, column, {left.marks.cutX.back(), 0}).x;
                const int cutOfRight =
                    OnDial(layout, row, column + 1, {right.marks.cutX.front(), 0}).x;
                EXPECT_EQ(cutOfLeft, cutOfRight);
                EXPECT_EQ(cutOfLeft - a.left, (a.right - a.left) - overlap + overlap / 2);
                if (row == 0) {
                    cutsX.push_back(cutOfLeft);
                }
                // Every cross of the joint is a cross of both pages, at the same dial point.
                std::vector<std::pair<int, int>> leftCrosses, rightCrosses;
                for (const PagePoint p : left.marks.crosses) {
                    const PagePoint d = OnDial(layout, row, column, p);
                    if (std::abs(d.x - cutOfLeft) <= overlap / 4) {
                        leftCrosses.emplace_back(d.x, d.y);
                    }
                }
                for (const PagePoint p : right.marks.crosses) {
                    const PagePoint d = OnDial(layout, row, column + 1, p);
                    if (std::abs(d.x - cutOfLeft) <= overlap / 4) {
                        rightCrosses.emplace_back(d.x, d.y);
                    }
                }
                std::sort(leftCrosses.begin(), leftCrosses.end());
                std::sort(rightCrosses.begin(), rightCrosses.end());
                EXPECT_EQ(leftCrosses, rightCrosses);
                EXPECT_EQ(leftCrosses.size(), overlap > 0 ? 4U : 0U);
            }
        }
        // Cut lines at the exact step, so trimmed sheets laid edge to edge give the dial.
        for (std::size_t k = 1; k < cutsX.size(); ++k) {
            EXPECT_EQ(cutsX[k] - cutsX[k - 1], layout.stepX());
        }
        for (int row = 0; row + 1 < layout.rows; ++row) {
            const TilePage upper = TilePageAt(layout, layout.firstTile() + row * layout.columns);
            const TilePage lower = TilePageAt(layout, upper.number + layout.columns);
            EXPECT_EQ(OnDial(layout, row, 0, {0, upper.marks.cutY.back()}).y,
                      OnDial(layout, row + 1, 0, {0, lower.marks.cutY.front()}).y);
            EXPECT_EQ(TileRectOnDial(layout, row + 1, 0).top -
                          TileRectOnDial(layout, row, 0).bottom,
                      overlap);
        }
        // The dial is centred on the assembled sheet, within a tenth of a millimetre.
        const PageRect first = TileRectOnDial(layout, 0, 0);
        const PageRect last = TileRectOnDial(layout, layout.rows - 1, layout.columns - 1);
        EXPECT_LE(std::abs(first.left + last.right), 1);
        EXPECT_LE(std::abs(first.top + last.bottom), 1);
    }
}

} // namespace
} // namespace umbrak

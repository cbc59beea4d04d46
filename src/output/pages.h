// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace umbrak {

// A dial is printed at true size, cut into printer pages that the user tapes together. This is
// the arithmetic of those pages, shared by the dotted page grid over the dial view and by the
// print command. Lengths are tenths of a millimetre of the real dial; dial coordinates have
// their origin at the dial's centre, x to the right and y upwards. Every division truncates
// towards zero (the operands here are never negative).

// The printable area of one printer page, tenths of a millimetre (pw × ph).
struct PageSize {
    int width = 0;
    int height = 0;

    bool operator==(const PageSize&) const = default;
};

// The page size from the printable area in whole millimetres (the printer's horizontal and
// vertical size): pw = widthMm × 10, ph = heightMm × 10.
//   widthMm, heightMm   printable width and height (mm)
// Returned: the page size (tenths of a mm). A side of 0 mm or less gives 0, a page that yields
// no pages; a side too long for an int saturates.
PageSize PageSizeFromMillimetres(int widthMm, int heightMm);

// The largest Width or Height a dial record holds (a 16-bit field). Larger values are not a
// dial, and keeping below it lets every page count and coordinate fit an int.
inline constexpr int kMaxDialExtent = 32767;

// A point in dial units (tenths of a mm).
struct PagePoint {
    int x = 0;
    int y = 0;

    bool operator==(const PagePoint&) const = default;
};

// A rectangle in dial units, y upwards: left <= right, bottom <= top.
struct PageRect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool operator==(const PageRect&) const = default;
};

// ---------------------------------------------------------------------------------------------
// The page grid over the dial view

// The grid of printer pages shown over the dial: columns × rows pages of the page size, centred
// on the dial's centre. A dial that is an exact multiple of the page size fills its pages
// exactly (hence Width − 1 below); the printout then has one more column or row (see
// PrintLayout).
struct PageGrid {
    PageSize page;
    int columns = 0; // nx + 1, nx = (Width − 1) div pw
    int rows = 0;    // ny + 1, ny = (Height − 1) div ph
    int x0 = 0;      // X0 = (columns × pw) div 2: the grid's right edge
    int y0 = 0;      // Y0 = (rows × ph) div 2: the grid's top edge

    // Number of pages; 0 when the grid is empty.
    int count() const { return columns * rows; }
};

// The page grid of a dial.
//   width, height   the dial's Width and Height (tenths of a mm)
//   page            the page size (tenths of a mm)
// Returned: the grid. A page side of 0 or less, or a dial side outside 1..kMaxDialExtent, gives
// the empty grid (no columns, no rows) rather than a division by zero or a runaway count.
PageGrid MakePageGrid(int width, int height, PageSize page);

// One page of the grid.
struct GridPage {
    int number = 0;       // 1, 2, … in rows from the top, left to right within a row
    int row = 0;          // 0 is the top row
    int column = 0;       // 0 is the leftmost column
    PageRect rect;        // the page's outline in dial units
    std::string label;    // "P" and the number: "P1", "P12"
    PagePoint labelPoint; // the label's reference point in dial units
};

// Page `n` of the grid.
//   grid   a grid from MakePageGrid
//   n      the page number, 1 to grid.count()
// Returned: the page; a number outside the grid gives a page numbered 0 with nothing in it.
// With nx = columns − 1, ny = rows − 1 and col = nx − column (columns
// counted from the right), the outline runs in x from X0 − (col + 1) × pw to X0 − col × pw and
// in y from Y0 − (row + 1) × ph to Y0 − row × ph. The label stands at
// x = −(col + 1) × pw + ((nx + 2) × pw) div 2, y = (ny × ph) div 2 − row × ph: the page's
// centre, taken from the centre of the grid so that an odd page width cannot shift it by the
// two roundings of X0 − (col + 1) × pw + pw div 2.
GridPage GridPageAt(const PageGrid& grid, int n);

// ---------------------------------------------------------------------------------------------
// The printout

// How the print command cuts a dial: columns × rows pages, printed and numbered in rows from the
// top strip of the dial to the bottom, left to right within a row. Unlike the grid, a dial that
// is an exact multiple of the page size gets one more column (or row): the pages are then
// shifted by half a page and the outer ones are half empty.
struct PrintLayout {
    PageSize page;
    int dialWidth = 0;  // the dial's Width (tenths of a mm)
    int dialHeight = 0; // the dial's Height
    int columns = 0;    // nx + 1, nx = Width div pw
    int rows = 0;       // ny + 1, ny = Height div ph

    // Number of pages, the most the print dialog offers; 0 when there is nothing to print.
    int count() const { return columns * rows; }
};

// The print layout of a dial.
//   width, height   the dial's Width and Height (tenths of a mm)
//   page            the page size (tenths of a mm)
// Returned: the layout, empty on the same nonsense input as MakePageGrid.
PrintLayout MakePrintLayout(int width, int height, PageSize page);

// Tenths of a millimetre between a page's top-left corner and its "Page:n" label (2 mm).
inline constexpr int kPrintLabelInset = 20;

// One printed page. Its coordinates are dial units with the origin at the centre of the page's
// printable area, y upwards; the printable area runs from −pw div 2 to pw div 2 in x.
struct PrintPage {
    int number = 0; // 1, 2, … in printing order
    int row = 0;    // 0 is the top strip of the dial (r = ny − row counts from the bottom)
    int column = 0; // 0 is the leftmost column (c)
    // Where the dial's centre lies on this page: ox = (pw div 2) × nx − c × pw,
    // oy = (ph div 2) × ny − r × ph. The dial is traced with this offset; the dial point at the
    // page's centre is (−ox, −oy).
    PagePoint dialCentre;
    // The dial's rectangle on this page, from (ox − W div 2, oy − H div 2) to
    // (ox + W div 2, oy + H div 2): filled with the dial's colour and the wallpaper.
    PageRect dialRect;
    std::string label;    // "Page:" and the number: "Page:3"
    PagePoint labelPoint; // (−pw div 2 + 20, ph div 2 − 20): 2 mm in from the top-left corner
};

// Page `n` of the printout.
//   layout   a layout from MakePrintLayout
//   n        the page number, 1 to layout.count()
// Returned: the page; a number outside the layout gives a page numbered 0 with nothing in it.
PrintPage PrintPageAt(const PrintLayout& layout, int n);

// ---------------------------------------------------------------------------------------------
// Pages to assemble

// A printout meant to be assembled: pages that share a strip with their neighbours, marks to
// trim and lay them by, and a map of where each page goes. Without any of these the printout is
// cut as PrintLayout says.
struct AssemblyOptions {
    int overlap = 0;    // the width of the strip neighbouring pages share (tenths of a mm)
    bool marks = false; // registration crosses, cut lines, page names and a check bar
    bool map = false;   // a first page with the whole dial reduced and the grid of page names

    bool Any() const { return overlap > 0 || marks || map; }
    bool operator==(const AssemblyOptions&) const = default;
};

// The widest strip two pages may share: a quarter of the page's shorter side, so that every
// page still brings three quarters of itself to the dial.
int MaxOverlap(PageSize page);

// How a dial is cut into pages to assemble. The pages step by the printable area less the
// overlap, exactly (page sides are not rounded to whole millimetres), and there are as few as
// cover the dial: `columns` × stepX + overlap >= Width. The dial is centred on the assembled
// sheet. Pages are printed in rows from the top, left to right, after the map when there is
// one.
struct TileLayout {
    PageSize page; // the printable area (tenths of a mm of the dial)
    AssemblyOptions options;
    int dialWidth = 0;
    int dialHeight = 0;
    int columns = 0;
    int rows = 0;

    int stepX() const { return page.width - options.overlap; }
    int stepY() const { return page.height - options.overlap; }
    // Number of pages of the dial, and of the printout with its map.
    int tiles() const { return columns * rows; }
    int count() const { return tiles() == 0 ? 0 : tiles() + (options.map ? 1 : 0); }
    // The printout number of the first page of the dial.
    int firstTile() const { return options.map ? 2 : 1; }
};

// The layout of a dial to assemble; empty (no pages) on the nonsense input MakePrintLayout
// refuses, and for an overlap below 0 or above MaxOverlap.
TileLayout MakeTileLayout(int width, int height, PageSize page, const AssemblyOptions& options);

// The name of the page in row `row` and column `column` (both from 0): the row's letter and
// the column's number, "A1" at the top left, "A2" to its right, "B1" below it; rows past Z go
// on AA, AB, ... as a spreadsheet's columns do.
std::string PageName(int row, int column);

// The marks of a page to assemble, in the page's coordinates (tenths of a mm from the centre
// of the printable area, y upwards).
struct TileMarks {
    // The cut lines: the middle of each strip shared with a neighbour. A page is trimmed along
    // its left and top lines and laid over its neighbours there, its crosses on theirs.
    std::vector<int> cutX; // vertical lines, at these x
    std::vector<int> cutY; // horizontal lines, at these y
    // The registration crosses, a quarter of the overlap each side of a cut line, near the
    // corners of the shared strips: the same points of the dial on every page that shares them.
    std::vector<PagePoint> crosses;
};

// One page of a printout to assemble.
struct TilePage {
    int number = 0;       // in printing order; 0 for a number outside the printout
    bool map = false;     // the map page; nothing below applies to it
    int row = 0;          // 0 is the top row
    int column = 0;       // 0 is the leftmost column
    std::string name;     // PageName
    PagePoint dialCentre; // where the dial's centre lies on the page
    PageRect dialRect;    // the dial's rectangle on the page
    TileMarks marks;
};

// Page `n` of the printout to assemble (the map is page 1 when there is one).
TilePage TilePageAt(const TileLayout& layout, int n);

// Where page `row`, `column` lies on the dial: its printable area, in dial units from the
// dial's centre.
PageRect TileRectOnDial(const TileLayout& layout, int row, int column);

// The pages a print range selects: first to last inclusive, empty when first > last.
struct PageRange {
    int first = 1;
    int last = 0;

    bool empty() const { return first > last; }
    int size() const { return empty() ? 0 : last - first + 1; }
    bool contains(int n) const { return first <= n && n <= last; }
};

// The pages of the layout that the range [from, to] of the print dialog selects.
//   layout     the print layout
//   from, to   the range typed in the print dialog (page numbers)
// Returned: the numbers n of the layout with from <= n <= to, in printing order. A range
// reaching past the layout is cut to its pages; a reversed range selects none.
PageRange SelectedPages(const PrintLayout& layout, int from, int to);

// The title of one print job: "Cadran solaire:" immediately followed by the dial's file name;
// when more than one copy is printed, each copy is its own job and " (Copie k)" follows.
//   fileName   the dial's FileName (UTF-8)
//   copy       this job's copy, 1 to copies
//   copies     the number of copies asked for
// Returned: the title (UTF-8).
std::string PrintJobTitle(std::string_view fileName, int copy, int copies);

} // namespace umbrak

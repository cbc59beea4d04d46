// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pages.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace umbrak {

namespace {

constexpr int kTenthsPerMillimetre = 10;

// Products of a page count and a page side can pass an int for an absurd page size even when
// the result is small (the label's (nx + 2) × pw), so the formulas work in 64 bits.
using Wide = std::int64_t;

// A page of no area gives no pages; a side outside the record's range is no dial.
bool HasPages(int width, int height, PageSize page) {
    return page.width > 0 && page.height > 0 && width >= 1 && width <= kMaxDialExtent &&
           height >= 1 && height <= kMaxDialExtent;
}

// The dial's rectangle on a page whose coordinates put the dial's centre at (ox, oy): from
// (ox − W div 2, oy − H div 2) to (ox + W div 2, oy + H div 2).
PageRect DialRectAround(Wide ox, Wide oy, int width, int height) {
    const Wide halfWidth = width / 2;
    const Wide halfHeight = height / 2;
    return PageRect{static_cast<int>(ox - halfWidth), static_cast<int>(oy - halfHeight),
                    static_cast<int>(ox + halfWidth), static_cast<int>(oy + halfHeight)};
}

int Tenths(int millimetres) {
    if (millimetres <= 0) {
        return 0;
    }
    const Wide tenths = Wide{millimetres} * kTenthsPerMillimetre;
    return static_cast<int>(std::min<Wide>(tenths, std::numeric_limits<int>::max()));
}

} // namespace

PageSize PageSizeFromMillimetres(int widthMm, int heightMm) {
    return PageSize{Tenths(widthMm), Tenths(heightMm)};
}

PageGrid MakePageGrid(int width, int height, PageSize page) {
    PageGrid grid;
    grid.page = page;
    if (!HasPages(width, height, page)) {
        return grid;
    }
    // Width − 1: a dial exactly two pages wide shows two pages meeting at its centre line.
    grid.columns = (width - 1) / page.width + 1;
    grid.rows = (height - 1) / page.height + 1;
    grid.x0 = static_cast<int>(Wide{grid.columns} * page.width / 2);
    grid.y0 = static_cast<int>(Wide{grid.rows} * page.height / 2);
    return grid;
}

GridPage GridPageAt(const PageGrid& grid, int n) {
    const Wide pw = grid.page.width;
    const Wide ph = grid.page.height;
    const Wide nx = grid.columns - 1;
    const Wide ny = grid.rows - 1;

    GridPage page;
    if (n < 1 || n > grid.count()) {
        return page;
    }
    page.number = n;
    page.row = (n - 1) / grid.columns;
    page.column = (n - 1) % grid.columns;
    const Wide col = nx - page.column; // counted from the right, as X0 is the right edge
    const Wide row = page.row;

    page.rect.left = static_cast<int>(grid.x0 - (col + 1) * pw);
    page.rect.right = static_cast<int>(grid.x0 - col * pw);
    page.rect.bottom = static_cast<int>(grid.y0 - (row + 1) * ph);
    page.rect.top = static_cast<int>(grid.y0 - row * ph);

    page.label = "P" + std::to_string(n);
    page.labelPoint.x = static_cast<int>(-(col + 1) * pw + (nx + 2) * pw / 2);
    page.labelPoint.y = static_cast<int>(ny * ph / 2 - row * ph);
    return page;
}

PrintLayout MakePrintLayout(int width, int height, PageSize page) {
    PrintLayout layout;
    layout.page = page;
    if (!HasPages(width, height, page)) {
        return layout;
    }
    layout.dialWidth = width;
    layout.dialHeight = height;
    // No − 1 here: a dial exactly two pages wide prints on three, the middle one centred.
    layout.columns = width / page.width + 1;
    layout.rows = height / page.height + 1;
    return layout;
}

PrintPage PrintPageAt(const PrintLayout& layout, int n) {
    const Wide pw = layout.page.width;
    const Wide ph = layout.page.height;
    const Wide nx = layout.columns - 1;
    const Wide ny = layout.rows - 1;

    PrintPage page;
    if (n < 1 || n > layout.count()) {
        return page;
    }
    page.number = n;
    page.row = (n - 1) / layout.columns;
    page.column = (n - 1) % layout.columns;
    const Wide r = ny - page.row; // strips counted from the bottom of the dial
    const Wide c = page.column;

    const Wide ox = pw / 2 * nx - c * pw;
    const Wide oy = ph / 2 * ny - r * ph;
    page.dialCentre = PagePoint{static_cast<int>(ox), static_cast<int>(oy)};

    page.dialRect = DialRectAround(ox, oy, layout.dialWidth, layout.dialHeight);

    page.label = "Page:" + std::to_string(n);
    page.labelPoint.x = static_cast<int>(-pw / 2 + kPrintLabelInset);
    page.labelPoint.y = static_cast<int>(ph / 2 - kPrintLabelInset);
    return page;
}

int MaxOverlap(PageSize page) {
    return std::max(0, std::min(page.width, page.height) / 4);
}

namespace {

// As few steps as cover `extent` when each page brings `step` and the last one the overlap too.
int PagesAcross(int extent, int step, int overlap) {
    const int beyond = extent - overlap;
    return beyond <= 0 ? 1 : (beyond + step - 1) / step;
}

// Tenths of a mm from a page's left (or top) edge to its centre, the origin of its coordinates.
int HalfOf(int side) {
    return side / 2;
}

} // namespace

TileLayout MakeTileLayout(int width, int height, PageSize page, const AssemblyOptions& options) {
    TileLayout layout;
    layout.page = page;
    layout.options = options;
    if (!HasPages(width, height, page) || options.overlap < 0 ||
        options.overlap > MaxOverlap(page)) {
        return layout;
    }
    layout.dialWidth = width;
    layout.dialHeight = height;
    layout.columns = PagesAcross(width, layout.stepX(), options.overlap);
    layout.rows = PagesAcross(height, layout.stepY(), options.overlap);
    return layout;
}

std::string PageName(int row, int column) {
    std::string letters;
    for (int n = row + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters + std::to_string(column + 1);
}

namespace {

// The dial's centre from the assembled sheet's left and top edges: the sheet is the pages'
// steps and one overlap, and the dial sits in its middle.
Wide CentreAcross(int pages, int step, int overlap) {
    return (Wide{pages} * step + overlap) / 2;
}

TileMarks MarksOf(const TileLayout& layout, int row, int column) {
    TileMarks marks;
    const int o = layout.options.overlap;
    const int left = -HalfOf(layout.page.width); // page x of the left edge
    const int top = HalfOf(layout.page.height);  // page y of the top edge
    if (column > 0) {
        marks.cutX.push_back(left + o / 2);
    }
    if (column + 1 < layout.columns) {
        marks.cutX.push_back(left + layout.stepX() + o / 2);
    }
    if (row > 0) {
        marks.cutY.push_back(top - o / 2);
    }
    if (row + 1 < layout.rows) {
        marks.cutY.push_back(top - layout.stepY() - o / 2);
    }
    if (o <= 0) {
        return marks;
    }
    const int q = o / 4;
    for (const int x : marks.cutX) {
        for (const int y : {top - o, top - layout.page.height + o}) {
            marks.crosses.push_back({x - q, y});
            marks.crosses.push_back({x + q, y});
        }
    }
    for (const int y : marks.cutY) {
        for (const int x : {left + o, left + layout.page.width - o}) {
            marks.crosses.push_back({x, y - q});
            marks.crosses.push_back({x, y + q});
        }
    }
    return marks;
}

} // namespace

TilePage TilePageAt(const TileLayout& layout, int n) {
    TilePage page;
    if (n < 1 || n > layout.count()) {
        return page;
    }
    page.number = n;
    if (n < layout.firstTile()) {
        page.map = true;
        return page;
    }
    const int tile = n - layout.firstTile();
    page.row = tile / layout.columns;
    page.column = tile % layout.columns;
    page.name = PageName(page.row, page.column);

    const int o = layout.options.overlap;
    const Wide fromLeft =
        CentreAcross(layout.columns, layout.stepX(), o) - Wide{page.column} * layout.stepX();
    const Wide fromTop =
        CentreAcross(layout.rows, layout.stepY(), o) - Wide{page.row} * layout.stepY();
    const Wide ox = fromLeft - HalfOf(layout.page.width);
    const Wide oy = HalfOf(layout.page.height) - fromTop;
    page.dialCentre = PagePoint{static_cast<int>(ox), static_cast<int>(oy)};
    page.dialRect = DialRectAround(ox, oy, layout.dialWidth, layout.dialHeight);
    page.marks = MarksOf(layout, page.row, page.column);
    return page;
}

PageRect TileRectOnDial(const TileLayout& layout, int row, int column) {
    const TilePage page = TilePageAt(layout, layout.firstTile() + row * layout.columns + column);
    PageRect rect;
    rect.left = -HalfOf(layout.page.width) - page.dialCentre.x;
    rect.right = rect.left + layout.page.width;
    rect.top = HalfOf(layout.page.height) - page.dialCentre.y;
    rect.bottom = rect.top - layout.page.height;
    return rect;
}

PageRange SelectedPages(const PrintLayout& layout, int from, int to) {
    PageRange range;
    range.first = std::max(from, 1);
    range.last = std::min(to, layout.count());
    return range;
}

std::string PrintJobTitle(std::string_view fileName, int copy, int copies) {
    std::string title = "Cadran solaire:";
    title += fileName;
    if (copies > 1) {
        title += " (Copie " + std::to_string(copy) + ")";
    }
    return title;
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printer.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace umbrak {
namespace {

// The printer is switched to PDF output so that no system printer is involved; nothing is
// printed.
TEST(ProgramPrinter, PrintableAreaComesFromPaperAndMargins) {
    struct Case {
        const char* what;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        double marginMm;
        PrintableMillimetres wantMm;
        PageSize wantPage;
        PageSize wantTenths; // exact, for pages to assemble
    };
    const Case cases[] = {
        {"A4 portrait",
         QPageSize::A4,
         QPageLayout::Portrait,
         5,
         {200, 287},
         {2000, 2870},
         {2000, 2870}},
        {"A4 landscape",
         QPageSize::A4,
         QPageLayout::Landscape,
         5,
         {287, 200},
         {2870, 2000},
         {2870, 2000}},
        {"A3 no margin",
         QPageSize::A3,
         QPageLayout::Portrait,
         0,
         {297, 420},
         {2970, 4200},
         {2970, 4200}},
        // 215.9 x 279.4 mm less 2 x 6.35 mm: 203.2 x 266.7 mm, rounded down.
        {"Letter",
         QPageSize::Letter,
         QPageLayout::Portrait,
         6.35,
         {203, 266},
         {2030, 2660},
         {2032, 2667}},
    };
    ProgramPrinter program;
    QPrinter& printer = program.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(printer.setPageSize(QPageSize(c.paper)));
        ASSERT_TRUE(printer.setPageOrientation(c.orientation));
        ASSERT_TRUE(printer.setPageMargins(
            QMarginsF(c.marginMm, c.marginMm, c.marginMm, c.marginMm), QPageLayout::Millimeter));
        const PrintableMillimetres area = program.printableMillimetres();
        EXPECT_EQ(area.width, c.wantMm.width);
        EXPECT_EQ(area.height, c.wantMm.height);
        EXPECT_EQ(program.pageSize(), c.wantPage);
        const PageSize tenths = PrintableTenthsOf(printer.pageLayout());
        EXPECT_EQ(tenths, c.wantTenths);
        // Today's pages, whole millimetres of the tenths, are those of the millimetres.
        EXPECT_EQ(PageSizeFromMillimetres(tenths.width / 10, tenths.height / 10), c.wantPage);
    }
    // A paper given in points comes back a hundredth of a millimetre short: 566.9 pt is
    // 199.99 mm, which counts as 200 mm, and as 2000 tenths.
    const QPageLayout points(QPageSize(QSizeF(566.9, 566.9), QPageSize::Point),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    EXPECT_EQ(PrintableMillimetresOf(points).width, 200);
    EXPECT_EQ(PrintableTenthsOf(points), (PageSize{2000, 2000}));
}

TEST(ProgramPrinter, HandsOutTheSamePrinterEveryTime) {
    ProgramPrinter program;
    QPrinter& first = program.printer();
    const ProgramPrinter& readOnly = program;
    EXPECT_EQ(&first, &program.printer());
    EXPECT_EQ(&first, &readOnly.printer());
}

} // namespace
} // namespace umbrak

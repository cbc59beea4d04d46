// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printer.h"

#include <QPageLayout>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace umbrak {

namespace {

// Paper sizes and margins pass through points on their way to millimetres: 200 mm can come
// back as 199.99. Rounding down must not lose a whole millimetre to that.
constexpr double kMillimetreSlack = 0.01;

int WholeMillimetres(double millimetres) {
    if (!(millimetres > 0)) {
        return 0;
    }
    const double whole = std::floor(millimetres + kMillimetreSlack);
    return static_cast<int>(std::min(whole, double{std::numeric_limits<int>::max()}));
}

} // namespace

PrintableMillimetres PrintableMillimetresOf(const QPageLayout& layout) {
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    return PrintableMillimetres{WholeMillimetres(area.width()), WholeMillimetres(area.height())};
}

PageSize PrintableTenthsOf(const QPageLayout& layout) {
    // The same slack as for whole millimetres, so that a side of 199.99 mm counts 2000 tenths
    // and today's pages (whole millimetres of these tenths) stay what they were.
    constexpr double kTenths = 10;
    constexpr double kRoundingError = 1e-6;
    const auto tenths = [](double millimetres) {
        // WholeMillimetres adds its slack of 0.01 once more; what it floors is tenths.
        return WholeMillimetres(millimetres * kTenths + kMillimetreSlack * kTenths -
                                kMillimetreSlack + kRoundingError);
    };
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    return PageSize{tenths(area.width()), tenths(area.height())};
}

PageSize PageSizeOf(const QPageLayout& layout) {
    const PrintableMillimetres area = PrintableMillimetresOf(layout);
    return PageSizeFromMillimetres(area.width, area.height);
}

ProgramPrinter::ProgramPrinter() = default;

QPrinter& ProgramPrinter::Made() const {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

PrintableMillimetres ProgramPrinter::printableMillimetres() const {
    return PrintableMillimetresOf(printer().pageLayout());
}

PageSize ProgramPrinter::pageSize() const {
    return PageSizeOf(printer().pageLayout());
}

} // namespace umbrak

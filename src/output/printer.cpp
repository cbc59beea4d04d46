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
    constexpr int kTenths = 10;
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    return PageSize{WholeMillimetres(area.width() * kTenths),
                    WholeMillimetres(area.height() * kTenths)};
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPrinter>

#include <memory>

#include "output/pages.h"

namespace umbrak {

// The printable area of a printer page in whole millimetres.
struct PrintableMillimetres {
    int width = 0;
    int height = 0;
};

// The printable area of a page layout (the paper less its margins), rounded down to whole
// millimetres as ProgramPrinter::printableMillimetres says.
PrintableMillimetres PrintableMillimetresOf(const QPageLayout& layout);

// The page size of the dial pages printed with that layout: its printable area in tenths of a
// millimetre (pw, ph).
PageSize PageSizeOf(const QPageLayout& layout);

// The printable area of a page layout in tenths of a millimetre, rounded down: the page that
// pages to assemble step by, exactly.
PageSize PrintableTenthsOf(const QPageLayout& layout);

// The program's one printer: made at start-up and kept until the program ends, so that the
// printer, paper and margins chosen in the printer set-up dialog hold for every later print.
// It is handed to whoever prints or shows the set-up dialog; nothing reaches it through a
// global.
class ProgramPrinter {
public:
    // A printer in high resolution (the printer's own) on the system's default printer, made
    // on first use.
    ProgramPrinter();
    ProgramPrinter(const ProgramPrinter&) = delete;
    ProgramPrinter& operator=(const ProgramPrinter&) = delete;

    // The printer itself, for the printer set-up and print dialogs and for painting a job.
    QPrinter& printer() { return Made(); }
    const QPrinter& printer() const { return Made(); }

    // The printable area of the current paper and margins, read from the printer at each call.
    // Returned: width and height (mm), rounded down to whole millimetres so that the pages cut
    // from a dial never claim more than the printer can put on paper (the pages overlap a
    // little instead of losing a strip of the dial at every cut).
    PrintableMillimetres printableMillimetres() const;

    // The page size of the dial pages: the printable area in tenths of a millimetre (pw, ph).
    PageSize pageSize() const;

private:
    // The printer is made when it is first asked for, not at start-up: finding the system's
    // printers can take a while, and most runs print nothing.
    QPrinter& Made() const;
    mutable std::unique_ptr<QPrinter> printer_;
};

} // namespace umbrak

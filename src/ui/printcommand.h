// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/sundial.h"
#include "output/pages.h"
#include "trace/tracesettings.h"

class QWidget;

namespace umbrak {

class ProgramPrinter;

// The page size of the dial pages, read from the printer now, with the wait cursor shown while
// the printer is asked (the first question finds the system's printers).
PageSize CurrentPageSize(const ProgramPrinter& printer);

// Prints what `window` shows on the program's printer, without a dialog: its image at the size
// it has on the screen, at the top left of the printable area, reduced (proportions kept) when
// the page is smaller. A printer that cannot start is reported in a box.
void PrintWindowImage(QWidget& window, ProgramPrinter& printer);

// The print command: prints `dial` at true size on the program's printer, page by page. The
// print dialog (Ui().PrintDialog) offers the pages 1 to the number of pages of the printout,
// all of them chosen, and the copies; then the pages chosen are printed, each copy a job of its
// own (PrintDialOn), under a progress dialog whose Cancel stops once the page being printed is
// done. A failure is told in a message box captioned with the program's title.
// Returns true when pages were printed.
bool PrintDialCommand(QWidget* parent, Sundial& dial, ProgramPrinter& printer,
                      const TraceSettings& settings);

} // namespace umbrak

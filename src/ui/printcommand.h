// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/sundial.h"
#include "output/pages.h"
#include "trace/tracesettings.h"

class QPrinter;
class QWidget;

namespace umbrak {

class ProgramPrinter;

// Before a print without a print dialog: when the program's printer prints to a PDF file
// rather than to a printer, asks which file (proposing the one of the last print) and whether
// to replace it when it exists, so that a print never silently writes over the document of an
// earlier one. False when the user gives up; true at once for a real printer.
bool ChoosePrintFile(QWidget* parent, QPrinter& printer);

// Prints what `window` shows on the program's printer, without a dialog: its image at the size
// it has on the screen, at the top left of the printable area, reduced (proportions kept) when
// the page is smaller. A printer that cannot start is reported in a box. A printer printing to a
// file asks for the file first (ChoosePrintFile).
void PrintWindowImage(QWidget& window, ProgramPrinter& printer);

// The print command: prints `dial` at true size on the program's printer, page by page. The
// print dialog (Ui().PrintDialog) offers the pages 1 to the number of pages of the printout,
// all of them chosen, and the copies; then the pages chosen are printed, each copy a job of its
// own (PrintDialOn), under a progress dialog whose Cancel stops once the page being printed is
// done. A failure is told in a message box captioned with the program's title.
// Returns true when pages were printed.
bool PrintDialCommand(QWidget* parent, Sundial& dial, ProgramPrinter& printer,
                      const TraceSettings& settings);

// Fichier › "Calibrer l'imprimante...": the calibration dialog on the program's printer.
void CalibratePrinterCommand(QWidget* parent, ProgramPrinter& printer);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printcommand.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QString>

#include <algorithm>

#include "output/printer.h"
#include "output/printing.h"
#include "ui/printoptions.h"
#include "ui/programsettings.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    // The override cursor is pushed on construction and popped on destruction, so every return
    // between the two restores the previous cursor; copying is deleted so one push is never popped
    // twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The copy part is added only for more than one copy: page 3 of copy 2 out of 4 gets both texts,
// while a single copy shows only the page number.
QString PageText(int page, int copy, int copies) {
    QString text = Text(UiText::PrintingPage).arg(page);
    if (copies > 1) {
        text += Text(UiText::PrintingCopy).arg(copy).arg(copies);
    }
    return text;
}

// The number of pages `dial` prints on with `choice` on the printer as it is set now.
int PagesNow(const Sundial& dial, const ProgramPrinter& program, const PrintChoice& choice) {
    // The wait cursor shows while the pages are counted on the printer's current page layout and
    // disappears when this function returns.
    const WaitCursor wait;
    return PrintoutPageCount(dial.Width, dial.Height,
                             PrintableTenthsOf(program.printer().pageLayout()), choice);
}

// The print's choice from the remembered options and the printer's calibration.
void TakeSheetOptions(PrintChoice& choice, const RememberedPrintOptions& options,
                      const QPrinter& printer) {
    // Only the assembly and the calibration are set, so from, to and copies already in `choice`
    // survive a later call made after the print dialog.
    choice.assembly = AssemblyOf(options);
    choice.calibration = CalibrationFor(ProgramSettings(), printer);
}

} // namespace

bool PrintDialCommand(QWidget* parent, Sundial& dial, ProgramPrinter& program,
                      const TraceSettings& settings) {
    QPrinter& printer = program.printer();
    RememberedPrintOptions options = LoadPrintOptions(ProgramSettings());
    PrintChoice choice;
    TakeSheetOptions(choice, options, printer);
    int pages = PagesNow(dial, program, choice);
    // Zero pages means nothing fits with the remembered options; the count is retried once with
    // assembling switched off.
    if (pages == 0) {
        // Remembered options the paper cannot take (an overlap wider than a quarter of it):
        // offer today's pages.
        options.assemble = false;
        TakeSheetOptions(choice, options, printer);
        pages = PagesNow(dial, program, choice);
    }
    if (pages == 0) {
        return false;
    }
    // `to` becomes the last page, so the dialog opens with the whole printout chosen.
    choice.to = pages;
    PrintOptionsTab tab(options, CalibrationText(ProgramSettings(), printer));
    // A cancelled dialog, or a copy count of zero or less, ends the command with nothing printed.
    if (!Ui().PrintDialog(parent, printer, 1, pages, choice.from, choice.to, choice.copies, &tab) ||
        choice.copies <= 0) {
        return false;
    }
    // The dialog may have changed the printer, its paper, its orientation and the options.
    options = tab.Options();
    {
        // QSettings writes its changes when destroyed, so the block stores the options before
        // printing starts.
        ProgramSettings saved;
        SavePrintOptions(saved, options);
    }
    // This is taken before the recount, because the new paper or options may change the count: if
    // pages 1 to 4 of 4 were chosen and the new count is 6, all 6 print.
    const bool allPages = choice.from == 1 && choice.to == pages;
    TakeSheetOptions(choice, options, printer);
    const int printed = PagesNow(dial, program, choice);
    if (allPages) {
        choice.to = printed;
    }
    // Either no page fits at all, or the chosen start lies beyond the new count, e.g. pages 5 to 6
    // were chosen but the new paper gives only 4.
    if (printed == 0 || choice.from > printed) {
        const PageSize page =
            CalibratedPageSize(PrintableTenthsOf(printer.pageLayout()), choice.calibration);
        // With no page, the overlap is the cause: the message gives the overlap typed and the
        // largest the calibrated paper allows, MaxOverlap's tenths divided by 10.
        const QString text = printed == 0 ? Text(UiText::PrintOverlapTooWide)
                                                .arg(QLocale().toString(options.overlapMm, 'f', 1))
                                                .arg(MaxOverlap(page) / 10)
                                          : Text(UiText::PrintRangeBeyond).arg(printed);
        Ui().Ask(parent, text, QString::fromStdString(ApplicationTitle()), MessageIcon::Exclamation,
                 AskButtons::Ok);
        return false;
    }
    // A kept range is cut to the new count: 2 to 6 with 4 printable pages becomes 2 to 4.
    choice.to = std::min(choice.to, printed);

    const PageRange range{choice.from, choice.to};
    // There is one progress step for each page of each copy, so the bar ends at `total` once the
    // last copy is done.
    const int total = range.size() * choice.copies;
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QString::fromStdString(ApplicationTitle()));
    progress.setCancelButtonText(Text(UiText::Cancel));
    progress.setWindowModality(Qt::WindowModal);
    // With no delay the dialog shows at once, and with autoClose and autoReset off, reaching the
    // maximum neither hides nor resets it; it is closed explicitly after the print.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setRange(0, total);
    progress.setValue(0);
    progress.setLabelText(PageText(range.first, 1, choice.copies));
    // This lets the progress dialog paint before the first page is printed.
    QCoreApplication::processEvents();

    // The window stays responsive between pages; Cancel ends the print after the page being
    // printed.
    const PrintReport report =
        PrintDialOn(printer, dial, choice, settings, [&](const PrintProgressStep& step) {
            progress.setValue(step.done);
            // The label names the next page. After the range's last page it wraps to the first
            // page of the next copy: for range 2 to 4, after page 4 of copy 1 it shows page 2 of
            // copy 2.
            const bool lastOfCopy = step.page >= range.last;
            progress.setLabelText(PageText(lastOfCopy ? range.first : step.page + 1,
                                           lastOfCopy ? step.copy + 1 : step.copy, choice.copies));
            QCoreApplication::processEvents();
            // Returning false tells PrintDialOn to stop.
            return !progress.wasCanceled();
        });
    progress.close();

    // A failure is reported even when some pages came out; the result still counts those pages.
    if (!report.status) {
        const QString text =
            Text(UiText::PrintFailedBecause) + QString::fromStdString(report.status.message());
        Ui().Ask(parent, text, QString::fromStdString(ApplicationTitle()), MessageIcon::Error,
                 AskButtons::Ok);
    }
    return report.pages > 0;
}

void CalibratePrinterCommand(QWidget* parent, ProgramPrinter& printer) {
    // The dialog keeps a reference to `settings`, which lives until the dialog has been closed.
    ProgramSettings settings;
    CalibrationDialog dialog(CalibrationTargetOf(printer, parent), settings, parent);
    Ui().ExecDialog(dialog);
}

bool ChoosePrintFile(QWidget* parent, QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        return true;
    }
    const QFileInfo last(printer.outputFileName());
    FileDialogOptions options;
    options.title = Text(UiText::PrintToFileTitle);
    options.filter = Text(UiText::PrintToFileFilter);
    options.defaultSuffix = QStringLiteral("pdf");
    // Without an earlier file name, the file dialog gets no directory; otherwise it starts in the
    // folder of the last PDF and proposes its name.
    options.directory = last.fileName().isEmpty() ? QString() : last.absolutePath();
    options.proposedName = last.fileName();
    const QString chosen = ChooseFileToWrite(parent, options);
    if (chosen.isEmpty()) {
        return false;
    }
    printer.setOutputFileName(chosen);
    return true;
}

void PrintWindowImage(QWidget& window, ProgramPrinter& program) {
    // The window is grabbed before the file dialog opens, so the image is what the window showed
    // when the command was given.
    const QImage image = window.grab().toImage();
    QPrinter& printer = program.printer();
    if (!ChoosePrintFile(&window, printer)) {
        return;
    }
    printer.setDocName(window.windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        Ui().Ask(&window, Text(UiText::PrintImpossible), window.windowTitle(),
                 MessageIcon::Exclamation, AskButtons::Ok);
        return;
    }
    const QSizeF screenSize = image.deviceIndependentSize();
    // Screen size is converted to printer dots, then capped to fit the page. With a 600 dpi
    // printer and a 96 dpi screen the ratio is 6.25: an 800-unit-wide image would need 5000 dots,
    // so a 4800-dot page lowers the scale to 6.
    const double scale = std::min({printer.resolution() / double(window.logicalDpiX()),
                                   painter.device()->width() / screenSize.width(),
                                   painter.device()->height() / screenSize.height()});
    painter.drawImage(QRectF(0, 0, screenSize.width() * scale, screenSize.height() * scale), image);
    painter.end();
}

} // namespace umbrak

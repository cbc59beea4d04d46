// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printcommand.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QString>

#include <algorithm>

#include "output/printer.h"
#include "output/printing.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString PageText(int page, int copy, int copies) {
    QString text = Text(UiText::PrintingPage).arg(page);
    if (copies > 1) {
        text += Text(UiText::PrintingCopy).arg(copy).arg(copies);
    }
    return text;
}

} // namespace

PageSize CurrentPageSize(const ProgramPrinter& printer) {
    const WaitCursor wait;
    return printer.pageSize();
}

bool PrintDialCommand(QWidget* parent, Sundial& dial, ProgramPrinter& program,
                      const TraceSettings& settings) {
    const PrintLayout layout = MakePrintLayout(dial.Width, dial.Height, CurrentPageSize(program));
    const int pages = layout.count();
    if (pages == 0) {
        return false;
    }
    QPrinter& printer = program.printer();
    PrintChoice choice{1, pages, 1};
    if (!Ui().PrintDialog(parent, printer, 1, pages, choice.from, choice.to, choice.copies) ||
        choice.copies <= 0) {
        return false;
    }

    const PageRange range = SelectedPages(layout, choice.from, choice.to);
    const int total = range.size() * choice.copies;
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(QString::fromStdString(ApplicationTitle()));
    progress.setCancelButtonText(Text(UiText::Cancel));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setRange(0, total);
    progress.setValue(0);
    progress.setLabelText(PageText(range.first, 1, choice.copies));
    QCoreApplication::processEvents();

    // The window stays responsive between pages; Cancel ends the print after the page being
    // printed.
    const PrintReport report =
        PrintDialOn(printer, dial, choice, settings, [&](const PrintProgressStep& step) {
            progress.setValue(step.done);
            const bool lastOfCopy = step.page >= range.last;
            progress.setLabelText(PageText(lastOfCopy ? range.first : step.page + 1,
                                           lastOfCopy ? step.copy + 1 : step.copy, choice.copies));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();

    if (!report.status) {
        const QString text =
            Text(UiText::PrintFailedBecause) + QString::fromStdString(report.status.message());
        Ui().Ask(parent, text, QString::fromStdString(ApplicationTitle()), MessageIcon::Error,
                 AskButtons::Ok);
    }
    return report.pages > 0;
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
    const double scale = std::min({printer.resolution() / double(window.logicalDpiX()),
                                   painter.device()->width() / screenSize.width(),
                                   painter.device()->height() / screenSize.height()});
    painter.drawImage(QRectF(0, 0, screenSize.width() * scale, screenSize.height() * scale), image);
    painter.end();
}

} // namespace umbrak

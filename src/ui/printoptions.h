// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "model/status.h"
#include "output/pages.h"
#include "output/printmarks.h"
#include "trace/surface.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QSettings;

namespace umbrak {

class ProgramPrinter;

// The print options the program remembers from one print to the next, in the settings file.
// Pages to assemble are off until the user asks for them: the printout is then today's.
struct RememberedPrintOptions {
    bool assemble = false;
    double overlapMm = 10;
    bool marks = true;
    bool map = true;

    bool operator==(const RememberedPrintOptions&) const = default;
};

RememberedPrintOptions LoadPrintOptions(const QSettings& settings);
void SavePrintOptions(QSettings& settings, const RememberedPrintOptions& options);
// The assembly options a print takes from them (none unless `assemble`).
AssemblyOptions AssemblyOf(const RememberedPrintOptions& options);

// The calibration of the printer named `printerName`, as measured on its calibration page and
// kept in the settings file under its name; none for a printer never calibrated, or whose
// stored factors are no factors.
std::optional<PrintCalibration> LoadCalibration(const QSettings& settings,
                                                const QString& printerName);
void SaveCalibration(QSettings& settings, const QString& printerName,
                     const PrintCalibration& calibration);
void ForgetCalibration(QSettings& settings, const QString& printerName);

// The calibration a print on `printer` is drawn with: its printer's, or none (factors 1) for a
// printer never calibrated and for a PDF file, which is exact.
PrintCalibration CalibrationFor(const QSettings& settings, const QPrinter& printer);

// The grid of the pages the next print would make, over a dial view: the pages to assemble
// with their overlaps and names when the remembered options ask for them, today's pages
// otherwise, both with the printer's calibration (DrawAssemblyGrid, DrawPageGrid).
void DrawPrintGrid(const Sundial& dial, Surface& surface, const ProgramPrinter& printer);
// What that grid depends on, as bytes that change when it would be drawn otherwise.
QByteArray PrintGridKey(const ProgramPrinter& printer);

// The tab the print dialog shows beside its own ("Assemblage", object name "AssemblyTab"):
// pages to assemble with their overlap, marks and map, and the printer's calibration.
class PrintOptionsTab : public QWidget {
    Q_OBJECT

public:
    PrintOptionsTab(const RememberedPrintOptions& options, const QString& calibration,
                    QWidget* parent = nullptr);

    RememberedPrintOptions Options() const;

private:
    QGroupBox* assemble_ = nullptr;
    QDoubleSpinBox* overlap_ = nullptr;
    QCheckBox* marks_ = nullptr;
    QCheckBox* map_ = nullptr;
};

// What the tab says of `printer`'s calibration.
QString CalibrationText(const QSettings& settings, const QPrinter& printer);

// The printer a calibration is for: its name, the rectangle its calibration page draws
// (tenths of a mm; empty when the paper has no room for it), whether it writes a PDF file
// (exact, and not to be calibrated), and how to print the page on it.
struct CalibrationTarget {
    QString printerName;
    PageSize drawn;
    bool printsToFile = false;
    std::function<Status()> printPage;
};

// The program's printer as a calibration target.
CalibrationTarget CalibrationTargetOf(ProgramPrinter& printer, QWidget* parent);

// "Calibrer l'imprimante" (object name "CalibrationDlg"): prints the calibration page on the
// printer, takes the two lengths measured on it and keeps the factors under the printer's name.
// Controls: PrintPageButton, WidthEdit, HeightEdit, FactorsLabel, ForgetButton, OkButton,
// CancelButton.
class CalibrationDialog : public QDialog {
    Q_OBJECT

public:
    CalibrationDialog(CalibrationTarget target, QSettings& settings, QWidget* parent = nullptr);

    // The factors the lengths typed give.
    PrintCalibration Factors() const;
    // "Imprimer la page de calibration".
    void PrintPageClick();
    // OK: keeps the factors when both are within 0.9 to 1.1, and says otherwise.
    void OkClick();
    // "Oublier la calibration": the printer prints at factors 1 again.
    void ForgetClick();

private:
    void ShowFactors();

    CalibrationTarget target_;
    QSettings& settings_;
    QDoubleSpinBox* width_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    QLabel* factors_ = nullptr;
};

} // namespace umbrak

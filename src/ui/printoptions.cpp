// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printoptions.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QVBoxLayout>

#include "output/printer.h"
#include "output/printing.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/printcommand.h"
#include "ui/programsettings.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// One bound serves both the overlap spin box and the check on a loaded overlap, so every value the
// tab can hold also loads back.
constexpr double kMaxOverlapMm = 50;

QString Key(const char* name) {
    // Every print option lives under the "Print/" group, e.g. "Print/OverlapMm".
    return QStringLiteral("Print/") + QLatin1String(name);
}

// Printer names may hold what a settings key uses to separate its groups.
QString CalibrationKey(const QString& printerName) {
    QString name = printerName;
    // QSettings treats both slash and backslash as group separators; a printer "Office/Floor 2" is
    // stored under "Calibration/Office_Floor 2".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("Calibration/") + name;
}

QString Factor(double factor) {
    // This is locale-formatted with four decimals and used for display only; stored factors are
    // written with QString::number instead.
    return QLocale().toString(factor, 'f', 4);
}

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

} // namespace

RememberedPrintOptions LoadPrintOptions(const QSettings& settings) {
    RememberedPrintOptions options;
    // Each missing key falls back to the struct's default.
    options.assemble = settings.value(Key("Assemble"), options.assemble).toBool();
    const double overlap = settings.value(Key("OverlapMm"), options.overlapMm).toDouble();
    // A stored overlap outside 0 to 50 mm is ignored and the default of 10 mm is kept.
    if (overlap >= 0 && overlap <= kMaxOverlapMm) {
        options.overlapMm = overlap;
    }
    options.marks = settings.value(Key("Marks"), options.marks).toBool();
    options.map = settings.value(Key("Map"), options.map).toBool();
    return options;
}

void SavePrintOptions(QSettings& settings, const RememberedPrintOptions& options) {
    settings.setValue(Key("Assemble"), options.assemble);
    settings.setValue(Key("OverlapMm"), options.overlapMm);
    settings.setValue(Key("Marks"), options.marks);
    settings.setValue(Key("Map"), options.map);
}

AssemblyOptions AssemblyOf(const RememberedPrintOptions& options) {
    if (!options.assemble) {
        return {};
    }
    // Millimetres become whole tenths, rounded: 2.5 mm gives an overlap of 25.
    const int overlap = static_cast<int>(std::lround(options.overlapMm * 10));
    AssemblyOptions assembly{overlap, options.marks, options.map};
    if (!assembly.Any()) {
        // Asked for pages to assemble with nothing to show: still cut as few as the dial needs.
        assembly.marks = true;
    }
    return assembly;
}

std::optional<PrintCalibration> LoadCalibration(const QSettings& settings,
                                                const QString& printerName) {
    // Stored with a decimal point, whatever the locale: "0.9870,1.0120".
    const QStringList parts =
        settings.value(CalibrationKey(printerName)).toString().split(QLatin1Char(','));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool okX = false;
    bool okY = false;
    const PrintCalibration calibration{parts[0].toDouble(&okX), parts[1].toDouble(&okY)};
    // Both parts must parse and pass IsCalibrationFactor, the same test OkClick applies, so a
    // hand-edited value cannot reach a print.
    if (!okX || !okY || !IsCalibrationFactor(calibration.x) ||
        !IsCalibrationFactor(calibration.y)) {
        return std::nullopt;
    }
    return calibration;
}

void SaveCalibration(QSettings& settings, const QString& printerName,
                     const PrintCalibration& calibration) {
    // QString::number always uses a decimal point, whatever the locale, so LoadCalibration reads
    // back what is written here.
    settings.setValue(CalibrationKey(printerName), QString::number(calibration.x, 'f', 4) +
                                                       QLatin1Char(',') +
                                                       QString::number(calibration.y, 'f', 4));
}

void ForgetCalibration(QSettings& settings, const QString& printerName) {
    settings.remove(CalibrationKey(printerName));
}

PrintCalibration CalibrationFor(const QSettings& settings, const QPrinter& printer) {
    // A PDF file ignores any calibration stored under the printer's name.
    if (PrintsToFile(printer)) {
        return {};
    }
    // A printer never calibrated, or with unreadable factors, gets a default-constructed
    // calibration.
    return LoadCalibration(settings, printer.printerName()).value_or(PrintCalibration{});
}

namespace {

// The print's options as they stand: the remembered ones and the printer's calibration, and
// the printable area of its paper.
struct NextPrint {
    AssemblyOptions assembly;
    PrintCalibration calibration;
    PageSize printable;
};

NextPrint NextPrintOn(const ProgramPrinter& printer) {
    // The settings are read on every call, so the grid follows the options the last print dialog
    // saved.
    const ProgramSettings settings;
    return NextPrint{AssemblyOf(LoadPrintOptions(settings)),
                     CalibrationFor(settings, printer.printer()),
                     PrintableTenthsOf(printer.printer().pageLayout())};
}

} // namespace

void DrawPrintGrid(const Sundial& dial, Surface& surface, const ProgramPrinter& printer) {
    const NextPrint next = NextPrintOn(printer);
    const PageSize page = CalibratedPageSize(next.printable, next.calibration);
    if (next.assembly.Any()) {
        const TileLayout layout = MakeTileLayout(dial.Width, dial.Height, page, next.assembly);
        // No tiles means the assembly cannot be laid out on this paper; the ordinary page grid is
        // drawn instead.
        if (layout.tiles() > 0) {
            DrawAssemblyGrid(surface, layout);
            return;
        }
    }
    // DrawPageGrid takes millimetres, so the calibrated page's tenths are divided by 10.
    DrawPageGrid(dial, surface, PageSizeFromMillimetres(page.width / 10, page.height / 10));
}

QByteArray PrintGridKey(const ProgramPrinter& printer) {
    const NextPrint next = NextPrintOn(printer);
    // The key joins every input of the grid except the dial: the printable size, both calibration
    // factors, the overlap, and then "m" and "p" when marks and map are on.
    return QByteArray::number(next.printable.width) + 'x' +
           QByteArray::number(next.printable.height) + ';' +
           QByteArray::number(next.calibration.x) + ',' + QByteArray::number(next.calibration.y) +
           ';' + QByteArray::number(next.assembly.overlap) + (next.assembly.marks ? "m" : "") +
           (next.assembly.map ? "p" : "");
}

QString CalibrationText(const QSettings& settings, const QPrinter& printer) {
    // There are three texts: exact for a PDF file, not calibrated, or the printer's stored
    // factors.
    if (PrintsToFile(printer)) {
        return Text(UiText::PrintToPdfExact);
    }
    const QString name = printer.printerName();
    const std::optional<PrintCalibration> calibration = LoadCalibration(settings, name);
    if (!calibration) {
        return Text(UiText::PrintNotCalibrated).arg(name);
    }
    return Text(UiText::PrintCalibrated).arg(name, Factor(calibration->x), Factor(calibration->y));
}

PrintOptionsTab::PrintOptionsTab(const RememberedPrintOptions& options, const QString& calibration,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AssemblyTab"));
    setWindowTitle(Text(UiText::PrintAssemblyTab));
    auto* layout = new QVBoxLayout(this);

    assemble_ = new QGroupBox(Text(UiText::PrintAssemble), this);
    assemble_->setObjectName(QStringLiteral("AssembleBox"));
    // A checkable group box enables its children only while it is checked, and Options reads that
    // check as `assemble`.
    assemble_->setCheckable(true);
    assemble_->setChecked(options.assemble);
    auto* form = new QFormLayout(assemble_);
    overlap_ = new QDoubleSpinBox(assemble_);
    overlap_->setObjectName(QStringLiteral("OverlapEdit"));
    overlap_->setRange(0, kMaxOverlapMm);
    // One decimal in millimetres is exactly the tenths that AssemblyOf rounds to.
    overlap_->setDecimals(1);
    overlap_->setSuffix(QStringLiteral(" mm"));
    overlap_->setValue(options.overlapMm);
    form->addRow(Text(UiText::PrintOverlap), overlap_);
    marks_ = new QCheckBox(Text(UiText::PrintMarks), assemble_);
    marks_->setObjectName(QStringLiteral("MarksBox"));
    marks_->setChecked(options.marks);
    form->addRow(marks_);
    map_ = new QCheckBox(Text(UiText::PrintMap), assemble_);
    map_->setObjectName(QStringLiteral("MapBox"));
    map_->setChecked(options.map);
    form->addRow(map_);
    layout->addWidget(assemble_);

    auto* calibrationLabel = new QLabel(calibration, this);
    calibrationLabel->setObjectName(QStringLiteral("CalibrationLabel"));
    calibrationLabel->setWordWrap(true);
    layout->addWidget(calibrationLabel);
    layout->addStretch();
}

RememberedPrintOptions PrintOptionsTab::Options() const {
    // This reads the widgets as they stand, so it must be called while the tab still exists, after
    // the dialog has returned.
    return RememberedPrintOptions{assemble_->isChecked(), overlap_->value(), marks_->isChecked(),
                                  map_->isChecked()};
}

CalibrationTarget CalibrationTargetOf(ProgramPrinter& printer, QWidget* parent) {
    QPrinter& device = printer.printer();
    CalibrationTarget target;
    target.printerName = device.printerName();
    // The rectangle comes from the printable area and has zero width when the paper has no room
    // for it.
    target.drawn = CalibrationRectangle(PrintableTenthsOf(device.pageLayout()));
    target.printsToFile = PrintsToFile(device);
    // The lambda keeps a reference to the printer's QPrinter, so `printer` must outlive the
    // target. Giving up the file choice returns Ok, so no error is shown.
    target.printPage = [&device, parent]() {
        if (!ChoosePrintFile(parent, device)) {
            return Status::Ok();
        }
        return PrintCalibrationPageOn(device, EnglishUI);
    };
    return target;
}

CalibrationDialog::CalibrationDialog(CalibrationTarget target, QSettings& settings, QWidget* parent)
    : QDialog(parent), target_(std::move(target)), settings_(settings) {
    setObjectName(QStringLiteral("CalibrationDlg"));
    setWindowTitle(Text(UiText::CalibrationTitle));
    // The current factors fill the edits: a 180 mm drawn width with a factor of 0.99 shows 178.2
    // mm.
    const PrintCalibration current =
        LoadCalibration(settings_, target_.printerName).value_or(PrintCalibration{});

    auto* layout = new QVBoxLayout(this);
    auto* steps = new QLabel(Text(UiText::CalibrationSteps), this);
    steps->setObjectName(QStringLiteral("StepsLabel"));
    steps->setWordWrap(true);
    layout->addWidget(steps);
    // A PDF printer with no name is shown as "PDF".
    const QString shownName = target_.printsToFile && target_.printerName.isEmpty()
                                  ? QStringLiteral("PDF")
                                  : target_.printerName;
    auto* name = new QLabel(Text(UiText::CalibrationPrinter).arg(shownName), this);
    name->setObjectName(QStringLiteral("PrinterLabel"));
    layout->addWidget(name);
    auto* print = new QPushButton(Text(UiText::CalibrationPrintPage), this);
    print->setObjectName(QStringLiteral("PrintPageButton"));
    connect(print, &QPushButton::clicked, this, &CalibrationDialog::PrintPageClick);
    layout->addWidget(print);

    auto* form = new QFormLayout;
    const auto lengthEdit = [this](const char* objectName, double drawnMm, double factor) {
        auto* edit = new QDoubleSpinBox(this);
        edit->setObjectName(QLatin1String(objectName));
        // Any length may be typed; one that is no printer's is refused at OK.
        edit->setRange(0, 2 * drawnMm);
        edit->setDecimals(1);
        edit->setSingleStep(0.1);
        edit->setSuffix(QStringLiteral(" mm"));
        edit->setValue(drawnMm * factor);
        // Each change of a length refreshes the factors label at once.
        connect(edit, &QDoubleSpinBox::valueChanged, this, &CalibrationDialog::ShowFactors);
        return edit;
    };
    const double drawnWidth = target_.drawn.width / 10.0;
    const double drawnHeight = target_.drawn.height / 10.0;
    width_ = lengthEdit("WidthEdit", drawnWidth, current.x);
    height_ = lengthEdit("HeightEdit", drawnHeight, current.y);
    form->addRow(Text(UiText::CalibrationWidth).arg(QLocale().toString(drawnWidth, 'f', 1)),
                 width_);
    form->addRow(Text(UiText::CalibrationHeight).arg(QLocale().toString(drawnHeight, 'f', 1)),
                 height_);
    layout->addLayout(form);
    factors_ = new QLabel(this);
    factors_->setObjectName(QStringLiteral("FactorsLabel"));
    layout->addWidget(factors_);

    auto* buttons = new QHBoxLayout;
    auto* forget = new QPushButton(Text(UiText::CalibrationForget), this);
    forget->setObjectName(QStringLiteral("ForgetButton"));
    connect(forget, &QPushButton::clicked, this, &CalibrationDialog::ForgetClick);
    buttons->addWidget(forget);
    buttons->addStretch();
    QPushButton* ok = NewOkButton("OkButton", this);
    connect(ok, &QPushButton::clicked, this, &CalibrationDialog::OkClick);
    buttons->addWidget(ok);
    QPushButton* cancel = NewCancelButton("CancelButton", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Typing and OK need both room for the page and a real printer; printing the page needs only
    // room, so a PDF output can still make the page.
    const bool usable = target_.drawn.width > 0 && !target_.printsToFile;
    width_->setEnabled(usable);
    height_->setEnabled(usable);
    ok->setEnabled(usable);
    forget->setEnabled(!target_.printsToFile);
    print->setEnabled(target_.drawn.width > 0);
    // When unusable, the label explains why instead of showing factors.
    if (!usable) {
        factors_->setText(
            Text(target_.printsToFile ? UiText::CalibrationPdfPrinter : UiText::CalibrationNoRoom));
        factors_->setWordWrap(true);
    } else {
        ShowFactors();
    }
}

PrintCalibration CalibrationDialog::Factors() const {
    const PageSize drawn = target_.drawn;
    // A rectangle with no size gives default factors rather than dividing by zero.
    if (drawn.width <= 0 || drawn.height <= 0) {
        return {};
    }
    // The factor is the measured length over the drawn one, in tenths: 178.2 mm typed over 1800
    // tenths drawn gives 1782 / 1800 = 0.99.
    return PrintCalibration{width_->value() * 10 / drawn.width,
                            height_->value() * 10 / drawn.height};
}

void CalibrationDialog::ShowFactors() {
    const PrintCalibration f = Factors();
    factors_->setText(Text(UiText::CalibrationFactors).arg(Factor(f.x), Factor(f.y)));
}

void CalibrationDialog::PrintPageClick() {
    // A target with no print function counts as printed.
    const Status printed = target_.printPage ? target_.printPage() : Status::Ok();
    if (!printed) {
        Ui().Ask(this,
                 Text(UiText::CalibrationPrintFailed) + QString::fromStdString(printed.message()),
                 windowTitle(), MessageIcon::Error, AskButtons::Ok);
    }
}

void CalibrationDialog::OkClick() {
    const PrintCalibration f = Factors();
    // A refused factor leaves the dialog open with the lengths as typed.
    if (!IsCalibrationFactor(f.x) || !IsCalibrationFactor(f.y)) {
        Ui().Ask(this, Text(UiText::CalibrationTypingError), windowTitle(),
                 MessageIcon::Exclamation, AskButtons::Ok);
        return;
    }
    SaveCalibration(settings_, target_.printerName, f);
    accept();
}

void CalibrationDialog::ForgetClick() {
    // The stored factors are removed, and the edits go back to the drawn lengths, giving factors
    // of 1; valueChanged refreshes the label, and the dialog stays open.
    ForgetCalibration(settings_, target_.printerName);
    width_->setValue(target_.drawn.width / 10.0);
    height_->setValue(target_.drawn.height / 10.0);
}

} // namespace umbrak

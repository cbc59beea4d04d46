// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printoptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "output/printer.h"
#include "support/poppler.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "trace/tracesettings.h"
#include "ui/printcommand.h"
#include "ui/programsettings.h"

namespace umbrak {
namespace {

// Looks up a child by object name and type; a missing one records a failure naming it, yet the
// null pointer is still returned to the caller.
template <class T> T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class PrintOptionsTest : public ::testing::Test {
protected:
    // BuildSunTable runs once for the whole suite, before the first test.
    static void SetUpTestSuite() { BuildSunTable(); }

    // Each test starts from forgotten options and an A4 portrait PDF printer with 5 mm margins, so
    // the page counts and printable sizes below do not depend on what an earlier test left behind.
    void SetUp() override {
        ResetRemembered();
        QPrinter& device = printer.printer();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    }
    // The settings file is the test program's, shared by every test.
    void TearDown() override { ResetRemembered(); }
    // Default-constructed options are saved over whatever was remembered, before and after each
    // test.
    static void ResetRemembered() {
        ProgramSettings settings;
        SavePrintOptions(settings, {});
    }

    // Scripted answers for the dialogs the commands open, and a record of what they showed.
    test::ScriptedUi ui;
    test::ScratchDir dir;
    ProgramPrinter printer;
};

// The options chosen on the print dialog's tab make the printout, and are offered next time.
TEST_F(PrintOptionsTest, TheDialogsTabMakesPagesToAssembleAndIsRemembered) {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    dial.Width = 7500; // 750 x 500 mm: 8 of today's pages, 4 x 2 to assemble with 10 mm
    dial.Height = 5000;
    const std::string pdf = dir / "assembled.pdf";

    // One scripted answer for the print dialog, naming the PDF file it writes to.
    ui.printAnswers.push_back({0, 0, 1, QString::fromStdString(pdf)});
    // The first showing of the tab must offer the defaults, assembly off and a 10 mm overlap;
    // assembly is then switched on before the dialog is accepted.
    ui.printTabAnswer = [](QWidget& tab) {
        EXPECT_FALSE(Child<QGroupBox>(tab, "AssembleBox")->isChecked());
        EXPECT_EQ(Child<QDoubleSpinBox>(tab, "OverlapEdit")->value(), 10.0);
        Child<QGroupBox>(tab, "AssembleBox")->setChecked(true);
    };
    ASSERT_TRUE(PrintDialCommand(nullptr, dial, printer, SettingsFor(dial)));
    ASSERT_EQ(ui.printDialogs.size(), 1u);
    // The page range is fixed when the dialog opens, before the tab changes anything: 8 pages with
    // assembly off, against 9 below once assembly is remembered, the map being the extra page.
    EXPECT_EQ(ui.printDialogs[0].maxPage, 8);
    ASSERT_NE(ui.printOptionsTabs[0], nullptr);
    // Every page was asked for: the map and the eight pages to assemble.
    EXPECT_EQ(test::PdfPageCount(pdf), 9);
    // The word-boundary pattern counts only the whole token B4, which must occur exactly twice in
    // the printed text.
    EXPECT_EQ(test::AllMatches(test::PdfText(pdf), "\\bB4\\b").size(), 2u);

    // The second run must find assembly already on, remembered from the first, and a calibration
    // label that mentions PDF because the output is a PDF file.
    ui.printTabAnswer = [](QWidget& tab) {
        EXPECT_TRUE(Child<QGroupBox>(tab, "AssembleBox")->isChecked());
        EXPECT_TRUE(Child<QLabel>(tab, "CalibrationLabel")->text().contains(QStringLiteral("PDF")));
    };
    EXPECT_FALSE(PrintDialCommand(nullptr, dial, printer, SettingsFor(dial))); // cancelled
    ASSERT_EQ(ui.printDialogs.size(), 2u);
    EXPECT_EQ(ui.printDialogs[1].maxPage, 9);
}

// An overlap the paper cannot take is told, and nothing is printed.
TEST_F(PrintOptionsTest, AnOverlapTooWideForThePaperIsTold) {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    // A6 is 105 x 148 mm; the 5 mm margins on each side leave the printable size given here.
    printer.printer().setPageSize(QPageSize(QPageSize::A6)); // 95 x 138 mm printable
    const std::string pdf = dir / "none.pdf";
    ui.printAnswers.push_back({0, 0, 1, QString::fromStdString(pdf)});
    ui.printTabAnswer = [](QWidget& tab) {
        Child<QGroupBox>(tab, "AssembleBox")->setChecked(true);
        Child<QDoubleSpinBox>(tab, "OverlapEdit")->setValue(40);
    };
    EXPECT_FALSE(PrintDialCommand(nullptr, dial, printer, SettingsFor(dial)));
    // Exactly one message is shown for the 40 mm overlap, and it names 23 mm.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.contains(QStringLiteral("23 mm")))
        << ui.questions[0].text.toStdString();
    // The scratch folder stays empty: not even the PDF file is created.
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{});
}

// Each calibration is stored under its printer's name and read back only under that name; a stored
// value that does not parse as two acceptable factors reads as none.
TEST_F(PrintOptionsTest, CalibrationsAreKeptPerPrinterAndCheckedWhenRead) {
    QSettings settings(QString::fromStdString(dir / "settings.ini"), QSettings::IniFormat);
    // A name containing a slash must still round-trip to its own factors.
    SaveCalibration(settings, QStringLiteral("Bureau/HP 4250"), {0.987, 1.012});
    SaveCalibration(settings, QStringLiteral("Atelier"), {1.02, 0.99});
    EXPECT_EQ(LoadCalibration(settings, QStringLiteral("Bureau/HP 4250")),
              (PrintCalibration{0.987, 1.012}));
    EXPECT_EQ(LoadCalibration(settings, QStringLiteral("Atelier")), (PrintCalibration{1.02, 0.99}));
    // A printer never calibrated has no calibration at all, not factors of 1.
    EXPECT_EQ(LoadCalibration(settings, QStringLiteral("Salon")), std::nullopt);
    ForgetCalibration(settings, QStringLiteral("Atelier"));
    EXPECT_EQ(LoadCalibration(settings, QStringLiteral("Atelier")), std::nullopt);
    // A settings file edited by hand: what is no factor is no calibration.
    for (const char* stored : {"1.2,1", "abc,1", "0.99", "0,99;1"}) {
        // Written straight under the stored key, bypassing SaveCalibration; even "1.2,1", which
        // parses as two numbers, must be refused, so reading checks more than the parse.
        settings.setValue(QStringLiteral("Calibration/Salon"), QLatin1String(stored));
        EXPECT_EQ(LoadCalibration(settings, QStringLiteral("Salon")), std::nullopt) << stored;
    }
    // A PDF file is exact whatever the printer's name.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // For PDF output the default-constructed calibration comes back, even though settings hold
    // calibrations for other names.
    EXPECT_EQ(CalibrationFor(settings, pdf), (PrintCalibration{}));
}

// The calibration dialog keeps measured ÷ drawn, and refuses a length that is no printer's.
TEST_F(PrintOptionsTest, TheCalibrationDialogRefusesATypingError) {
    QSettings settings(QString::fromStdString(dir / "settings.ini"), QSettings::IniFormat);
    const QString name = QStringLiteral("Atelier/Laser");
    int printed = 0;
    // Built from the printer name, the drawn lengths in tenths of a millimetre (1800 shows as
    // 180.0 below), false for a real printer, and a callback that prints the test page, here only
    // counting calls.
    CalibrationDialog dialog({name,
                              {1800, 2500},
                              false,
                              [&] {
                                  ++printed;
                                  return Status::Ok();
                              }},
                             settings);
    // The print button runs the callback exactly once.
    Child<QPushButton>(dialog, "PrintPageButton")->click();
    EXPECT_EQ(printed, 1);
    auto* width = Child<QDoubleSpinBox>(dialog, "WidthEdit");
    auto* height = Child<QDoubleSpinBox>(dialog, "HeightEdit");
    ASSERT_TRUE(width->isEnabled());
    EXPECT_EQ(width->value(), 180.0); // the drawn lengths: factors 1
    EXPECT_EQ(height->value(), 250.0);
    width->setValue(200); // 11 % long: a typing error
    height->setValue(247.5);
    // The width refused, one message is shown and nothing is stored, not even the acceptable
    // height.
    dialog.OkClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(LoadCalibration(settings, name), std::nullopt);
    // 183.6 / 180 = 1.02 and 247.5 / 250 = 0.99, the factors checked below.
    width->setValue(183.6);
    dialog.OkClick();
    EXPECT_EQ(ui.questions.size(), 1u);
    const auto kept = LoadCalibration(settings, name);
    ASSERT_TRUE(kept.has_value());
    EXPECT_NEAR(kept->x, 1.02, 1e-9);
    EXPECT_NEAR(kept->y, 0.99, 1e-9);
    // The factors are shown with four decimals and a decimal comma.
    EXPECT_TRUE(Child<QLabel>(dialog, "FactorsLabel")->text().contains(QStringLiteral("1,0200")));

    // A printer that writes a PDF file has nothing to calibrate.
    CalibrationDialog pdf({QString(), {1800, 2500}, true, {}}, settings);
    EXPECT_FALSE(Child<QDoubleSpinBox>(pdf, "WidthEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(pdf, "OkButton")->isEnabled());
}

} // namespace
} // namespace umbrak

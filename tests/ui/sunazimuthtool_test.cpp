// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTimeEdit>

#include <cstring>
#include <filesystem>
#include <string>

#include "astro/sunposition.h"
#include "model/sundial.h"
#include "output/printer.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/tools/sunazimuthtool.h"

namespace umbrak {
namespace {

// The label of each text, in the order of SunPositionTexts.
constexpr const char* kLabelNames[] = {"AzLbl",       "HauteurSolLb", "EqTempsLbl",
                                       "DecSolLbl",   "HmeriLocLb",   "HLeverLbl",
                                       "HCoucherLbl", "LongiText",    "LatiText"};

// Lists the texts in the order of kLabelNames, so entry i is what label kLabelNames[i] must show;
// ExpectLabels pairs them by index alone.
std::vector<std::string> AsList(const SunPositionTexts& t) {
    return {t.azimuth, t.altitude, t.equationOfTime, t.declination, t.meridianPassage,
            t.sunrise, t.sunset,   t.longitude,      t.latitude};
}

class SunAzimuthToolTest : public ::testing::Test {
protected:
    // Each test starts from a fresh InitSundial record, with the pickers on 21 June 2023 at
    // 14:30:10. The year matters only to the precise sun.
    void SetUp() override {
        InitSundial(dial_);
        // The callback only counts, so tests read repaints_ to learn how many times the tool asked
        // for the dial to be repainted.
        tool_.SetDial(&dial_, [this] { ++repaints_; });
        date_ = tool_.findChild<QDateEdit*>(QStringLiteral("DatePicker"));
        time_ = tool_.findChild<QTimeEdit*>(QStringLiteral("TimePicker"));
        // An ASSERT here ends the test before any later line dereferences a missing picker.
        ASSERT_TRUE(date_ && time_);
        date_->setDate(QDate(2023, 6, 21));
        time_->setTime(QTime(14, 30, 10));
    }
    void TearDown() override { tool_.hide(); }

    // A missing label records a failure and yields an empty string, so the test goes on without a
    // null dereference.
    QString Label(const char* name) const {
        const auto* label = tool_.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    QPushButton* Button(const char* name) const {
        auto* button = tool_.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // Built from the dial on each call, so fields a test changes after SetUp are taken into
    // account.
    SunPlace Place() const {
        return {dial_.Latitude, dial_.Longitude, dial_.TimeZoneHours, dial_.TimeZoneMinutes};
    }
    // The nine labels must show `expected`.
    void ExpectLabels(const std::vector<std::string>& expected) const {
        // Walks only as far as `expected`, which must have at most nine entries. An empty list, as
        // PreciseTexts returns on failure, checks nothing.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Label(kLabelNames[i]), QString::fromStdString(expected[i])) << kLabelNames[i];
        }
    }
    // The nine labels must show what the computation gives for the dial and the pickers.
    void ExpectLabelsFor(const SunClock& when) const { ExpectLabels(PerpetualTexts(when)); }
    // Uses the current locale's decimal point, so the expected strings use the same separator as
    // the label texts they are compared with.
    std::vector<std::string> PerpetualTexts(const SunClock& when) const {
        return AsList(
            ComputeSunPositionTexts(Place(), when, QLocale().decimalPoint().toStdString()));
    }
    // The precise computation may yield no texts. The failure is then recorded with the year, and
    // the empty list makes ExpectLabels check nothing.
    std::vector<std::string> PreciseTexts(int year, const SunClock& when) const {
        const auto texts = ComputePreciseSunPositionTexts(Place(), year, when,
                                                          QLocale().decimalPoint().toStdString());
        EXPECT_TRUE(texts) << year;
        return texts ? AsList(*texts) : std::vector<std::string>{};
    }

    // Members are built in declaration order: ui_ comes before the dialogs and outlives them, and
    // position_ exists before tool_ takes it by reference.
    test::ScriptedUi ui_;
    Sundial dial_{};
    PositionDialog position_;
    SunAzimuthTool tool_{position_};
    int repaints_ = 0;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
};

TEST_F(SunAzimuthToolTest, ShowingFillsTheLabelsForTheDialAndThePickers) {
    EXPECT_EQ(tool_.windowTitle(), QStringLiteral("Azimuth et hauteur du soleil..."));
    EXPECT_EQ(Button("LatiBtn")->text(), QStringLiteral("Modifier..."));
    EXPECT_EQ(Button("ImpressionBtn")->text(), QStringLiteral("Impression..."));
    struct Case {
        double latitude, longitude;
        int zoneHours, zoneMinutes;
        bool sunset; // false in polar day
    };
    // Three places: a northern one, a southern one with a zone of -10 h 30, and 80 degrees north,
    // where the sun of 21 June does not set, so the sunset label stays empty.
    for (const Case& c : {Case{48.85, -2.35, 1, 0, true}, Case{-33.9, 151.2, -10, 30, true},
                          Case{80.0, 0.0, 0, 0, false}}) {
        SCOPED_TRACE(c.latitude);
        ASSERT_TRUE(dial_.Latitude.Set(c.latitude));
        ASSERT_TRUE(dial_.Longitude.Set(c.longitude));
        dial_.TimeZoneHours = static_cast<std::int16_t>(c.zoneHours);
        dial_.TimeZoneMinutes = static_cast<std::int16_t>(c.zoneMinutes);
        // Showing the tool fills the labels from the dial as it is now. The hide at the end of
        // each case makes the next show refill them with the next case's place.
        tool_.show();
        // The SunClock fields are day, month, hour, minute and second, matching the pickers set in
        // SetUp.
        ExpectLabelsFor({21, 6, 14, 30, 10});
        EXPECT_EQ(Label("HCoucherLbl").isEmpty(), !c.sunset);
        EXPECT_FALSE(Label("AzLbl").isEmpty());
        tool_.hide();
    }
}

TEST_F(SunAzimuthToolTest, APickerChangeRefreshesAndThePickersAreKept) {
    tool_.show();
    const QString before = Label("AzLbl");
    time_->setTime(QTime(9, 5, 0));
    ExpectLabelsFor({21, 6, 9, 5, 0});
    // Moving from 14:30 to 9:05 must move the sun, so an unchanged azimuth would mean no refresh
    // happened.
    EXPECT_NE(Label("AzLbl"), before);
    date_->setDate(QDate(2023, 12, 21));
    ExpectLabelsFor({21, 12, 9, 5, 0});
    tool_.hide();

    // Shown again later: the pickers are as the user left them.
    tool_.show();
    EXPECT_EQ(date_->date(), QDate(2023, 12, 21));
    EXPECT_EQ(time_->time(), QTime(9, 5, 0));
}

TEST_F(SunAzimuthToolTest, ThePreciseSunBoxGivesTheSunOfThePickersYear) {
    auto* box = tool_.findChild<QCheckBox*>(QStringLiteral("SoleilPrecisBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("soleil précis (éphémérides)"));
    // Near the equinox the declination moves fastest: the quarter day of the leap years shows.
    date_->setDate(QDate(2023, 3, 20));
    time_->setTime(QTime(9, 5, 0));
    // The year is not part of SunClock: the precise texts take it as a separate argument, and the
    // perpetual ones ignore it.
    const SunClock when{20, 3, 9, 5, 0};
    const std::vector<std::string> precise2023 = PreciseTexts(2023, when);
    const std::vector<std::string> precise2031 = PreciseTexts(2031, when);
    // The fixture's place and clock time show each difference, so a wrong sun or year would.
    ASSERT_NE(precise2023[0], PerpetualTexts(when)[0]);
    ASSERT_NE(precise2023[0], precise2031[0]);

    tool_.show();
    const QString perpetualAzimuth = Label("AzLbl");
    // Checking the box switches the labels to the precise sun for the pickers' year, 2023.
    box->setChecked(true);
    ExpectLabels(precise2023);
    EXPECT_NE(Label("AzLbl"), perpetualAzimuth);
    // Only the year changes here, yet the labels must follow it to the 2031 ephemerides.
    date_->setDate(QDate(2031, 3, 20));
    ExpectLabels(precise2031);
    box->setChecked(false);
    // Unchecking goes back to the computation without a year, the same as before the box was
    // checked.
    ExpectLabelsFor(when);
}

TEST_F(SunAzimuthToolTest, ThePreciseSunBoxSpeaksEnglishInTheEnglishInterface) {
    // EnglishUI is read when the tool is built, so it is restored right after construction, and
    // the other tests keep the saved language.
    const bool saved = EnglishUI;
    EnglishUI = true;
    PositionDialog position;
    SunAzimuthTool english(position);
    EnglishUI = saved;
    const auto* box = english.findChild<QCheckBox*>(QStringLiteral("SoleilPrecisBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("precise sun (ephemerides)"));
}

TEST_F(SunAzimuthToolTest, ModifierOkMarksTheDialAndRepaintsIt) {
    dial_.Modified = false;
    tool_.show();
    // The script runs on the dialog the button opens. It types 10 degrees of latitude and confirms
    // with OK.
    ui_.dialogScripts.push_back([](QDialog& dialog) {
        auto* degrees = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("LatiDegreEdit"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(degrees && ok);
        degrees->setValue(10);
        ok->click();
    });
    Button("LatiBtn")->click();
    // dialogRuns holds the object name of each dialog that ran, so exactly one position dialog was
    // opened.
    EXPECT_EQ(ui_.dialogRuns, std::vector<QString>{QStringLiteral("PositionForm")});
    EXPECT_DOUBLE_EQ(static_cast<double>(dial_.Latitude), 10.0);
    EXPECT_TRUE(dial_.Modified);
    EXPECT_EQ(repaints_, 1);
    // The labels are recomputed from the new latitude of 10 degrees, with the pickers unchanged.
    ExpectLabelsFor({21, 6, 14, 30, 10});
}

TEST_F(SunAzimuthToolTest, ModifierCancelChangesNothing) {
    dial_.Modified = false;
    tool_.show();
    const Sundial before = dial_;
    const QString latitude = Label("LatiText");
    ui_.dialogScripts.push_back([](QDialog& dialog) {
        auto* degrees = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("LatiDegreEdit"));
        ASSERT_NE(degrees, nullptr);
        // Without a click on OK the dialog ends unaccepted, so the typed value must be discarded.
        degrees->setValue(10); // typed, then the dialog is closed without OK
    });
    Button("LatiBtn")->click();
    EXPECT_EQ(ui_.dialogRuns.size(), 1u);
    // A byte comparison of the whole record, so a change to any field fails, not only a change to
    // the latitude.
    EXPECT_EQ(std::memcmp(&before, &dial_, sizeof dial_), 0);
    EXPECT_EQ(repaints_, 0);
    EXPECT_EQ(Label("LatiText"), latitude);
}

TEST_F(SunAzimuthToolTest, PrintingAsksFirst) {
    test::ScratchDir dir;
    const std::string pdf = dir / "azimuth.pdf";
    ProgramPrinter printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString(pdf));
    tool_.SetPrinter(&printer);
    tool_.show();

    // With No as the queued answer, nothing is printed and no PDF appears.
    ui_.answers = {Answer::No};
    Button("ImpressionBtn")->click();
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text, QStringLiteral("Impression?"));
    EXPECT_EQ(ui_.questions[0].caption, QStringLiteral("Azimuth UMBRAK"));
    EXPECT_EQ(ui_.questions[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui_.questions[0].buttons, AskButtons::YesNo);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    ui_.answers = {Answer::Yes};
    // saveFiles supplies the path the file prompt returns, here the same PDF the printer was set
    // to.
    ui_.saveFiles = {QString::fromStdString(pdf)}; // which file: the one proposed
    Button("ImpressionBtn")->click();
    // Only the two "Impression?" questions were asked, so no error message followed the print.
    EXPECT_EQ(ui_.questions.size(), 2u); // no further message: the print went through
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // A size above 1000 bytes shows a page was actually written, not just an empty file created.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(ui_.printDialogs.empty());
}

} // namespace
} // namespace umbrak

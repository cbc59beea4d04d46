// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <numbers>

#include "astro/ephemeris.h"
#include "support/scriptedui.h"
#include "ui/dialogs/arcdatedialog.h"

namespace umbrak {
namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Looks up the day's entry in the program's sun table, whose declinations are in radians, and
// converts it to degrees for comparison with the dialog's box.
double TableDeclinationDeg(int day, int month) {
    return SunTable[static_cast<std::size_t>(DayOfYear(day, month))].declination * kDegPerRad;
}

class ArcDateDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Controls are found by object name. The ASSERT in SetUp ends the test at once if any is
        // missing, so the tests below never dereference a null pointer.
        jour_ = dlg_.findChild<QSpinBox*>(QStringLiteral("JourEdit"));
        mois_ = dlg_.findChild<QSpinBox*>(QStringLiteral("MoisEdit"));
        calendar_ = dlg_.findChild<QCalendarWidget*>(QStringLiteral("Calendar"));
        decsol_ = dlg_.findChild<QDoubleSpinBox*>(QStringLiteral("DecsolEdit"));
        ok_ = dlg_.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(jour_ && mois_ && calendar_ && decsol_ && ok_);
        // The calendar opens on today's date, so Click keeps every test inside the present year
        // and the expected dates can be built from year_.
        year_ = calendar_->selectedDate().year();
    }
    // The sun table is the program's: every test leaves it as built.
    void TearDown() override { BuildSunTable(); }

    // The calendar set as by a click on a day of the present year.
    void Click(int day, int month) { calendar_->setSelectedDate(QDate(year_, month, day)); }

    // The declination box as the user types it, in the locale's own digits.
    void TypeDeclination(const QString& text) {
        // Selecting everything first makes the keystrokes replace the box's text rather than add
        // to it.
        decsol_->selectAll();
        QTest::keyClicks(decsol_, text);
    }

    // Declared before dlg_, so it is constructed before the dialog and destroyed after it. The
    // tests read the questions it records.
    test::ScriptedUi ui_;
    ArcDateDialog dlg_;
    QSpinBox* jour_ = nullptr;
    QSpinBox* mois_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QDoubleSpinBox* decsol_ = nullptr;
    QPushButton* ok_ = nullptr;
    int year_ = 0;
};

TEST_F(ArcDateDialogTest, FormAndCalendar) {
    EXPECT_EQ(dlg_.windowTitle(), QStringLiteral("Date des arcs"));
    // The minimum and maximum sizes being equal means the form has a fixed size.
    EXPECT_EQ(dlg_.size(), QSize(344, 313));
    EXPECT_EQ(dlg_.minimumSize(), dlg_.maximumSize());
    EXPECT_EQ(calendar_->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar_->selectedDate(), QDate::currentDate());
    EXPECT_EQ(decsol_->decimals(), 3);
    EXPECT_EQ(decsol_->minimum(), -24.0);
    EXPECT_EQ(decsol_->maximum(), 24.0);
}

TEST_F(ArcDateDialogTest, ClickingADayUpdatesTheBoxesAndTheDeclination) {
    Click(21, 6);
    EXPECT_EQ(jour_->value(), 21);
    EXPECT_EQ(mois_->value(), 6);
    // The box keeps three decimals, so the table value is rounded the same way. For example,
    // 23.4387 becomes 23438.7 when multiplied by 1000, rounds to 23439, and reads 23.439.
    EXPECT_DOUBLE_EQ(decsol_->value(), std::round(TableDeclinationDeg(21, 6) * 1000) / 1000);
    EXPECT_GT(decsol_->value(), 23.0); // near the summer solstice

    Click(21, 12);
    EXPECT_EQ(dlg_.Day(), 21);
    EXPECT_EQ(dlg_.Month(), 12);
    EXPECT_LT(decsol_->value(), -23.0);
}

TEST_F(ArcDateDialogTest, BoxesMoveTheCalendarOnlyToDatesThatExist) {
    Click(30, 4);
    const double april30 = decsol_->value();
    // A day that the calendar's month lacks leaves the calendar and the declination where they
    // were, and asks no question. The day box alone keeps the typed 31.
    dlg_.SetDay(31); // April has no 31st
    EXPECT_EQ(calendar_->selectedDate(), QDate(year_, 4, 30));
    EXPECT_EQ(jour_->value(), 31);
    EXPECT_EQ(decsol_->value(), april30);
    EXPECT_TRUE(ui_.questions.empty());

    dlg_.SetDay(10);
    EXPECT_EQ(calendar_->selectedDate(), QDate(year_, 4, 10));
    // With day 10 already set, changing the month moves the calendar to 10 September and reloads
    // that day's declination.
    dlg_.SetMonth(9);
    EXPECT_EQ(calendar_->selectedDate(), QDate(year_, 9, 10));
    EXPECT_EQ(dlg_.Month(), 9);
    EXPECT_DOUBLE_EQ(decsol_->value(), std::round(TableDeclinationDeg(10, 9) * 1000) / 1000);
}

TEST_F(ArcDateDialogTest, MonthWithoutTheCalendarsDayIsAnError) {
    Click(31, 1);
    // Unlike a bad day, a month without the calendar's day (February has no 31st) raises one error
    // question. The calendar stays on 31 January while the month box shows 2.
    dlg_.SetMonth(2);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text, QStringLiteral("Argument incorrect pour l'encodage de date"));
    EXPECT_EQ(ui_.questions[0].icon, MessageIcon::Error);
    EXPECT_EQ(calendar_->selectedDate(), QDate(year_, 1, 31));
    EXPECT_EQ(mois_->value(), 2);

    // The day then taken lands in the calendar's old month, and the month box follows it.
    dlg_.SetDay(15);
    EXPECT_EQ(calendar_->selectedDate(), QDate(year_, 1, 15));
    EXPECT_EQ(mois_->value(), 1);
}

TEST_F(ArcDateDialogTest, OkStoresADeclinationWithinTheObliquity) {
    int day = 10;
    int month = 3;
    // The entry's radians are saved before the dialog runs, to show later that the first OK left
    // them untouched.
    const auto entry = static_cast<std::size_t>(DayOfYear(day, month));
    const double built = SunTable[entry].declination;

    Click(10, 3);
    // The text is formatted in the current locale so its decimal separator matches what the spin
    // box parses.
    TypeDeclination(QLocale().toString(23.44, 'f', 2));
    // The ASSERT ensures the typed text was parsed as 23.44 before OK is judged.
    ASSERT_EQ(decsol_->value(), 23.44);
    ok_->click();
    EXPECT_EQ(dlg_.result(), QDialog::Accepted);
    // OK still closes the dialog as accepted, yet 23.44 is not written to the table entry: it lies
    // outside the bound the dialog stores.
    EXPECT_EQ(SunTable[entry].declination, built);

    TypeDeclination(QLocale().toString(-23.43, 'f', 2));
    ok_->click();
    EXPECT_EQ(dlg_.result(), QDialog::Accepted);
    // -23.43 is within the bound and is stored converted to radians.
    EXPECT_NEAR(SunTable[entry].declination, -23.43 * std::numbers::pi / 180, 1e-12);

    // Coming back to that day shows the value stored.
    Click(11, 3);
    // Selecting the day again reloads the box from the table, so the value shown proves what was
    // stored.
    Click(10, 3);
    EXPECT_EQ(decsol_->value(), -23.43);
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QPushButton>
#include <QTimeEdit>

#include <array>
#include <cstdlib>
#include <ctime>

#include "astro/datetime.h"
#include "support/stubhost.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/programstate.h"

namespace umbrak {
namespace {

// Each test starts with the shadow off at a known instant and gives the program's simulation
// state back afterwards.
class SimulationTimeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedShadow_ = ShadowSimulation;
        savedTime_ = SimulationTime;
        ShadowSimulation = false;
        SimulationTime = EncodeDateTime({2023, 12, 14, 14, 35, 27, 0});
        datePicker_ = dlg_.findChild<QDateEdit*>(QStringLiteral("DatePicker"));
        timePicker_ = dlg_.findChild<QTimeEdit*>(QStringLiteral("TimePicker"));
        ASSERT_NE(datePicker_, nullptr);
        ASSERT_NE(timePicker_, nullptr);
        QObject::connect(&dlg_, &SimulationTimeDialog::SimulationChanged, [this] { ++changes_; });
    }
    void TearDown() override {
        dlg_.hide();
        ShadowSimulation = savedShadow_;
        SimulationTime = savedTime_;
    }

    QPushButton* Button(const char* name) {
        auto* button = dlg_.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    SimulationTimeDialog dlg_;
    int changes_ = 0; // SimulationChanged signals
    QDateEdit* datePicker_ = nullptr;
    QTimeEdit* timePicker_ = nullptr;
    bool savedShadow_ = false;
    DateTimeValue savedTime_ = 0;
};

TEST_F(SimulationTimeDialogTest, IsAModelessFixedDialogOnTop) {
    EXPECT_EQ(dlg_.windowTitle(), QStringLiteral("Date et heure du cadran"));
    EXPECT_FALSE(dlg_.isModal());
    EXPECT_TRUE(dlg_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg_.minimumSize(), dlg_.maximumSize());
    EXPECT_EQ(Button("HDButton")->text(), QStringLiteral("Date et heure système"));
    EXPECT_EQ(Button("BitBtn1")->text(), QStringLiteral("OK"));
    // The time picker shows the seconds of the instant.
    EXPECT_TRUE(timePicker_->displayFormat().contains(QLatin1String("ss")));
}

TEST_F(SimulationTimeDialogTest, ActivationSwitchesTheShadowOnAndShowsTheInstant) {
    const DateTimeValue before = SimulationTime;
    dlg_.show();
    EXPECT_TRUE(ShadowSimulation);
    EXPECT_EQ(datePicker_->date(), QDate(2023, 12, 14));
    EXPECT_EQ(timePicker_->time(), QTime(14, 35, 27));
    EXPECT_EQ(SimulationTime, before); // setting the pickers does not write the instant back
    EXPECT_GE(changes_, 1);            // the time display is told

    // Coming back to the dialog later shows the instant as it has run on meanwhile.
    ShadowSimulation = false;
    SimulationTime = EncodeDateTime({2024, 2, 29, 8, 0, 10, 0});
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dlg_, &activate);
    EXPECT_TRUE(ShadowSimulation);
    EXPECT_EQ(datePicker_->date(), QDate(2024, 2, 29));
    EXPECT_EQ(timePicker_->time(), QTime(8, 0, 10));
}

TEST_F(SimulationTimeDialogTest, EitherPickerSetsTheInstantAndTheShadow) {
    dlg_.show();
    ShadowSimulation = false;
    datePicker_->setDate(QDate(2024, 6, 21));
    CivilDateTime when = DecodeDateTime(SimulationTime);
    EXPECT_EQ((std::array{when.year, when.month, when.day, when.hour, when.minute, when.second}),
              (std::array{2024, 6, 21, 14, 35, 27}));
    EXPECT_TRUE(ShadowSimulation);

    ShadowSimulation = false;
    const int before = changes_;
    timePicker_->setTime(QTime(6, 5, 4));
    EXPECT_EQ(changes_, before + 1);
    when = DecodeDateTime(SimulationTime);
    EXPECT_EQ((std::array{when.year, when.month, when.day, when.hour, when.minute, when.second}),
              (std::array{2024, 6, 21, 6, 5, 4}));
    EXPECT_TRUE(ShadowSimulation);
}

TEST_F(SimulationTimeDialogTest, SystemButtonTakesThePresentInstant) {
    ShadowSimulation = false;
    Button("HDButton")->click();
    const CivilDateTime when = DecodeDateTime(SimulationTime);
    const QDateTime simulated(QDate(when.year, when.month, when.day),
                              QTime(when.hour, when.minute, when.second));
    EXPECT_LE(std::abs(simulated.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(ShadowSimulation);
    EXPECT_EQ(datePicker_->date(), simulated.date());
    EXPECT_EQ(timePicker_->time().toString(QStringLiteral("HH:mm:ss")),
              simulated.time().toString(QStringLiteral("HH:mm:ss")));
}

// The process keeps a time zone of its own for one test, and gets its own back.
class ProcessTimeZone {
public:
    explicit ProcessTimeZone(const char* zone)
        : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessTimeZone() {
        if (had_) {
            qputenv("TZ", saved_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ProcessTimeZone(const ProcessTimeZone&) = delete;
    ProcessTimeZone& operator=(const ProcessTimeZone&) = delete;

private:
    QByteArray saved_;
    bool had_;
};

// The system button reads the present instant on the dial's own clock (legal time = universal
// time + TimeZoneHours + TimeZoneMinutes / 60), not on the computer's: a Cape Town dial at UTC+2
// on a computer five hours behind UTC showed its shadow hours off.
TEST_F(SimulationTimeDialogTest, SystemButtonGivesThePresentInTheDialsLegalTime) {
    const ProcessTimeZone computer("EST5"); // UTC-5, no summer time
    test::StubHost host;
    DialWindow window(host);
    dlg_.SetActiveDialSource([&window] { return &window; });
    // 22:30:15 UTC, given as the computer's local time, as its clock gives it.
    const QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(22, 30, 15), Qt::UTC).toLocalTime();
    dlg_.SetClock([now] { return now; });
    const struct {
        int hours;
        int minutes;
        QDate date;
        QTime time;
    } cases[] = {
        {2, 0, QDate(2024, 3, 2), QTime(0, 30, 15)},    // Cape Town, past midnight there
        {0, 0, QDate(2024, 3, 1), QTime(22, 30, 15)},   // universal time
        {-3, -30, QDate(2024, 3, 1), QTime(19, 0, 15)}, // Newfoundland: minutes keep the sign
        {5, 45, QDate(2024, 3, 2), QTime(4, 15, 15)},   // Nepal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        window.dial().TimeZoneHours = static_cast<std::int16_t>(c.hours);
        window.dial().TimeZoneMinutes = static_cast<std::int16_t>(c.minutes);
        ShadowSimulation = false;
        Button("HDButton")->click();
        const CivilDateTime when = DecodeDateTime(SimulationTime);
        EXPECT_EQ(QDate(when.year, when.month, when.day), c.date);
        EXPECT_EQ(QTime(when.hour, when.minute, when.second), c.time);
        EXPECT_EQ(timePicker_->time(), c.time);
        EXPECT_TRUE(ShadowSimulation);
    }
    // No dial window: the computer's own clock.
    dlg_.SetActiveDialSource(nullptr);
    Button("HDButton")->click();
    EXPECT_EQ(timePicker_->time(), QTime(17, 30, 15));
    EXPECT_EQ(datePicker_->date(), QDate(2024, 3, 1));
}

TEST_F(SimulationTimeDialogTest, OkHidesAndKeepsTheSimulation) {
    dlg_.show();
    timePicker_->setTime(QTime(9, 30, 0));
    const DateTimeValue chosen = SimulationTime;
    Button("BitBtn1")->click();
    EXPECT_FALSE(dlg_.isVisible());
    EXPECT_TRUE(ShadowSimulation);
    EXPECT_EQ(SimulationTime, chosen);
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/simulationtimedialog.h"

#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "astro/datetime.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The outer width of the dialog; its height is what the two rows of controls need.
constexpr int kDialogWidth = 295;

// The locale's short time format with the seconds shown: the simulated instant is set to the
// second, and the main window shows it to the ten seconds.
QString TimeFormatWithSeconds() {
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        if (minutes >= 0) {
            format.insert(minutes + 2, QLatin1String(":ss"));
        } else {
            format = QStringLiteral("HH:mm:ss");
        }
    }
    return format;
}

// The locale's short date format, its year always written in full so that editing it cannot
// move the date to another century.
QString DateFormatFullYear() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

CivilDateTime ToCivil(const QDate& date, const QTime& time) {
    CivilDateTime when;
    when.year = date.year();
    when.month = date.month();
    when.day = date.day();
    when.hour = time.hour();
    when.minute = time.minute();
    when.second = time.second();
    when.millisecond = time.msec();
    return when;
}

} // namespace

SimulationTimeDialog::SimulationTimeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("HeureDlg"));
    setWindowTitle(Text(UiText::SimulationTimeTitle));
    setModal(false);
    setSizeGripEnabled(false);

    datePicker_ = new QDateEdit(this);
    datePicker_->setObjectName(QStringLiteral("DatePicker"));
    datePicker_->setDisplayFormat(DateFormatFullYear());
    datePicker_->setCalendarPopup(false);
    datePicker_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);

    timePicker_ = new QTimeEdit(this);
    timePicker_->setObjectName(QStringLiteral("TimePicker"));
    timePicker_->setDisplayFormat(TimeFormatWithSeconds());
    timePicker_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);

    auto* dateLabel = new QLabel(Text(UiText::Date), this);
    dateLabel->setObjectName(QStringLiteral("Label1"));
    dateLabel->setBuddy(datePicker_);
    auto* timeLabel = new QLabel(Text(UiText::TimeLabel), this);
    timeLabel->setObjectName(QStringLiteral("Label2"));
    timeLabel->setBuddy(timePicker_);

    auto* hdButton = new QPushButton(Text(UiText::SystemTimeButton), this);
    hdButton->setObjectName(QStringLiteral("HDButton"));
    hdButton->setAutoDefault(false);
    auto* okButton = NewOkButton("BitBtn1", this);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(dateLabel);
    pickers->addWidget(datePicker_, 1);
    pickers->addSpacing(6);
    pickers->addWidget(timeLabel);
    pickers->addWidget(timePicker_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hdButton);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(pickers);
    layout->addLayout(buttons);

    const QSize hint = sizeHint();
    setFixedSize(qMax(kDialogWidth, hint.width()), hint.height());

    connect(datePicker_, &QDateEdit::dateChanged, this, &SimulationTimeDialog::TimePickerChange);
    connect(timePicker_, &QTimeEdit::timeChanged, this, &SimulationTimeDialog::TimePickerChange);
    connect(hdButton, &QPushButton::clicked, this, &SimulationTimeDialog::SystemTimeButtonClick);
    connect(okButton, &QPushButton::clicked, this, &SimulationTimeDialog::OkButtonClick);
}

void SimulationTimeDialog::ShowSimulationTime() {
    const CivilDateTime when = DecodeDateTime(SimulationTime);
    updating_ = true;
    datePicker_->setDate(QDate(when.year, when.month, when.day));
    timePicker_->setTime(QTime(when.hour, when.minute, when.second, when.millisecond));
    updating_ = false;
}

void SimulationTimeDialog::FormActivate() {
    ShadowSimulation = true;
    ShowSimulationTime();
    emit SimulationChanged();
}

void SimulationTimeDialog::SystemTimeButtonClick() {
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    // The shadow is drawn for the dial's legal time: a dial of another zone than the computer's
    // reads the present instant on its own clock, or its shadow would stand hours off.
    const DialWindow* window = activeDial_ ? activeDial_() : nullptr;
    QDateTime shown = now.toLocalTime();
    if (window != nullptr) {
        const Sundial& dial = window->dial();
        // The same offset as the trace's and the sun tool's: hours + minutes / 60, each signed.
        const int offsetMinutes = dial.TimeZoneHours * 60 + dial.TimeZoneMinutes;
        shown = now.toUTC().addSecs(static_cast<qint64>(offsetMinutes) * 60);
    }
    SimulationTime = EncodeDateTime(ToCivil(shown.date(), shown.time()));
    ShadowSimulation = true;
    ShowSimulationTime();
    emit SimulationChanged();
}

void SimulationTimeDialog::TimePickerChange() {
    // The pickers follow SimulationTime when the program sets them; only the user's changes
    // set it back.
    if (updating_) {
        return;
    }
    SimulationTime = EncodeDateTime(ToCivil(datePicker_->date(), timePicker_->time()));
    ShadowSimulation = true;
    emit SimulationChanged();
}

void SimulationTimeDialog::OkButtonClick() {
    hide();
}

void SimulationTimeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool SimulationTimeDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return handled;
}

} // namespace umbrak

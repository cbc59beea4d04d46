// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/arcdatedialog.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "model/services.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The dialog's fixed size in pixels; setFixedSize applies it after the layout is built, so the
// layout only shares out this space.
constexpr int kClientWidth = 344;
constexpr int kClientHeight = 313;

// The declination box's limits (degrees): a little wider than the sun ever goes, so that the
// user can type a value that OK will then refuse.
constexpr double kDeclinationBoxLimit = 24.0;
// Three decimals, a thousandth of a degree, is the finest declination the user can type or OK can
// store.
constexpr int kDeclinationDecimals = 3;

} // namespace

ArcDateDialog::ArcDateDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FDate"));
    setWindowTitle(Text(UiText::ArcDateTitle));
    setSizeGripEnabled(false);

    dayEdit_ = new QSpinBox(this);
    dayEdit_->setObjectName(QStringLiteral("JourEdit"));
    // Any day up to 31 is accepted whatever the month; DayEditChange moves the calendar only when
    // the selected month has that day.
    dayEdit_->setRange(1, 31);
    monthEdit_ = new QSpinBox(this);
    monthEdit_->setObjectName(QStringLiteral("MoisEdit"));
    monthEdit_->setRange(1, 12);

    // The calendar stays in the present year: only the day and month of a date arc matter,
    // and the sun table knows no year.
    const QDate today = QDate::currentDate();
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // With today's year as the only year, 29 February can be picked only when the present year is
    // a leap year.
    calendar_->setDateRange(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    calendar_->setSelectedDate(today);

    declinationEdit_ = new QDoubleSpinBox(this);
    declinationEdit_->setObjectName(QStringLiteral("DecsolEdit"));
    declinationEdit_->setDecimals(kDeclinationDecimals);
    declinationEdit_->setRange(-kDeclinationBoxLimit, kDeclinationBoxLimit);
    declinationEdit_->setSingleStep(0.1);

    const QString hint = Text(UiText::ArcDateDeclinationHint);
    auto* jourLabel = new QLabel(Text(UiText::DayLabel), this);
    jourLabel->setObjectName(QStringLiteral("Label1"));
    jourLabel->setBuddy(dayEdit_);
    auto* moisLabel = new QLabel(Text(UiText::MonthLabel), this);
    moisLabel->setObjectName(QStringLiteral("Label2"));
    moisLabel->setBuddy(monthEdit_);
    auto* decsolLabel = new QLabel(Text(UiText::ArcDateDeclination), this);
    decsolLabel->setObjectName(QStringLiteral("Label3"));
    decsolLabel->setBuddy(declinationEdit_);
    decsolLabel->setToolTip(hint);
    declinationEdit_->setToolTip(hint);

    auto* okButton = NewOkButton("BitBtn1", this);
    auto* cancelButton = NewCancelButton("BitBtn2", this);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(jourLabel);
    boxes->addWidget(dayEdit_);
    boxes->addSpacing(16);
    boxes->addWidget(moisLabel);
    boxes->addWidget(monthEdit_);
    boxes->addStretch(1);
    auto* declination = new QHBoxLayout;
    declination->addWidget(decsolLabel);
    declination->addWidget(declinationEdit_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(calendar_, 1);
    layout->addLayout(declination);
    layout->addLayout(buttons);
    setFixedSize(kClientWidth, kClientHeight);

    // Connected after the ranges and the first date are set, so building the boxes calls no
    // handler.
    connect(dayEdit_, &QSpinBox::valueChanged, this, &ArcDateDialog::DayEditChange);
    connect(monthEdit_, &QSpinBox::valueChanged, this, &ArcDateDialog::MonthEditChange);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &ArcDateDialog::CalendarChange);
    connect(okButton, &QPushButton::clicked, this, &ArcDateDialog::OkButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Fills both boxes and the declination from today's date before any caller sets the month and
    // day.
    CalendarChange();
}

int ArcDateDialog::Day() const {
    return dayEdit_->value();
}

int ArcDateDialog::Month() const {
    return monthEdit_->value();
}

void ArcDateDialog::SetMonth(int month) {
    // setValue emits valueChanged when the number changes, so the calendar follows through
    // MonthEditChange and its checks; SetDay follows through DayEditChange in the same way.
    monthEdit_->setValue(month);
}

void ArcDateDialog::SetDay(int day) {
    dayEdit_->setValue(day);
}

int ArcDateDialog::CalendarDayOfYear() const {
    // DayOfYear turns a 29 February into 28 in its arguments: it gets copies.
    const QDate date = calendar_->selectedDate();
    int day = date.day();
    int month = date.month();
    return DayOfYear(day, month);
}

double ArcDateDialog::TableDeclinationDeg() const {
    // The table holds radians and is indexed by the day number; the box shows degrees.
    return SunTable[static_cast<std::size_t>(CalendarDayOfYear())].declination * kDegPerRad;
}

void ArcDateDialog::FormActivate() {
    // Read again at each showing, so a value stored by an earlier OK appears in place of the
    // computed one.
    declinationEdit_->setValue(TableDeclinationDeg());
}

void ArcDateDialog::DayEditChange() {
    const QDate date = calendar_->selectedDate();
    const int day = dayEdit_->value();
    // Example: the calendar is on 15 April and the user types 31; April has 30 days, so the
    // calendar stays, Day() reports 31 and the declination is still that of 15 April.
    if (day < 1 || day > date.daysInMonth() || day == date.day()) {
        return; // the box keeps the number typed
    }
    calendar_->setSelectedDate(QDate(date.year(), date.month(), day));
}

void ArcDateDialog::MonthEditChange() {
    const QDate date = calendar_->selectedDate();
    const int month = monthEdit_->value();
    if (month < 1 || month > 12 || month == date.month()) {
        return;
    }
    // The calendar keeps its day; a day the new month does not have makes no date.
    const QDate moved(date.year(), month, date.day());
    // Example: the calendar is on 31 January and the month is set to 2; 31 February is invalid, so
    // an error shows, the calendar keeps 31 January and the month box keeps 2.
    if (!moved.isValid()) {
        Messages().ShowMessage(Text(UiText::BadDate).toStdString(), ApplicationTitle(),
                               MessageIcon::Error);
        return;
    }
    // The new selection fires CalendarChange, which rewrites both boxes and the declination.
    calendar_->setSelectedDate(moved);
}

void ArcDateDialog::CalendarChange() {
    const QDate date = calendar_->selectedDate();
    {
        // Blocked so that writing the boxes does not call DayEditChange and MonthEditChange back
        // into the calendar while the calendar is the source of the change.
        const QSignalBlocker blockJour(dayEdit_);
        const QSignalBlocker blockMois(monthEdit_);
        dayEdit_->setValue(date.day());
        monthEdit_->setValue(date.month());
    }
    // Any declination typed so far is replaced by the table's value for the new date.
    declinationEdit_->setValue(TableDeclinationDeg());
}

void ArcDateDialog::OkButtonClick() {
    // The box holds its value rounded to the decimals it shows.
    const double declinationDeg = declinationEdit_->value();
    // Values between the obliquity and the box's limit of 24 degrees pass the box but are left out
    // here: the table keeps its entry and the dialog still closes with Accepted.
    constexpr auto kLimit = static_cast<double>(kObliquityDeg);
    if (declinationDeg >= -kLimit && declinationDeg <= kLimit) {
        // The override goes to the calendar's day, in radians; a day that the boxes hold but the
        // calendar refused, such as 31 April, is not the one written.
        OverrideSunDeclination(CalendarDayOfYear(), declinationDeg * kRadPerDeg);
    }
    accept();
}

void ArcDateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QSpinBox;
class QDoubleSpinBox;
class QCalendarWidget;

namespace umbrak {

// "Date des arcs": the day and month of a date arc, with a calendar whose weeks start on
// Sunday, and the sun's declination of that day, which the user may override in the program's
// sun table. Controls: JourEdit, MoisEdit, Calendar, DecsolEdit, BitBtn1 (OK), BitBtn2
// (Cancel).
// Form "FDate".
class ArcDateDialog : public QDialog {
    Q_OBJECT

public:
    explicit ArcDateDialog(QWidget* parent = nullptr);

    // The day and month in the boxes (the parameters dialog sets them before showing the
    // dialog: month first, then day, and reads them back on OK).
    int Day() const;
    int Month() const;
    void SetMonth(int month);
    void SetDay(int day);

    // On showing: the declination box shows the sun table's value for the calendar's day.
    void FormActivate();
    // The day box, then the month box, moved the calendar when the new date exists.
    // Control "JourEdit".
    void DayEditChange();
    // Control "MoisEdit".
    void MonthEditChange();
    // Every effective change of the calendar: both boxes and the declination follow it.
    void CalendarChange();
    // OK: a declination within the obliquity replaces the table's value for that day.
    void OkButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The sun table's declination (degrees) of the calendar's day.
    double TableDeclinationDeg() const;
    // The sun table's day number of the calendar's date.
    int CalendarDayOfYear() const;

    QSpinBox* dayEdit_ = nullptr;
    QSpinBox* monthEdit_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QDoubleSpinBox* declinationEdit_ = nullptr;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

#include "ui/dialwindow/activedial.h"

class QDateEdit;
class QTimeEdit;
class QPushButton;

namespace umbrak {

// "Date et heure du cadran": the instant of the shadow simulation, shown without blocking the
// program and on top of the other windows. Its activation switches the shadow on. Every change
// of the simulation is announced by SimulationChanged (the main window shows the new instant).
// Controls: DatePicker, TimePicker, HDButton ("Date et heure système"), BitBtn1 (OK).
// Form "HeureDlg".
class SimulationTimeDialog : public QDialog {
    Q_OBJECT

public:
    explicit SimulationTimeDialog(QWidget* parent = nullptr);

    // The dial whose legal time the system button gives: the main window's active one.
    void SetActiveDialSource(ActiveDialSource source) { activeDial_ = std::move(source); }
    // Where the present instant comes from; empty: the computer's clock. Tests fix it.
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Each activation: the shadow on, the pickers on SimulationTime, the main window told.
    void FormActivate();
    // "Date et heure système": the simulated instant becomes the present instant in the active
    // dial's legal time (universal time + its TimeZoneHours h + TimeZoneMinutes min), whatever
    // zone the computer keeps; with no dial window, the computer's own local time.
    // Control "HDButton".
    void SystemTimeButtonClick();
    // A change of either picker by the user: the simulated instant becomes the date of
    // DatePicker at the time of day of TimePicker.
    void TimePickerChange();
    // OK: hides the dialog; the simulation keeps its state.
    void OkButtonClick();

signals:
    // SimulationTime or ShadowSimulation changed.
    void SimulationChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Puts SimulationTime into both pickers without running TimePickerChange.
    void ShowSimulationTime();

    QDateEdit* datePicker_ = nullptr;
    QTimeEdit* timePicker_ = nullptr;
    bool updating_ = false;
    ActiveDialSource activeDial_;
    Clock clock_;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QDateEdit;
class QTimeEdit;
class QPushButton;

namespace umbrak {

// "Date et heure du cadran": the instant of the shadow simulation, shown without blocking the
// program and on top of the other windows. Its activation switches the shadow on. Every change
// of the simulation is announced by SimulationChanged (the main window shows the new instant).
// Controls: DatePicker, TimePicker, HDButton ("Date et heure système"), BitBtn1 (OK).
class THeureDlg : public QDialog {
    Q_OBJECT

public:
    explicit THeureDlg(QWidget* parent = nullptr);

    // Each activation: the shadow on, the pickers on SimulationTime, the main window told.
    void FormActivate();
    // "Date et heure système": the simulated instant becomes the computer's present instant.
    void HDButtonClick();
    // A change of either picker by the user: the simulated instant becomes the date of
    // DatePicker at the time of day of TimePicker.
    void TimePickerChange();
    // OK: hides the dialog; the simulation keeps its state.
    void BitBtn1Click();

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
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace umbrak {

struct Sundial;
class ProgramPrinter;
class PositionDialog;

// "Azimuth et hauteur du soleil...": for the date and legal time at which the sun shines along
// the wall, the sun's azimuth (the wall's direction) and altitude, with a short ephemeris of
// that day at the dial's place, from the dial's perpetual sun or, with SoleilPrecisBox ticked,
// the real sun of the date's year. Controls: DatePicker, TimePicker, SoleilPrecisBox (kept
// from one use to the next), AzLbl, HauteurSolLb, EqTempsLbl, DecSolLbl, HmeriLocLb, HLeverLbl,
// HCoucherLbl, LongiText, LatiText, LatiBtn ("Modifier..."), ImpressionBtn ("Impression..."),
// BitBtn1 (OK). Form "DecliSupport".
class SunAzimuthTool : public QDialog {
    Q_OBJECT

public:
    // positionForm  the program's position dialog, run by "Modifier..."
    SunAzimuthTool(PositionDialog& positionForm, QWidget* parent = nullptr);

    // The dial the next showing reads, and what repaints its window after a change of place.
    void SetDial(Sundial* dial, std::function<void()> repaint);
    // The printer "Impression..." prints on; nothing is printed without one.
    void SetPrinter(ProgramPrinter* printer) { printer_ = printer; }

    // On showing: the place texts and every result from the dial and the pickers.
    void FormActivate();
    // A change of either picker or of the precise sun box: the results again.
    void DatePickerChange();
    // "Modifier...": the position dialog on the dial; on OK the dial is marked modified, its
    // window repainted and the texts rewritten.
    // Control "LatiBtn".
    void PositionButtonClick();
    // "Impression...": after a Yes to the question, the window as shown goes to the printer.
    void PrintButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Compute();

    PositionDialog& position_;
    Sundial* dial_ = nullptr;
    std::function<void()> repaint_;
    ProgramPrinter* printer_ = nullptr;

    QDateEdit* datePicker_ = nullptr;
    QTimeEdit* timePicker_ = nullptr;
    QCheckBox* preciseBox_ = nullptr;
    QLabel* azimuthLabel_ = nullptr;
    QLabel* altitudeLabel_ = nullptr;
    QLabel* equationOfTimeLabel_ = nullptr;
    QLabel* declinationLabel_ = nullptr;
    QLabel* localNoonLabel_ = nullptr;
    QLabel* sunriseLabel_ = nullptr;
    QLabel* sunsetLabel_ = nullptr;
    QLabel* longitudeLabel_ = nullptr;
    QLabel* latitudeLabel_ = nullptr;
};

} // namespace umbrak

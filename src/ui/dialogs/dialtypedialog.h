// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QRadioButton;

namespace umbrak {

struct Sundial;

// "Type de cadran": chooses the kind of dial with five radio buttons, each showing a picture
// of its kind above them. Controls: VertBtn (1, polar style), AnalemBtn (5, analemmatic),
// BifilBtn (7, vertical bifilar), HauteurBtn (6, altitude), SansTypeBtn (0, undetermined,
// disabled: shown selected only for a dial of that type), Image1 to Image4 (the pictures of
// the polar-style, analemmatic, altitude and bifilar dials), OKBtn, CancelBtn. The dialog
// keeps its selection and its pictures from one use to the next. It is always in French.
// Form "TypeCadDlg".
class DialTypeDialog : public QDialog {
    Q_OBJECT

public:
    explicit DialTypeDialog(QWidget* parent = nullptr);

    // Selecting a button shows its picture and hides the three others (SansTypeBtn shows
    // none). They run however the button gets checked: click, keyboard or SelectType.
    // Control "VertBtn".
    void PolarStyleButtonClick();
    // Control "AnalemBtn".
    void AnalemmaticButtonClick();
    // Control "HauteurBtn".
    void AltitudeButtonClick();
    // Control "BifilBtn".
    void BifilarButtonClick();
    // Control "SansTypeBtn".
    void NoTypeButtonClick();

    // Checks the button of a dial type code (0, 1, 5, 6 or 7) and shows its picture; any
    // other code leaves the buttons and pictures as they are.
    void SelectType(int code);

    // The code that the checked button gives, the buttons read in the order VertBtn,
    // BifilBtn, AnalemBtn, HauteurBtn, SansTypeBtn; `unchanged` when none is checked.
    int CheckedType(int unchanged) const;

protected:
    // The dialog opens in the middle of its screen.
    void showEvent(QShowEvent* event) override;

private:
    // Shows picture `index` (0 to 3) alone, or none for -1.
    void ShowPicture(int index);

    QRadioButton* polarStyleButton_ = nullptr;
    QRadioButton* analemmaticButton_ = nullptr;
    QRadioButton* bifilarButton_ = nullptr;
    QRadioButton* altitudeButton_ = nullptr;
    QRadioButton* noTypeButton_ = nullptr;
    std::array<QLabel*, 4> images_{};
};

// Chooses the dial's type: selects the button of its present type, runs the dialog, and on
// OK takes the type of the checked button. True when DialType changed; Modified is then set
// (the caller shows its sub-style item for a polar-style dial and repaints). Cancel, or OK on
// the same type, changes nothing.
bool RunDialTypeDialog(DialTypeDialog& dialog, Sundial& dial);

} // namespace umbrak

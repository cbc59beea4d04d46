// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "model/sundial.h"

class QPainter;

namespace umbrak {

class ArcDateDialog;

// "Paramètrage": the size, orientation and style of a dial, its hour lines, its date arcs,
// its motto and the wires of a bifilar dial, on seven pages above OK, Annuler and Appliquer.
// Which pages and controls show depends on the dial's type.
//
// One dialog serves the whole run. It edits the record given by SetDial in place: the date
// arc commands write their slots at once, OK and Appliquer store every other field. Each
// activation (the dialog being shown, and after Appliquer) reloads the controls and keeps a
// copy of the record, which Annuler (Esc, the close box) puts back. The current page and the
// presets of the date list (PremierCB, jourEdit, ZodiaqueCB) stay from one opening to the next.
// Form "Param".
class ParametersDialog : public QDialog {
    Q_OBJECT

public:
    // `dateDlg` is the program's date dialog, run by Modifier on the date list.
    explicit ParametersDialog(ArcDateDialog& dateDlg, QWidget* parent = nullptr);
    ~ParametersDialog() override;

    // The record edited from now on, and what Appliquer asks of its window after storing
    // (repaint at once; the drawing refreshes PoleX, PoleY and AltitudeStyleLength).
    void SetDial(Sundial* dial, std::function<void()> repaintWindow);

    // Creation: the 18 empty rows of the date list, the mottos, the first page current.
    void FormCreate();
    // Activation: snapshot, pages and controls for the dial's type, every control loaded.
    void FormActivate();
    // OK: stores, then closes with the OK result.
    void OKButtonClick();
    // Annuler: the record back as at activation, then closes with the Cancel result.
    // Control "BtnAnnul".
    void CancelButtonClick();
    // Appliquer: stores, repaints the dial's window and activates again.
    // Control "AppliquerBtn".
    void ApplyButtonClick();
    // A new current page: both orientation previews redrawn.
    void PageControlChange();

    // Orientation page: the previews follow the fields; presets set degrees and minutes.
    // Control "DecliEdit".
    void DeclinationChange();
    // Control "IncliEdit".
    void InclinationChange();
    // Control "PleinSudBtn".
    void DueSouthButtonClick();
    // Control "PleinNordBtn".
    void DueNorthButtonClick();
    // Control "Declinant90Btn".
    void Declining90ButtonClick();
    // Control "Horizontal0Btn".
    void Horizontal0ButtonClick();
    // Control "VerticalBtn".
    void VerticalButtonClick();
    // Control "Horizontal180Btn".
    void Horizontal180ButtonClick();

    // Dimensions page: an altitude dial's width is pi times its diameter; its style length
    // follows the height.
    // Control "LargeurEdit".
    void WidthChange();
    // Control "HauteurEdit".
    void HeightChange();
    // Control "DiametreEdit".
    void DiameterChange();
    // Control "CarreBtn".
    void SquareButtonClick();

    // Style page: a style a tenth of the stored height, a fifth of it above the centre.
    // Control "AutoBtn".
    void AutoStyleButtonClick();

    // Date arcs page.
    // Control "AjouterBtn".
    void EditDateButtonClick();
    // Control "SupprimerBtn".
    void RemoveDateButtonClick();
    // Control "PremierCB".
    void FirstOfMonthClick();
    // Control "ZodiaqueCB".
    void ZodiacClick();

    // Hour lines page.
    // Control "HeureSolCB".
    void SolarHoursClick();
    // Control "IntervalleEdit".
    void IntervalEditExit();

    // Wires page: wires at a tenth and 1.2 tenths of the stored height from the wall, crossing
    // a fifth of the height above the centre.
    // Control "AutoFilsButton".
    void AutoWiresButtonClick();

    // Every way of leaving without OK (Annuler, Esc, the close box) puts the activation's copy
    // of the record back.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Pages;

    // Row n - 1 of the date list and slot n of the record (n from 1 to 18) take the date.
    void SetArcDate(int n, int day, int month);
    // What OK and Appliquer store, in their order.
    void StoreFields();
    void ShowPagesAndControls();
    void LoadOrientation();
    void LoadStyleGeometry();
    void PaintDeclination(QPainter& painter) const;
    void PaintInclination(QPainter& painter) const;
    // The angle (degrees) the declination and inclination fields say.
    double DeclinationFieldsDeg() const;
    double InclinationFieldsDeg() const;
    // The user's decimal separator, for the one-decimal numbers of the labels.
    std::string DecimalSeparator() const;

    ArcDateDialog& arcDate_;
    std::unique_ptr<Pages> ui_;
    Sundial* dial_ = nullptr;
    std::function<void()> repaintWindow_;
    Sundial snapshot_{};
    bool haveSnapshot_ = false;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <QWidget>

#include <array>
#include <memory>

#include "model/sundial.h"

class QPushButton;

namespace Ui {
class ColoursDialog;
}

namespace umbrak {

class TSpinEdit;

// A filled rectangle: the whole widget in the brush colour, framed one pixel wide in the pen
// colour.
class ColourSwatch : public QWidget {
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    QColor BrushColour() const { return brush_; }
    QColor PenColour() const { return pen_; }
    void SetBrushColour(const QColor& colour);
    void SetPenColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
    QColor pen_ = Qt::black;
};

// A little sun at a fixed size, for decoration only: it lets the mouse through.
class SunPicture : public QWidget {
public:
    explicit SunPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Couleurs et épaisseurs": the colour and pen width of the seven line families of a dial, its
// surface colour and the colour around it in its window, with a preview of each family (a bar
// of its colour, as many pixels wide as its width plus one) on the dial colour, framed by the
// background colour.
//
// The dialog keeps no copy: a chosen colour goes into the dial at once, the widths when the
// dialog closes, whatever the result (OK, Cancel, the close box or Escape). The caller keeps
// a copy of the dial and puts it back unless the result is Accepted.
//
// Controls, rows from top to bottom: LigneHorBtn/LigneHorEdit/LigneHorShp (hour lines),
// DemiHBtn/DemiHEdit/DemiHShp (half hours), HItBtn/HItEdit/HitShp (Italic hours),
// HBabBtn/HBabEdit/HBabShp (Babylonian hours), ArcBtn/ArcEdit/ArcShp (date arcs),
// MeriBtn/MeriEdit/MeriShp (equation of time), AxesBtn/AxesEdit/AxesShp (outline and
// sub-style line); Shape1 (the dial surface behind the rows), Label1 ("(1/10 de mm)"), Image1
// (a decorative sun), CadranButton, FondButton, OKBtn, CancelBtn.
// Form "CouleursDlg".
class ColoursDialog : public QDialog {
    Q_OBJECT

public:
    explicit ColoursDialog(QWidget* parent = nullptr);
    ~ColoursDialog() override;

    // The dial the next showing edits (the active dial window's record); it must outlive the
    // showing. Without a dial the dialog shows what it last showed and writes nothing.
    void SetDial(Sundial* dial);

    // On showing: the surface, the background, and each row's colour, width and bar from the
    // dial.
    void FormActivate();
    // On closing, whatever the result: each row's width field into the dial's LineWidths.
    void FormClose();

    // A row's colour button: the colour dialog on the family's colour; a confirmed colour goes
    // into the dial's LineColors and the row's bar at once.
    // Control "LigneHorBtn".
    void HourLinesButtonClick();
    // Control "DemiHBtn".
    void HalfHoursButtonClick();
    // Control "HItBtn".
    void ItalianHoursButtonClick();
    // Control "HBabBtn".
    void BabylonianHoursButtonClick();
    // Control "ArcBtn".
    void DateArcsButtonClick();
    // Control "MeriBtn".
    void MeanTimeButtonClick();
    // Control "AxesBtn".
    void AxesButtonClick();
    // A row's width field changed: its bar follows; the dial is written only on closing.
    // Control "LigneHorEdit".
    void HourLinesWidthChange();
    // Control "DemiHEdit".
    void HalfHoursWidthChange();
    // Control "HItEdit".
    void ItalianHoursWidthChange();
    // Control "HBabEdit".
    void BabylonianHoursWidthChange();
    // Control "ArcEdit".
    void DateArcsWidthChange();
    // Control "MeriEdit".
    void MeanTimeWidthChange();
    // Control "AxesEdit".
    void AxesWidthChange();
    // The colour dialog on the dial's surface colour, then on its background colour.
    // Control "CadranButton".
    void DialColourButtonClick();
    // Control "FondButton".
    void BackgroundButtonClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // One line family's row.
    struct Row {
        LineFamily family;
        QPushButton* button = nullptr;
        TSpinEdit* edit = nullptr;
        ColourSwatch* bar = nullptr;
    };
    enum RowIndex : int {
        kRowHours,
        kRowHalf,
        kRowItalic,
        kRowBabylonian,
        kRowArcs,
        kRowMeanTime,
        kRowAxes,
        kRowCount
    };

    void ChooseRowColour(RowIndex row);
    void ShowBarWidth(RowIndex row);
    void ShowRowColour(RowIndex row);
    // The colour dialog on `colour`; true and `colour` replaced when the user confirms.
    bool ChooseColour(Colour& colour);

    // The form (coloursdialog.ui): the dial surface with the rows, and the buttons.
    std::unique_ptr<Ui::ColoursDialog> ui_;
    Sundial* dial_ = nullptr;
    std::array<Row, kRowCount> rows_;
    QColor background_;
};

} // namespace umbrak

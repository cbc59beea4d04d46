// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPoint>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;

namespace umbrak {

struct Sundial;
class TSpinEdit;
class TWorldMap;

// "Position géographique et fuseau horaire": the latitude, the longitude and the legal-time
// offset of a dial, typed in decimal degrees or degrees, minutes and seconds, or picked on the
// world map `Image1` with any mouse button (dragging included), which also proposes the whole
// hours of the meridian's time zone. Right panel "LATITUDE": LatiDegreEdit, LatiMinEdit,
// LatiSecEdit, RadioNord, RadioSud, BitBtn2 (Cancel), BitBtn1 (OK). Bottom panel "LONGITUDE":
// LongiDegreEdit, LongiMinEdit, LongiSecEdit, RadOuest, RadEst, GMTEdit, GMTMinEdit.
// The dialog writes the record only on OK.
class PositionDialog : public QDialog {
    Q_OBJECT

public:
    explicit PositionDialog(QWidget* parent = nullptr);

    // The record that the next showing fills from and that OK writes.
    void SetDial(Sundial* dial);

    // On showing: every box from the record, minutes and seconds at 0.
    void FormActivate();
    // OK: the latitude and longitude, within their limits and in their hemispheres, and the
    // time offset go into the record; the dialog is accepted.
    void BitBtn1Click();

    // Map picking, in pixels of the map: a press starts dragging and picks, a move picks while
    // dragging, a release ends dragging and picks a last time.
    void Image1MouseDown(QPoint p);
    void Image1MouseMove(QPoint p);
    void Image1MouseUp(QPoint p);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Degrees, hemispheres and the whole-hour offset of the point (x, y) of the map; the
    // minutes, the seconds and the offset's minutes are left as they are.
    void PickPoint(QPoint p);

    Sundial* dial_ = nullptr;
    bool dragging_ = false;

    TWorldMap* image1_ = nullptr;
    QDoubleSpinBox* latiDegreEdit_ = nullptr;
    TSpinEdit* latiMinEdit_ = nullptr;
    TSpinEdit* latiSecEdit_ = nullptr;
    QRadioButton* radioNord_ = nullptr;
    QRadioButton* radioSud_ = nullptr;
    QDoubleSpinBox* longiDegreEdit_ = nullptr;
    TSpinEdit* longiMinEdit_ = nullptr;
    TSpinEdit* longiSecEdit_ = nullptr;
    QRadioButton* radOuest_ = nullptr;
    QRadioButton* radEst_ = nullptr;
    TSpinEdit* gmtEdit_ = nullptr;
    TSpinEdit* gmtMinEdit_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
};

} // namespace umbrak

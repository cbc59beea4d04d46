// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPoint>

#include <memory>

namespace Ui {
class PositionDialog;
}

namespace umbrak {

struct Sundial;

// "Position géographique et fuseau horaire": the latitude, the longitude and the legal-time
// offset of a dial, typed in decimal degrees or degrees, minutes and seconds, or picked on the
// world map `Image1` with any mouse button (dragging included), which also proposes the whole
// hours of the meridian's time zone. Right panel "LATITUDE": LatiDegreEdit, LatiMinEdit,
// LatiSecEdit, RadioNord, RadioSud, BitBtn2 (Cancel), BitBtn1 (OK). Bottom panel "LONGITUDE":
// LongiDegreEdit, LongiMinEdit, LongiSecEdit, RadOuest, RadEst, GMTEdit, GMTMinEdit.
// The dialog writes the record only on OK.
// Form "PositionForm".
class PositionDialog : public QDialog {
    Q_OBJECT

public:
    explicit PositionDialog(QWidget* parent = nullptr);
    ~PositionDialog() override;

    // The record that the next showing fills from and that OK writes.
    void SetDial(Sundial* dial);

    // On showing: every box from the record, minutes and seconds at 0.
    void FormActivate();
    // OK: the latitude and longitude, within their limits and in their hemispheres, and the
    // time offset go into the record; the dialog is accepted.
    void OkButtonClick();

    // Map picking, in pixels of the map: a press starts dragging and picks, a move picks while
    // dragging, a release ends dragging and picks a last time.
    // Control "Image1".
    void MapMouseDown(QPoint p);
    // Control "Image1".
    void MapMouseMove(QPoint p);
    // Control "Image1".
    void MapMouseUp(QPoint p);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Degrees, hemispheres and the whole-hour offset of the point (x, y) of the map; the
    // minutes, the seconds and the offset's minutes are left as they are.
    void PickPoint(QPoint p);

    // The form (positiondialog.ui): the map, both panels and their controls.
    std::unique_ptr<Ui::PositionDialog> ui_;
    Sundial* dial_ = nullptr;
    bool dragging_ = false;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/positiondialog.h"

#include <QScreen>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "model/geoposition.h"
#include "model/sundial.h"
#include "ui/texts/uitext.h"
#include "ui/texts/widgettexts.h"

#include "ui_positiondialog.h"

namespace umbrak {
namespace {

// The form holds no text: each control takes its own from the tables, in the interface's
// language.
constexpr WidgetText kPositionTexts[] = {
    {"LatitudeTitle", WidgetProperty::Text, UiText::LatitudeHeading},
    {"LatitudeDegreesLabel", WidgetProperty::Text, UiText::DegreesMnemonic},
    {"LatiDegreEdit", WidgetProperty::ToolTip, UiText::LatitudeHint},
    {"LatitudeMinutesLabel", WidgetProperty::Text, UiText::MinutesShort},
    {"LatiMinEdit", WidgetProperty::ToolTip, UiText::ArcMinutesHint},
    {"LatitudeSecondsLabel", WidgetProperty::Text, UiText::SecondsShort},
    {"LatiSecEdit", WidgetProperty::ToolTip, UiText::ArcSecondsHint},
    {"RadioNord", WidgetProperty::Text, UiText::North},
    {"RadioNord", WidgetProperty::ToolTip, UiText::NorthHint},
    {"RadioSud", WidgetProperty::Text, UiText::South},
    {"RadioSud", WidgetProperty::ToolTip, UiText::SouthHint},
    {"BitBtn1", WidgetProperty::Text, UiText::Ok},
    {"BitBtn2", WidgetProperty::Text, UiText::Cancel},
    {"LongitudeTitle", WidgetProperty::Text, UiText::LongitudeHeading},
    {"LongitudeDegreesLabel", WidgetProperty::Text, UiText::Degrees},
    {"LongiDegreEdit", WidgetProperty::ToolTip, UiText::LongitudeHint},
    {"LongitudeMinutesLabel", WidgetProperty::Text, UiText::MinutesShort},
    {"LongiMinEdit", WidgetProperty::ToolTip, UiText::ArcMinutesHint},
    {"LongitudeSecondsLabel", WidgetProperty::Text, UiText::SecondsShort},
    {"LongiSecEdit", WidgetProperty::ToolTip, UiText::ArcSecondsHint},
    {"RadOuest", WidgetProperty::Text, UiText::West},
    {"RadOuest", WidgetProperty::ToolTip, UiText::WestHint},
    {"RadEst", WidgetProperty::Text, UiText::East},
    {"RadEst", WidgetProperty::ToolTip, UiText::EastHint},
    {"TimeOffsetLabel", WidgetProperty::Text, UiText::UniversalTimeOffset},
    {"GMTEdit", WidgetProperty::ToolTip, UiText::ZoneHoursHint},
    {"TimeOffsetHoursLabel", WidgetProperty::Text, UiText::HoursUnit},
    {"UniversalTimeLabel", WidgetProperty::Text, UiText::UniversalTime},
    {"GMTMinEdit", WidgetProperty::ToolTip, UiText::ZoneMinutesHint},
    {"TimeOffsetMinutesLabel", WidgetProperty::Text, UiText::MinutesUnit},
};

} // namespace

// Builds the form, gives each control its text, centres the dialog and wires the map and both
// buttons; Cancel goes straight to reject, so closing that way leaves the record untouched.
PositionDialog::PositionDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PositionDialog>()) {
    // The text table names controls by the object names that setupUi creates, so the texts can
    // only be set after it.
    ui_->setupUi(this);
    setWindowTitle(Text(UiText::PositionTitle));
    SetWidgetTexts(*this, kPositionTexts);
    // Centred on the screen rather than over the window that opens it; a position the user
    // then gives it is kept from one showing to the next.
    if (const QScreen* s = screen()) {
        // The screen's centre minus the dialog's own centre puts the two centres together: on a
        // 1920x1040 area at the origin (centre 959, 519), a 400x300 dialog (centre 199, 149) moves
        // to 760, 370.
        move(s->availableGeometry().center() - rect().center());
    }

    // Image1 reports points in its own pixels, which PickPoint turns into degrees.
    connect(ui_->Image1, &TWorldMap::Pressed, this, &PositionDialog::MapMouseDown);
    connect(ui_->Image1, &TWorldMap::Moved, this, &PositionDialog::MapMouseMove);
    connect(ui_->Image1, &TWorldMap::Released, this, &PositionDialog::MapMouseUp);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &PositionDialog::OkButtonClick);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

PositionDialog::~PositionDialog() = default;

void PositionDialog::SetDial(Sundial* dial) {
    dial_ = dial;
}

// Runs on every showing, so the controls always start from the record as it is now; clearing
// dragging_ first stops a drag left unfinished at the last closing from going on.
void PositionDialog::FormActivate() {
    dragging_ = false;
    // With no record the controls keep whatever they last held.
    if (dial_ == nullptr) {
        return;
    }
    const Ui::PositionDialog& ui = *ui_;
    // The whole decimal latitude goes into the degree box with minutes and seconds at zero, so
    // those add nothing: -33.5 opens as Sud, 33.5, 0, 0. Zero opens as Nord.
    const double latitude = dial_->Latitude.Value();
    (latitude >= 0.0 ? ui.RadioNord : ui.RadioSud)->setChecked(true);
    ui.LatiDegreEdit->setValue(std::fabs(latitude));
    ui.LatiMinEdit->setValue(0);
    ui.LatiSecEdit->setValue(0);

    // Greenwich itself opens as east.
    const double longitude = dial_->Longitude.Value();
    (longitude > 0.0 ? ui.RadOuest : ui.RadEst)->setChecked(true);
    ui.LongiDegreEdit->setValue(std::fabs(longitude));
    ui.LongiMinEdit->setValue(0);
    ui.LongiSecEdit->setValue(0);

    // The offset's hours and minutes are copied as stored.
    ui.GMTEdit->setValue(dial_->TimeZoneHours);
    ui.GMTMinEdit->setValue(dial_->TimeZoneMinutes);
}

void PositionDialog::OkButtonClick() {
    const Ui::PositionDialog& ui = *ui_;
    // A number still being typed counts as typed, bounded as on leaving its box.
    const std::initializer_list<QAbstractSpinBox*> boxes = {
        ui.LatiDegreEdit, ui.LatiMinEdit,  ui.LatiSecEdit, ui.LongiDegreEdit,
        ui.LongiMinEdit,  ui.LongiSecEdit, ui.GMTEdit,     ui.GMTMinEdit};
    // interpretText commits what is typed in each box, and TSpinEdit's fixup brings it within
    // range; without this, value() could return the last committed number and drop what the user
    // typed but never left.
    for (QAbstractSpinBox* box : boxes) {
        box->interpretText();
    }
    if (dial_ != nullptr) {
        // Both values lie within ±180, which the record's reals always hold.
        (void)dial_->Latitude.Set(AngleFromDms(ui.LatiDegreEdit->value(), ui.LatiMinEdit->value(),
                                               ui.LatiSecEdit->value(), kLatitudeLimitDeg,
                                               ui.RadioSud->isChecked()));
        (void)dial_->Longitude.Set(AngleFromDms(ui.LongiDegreEdit->value(),
                                                ui.LongiMinEdit->value(), ui.LongiSecEdit->value(),
                                                kLongitudeLimitDeg, ui.RadEst->isChecked()));
        // The offset boxes' values are narrowed to the record's 16-bit fields.
        dial_->TimeZoneHours = static_cast<std::int16_t>(ui.GMTEdit->value());
        dial_->TimeZoneMinutes = static_cast<std::int16_t>(ui.GMTMinEdit->value());
    }
    // Accepted even with no record, so the caller still sees the OK result.
    accept();
}

void PositionDialog::MapMouseDown(QPoint p) {
    dragging_ = true;
    PickPoint(p);
}

void PositionDialog::MapMouseMove(QPoint p) {
    // dragging_ is cleared by FormActivate and MapMouseUp, so a move after either picks nothing.
    if (dragging_) {
        PickPoint(p);
    }
}

void PositionDialog::MapMouseUp(QPoint p) {
    dragging_ = false;
    PickPoint(p);
}

void PositionDialog::PickPoint(QPoint p) {
    const Ui::PositionDialog& ui = *ui_;
    const int width = ui.Image1->width();
    const int height = ui.Image1->height();
    if (width <= 0 || height <= 0) {
        return; // a map with no area has no point to pick
    }
    // The map gives a hemisphere and a magnitude for each axis, written as FormActivate writes the
    // record's values; the time zone hours come from the meridian.
    const MapPick pick = PickOnMap(p.x(), p.y(), width, height);
    (pick.North() ? ui.RadioNord : ui.RadioSud)->setChecked(true);
    ui.LatiDegreEdit->setValue(pick.LatitudeDegrees());
    ui.GMTEdit->setValue(pick.timeZoneHours);
    (pick.West() ? ui.RadOuest : ui.RadEst)->setChecked(true);
    ui.LongiDegreEdit->setValue(pick.LongitudeDegrees());
}

void PositionDialog::showEvent(QShowEvent* event) {
    // The base class runs first, then FormActivate loads the controls, and focus goes to OK rather
    // than to a box.
    QDialog::showEvent(event);
    FormActivate();
    ui_->BitBtn1->setFocus();
}

} // namespace umbrak

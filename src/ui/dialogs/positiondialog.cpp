// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/positiondialog.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "model/geoposition.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialogs/spinedit.h"
#include "ui/dialogs/worldmap.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

constexpr int kDialogWidth = 750;
constexpr int kDialogHeight = 550;
constexpr int kLatitudePanelWidth = 103;
constexpr int kLongitudePanelHeight = 67;

// The decimal degree boxes take any number the user cares to type; OK brings it within its
// limits.
constexpr int kDegreeDecimals = 6;
constexpr double kDegreeBoxLimit = 1e9;
// Narrow enough for the latitude panel; the box scrolls a longer number.
constexpr int kDegreeBoxMinimumWidth = 70;
constexpr int kLongitudeBoxWidth = 120;

// Minutes and seconds of angle: 60 is accepted as well as 0 to 59.
constexpr int kSexagesimalMax = 60;
constexpr int kTimeZoneHoursLimit = 12;
constexpr int kTimeZoneMinutesLimit = 59;
constexpr int kTimeZoneMinutesStep = 15;

QDoubleSpinBox* NewDegreeEdit(const QString& name, const QString& hint, QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setDecimals(kDegreeDecimals);
    edit->setRange(-kDegreeBoxLimit, kDegreeBoxLimit);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMinimumWidth(kDegreeBoxMinimumWidth);
    edit->setToolTip(hint);
    return edit;
}

TSpinEdit* NewSpinEdit(const QString& name, int minimum, int maximum, int step, const QString& hint,
                       QWidget* parent) {
    auto* edit = new TSpinEdit(minimum, maximum, step, parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

QRadioButton* NewRadio(const QString& name, const QString& caption, const QString& hint,
                       QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setToolTip(hint);
    return radio;
}

QLabel* NewLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A panel's title: bold, centred.
QLabel* NewTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QFrame* NewPanel(const QString& name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return panel;
}

} // namespace

PositionDialog::PositionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PositionForm"));
    setWindowTitle(Text(UiText::PositionTitle));
    setSizeGripEnabled(true);

    worldMap_ = new TWorldMap(this);

    // The latitude, on the right, with the dialog's buttons.
    QFrame* latitudePanel = NewPanel(QStringLiteral("LatitudePanel"), this);
    latitudePanel->setFixedWidth(kLatitudePanelWidth);
    latitudeDegrees_ =
        NewDegreeEdit(QStringLiteral("LatiDegreEdit"), Text(UiText::LatitudeHint), latitudePanel);
    latitudeMinutes_ = NewSpinEdit(QStringLiteral("LatiMinEdit"), 0, kSexagesimalMax, 1,
                                   Text(UiText::ArcMinutesHint), latitudePanel);
    latitudeSeconds_ = NewSpinEdit(QStringLiteral("LatiSecEdit"), 0, kSexagesimalMax, 1,
                                   Text(UiText::ArcSecondsHint), latitudePanel);
    northButton_ = NewRadio(QStringLiteral("RadioNord"), Text(UiText::North),
                            Text(UiText::NorthHint), latitudePanel);
    southButton_ = NewRadio(QStringLiteral("RadioSud"), Text(UiText::South),
                            Text(UiText::SouthHint), latitudePanel);
    auto* latitudeHemisphere = new QButtonGroup(this);
    latitudeHemisphere->addButton(northButton_);
    latitudeHemisphere->addButton(southButton_);
    northButton_->setChecked(true);

    okButton_ = NewOkButton("BitBtn1", latitudePanel);
    cancelButton_ = NewCancelButton("BitBtn2", latitudePanel);

    auto* latitudeBoxes = new QGridLayout;
    latitudeBoxes->addWidget(NewLabel(Text(UiText::MinutesShort), latitudeMinutes_, latitudePanel),
                             0, 0);
    latitudeBoxes->addWidget(latitudeMinutes_, 0, 1);
    latitudeBoxes->addWidget(NewLabel(Text(UiText::SecondsShort), latitudeSeconds_, latitudePanel),
                             1, 0);
    latitudeBoxes->addWidget(latitudeSeconds_, 1, 1);
    latitudeBoxes->setColumnStretch(1, 1);
    auto* latitudeLayout = new QVBoxLayout(latitudePanel);
    latitudeLayout->setContentsMargins(6, 8, 6, 8);
    latitudeLayout->addWidget(NewTitle(Text(UiText::LatitudeHeading), latitudePanel));
    latitudeLayout->addSpacing(8);
    latitudeLayout->addWidget(
        NewLabel(Text(UiText::DegreesMnemonic), latitudeDegrees_, latitudePanel));
    latitudeLayout->addWidget(latitudeDegrees_);
    latitudeLayout->addSpacing(4);
    latitudeLayout->addLayout(latitudeBoxes);
    latitudeLayout->addSpacing(8);
    latitudeLayout->addWidget(northButton_);
    latitudeLayout->addWidget(southButton_);
    latitudeLayout->addStretch(1);
    latitudeLayout->addWidget(cancelButton_);
    latitudeLayout->addWidget(okButton_);

    // The longitude and the time offset, along the bottom: labels over their boxes.
    QFrame* longitudePanel = NewPanel(QStringLiteral("LongitudePanel"), this);
    longitudePanel->setFixedHeight(kLongitudePanelHeight);
    longitudeDegrees_ = NewDegreeEdit(QStringLiteral("LongiDegreEdit"), Text(UiText::LongitudeHint),
                                      longitudePanel);
    longitudeMinutes_ = NewSpinEdit(QStringLiteral("LongiMinEdit"), 0, kSexagesimalMax, 1,
                                    Text(UiText::ArcMinutesHint), longitudePanel);
    longitudeSeconds_ = NewSpinEdit(QStringLiteral("LongiSecEdit"), 0, kSexagesimalMax, 1,
                                    Text(UiText::ArcSecondsHint), longitudePanel);
    westButton_ = NewRadio(QStringLiteral("RadOuest"), Text(UiText::West), Text(UiText::WestHint),
                           longitudePanel);
    eastButton_ = NewRadio(QStringLiteral("RadEst"), Text(UiText::East), Text(UiText::EastHint),
                           longitudePanel);
    auto* longitudeHemisphere = new QButtonGroup(this);
    longitudeHemisphere->addButton(westButton_);
    longitudeHemisphere->addButton(eastButton_);
    eastButton_->setChecked(true);
    zoneHoursEdit_ =
        NewSpinEdit(QStringLiteral("GMTEdit"), -kTimeZoneHoursLimit, kTimeZoneHoursLimit, 1,
                    Text(UiText::ZoneHoursHint), longitudePanel);
    zoneMinutesEdit_ =
        NewSpinEdit(QStringLiteral("GMTMinEdit"), -kTimeZoneMinutesLimit, kTimeZoneMinutesLimit,
                    kTimeZoneMinutesStep, Text(UiText::ZoneMinutesHint), longitudePanel);

    auto* longitudeLayout = new QGridLayout(longitudePanel);
    longitudeLayout->setContentsMargins(8, 4, 8, 4);
    longitudeLayout->setVerticalSpacing(2);
    longitudeLayout->addWidget(NewTitle(Text(UiText::LongitudeHeading), longitudePanel), 0, 0, 2,
                               1);
    longitudeLayout->setColumnMinimumWidth(1, 6);
    longitudeLayout->addWidget(NewLabel(Text(UiText::Degrees), longitudeDegrees_, longitudePanel),
                               0, 2);
    longitudeLayout->addWidget(longitudeDegrees_, 1, 2);
    longitudeDegrees_->setMinimumWidth(kLongitudeBoxWidth);
    longitudeLayout->addWidget(
        NewLabel(Text(UiText::MinutesShort), longitudeMinutes_, longitudePanel), 0, 3);
    longitudeLayout->addWidget(longitudeMinutes_, 1, 3);
    longitudeLayout->addWidget(
        NewLabel(Text(UiText::SecondsShort), longitudeSeconds_, longitudePanel), 0, 4);
    longitudeLayout->addWidget(longitudeSeconds_, 1, 4);
    longitudeLayout->addWidget(westButton_, 0, 5);
    longitudeLayout->addWidget(eastButton_, 1, 5);
    longitudeLayout->setColumnMinimumWidth(6, 12);
    longitudeLayout->addWidget(
        NewLabel(Text(UiText::UniversalTimeOffset), zoneHoursEdit_, longitudePanel), 0, 7);
    longitudeLayout->addWidget(zoneHoursEdit_, 1, 7);
    longitudeLayout->addWidget(new QLabel(Text(UiText::HoursUnit), longitudePanel), 1, 8);
    longitudeLayout->addWidget(new QLabel(Text(UiText::UniversalTime), longitudePanel), 0, 8, 1, 3);
    longitudeLayout->addWidget(zoneMinutesEdit_, 1, 9);
    longitudeLayout->addWidget(new QLabel(Text(UiText::MinutesUnit), longitudePanel), 1, 10);
    longitudeLayout->setColumnStretch(11, 1);

    // The map takes what the panels leave.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(worldMap_, 0, 0);
    layout->addWidget(latitudePanel, 0, 1);
    layout->addWidget(longitudePanel, 1, 0, 1, 2);
    resize(kDialogWidth, kDialogHeight);
    // Centred on the screen rather than over the window that opens it; a position the user
    // then gives it is kept from one showing to the next.
    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }

    connect(worldMap_, &TWorldMap::Pressed, this, &PositionDialog::MapMouseDown);
    connect(worldMap_, &TWorldMap::Moved, this, &PositionDialog::MapMouseMove);
    connect(worldMap_, &TWorldMap::Released, this, &PositionDialog::MapMouseUp);
    connect(okButton_, &QPushButton::clicked, this, &PositionDialog::OkButtonClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PositionDialog::SetDial(Sundial* dial) {
    dial_ = dial;
}

void PositionDialog::FormActivate() {
    dragging_ = false;
    if (dial_ == nullptr) {
        return;
    }
    const double latitude = dial_->Latitude.Value();
    (latitude >= 0.0 ? northButton_ : southButton_)->setChecked(true);
    latitudeDegrees_->setValue(std::fabs(latitude));
    latitudeMinutes_->setValue(0);
    latitudeSeconds_->setValue(0);

    // Greenwich itself opens as east.
    const double longitude = dial_->Longitude.Value();
    (longitude > 0.0 ? westButton_ : eastButton_)->setChecked(true);
    longitudeDegrees_->setValue(std::fabs(longitude));
    longitudeMinutes_->setValue(0);
    longitudeSeconds_->setValue(0);

    zoneHoursEdit_->setValue(dial_->TimeZoneHours);
    zoneMinutesEdit_->setValue(dial_->TimeZoneMinutes);
}

void PositionDialog::OkButtonClick() {
    // A number still being typed counts as typed, bounded as on leaving its box.
    const std::initializer_list<QAbstractSpinBox*> boxes = {
        latitudeDegrees_,  latitudeMinutes_,  latitudeSeconds_, longitudeDegrees_,
        longitudeMinutes_, longitudeSeconds_, zoneHoursEdit_,   zoneMinutesEdit_};
    for (QAbstractSpinBox* box : boxes) {
        box->interpretText();
    }
    if (dial_ != nullptr) {
        // Both values lie within ±180, which the record's reals always hold.
        (void)dial_->Latitude.Set(AngleFromDms(latitudeDegrees_->value(), latitudeMinutes_->value(),
                                               latitudeSeconds_->value(), kLatitudeLimitDeg,
                                               southButton_->isChecked()));
        (void)dial_->Longitude.Set(
            AngleFromDms(longitudeDegrees_->value(), longitudeMinutes_->value(),
                         longitudeSeconds_->value(), kLongitudeLimitDeg, eastButton_->isChecked()));
        dial_->TimeZoneHours = static_cast<std::int16_t>(zoneHoursEdit_->value());
        dial_->TimeZoneMinutes = static_cast<std::int16_t>(zoneMinutesEdit_->value());
    }
    accept();
}

void PositionDialog::MapMouseDown(QPoint p) {
    dragging_ = true;
    PickPoint(p);
}

void PositionDialog::MapMouseMove(QPoint p) {
    if (dragging_) {
        PickPoint(p);
    }
}

void PositionDialog::MapMouseUp(QPoint p) {
    dragging_ = false;
    PickPoint(p);
}

void PositionDialog::PickPoint(QPoint p) {
    const int width = worldMap_->width();
    const int height = worldMap_->height();
    if (width <= 0 || height <= 0) {
        return; // a map with no area has no point to pick
    }
    const MapPick pick = PickOnMap(p.x(), p.y(), width, height);
    (pick.North() ? northButton_ : southButton_)->setChecked(true);
    latitudeDegrees_->setValue(pick.LatitudeDegrees());
    zoneHoursEdit_->setValue(pick.timeZoneHours);
    (pick.West() ? westButton_ : eastButton_)->setChecked(true);
    longitudeDegrees_->setValue(pick.LongitudeDegrees());
}

void PositionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
    okButton_->setFocus();
}

} // namespace umbrak

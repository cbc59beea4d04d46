// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/sunazimuthtool.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "astro/sunposition.h"
#include "model/sundial.h"
#include "output/printer.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/printcommand.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

constexpr int kClientWidth = 410;
constexpr int kClientHeight = 452; // room for the precise sun box under the pickers

// Font changes only when asked: a pointSize of 0 and bold false keep the parent's font, while
// NewLabel("AzLbl", this, 14, true) gives a 14-point bold label for the two main results.
QLabel* NewLabel(const char* name, QWidget* parent, int pointSize = 0, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (pointSize > 0 || bold) {
        QFont font = label->font();
        if (pointSize > 0) {
            font.setPointSize(pointSize);
        }
        font.setBold(bold);
        label->setFont(font);
    }
    return label;
}

// Every UiText and every computed text reaches the widgets through this UTF-8 conversion.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// position_ is kept as a reference, so the PositionDialog passed in must live as long as this
// tool.
SunAzimuthTool::SunAzimuthTool(PositionDialog& positionForm, QWidget* parent)
    : QDialog(parent), position_(positionForm) {
    setObjectName(QStringLiteral("DecliSupport"));
    setWindowTitle(Text(UiText::SunAzimuthTitle));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewLabel("TitleLbl", this, 0, true));
    // The title label is fetched back by its object name, so no other child may be called
    // "TitleLbl".
    findChild<QLabel*>(QStringLiteral("TitleLbl"))->setText(Text(UiText::SunInPlane));

    datePicker_ = new QDateEdit(this);
    datePicker_->setObjectName(QStringLiteral("DatePicker"));
    // The date follows the user's locale in its short form, while the time always shows seconds,
    // since the clock passed to the sun computation carries seconds.
    datePicker_->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    timePicker_ = new QTimeEdit(this);
    timePicker_->setObjectName(QStringLiteral("TimePicker"));
    timePicker_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Set once: the pickers keep what the user left in them from one use to the next.
    const QDateTime now = QDateTime::currentDateTime();
    datePicker_->setDate(now.date());
    timePicker_->setTime(now.time());
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(datePicker_);
    pickers->addWidget(timePicker_);
    layout->addLayout(pickers);
    preciseBox_ = new QCheckBox(Text(UiText::PreciseSunBox), this);
    preciseBox_->setObjectName(QStringLiteral("SoleilPrecisBox"));
    preciseBox_->setToolTip(Text(UiText::PreciseSunHint));
    layout->addWidget(preciseBox_);

    azimuthLabel_ = NewLabel("AzLbl", this, 14, true);
    altitudeLabel_ = NewLabel("HauteurSolLb", this, 14, true);
    layout->addWidget(azimuthLabel_);
    layout->addWidget(altitudeLabel_);

    auto* ephemeris = new QFrame(this);
    ephemeris->setFrameShape(QFrame::Panel);
    ephemeris->setFrameShadow(QFrame::Sunken);
    auto* ephemerisLayout = new QVBoxLayout(ephemeris);
    equationOfTimeLabel_ = NewLabel("EqTempsLbl", ephemeris);
    declinationLabel_ = NewLabel("DecSolLbl", ephemeris);
    localNoonLabel_ = NewLabel("HmeriLocLb", ephemeris);
    sunriseLabel_ = NewLabel("HLeverLbl", ephemeris);
    sunsetLabel_ = NewLabel("HCoucherLbl", ephemeris);
    // The order of this list is the top-to-bottom order of the ephemeris lines in the sunken
    // panel.
    for (QLabel* label :
         {equationOfTimeLabel_, declinationLabel_, localNoonLabel_, sunriseLabel_, sunsetLabel_}) {
        ephemerisLayout->addWidget(label);
    }
    layout->addWidget(ephemeris);

    auto* place = new QGroupBox(this);
    auto* placeLayout = new QVBoxLayout(place);
    longitudeLabel_ = NewLabel("LongiText", place);
    latitudeLabel_ = NewLabel("LatiText", place);
    auto* latiBtn = new QPushButton(Text(UiText::ChangePositionButton), place);
    latiBtn->setObjectName(QStringLiteral("LatiBtn"));
    latiBtn->setCursor(Qt::WhatsThisCursor);
    latiBtn->setToolTip(Text(UiText::ChangePositionHint));
    placeLayout->addWidget(longitudeLabel_);
    auto* latiRow = new QHBoxLayout;
    latiRow->addWidget(latitudeLabel_, 1);
    latiRow->addWidget(latiBtn);
    placeLayout->addLayout(latiRow);
    layout->addWidget(place);

    auto* buttons = new QHBoxLayout;
    auto* impressionBtn = new QPushButton(Text(UiText::SunAzimuthPrint), this);
    impressionBtn->setObjectName(QStringLiteral("ImpressionBtn"));
    // Without this, the print button could become the dialog's default button when focused, and
    // Enter would raise the print question instead of closing.
    impressionBtn->setAutoDefault(false);
    QPushButton* ok = NewOkButton("BitBtn1", this);
    buttons->addWidget(impressionBtn);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // The pickers were filled before these connections, so building the dialog computes nothing;
    // the first results come from showEvent.
    connect(datePicker_, &QDateEdit::dateChanged, this, [this] { DatePickerChange(); });
    connect(timePicker_, &QTimeEdit::timeChanged, this, [this] { DatePickerChange(); });
    connect(preciseBox_, &QCheckBox::toggled, this, [this] { DatePickerChange(); });
    connect(latiBtn, &QPushButton::clicked, this, [this] { PositionButtonClick(); });
    connect(impressionBtn, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// repaint may be empty; PositionButtonClick tests it before calling.
void SunAzimuthTool::SetDial(Sundial* dial, std::function<void()> repaint) {
    dial_ = dial;
    repaint_ = std::move(repaint);
}

// The base showEvent runs first so that the window has a screen. The dialog is then centred on
// that screen's available area, and the results are recomputed with whatever the pickers still
// hold.
void SunAzimuthTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

void SunAzimuthTool::FormActivate() {
    Compute();
}

void SunAzimuthTool::DatePickerChange() {
    Compute();
}

// With no dial, the labels keep their previous texts. The place comes from the dial, and the clock
// from the pickers without the year, which only the precise path uses.
void SunAzimuthTool::Compute() {
    if (dial_ == nullptr) {
        return;
    }
    SunPlace place;
    place.latitudeDeg = dial_->Latitude;
    place.longitudeDeg = dial_->Longitude;
    place.timeZoneHours = dial_->TimeZoneHours;
    place.timeZoneMinutes = dial_->TimeZoneMinutes;
    const QDate date = datePicker_->date();
    const QTime time = timePicker_->time();
    SunClock when;
    when.day = date.day();
    when.month = date.month();
    when.hours = time.hour();
    when.minutes = time.minute();
    when.seconds = time.second();
    // The locale's decimal separator goes into every number text, so a French locale gives a
    // comma, as in "12,5".
    const std::string separator = QLocale().decimalPoint().toStdString();
    SunPositionTexts texts = ComputeSunPositionTexts(place, when, separator);
    if (preciseBox_->isChecked()) {
        // A record whose place puts the instants beyond ERFA's reach shows no result rather
        // than the perpetual sun's under the precise box.
        SunPositionTexts placeOnly;
        // Longitude and latitude depend only on the place, so they stay valid even when the
        // precise computation gives nothing.
        placeOnly.longitude = texts.longitude;
        placeOnly.latitude = texts.latitude;
        texts =
            ComputePreciseSunPositionTexts(place, date.year(), when, separator).value_or(placeOnly);
    }
    // Every label is rewritten on each call, so no text from an earlier date or place is left
    // behind.
    latitudeLabel_->setText(Text(texts.latitude));
    longitudeLabel_->setText(Text(texts.longitude));
    azimuthLabel_->setText(Text(texts.azimuth));
    altitudeLabel_->setText(Text(texts.altitude));
    equationOfTimeLabel_->setText(Text(texts.equationOfTime));
    declinationLabel_->setText(Text(texts.declination));
    localNoonLabel_->setText(Text(texts.meridianPassage));
    sunriseLabel_->setText(Text(texts.sunrise));
    sunsetLabel_->setText(Text(texts.sunset));
}

void SunAzimuthTool::PositionButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    // The position dialog is pointed at this dial before it runs, because the same dialog object
    // is shared with the rest of the program.
    position_.SetDial(dial_);
    if (Ui().ExecDialog(position_) != QDialog::Accepted) {
        return;
    }
    // This runs only after OK, so a cancelled position dialog neither marks the dial modified nor
    // repaints its window. The texts are recomputed first, so they show the new place.
    Compute();
    dial_->Modified = true;
    if (repaint_) {
        repaint_();
    }
}

void SunAzimuthTool::PrintButtonClick() {
    // The question is asked before the printer is checked, so a Yes with no printer set prints
    // nothing and says nothing.
    if (Ui().Ask(this, Text(UiText::PrintQuestion), Text(UiText::SunAzimuthPrintCaption),
                 MessageIcon::Question, AskButtons::YesNo) != Answer::Yes) {
        return;
    }
    if (printer_ == nullptr) {
        return;
    }
    // The dialog is printed as it stands on screen, with its current labels, rather than as a
    // separately laid-out report.
    PrintWindowImage(*this, *printer_);
}

} // namespace umbrak

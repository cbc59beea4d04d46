// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/coloursdialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>
#include <numbers>

#include "output/colours.h"
#include "ui/dialogs/spinedit.h"
#include "ui/texts/uitext.h"
#include "ui/texts/widgettexts.h"
#include "ui/uiservices.h"

#include "ui_coloursdialog.h"

namespace umbrak {
namespace {

// The side of the sun, in pixels.
constexpr int kPictureSize = 76;

// The form holds no text: each control takes its own from the tables, in the interface's
// language.
constexpr WidgetText kColoursTexts[] = {
    {"Label1", WidgetProperty::Text, UiText::ColourWidthUnit},
    {"LigneHorBtn", WidgetProperty::Text, UiText::ColourHourLines},
    {"LigneHorEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"DemiHBtn", WidgetProperty::Text, UiText::ColourHalfHours},
    {"DemiHEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"HItBtn", WidgetProperty::Text, UiText::ColourItalianHours},
    {"HItEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"HBabBtn", WidgetProperty::Text, UiText::ColourBabylonianHours},
    {"HBabEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"ArcBtn", WidgetProperty::Text, UiText::ColourDateArcs},
    {"ArcEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"MeriBtn", WidgetProperty::Text, UiText::ColourMeanTime},
    {"MeriEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"AxesBtn", WidgetProperty::Text, UiText::ColourOutline},
    {"AxesEdit", WidgetProperty::ToolTip, UiText::ColourWidthHint},
    {"CadranButton", WidgetProperty::Text, UiText::DialSurfaceButton},
    {"CadranButton", WidgetProperty::ToolTip, UiText::DialSurfaceHint},
    {"FondButton", WidgetProperty::Text, UiText::BackgroundButton},
    {"FondButton", WidgetProperty::ToolTip, UiText::BackgroundHint},
    {"OKBtn", WidgetProperty::Text, UiText::Ok},
    {"CancelBtn", WidgetProperty::Text, UiText::Cancel},
};

} // namespace

// A fixed square that passes mouse events through, so clicks on it reach whatever lies beneath.
SunPicture::SunPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(kPictureSize, kPictureSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Twelve triangular rays, alternately long and short, are drawn first and the gradient disc over
// them. Each ray's base lies on a circle of 0.36 of the size and spreads pi/28 to each side of its
// angle; its tip reaches 0.48 of the size for even rays and 0.42 for odd ones. With 76 pixels, the
// disc radius is 22.8, the ray bases are at 27.36 and the tips at 36.48 and 31.92, which leaves a
// gap of about 4.6 pixels around the disc.
void SunPicture::paintEvent(QPaintEvent*) {
    constexpr int kRays = 12;
    constexpr double kDiscRadius = 0.3; // of the picture's size
    constexpr double kRayInner = 0.36;
    constexpr double kRayOuter = 0.48;
    constexpr double kRayHalfAngle = std::numbers::pi / 28;
    const double size = kPictureSize;
    const QPointF centre(size / 2, size / 2);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xD9, 0x7A, 0x0F), 1.2));
    painter.setBrush(QColor(0xF5, 0xA6, 0x23));
    for (int k = 0; k < kRays; ++k) {
        // k = 0 points right; with Qt's downward y, the rays then go round clockwise, thirty
        // degrees apart.
        const double angle = 2 * std::numbers::pi * k / kRays;
        const double reach = (k % 2 == 0 ? kRayOuter : kRayOuter - 0.06) * size;
        QPainterPath ray;
        ray.moveTo(centre +
                   QPointF(std::cos(angle - kRayHalfAngle), std::sin(angle - kRayHalfAngle)) *
                       (kRayInner * size));
        ray.lineTo(centre + QPointF(std::cos(angle), std::sin(angle)) * reach);
        ray.lineTo(centre +
                   QPointF(std::cos(angle + kRayHalfAngle), std::sin(angle + kRayHalfAngle)) *
                       (kRayInner * size));
        ray.closeSubpath();
        painter.drawPath(ray);
    }
    // The gradient's centre is 0.08 of the size (about 6 pixels) up and left of the disc's centre,
    // which gives the disc a highlight there.
    QRadialGradient disc(centre - QPointF(size * 0.08, size * 0.08), kDiscRadius * size);
    disc.setColorAt(0, QColor(0xFF, 0xF3, 0x9A));
    disc.setColorAt(1, QColor(0xF7, 0xC2, 0x2B));
    painter.setBrush(disc);
    painter.drawEllipse(centre, kDiscRadius * size, kDiscRadius * size);
}

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {}

void ColourSwatch::SetBrushColour(const QColor& colour) {
    brush_ = colour;
    update();
}

void ColourSwatch::SetPenColour(const QColor& colour) {
    pen_ = colour;
    update();
}

// The frame comes from filling everything in the pen colour and then all but a one-pixel border in
// the brush colour. A widget 1 or 2 pixels wide has no valid inside and shows only the pen colour;
// 3 pixels leave a 1-pixel inside.
void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), pen_);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.isValid()) {
        painter.fillRect(inside, brush_);
    }
}

ColoursDialog::ColoursDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::ColoursDialog>()) {
    ui_->setupUi(this);
    setWindowTitle(Text(UiText::ColoursTitle));
    SetWidgetTexts(*this, kColoursTexts);
    // The window colour serves until FormActivate reads the dial's background, and stays for good
    // when no dial is set.
    background_ = palette().color(QPalette::Window);

    const Ui::ColoursDialog& ui = *ui_;
    // Ties each row's controls to its click and width handlers, so that a single loop can store
    // the rows and connect them.
    struct RowWiring {
        Row row;
        void (ColoursDialog::*click)();
        void (ColoursDialog::*change)();
    };
    // In the order of the rows (see RowIndex).
    const RowWiring wiring[kRowCount] = {
        {{kLineHours, ui.LigneHorBtn, ui.LigneHorEdit, ui.LigneHorShp},
         &ColoursDialog::HourLinesButtonClick,
         &ColoursDialog::HourLinesWidthChange},
        {{kLineHalfHours, ui.DemiHBtn, ui.DemiHEdit, ui.DemiHShp},
         &ColoursDialog::HalfHoursButtonClick,
         &ColoursDialog::HalfHoursWidthChange},
        {{kLineItalic, ui.HItBtn, ui.HItEdit, ui.HitShp},
         &ColoursDialog::ItalianHoursButtonClick,
         &ColoursDialog::ItalianHoursWidthChange},
        {{kLineBabylonian, ui.HBabBtn, ui.HBabEdit, ui.HBabShp},
         &ColoursDialog::BabylonianHoursButtonClick,
         &ColoursDialog::BabylonianHoursWidthChange},
        {{kLineDateArcs, ui.ArcBtn, ui.ArcEdit, ui.ArcShp},
         &ColoursDialog::DateArcsButtonClick,
         &ColoursDialog::DateArcsWidthChange},
        {{kLineMeanTime, ui.MeriBtn, ui.MeriEdit, ui.MeriShp},
         &ColoursDialog::MeanTimeButtonClick,
         &ColoursDialog::MeanTimeWidthChange},
        {{kLineOutline, ui.AxesBtn, ui.AxesEdit, ui.AxesShp},
         &ColoursDialog::AxesButtonClick,
         &ColoursDialog::AxesWidthChange},
    };
    // rows_ is indexed by RowIndex and each handler looks its row up by index, so the table's
    // entries must follow that enumeration: swapping two entries would make a button edit the
    // other family.
    for (int i = 0; i < kRowCount; ++i) {
        const RowWiring& w = wiring[i];
        rows_[static_cast<std::size_t>(i)] = w.row;
        connect(w.row.button, &QPushButton::clicked, this, w.click);
        connect(w.row.edit, &QSpinBox::valueChanged, this, w.change);
    }

    connect(ui.CadranButton, &QPushButton::clicked, this, &ColoursDialog::DialColourButtonClick);
    connect(ui.FondButton, &QPushButton::clicked, this, &ColoursDialog::BackgroundButtonClick);
    connect(ui.OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ColoursDialog::~ColoursDialog() = default;

void ColoursDialog::SetDial(Sundial* dial) {
    dial_ = dial;
}

void ColoursDialog::FormActivate() {
    if (dial_ == nullptr) {
        return;
    }
    // Only the brush of Shape1, the dial surface behind the rows, changes.
    ui_->Shape1->SetBrushColour(ResolveColour(dial_->DialColor));
    background_ = ResolveColour(dial_->BackgroundColor);
    update();
    for (int i = 0; i < kRowCount; ++i) {
        const auto row = static_cast<RowIndex>(i);
        ShowRowColour(row);
        rows_[static_cast<std::size_t>(i)].edit->setValue(
            dial_->LineWidths[rows_[static_cast<std::size_t>(i)].family]);
        // setValue emits valueChanged, and so calls the row's width handler, only when the number
        // changes; this explicit call sizes the bar when the field already held the dial's width.
        ShowBarWidth(row);
    }
}

void ColoursDialog::FormClose() {
    if (dial_ == nullptr) {
        return;
    }
    for (const Row& row : rows_) {
        // A number still being typed counts as if the field had been left.
        row.edit->interpretText();
        // The field's value is narrowed to the record's 16-bit width.
        dial_->LineWidths[row.family] = static_cast<std::int16_t>(row.edit->value());
    }
}

// QDialog's accept and reject, and through them the close box and Escape, all end here, which is
// why the widths are stored in done rather than in an OK handler.
void ColoursDialog::done(int result) {
    FormClose();
    QDialog::done(result);
}

void ColoursDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// The whole client area is filled in the background colour; the child widgets, Shape1 among them,
// paint over it and leave the background showing as a border.
void ColoursDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

// The stored colour is resolved for the picker and turned back into a colour reference only on
// confirmation; on cancel, `colour` is left as it was.
bool ColoursDialog::ChooseColour(Colour& colour) {
    QColor chosen = ResolveColour(colour);
    if (!Ui().ChooseColour(this, chosen)) {
        return false;
    }
    colour = ColourReference(chosen);
    return true;
}

void ColoursDialog::ShowRowColour(RowIndex row) {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Pen and brush take the same colour, so the bar is solid with no distinct frame. dial_ is
    // read unchecked here: both callers have checked it for null.
    const QColor colour = ResolveColour(dial_->LineColors[r.family]);
    r.bar->SetBrushColour(colour);
    r.bar->SetPenColour(colour);
}

void ColoursDialog::ShowBarWidth(RowIndex row) {
    // Widths are tenths of a millimetre: one pixel per tenth, plus one so that a width of 0
    // (the thinnest pen) still shows.
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Example: a width of 5 (half a millimetre) gives a bar 6 pixels wide, and a width of 0 gives
    // 1 pixel.
    r.bar->setFixedWidth(r.edit->value() + 1);
}

void ColoursDialog::ChooseRowColour(RowIndex row) {
    if (dial_ == nullptr) {
        return;
    }
    // The colour is written straight into the dial's LineColors; the bar is repainted only when
    // the user confirmed.
    if (ChooseColour(dial_->LineColors[rows_[static_cast<std::size_t>(row)].family])) {
        ShowRowColour(row);
    }
}

// Each button handler names its own row, and the row supplies the family, so these handlers and
// the wiring table must agree.
void ColoursDialog::HourLinesButtonClick() {
    ChooseRowColour(kRowHours);
}
void ColoursDialog::HalfHoursButtonClick() {
    ChooseRowColour(kRowHalf);
}
void ColoursDialog::ItalianHoursButtonClick() {
    ChooseRowColour(kRowItalic);
}
void ColoursDialog::BabylonianHoursButtonClick() {
    ChooseRowColour(kRowBabylonian);
}
void ColoursDialog::DateArcsButtonClick() {
    ChooseRowColour(kRowArcs);
}
void ColoursDialog::MeanTimeButtonClick() {
    ChooseRowColour(kRowMeanTime);
}
void ColoursDialog::AxesButtonClick() {
    ChooseRowColour(kRowAxes);
}

// Width handlers only resize the bar; the dial's LineWidths change in FormClose.
void ColoursDialog::HourLinesWidthChange() {
    ShowBarWidth(kRowHours);
}
void ColoursDialog::HalfHoursWidthChange() {
    ShowBarWidth(kRowHalf);
}
void ColoursDialog::ItalianHoursWidthChange() {
    ShowBarWidth(kRowItalic);
}
void ColoursDialog::BabylonianHoursWidthChange() {
    ShowBarWidth(kRowBabylonian);
}
void ColoursDialog::DateArcsWidthChange() {
    ShowBarWidth(kRowArcs);
}
void ColoursDialog::MeanTimeWidthChange() {
    ShowBarWidth(kRowMeanTime);
}
void ColoursDialog::AxesWidthChange() {
    ShowBarWidth(kRowAxes);
}

// The chosen surface colour goes into the dial at once, and Shape1 is repainted with it.
void ColoursDialog::DialColourButtonClick() {
    if (dial_ != nullptr && ChooseColour(dial_->DialColor)) {
        ui_->Shape1->SetBrushColour(ResolveColour(dial_->DialColor));
    }
}

void ColoursDialog::BackgroundButtonClick() {
    if (dial_ != nullptr && ChooseColour(dial_->BackgroundColor)) {
        // The new background shows on the next paint of the dialog, which update schedules.
        background_ = ResolveColour(dial_->BackgroundColor);
        update();
    }
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/coloursdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "output/colours.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialogs/spinedit.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// Widths are tenths of a millimetre; the bars show them one pixel per tenth, plus one so that
// a width of 0 (the thinnest pen) still shows.
constexpr int kMinWidth = 0;
constexpr int kMaxWidth = 100;
constexpr int kBarHeight = 10;
constexpr int kBarColumnWidth = kMaxWidth + 1 + 8;
constexpr int kPictureSize = 76;

// A little sun, for decoration only.
class SunPicture : public QWidget {
public:
    explicit SunPicture(QWidget* parent) : QWidget(parent) {
        setFixedSize(kPictureSize, kPictureSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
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
        QRadialGradient disc(centre - QPointF(size * 0.08, size * 0.08), kDiscRadius * size);
        disc.setColorAt(0, QColor(0xFF, 0xF3, 0x9A));
        disc.setColorAt(1, QColor(0xF7, 0xC2, 0x2B));
        painter.setBrush(disc);
        painter.drawEllipse(centre, kDiscRadius * size, kDiscRadius * size);
    }
};

} // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {}

void ColourSwatch::SetBrushColour(const QColor& colour) {
    brush_ = colour;
    update();
}

void ColourSwatch::SetPenColour(const QColor& colour) {
    pen_ = colour;
    update();
}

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
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CouleursDlg"));
    setWindowTitle(Text(UiText::ColoursTitle));
    setSizeGripEnabled(false);
    background_ = palette().color(QPalette::Window);

    // The dial's surface behind the rows, framed in black as the dial window frames the dial.
    dialSurface_ = new ColourSwatch(this);
    dialSurface_->setObjectName(QStringLiteral("Shape1"));

    struct RowText {
        LineFamily family;
        const char* button;
        UiText caption;
        const char* edit;
        const char* bar;
        void (ColoursDialog::*click)();
        void (ColoursDialog::*change)();
    };
    // In the order of the rows (see RowIndex).
    static const RowText kRowTexts[kRowCount] = {
        {kLineHours, "LigneHorBtn", UiText::ColourHourLines, "LigneHorEdit", "LigneHorShp",
         &ColoursDialog::HourLinesButtonClick, &ColoursDialog::HourLinesWidthChange},
        {kLineHalfHours, "DemiHBtn", UiText::ColourHalfHours, "DemiHEdit", "DemiHShp",
         &ColoursDialog::HalfHoursButtonClick, &ColoursDialog::HalfHoursWidthChange},
        {kLineItalic, "HItBtn", UiText::ColourItalianHours, "HItEdit", "HitShp",
         &ColoursDialog::ItalianHoursButtonClick, &ColoursDialog::ItalianHoursWidthChange},
        {kLineBabylonian, "HBabBtn", UiText::ColourBabylonianHours, "HBabEdit", "HBabShp",
         &ColoursDialog::BabylonianHoursButtonClick, &ColoursDialog::BabylonianHoursWidthChange},
        {kLineDateArcs, "ArcBtn", UiText::ColourDateArcs, "ArcEdit", "ArcShp",
         &ColoursDialog::DateArcsButtonClick, &ColoursDialog::DateArcsWidthChange},
        {kLineMeanTime, "MeriBtn", UiText::ColourMeanTime, "MeriEdit", "MeriShp",
         &ColoursDialog::MeanTimeButtonClick, &ColoursDialog::MeanTimeWidthChange},
        {kLineOutline, "AxesBtn", UiText::ColourOutline, "AxesEdit", "AxesShp",
         &ColoursDialog::AxesButtonClick, &ColoursDialog::AxesWidthChange},
    };

    const QString widthHint = Text(UiText::ColourWidthHint);
    auto* unitLabel = new QLabel(Text(UiText::ColourWidthUnit), dialSurface_);
    unitLabel->setObjectName(QStringLiteral("Label1"));
    unitLabel->setAutoFillBackground(true);
    unitLabel->setMargin(2);
    QPalette white = unitLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    unitLabel->setPalette(white);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(unitLabel, 0, 1, Qt::AlignCenter);
    grid->setColumnMinimumWidth(2, kBarColumnWidth);
    for (int i = 0; i < kRowCount; ++i) {
        const RowText& text = kRowTexts[i];
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.family = text.family;

        row.button = new QPushButton(Text(text.caption), dialSurface_);
        row.button->setObjectName(QString::fromLatin1(text.button));
        row.button->setAutoDefault(false);
        row.edit = new TSpinEdit(kMinWidth, kMaxWidth, 1, dialSurface_);
        row.edit->setObjectName(QString::fromLatin1(text.edit));
        row.edit->setToolTip(widthHint);
        row.bar = new ColourSwatch(dialSurface_);
        row.bar->setObjectName(QString::fromLatin1(text.bar));
        row.bar->setFixedSize(kMinWidth + 1, kBarHeight);

        grid->addWidget(row.button, i + 1, 0);
        grid->addWidget(row.edit, i + 1, 1);
        grid->addWidget(row.bar, i + 1, 2, Qt::AlignLeft | Qt::AlignVCenter);

        connect(row.button, &QPushButton::clicked, this, text.click);
        connect(row.edit, &QSpinBox::valueChanged, this, text.change);
    }

    auto* picture = new SunPicture(dialSurface_);
    picture->setObjectName(QStringLiteral("Image1"));
    auto* surface = new QHBoxLayout(dialSurface_);
    surface->setContentsMargins(12, 10, 12, 12);
    surface->setSpacing(12);
    surface->addLayout(grid);
    surface->addWidget(picture, 0, Qt::AlignTop);

    auto* cadranButton = new QPushButton(Text(UiText::DialSurfaceButton), this);
    cadranButton->setObjectName(QStringLiteral("CadranButton"));
    cadranButton->setToolTip(Text(UiText::DialSurfaceHint));
    cadranButton->setAutoDefault(false);
    auto* fondButton = new QPushButton(Text(UiText::BackgroundButton), this);
    fondButton->setObjectName(QStringLiteral("FondButton"));
    fondButton->setToolTip(Text(UiText::BackgroundHint));
    fondButton->setAutoDefault(false);
    auto* okButton = NewOkButton("OKBtn", this);
    auto* cancelButton = NewCancelButton("CancelBtn", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cadranButton);
    buttons->addWidget(fondButton);
    buttons->addStretch(1);
    buttons->addSpacing(24);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(dialSurface_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cadranButton, &QPushButton::clicked, this, &ColoursDialog::DialColourButtonClick);
    connect(fondButton, &QPushButton::clicked, this, &ColoursDialog::BackgroundButtonClick);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ColoursDialog::SetDial(Sundial* dial) {
    dial_ = dial;
}

void ColoursDialog::FormActivate() {
    if (dial_ == nullptr) {
        return;
    }
    dialSurface_->SetBrushColour(ResolveColour(dial_->DialColor));
    background_ = ResolveColour(dial_->BackgroundColor);
    update();
    for (int i = 0; i < kRowCount; ++i) {
        const auto row = static_cast<RowIndex>(i);
        ShowRowColour(row);
        rows_[static_cast<std::size_t>(i)].edit->setValue(
            dial_->LineWidths[rows_[static_cast<std::size_t>(i)].family]);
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
        dial_->LineWidths[row.family] = static_cast<std::int16_t>(row.edit->value());
    }
}

void ColoursDialog::done(int result) {
    FormClose();
    QDialog::done(result);
}

void ColoursDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void ColoursDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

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
    const QColor colour = ResolveColour(dial_->LineColors[r.family]);
    r.bar->SetBrushColour(colour);
    r.bar->SetPenColour(colour);
}

void ColoursDialog::ShowBarWidth(RowIndex row) {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    r.bar->setFixedWidth(r.edit->value() + 1);
}

void ColoursDialog::ChooseRowColour(RowIndex row) {
    if (dial_ == nullptr) {
        return;
    }
    if (ChooseColour(dial_->LineColors[rows_[static_cast<std::size_t>(row)].family])) {
        ShowRowColour(row);
    }
}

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

void ColoursDialog::DialColourButtonClick() {
    if (dial_ != nullptr && ChooseColour(dial_->DialColor)) {
        dialSurface_->SetBrushColour(ResolveColour(dial_->DialColor));
    }
}

void ColoursDialog::BackgroundButtonClick() {
    if (dial_ != nullptr && ChooseColour(dial_->BackgroundColor)) {
        background_ = ResolveColour(dial_->BackgroundColor);
        update();
    }
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/parametersdialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

#include "astro/trigo.h"
#include "model/dialkind.h"
#include "model/dialrules.h"
#include "model/units.h"
#include "trace/paramtexts.h"
#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialogs/parampagetexts.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

#include "ui/dialogs/dialogbuttons.h"
#include "ui_param_arcs.h"
#include "ui_param_devise.h"
#include "ui_param_dimensions.h"
#include "ui_param_fils.h"
#include "ui_param_lignes.h"
#include "ui_param_orientation.h"
#include "ui_param_style.h"

namespace umbrak {
namespace {

// The pages in tab order.
enum PageIndex : int {
    kPageDimensions,
    kPageOrientation,
    kPageStyle,
    kPageArcs,
    kPageLignes,
    kPageDevise,
    kPageFils,
};

// The date list: yellow on navy, in a fixed-pitch face so that its columns line up.
const QColor kArcListBackground(0, 0, 128);
const QColor kArcListText(255, 255, 0);
// Characters of the date column of a row (" 1/ 5"), under the heading " Date".
constexpr int kDateColumnChars = 5;

// The previews: the plane in blue, the straight style in red, a quarter of the box's
// half-width long.
const QColor kPreviewPlane(0, 0, 255);
const QColor kPreviewStyle(255, 0, 0);
constexpr double kPreviewStyleFraction = 4.0;

constexpr int kRightAngleDeg = 90;

constexpr int kMonthsInYear = 12;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::int16_t Tenths(const QSpinBox* field) {
    return static_cast<std::int16_t>(MmToTenths(field->value()));
}

// A line of a preview with its ends rounded to whole pixels.
void DrawPreviewLine(QPainter& painter, double x1, double y1, double x2, double y2) {
    painter.drawLine(QPoint(RoundHalfEven(x1), RoundHalfEven(y1)),
                     QPoint(RoundHalfEven(x2), RoundHalfEven(y2)));
}

} // namespace

struct ParametersDialog::Pages {
    QTabWidget* pageControl = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* annul = nullptr;
    QPushButton* appliquer = nullptr;
    Ui::ParamDimensions dimensions;
    Ui::ParamOrientation orientation;
    Ui::ParamStyle style;
    Ui::ParamArcs arcs;
    Ui::ParamLignes lignes;
    Ui::ParamDevise devise;
    Ui::ParamFils fils;
};

ParametersDialog::ParametersDialog(ArcDateDialog& dateDlg, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      arcDate_(dateDlg), ui_(std::make_unique<Pages>()) {
    setObjectName(QStringLiteral("Param"));
    setWindowTitle(Text(UiText::ParametersTitle));

    Pages& ui = *ui_;
    ui.pageControl = new QTabWidget(this);
    ui.pageControl->setObjectName(QStringLiteral("PageControl"));
    // Every caption in view: the dialog is as wide as its seven tabs.
    ui.pageControl->setUsesScrollButtons(false);
    // The forms hold their texts in French: each page takes them from the tables.
    const auto addPage = [&](auto& form, UiText caption, std::span<const WidgetText> texts) {
        auto* page = new QWidget(ui.pageControl);
        form.setupUi(page);
        SetWidgetTexts(*page, texts);
        ui.pageControl->addTab(page, Text(caption));
    };
    addPage(ui.dimensions, UiText::DimensionsPage, kDimensionsPageTexts);
    addPage(ui.orientation, UiText::OrientationPage, kOrientationPageTexts);
    addPage(ui.style, UiText::StylePage, kStylePageTexts);
    addPage(ui.arcs, UiText::DateArcsPage, kDateArcsPageTexts);
    addPage(ui.lignes, UiText::HourLinesPage, kHourLinesPageTexts);
    addPage(ui.devise, UiText::MottoPage, kMottoPageTexts);
    addPage(ui.fils, UiText::WiresPage, kWiresPageTexts);

    ui.ok = NewOkButton("BitBtn1", this);
    ui.annul = new QPushButton(Text(UiText::Cancel), this);
    ui.annul->setObjectName(QStringLiteral("BtnAnnul"));
    ui.appliquer = new QPushButton(Text(UiText::ApplyButton), this);
    ui.appliquer->setObjectName(QStringLiteral("AppliquerBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ui.ok);
    buttons->addWidget(ui.annul);
    buttons->addWidget(ui.appliquer);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui.pageControl, 1);
    layout->addLayout(buttons);

    ui.orientation.PaintBoxDecli->OnPaint = [this](QPainter& painter) {
        PaintDeclination(painter);
    };
    ui.orientation.PaintBoxIncli->OnPaint = [this](QPainter& painter) {
        PaintInclination(painter);
    };

    connect(ui.ok, &QPushButton::clicked, this, &ParametersDialog::OKButtonClick);
    connect(ui.annul, &QPushButton::clicked, this, &ParametersDialog::CancelButtonClick);
    connect(ui.appliquer, &QPushButton::clicked, this, &ParametersDialog::ApplyButtonClick);
    connect(ui.pageControl, &QTabWidget::currentChanged, this,
            &ParametersDialog::PageControlChange);

    const Ui::ParamDimensions& dims = ui.dimensions;
    connect(dims.LargeurEdit, &QSpinBox::valueChanged, this, &ParametersDialog::WidthChange);
    connect(dims.HauteurEdit, &QSpinBox::valueChanged, this, &ParametersDialog::HeightChange);
    connect(dims.DiametreEdit, &QSpinBox::editingFinished, this, &ParametersDialog::DiameterChange);
    connect(dims.CarreBtn, &QPushButton::clicked, this, &ParametersDialog::SquareButtonClick);

    const Ui::ParamOrientation& ori = ui.orientation;
    connect(ori.DecliEdit, &QSpinBox::valueChanged, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliMinEdit, &QSpinBox::valueChanged, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliOuestRB, &QRadioButton::toggled, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliEstRB, &QRadioButton::toggled, this, &ParametersDialog::DeclinationChange);
    connect(ori.IncliEdit, &QSpinBox::valueChanged, this, &ParametersDialog::InclinationChange);
    connect(ori.IncliMinEdit, &QSpinBox::valueChanged, this, &ParametersDialog::InclinationChange);
    connect(ori.PleinSudBtn, &QPushButton::clicked, this, &ParametersDialog::DueSouthButtonClick);
    connect(ori.PleinNordBtn, &QPushButton::clicked, this, &ParametersDialog::DueNorthButtonClick);
    connect(ori.Declinant90Btn, &QPushButton::clicked, this,
            &ParametersDialog::Declining90ButtonClick);
    connect(ori.Horizontal0Btn, &QPushButton::clicked, this,
            &ParametersDialog::Horizontal0ButtonClick);
    connect(ori.VerticalBtn, &QPushButton::clicked, this, &ParametersDialog::VerticalButtonClick);
    connect(ori.Horizontal180Btn, &QPushButton::clicked, this,
            &ParametersDialog::Horizontal180ButtonClick);

    connect(ui.style.AutoBtn, &QPushButton::clicked, this, &ParametersDialog::AutoStyleButtonClick);

    const Ui::ParamArcs& arcs = ui.arcs;
    connect(arcs.AjouterBtn, &QPushButton::clicked, this, &ParametersDialog::EditDateButtonClick);
    connect(arcs.ArcList, &QListWidget::itemDoubleClicked, this,
            &ParametersDialog::EditDateButtonClick);
    connect(arcs.SupprimerBtn, &QPushButton::clicked, this,
            &ParametersDialog::RemoveDateButtonClick);
    connect(arcs.PremierCB, &QCheckBox::toggled, this, &ParametersDialog::FirstOfMonthClick);
    connect(arcs.jourEdit, &QSpinBox::valueChanged, this, &ParametersDialog::FirstOfMonthClick);
    connect(arcs.ZodiaqueCB, &QCheckBox::toggled, this, &ParametersDialog::ZodiacClick);

    connect(ui.lignes.HeureSolCB, &QCheckBox::toggled, this, &ParametersDialog::SolarHoursClick);
    connect(ui.lignes.IntervalleEdit, &QSpinBox::editingFinished, this,
            &ParametersDialog::IntervalEditExit);

    connect(ui.fils.AutoFilsButton, &QPushButton::clicked, this,
            &ParametersDialog::AutoWiresButtonClick);

    FormCreate();
}

ParametersDialog::~ParametersDialog() = default;

void ParametersDialog::SetDial(Sundial* dial, std::function<void()> repaintWindow) {
    dial_ = dial;
    repaintWindow_ = std::move(repaintWindow);
    haveSnapshot_ = false;
}

void ParametersDialog::FormCreate() {
    Ui::ParamArcs& arcs = ui_->arcs;
    QListWidget* list = arcs.ArcList;

    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    list->setFont(fixed);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, kArcListBackground);
    colours.setColor(QPalette::Text, kArcListText);
    list->setPalette(colours);

    list->clear();
    for (int n = 1; n <= kArcSlotCount; ++n) {
        list->addItem(Text(FormatArcRow(n, 0, 0)));
    }
    // All 18 rows in view, and the headings over their columns.
    const QFontMetrics metrics(fixed);
    const int frame = 2 * list->frameWidth();
    const QString widest = Text(FormatArcRow(1, 28, 12));
    list->setFixedSize(metrics.horizontalAdvance(widest) + metrics.averageCharWidth() * 2 + frame,
                       list->sizeHintForRow(0) * kArcSlotCount + frame);
    arcs.DateHeadLb->setFont(fixed);
    arcs.DeclinaisonHeadLb->setFont(fixed);
    arcs.DateHeadLb->setFixedWidth(metrics.horizontalAdvance(QString(kDateColumnChars, u'0')) +
                                   list->frameWidth() + metrics.averageCharWidth() / 2);

    QComboBox* mottos = ui_->devise.DeviseBox;
    mottos->clear();
    for (const std::string_view motto : ReadyMottos()) {
        mottos->addItem(QString::fromUtf8(motto.data(), static_cast<qsizetype>(motto.size())));
    }
    mottos->setEditText(QString());

    ui_->pageControl->setCurrentIndex(kPageDimensions);
}

void ParametersDialog::ShowPagesAndControls() {
    const DialKind& kind = DialKindOf(dial_->DialType);
    const bool hoursFromSunrise =
        kind.hoursFromSunrise && HoursFromSunriseExist(dial_->Latitude.Value());
    const bool halfYears = kind.meanTime == MeanTimeLines::HalfYears;

    QTabWidget* pages = ui_->pageControl;
    pages->setTabVisible(kPageOrientation, kind.ShowsPage(ParameterPage::Orientation));
    pages->setTabVisible(kPageStyle, kind.ShowsPage(ParameterPage::Style));
    pages->setTabVisible(kPageArcs, kind.ShowsPage(ParameterPage::DateArcs));
    pages->setTabVisible(kPageLignes, kind.ShowsPage(ParameterPage::HourLines));
    pages->setTabVisible(kPageFils, kind.ShowsPage(ParameterPage::Wires));

    const auto show = [](std::initializer_list<QWidget*> widgets, bool visible) {
        for (QWidget* widget : widgets) {
            widget->setVisible(visible);
        }
    };
    const Ui::ParamLignes& lignes = ui_->lignes;
    const Ui::ParamArcs& arcs = ui_->arcs;
    const Ui::ParamDimensions& dims = ui_->dimensions;
    const Ui::ParamStyle& style = ui_->style;
    const Ui::ParamOrientation& ori = ui_->orientation;
    show({lignes.DemiHeureCB}, kind.halfHours);
    show({lignes.IncrementEdit, lignes.IncLb1, lignes.IncLbl2}, kind.hourLineStep);
    show({arcs.PrecisionEdit, arcs.PrecisLb1, arcs.PrecisLb2}, kind.arcStep);
    show({dims.DiametreEdit, dims.DiametreLb, dims.LongStyleLb}, kind.cylinder);
    show({lignes.EqTempsHiverCB}, kind.meanTime != MeanTimeLines::None);
    show({lignes.EqTempsEteCB}, halfYears);
    show({lignes.HBabCB, lignes.HItaCB, lignes.HAntiqCB}, hoursFromSunrise);
    show({lignes.IntervalleEdit, lignes.IntervalleLbl1, lignes.IntervalleLbl2}, halfYears);
    show({style.AngleSaLbl, style.AnglessLbl}, kind.hasPole);
    show({ori.Label11, ori.Label12, ori.Label13, ori.IncliEdit, ori.IncliMinEdit,
          ori.Horizontal0Btn, ori.VerticalBtn, ori.Horizontal180Btn, ori.PaintBoxIncli},
         kind.inclinable);
    show({lignes.HSinCB, lignes.RHsinEdit, lignes.HsinRLb, lignes.HsinmmLb}, kind.hasPole);

    if (kind.gnomonMovesWithDate) {
        pages->setTabText(kPageArcs, Text(UiText::StylePositionsPage));
    } else if (kind.ShowsPage(ParameterPage::DateArcs)) {
        pages->setTabText(kPageArcs, Text(UiText::DateArcsPage));
    }
    if (halfYears) {
        lignes.EqTempsHiverCB->setText(Text(UiText::EotWinterHours));
    } else if (kind.meanTime == MeanTimeLines::WholeYear) {
        lignes.EqTempsHiverCB->setText(Text(UiText::EotHours));
    }
}

void ParametersDialog::FormActivate() {
    if (dial_ == nullptr) {
        return;
    }
    const Sundial& d = *dial_;
    Pages& ui = *ui_;

    // 1. The copy that Annuler puts back.
    snapshot_ = d;
    haveSnapshot_ = true;
    // 2. The pages and controls the dial's type shows.
    ShowPagesAndControls();
    // 3. Whether the date arcs are labelled.
    ui.arcs.CBAfficheDate->setChecked(d.ShowDates);
    // 4. The sizes; the diameter and the style length of an altitude dial.
    const Ui::ParamDimensions& dims = ui.dimensions;
    dims.LargeurEdit->setValue(TenthsToMm(d.Width));
    dims.HauteurEdit->setValue(TenthsToMm(d.Height));
    dims.DiametreEdit->setValue(DiameterFromWidth(TenthsToMm(d.Width)));
    dims.LongStyleLb->setText(
        Text(AltitudeStyleLengthText(d.Height, d.Latitude.Value(), DecimalSeparator(), EnglishUI)));
    // 5. The hour lines.
    const Ui::ParamLignes& lignes = ui.lignes;
    lignes.IncrementEdit->setValue(d.HourLineStep);
    lignes.HeureSolCB->setChecked(d.ShowSolarHours);
    lignes.DemiHeureCB->setChecked(d.ShowHalfHours);
    lignes.DemiHeureCB->setEnabled(lignes.HeureSolCB->isChecked());
    ui.arcs.SolsticesCBox->setChecked(d.ShowSolstices);
    lignes.HLegaleCB->setChecked(d.ShowLegalHours);
    lignes.HLegaleCB->setText(
        Text(LegalTimeCaption(d.TimeZoneHours, d.TimeZoneMinutes, EnglishUI)));
    lignes.EqTempsHiverCB->setChecked(d.ShowEotWinter);
    lignes.EqTempsEteCB->setChecked(d.ShowEotSummer);
    lignes.HBabCB->setChecked(d.ShowBabylonian);
    lignes.HItaCB->setChecked(d.ShowItalic);
    lignes.HAntiqCB->setChecked(d.ShowAntiqueHours);
    lignes.IntervalleEdit->setValue(d.HourInterval);
    // 6. The declination and inclination fields.
    LoadOrientation();
    // 7. The date list, its first row current.
    QListWidget* list = ui.arcs.ArcList;
    for (int n = 1; n <= kArcSlotCount; ++n) {
        const DayMonth& slot = d.Arcs[n - 1];
        list->item(n - 1)->setText(Text(FormatArcRow(n, slot.day, slot.month)));
    }
    list->clearSelection();
    list->setCurrentRow(0);
    // 8. The style and what the last drawing says of it.
    const Ui::ParamStyle& style = ui.style;
    style.gEdit->setValue(TenthsToMm(d.StyleLength));
    style.gxEdit->setValue(TenthsToMm(d.StyleFootX));
    style.gyEdit->setValue(TenthsToMm(d.StyleFootY));
    LoadStyleGeometry();
    // 9. Motto, wires, sinuous hours, date arc precision.
    ui.devise.DevxEdit->setValue(TenthsToMm(d.MottoX));
    ui.devise.DevyEdit->setValue(TenthsToMm(d.MottoY));
    ui.devise.DeviseBox->setEditText(Text(d.Motto.Utf8()));
    const Ui::ParamFils& fils = ui.fils;
    fils.FilHorEdit->setValue(TenthsToMm(d.StyleLength));
    fils.FilVerEdit->setValue(TenthsToMm(d.SecondLength));
    fils.xfilEdit->setValue(TenthsToMm(d.StyleFootX));
    fils.yFilEdit->setValue(TenthsToMm(d.StyleFootY));
    lignes.HSinCB->setChecked(d.ShowSinuousHours);
    lignes.RHsinEdit->setValue(TenthsToMm(d.SecondLength));
    ui.arcs.PrecisionEdit->setValue(d.ArcStep);
    // 10. Both orientation previews drawn for this dial.
    PageControlChange();
}

void ParametersDialog::LoadOrientation() {
    const Ui::ParamOrientation& ori = ui_->orientation;
    const double declination = dial_->Declination.Value();
    const DegreesMinutes decli = SplitDegrees(declination);
    ori.DecliEdit->setValue(decli.degrees);
    ori.DecliMinEdit->setValue(decli.minutes);
    if (declination >= 0) {
        ori.DecliEstRB->setChecked(true);
    } else {
        ori.DecliOuestRB->setChecked(true);
    }
    const DegreesMinutes incli = SplitDegrees(dial_->Inclination.Value());
    ori.IncliEdit->setValue(incli.degrees);
    ori.IncliMinEdit->setValue(incli.minutes);
}

void ParametersDialog::LoadStyleGeometry() {
    const StyleGeometryTexts texts = StyleGeometryLabels(*dial_, DecimalSeparator(), EnglishUI);
    const Ui::ParamStyle& style = ui_->style;
    style.PoleLb->setText(Text(texts.pole));
    style.StyleLb->setText(Text(texts.style));
    style.SousStyleLb->setText(Text(texts.subStyle));
    style.AngleSaLbl->setText(Text(texts.subStyleAngle));
    style.AnglessLbl->setText(Text(texts.styleAngle));
}

void ParametersDialog::StoreFields() {
    Sundial& d = *dial_;
    const Pages& ui = *ui_;
    const Ui::ParamLignes& lignes = ui.lignes;
    const Ui::ParamOrientation& ori = ui.orientation;

    d.Width = Tenths(ui.dimensions.LargeurEdit);
    d.Height = Tenths(ui.dimensions.HauteurEdit);
    d.ShowSolstices = ui.arcs.SolsticesCBox->isChecked();
    d.ShowSolarHours = lignes.HeureSolCB->isChecked();
    d.ShowLegalHours = lignes.HLegaleCB->isChecked();
    d.ShowHalfHours = lignes.DemiHeureCB->isChecked();
    d.ShowEotWinter = lignes.EqTempsHiverCB->isChecked();
    d.ShowEotSummer = lignes.EqTempsEteCB->isChecked();
    d.ShowBabylonian = lignes.HBabCB->isChecked();
    d.ShowItalic = lignes.HItaCB->isChecked();
    d.ShowAntiqueHours = lignes.HAntiqCB->isChecked();
    d.ArcStep = static_cast<std::int16_t>(ui.arcs.PrecisionEdit->value());
    d.HourLineStep = static_cast<std::int16_t>(lignes.IncrementEdit->value());
    // Both angles to the whole minute, for every type (the fields hold what was loaded).
    static_cast<void>(d.Declination.Set(DeclinationFromFields(
        ori.DecliEdit->value(), ori.DecliMinEdit->value(), ori.DecliOuestRB->isChecked())));
    static_cast<void>(d.Inclination.Set(InclinationFieldsDeg()));
    IntervalEditExit();
    d.HourInterval = static_cast<std::int16_t>(lignes.IntervalleEdit->value());
    d.MottoX = Tenths(ui.devise.DevxEdit);
    d.MottoY = Tenths(ui.devise.DevyEdit);
    d.Motto.SetBytes(MottoBytes(ui.devise.DeviseBox->currentText().toStdString()));
    d.Modified = true;
    // The style's four fields belong to the Style and sinuous-hour controls of a polar-style
    // dial and to the wires of a bifilar dial; other types keep them as they are.
    const DialKind& kind = DialKindOf(d.DialType);
    if (kind.ShowsPage(ParameterPage::Style)) {
        d.StyleLength = Tenths(ui.style.gEdit);
        d.StyleFootX = Tenths(ui.style.gxEdit);
        d.StyleFootY = Tenths(ui.style.gyEdit);
        d.ShowSinuousHours = lignes.HSinCB->isChecked();
        if (lignes.HSinCB->isChecked()) {
            d.SecondLength = Tenths(lignes.RHsinEdit);
        }
    } else if (kind.ShowsPage(ParameterPage::Wires)) {
        d.StyleLength = Tenths(ui.fils.FilHorEdit);
        d.SecondLength = Tenths(ui.fils.FilVerEdit);
        d.StyleFootX = Tenths(ui.fils.xfilEdit);
        d.StyleFootY = Tenths(ui.fils.yFilEdit);
    }
    d.ShowDates = ui.arcs.CBAfficheDate->isChecked();
}

void ParametersDialog::OKButtonClick() {
    if (dial_ != nullptr) {
        StoreFields();
    }
    accept();
}

void ParametersDialog::CancelButtonClick() {
    reject();
}

void ParametersDialog::reject() {
    if (dial_ != nullptr && haveSnapshot_) {
        *dial_ = snapshot_;
    }
    QDialog::reject();
}

void ParametersDialog::ApplyButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    StoreFields();
    if (repaintWindow_) {
        repaintWindow_();
    }
    FormActivate();
}

void ParametersDialog::PageControlChange() {
    DeclinationChange();
    InclinationChange();
}

void ParametersDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored by the window system is not a new opening.
    if (!event->spontaneous()) {
        FormActivate();
        ui_->ok->setFocus();
    }
}

std::string ParametersDialog::DecimalSeparator() const {
    return QLocale().decimalPoint().toStdString();
}

// ---- Orientation ----

double ParametersDialog::DeclinationFieldsDeg() const {
    const Ui::ParamOrientation& ori = ui_->orientation;
    return JoinDegrees(ori.DecliEdit->value(), ori.DecliMinEdit->value());
}

double ParametersDialog::InclinationFieldsDeg() const {
    const Ui::ParamOrientation& ori = ui_->orientation;
    return JoinDegrees(ori.IncliEdit->value(), ori.IncliMinEdit->value());
}

void ParametersDialog::DeclinationChange() {
    ui_->orientation.PaintBoxDecli->update();
}

void ParametersDialog::InclinationChange() {
    // The wires of a bifilar dial are drawn on a vertical wall.
    if (dial_ != nullptr && DialKindOf(dial_->DialType).wires) {
        ui_->orientation.IncliEdit->setValue(kRightAngleDeg);
    }
    ui_->orientation.PaintBoxIncli->update();
}

// The plane seen from above: a compass circle, the plane across it, the style a quarter as
// long from the centre, pointing down for a south-facing dial, to the right for an eastern
// declination.
void ParametersDialog::PaintDeclination(QPainter& painter) const {
    const QWidget* box = ui_->orientation.PaintBoxDecli;
    const int e = box->width() / 2;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(0, 0, box->width() - 1, box->height() - 1));

    double a = DeclinationFieldsDeg();
    if (ui_->orientation.DecliEstRB->isChecked()) {
        a = -std::fabs(a);
    }
    a *= kRadPerDeg;
    painter.setPen(kPreviewPlane);
    DrawPreviewLine(painter, e - e * std::cos(a), e - e * std::sin(a), e + e * std::cos(a),
                    e + e * std::sin(a));
    const double s = a - std::numbers::pi / 2;
    painter.setPen(kPreviewStyle);
    DrawPreviewLine(painter, e, e, e - e * std::cos(s) / kPreviewStyleFraction,
                    e - e * std::sin(s) / kPreviewStyleFraction);
}

// The plane seen from the side: horizontal with the style up at 0, vertical with the style to
// the right at 90, the style down at 180.
void ParametersDialog::PaintInclination(QPainter& painter) const {
    const QWidget* box = ui_->orientation.PaintBoxIncli;
    const int e = box->width() / 2;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, 0, box->width() - 1, box->height() - 1));

    const double b = InclinationFieldsDeg() * kRadPerDeg;
    painter.setPen(kPreviewPlane);
    DrawPreviewLine(painter, e - e * std::cos(b), e - e * std::sin(b), e + e * std::cos(b),
                    e + e * std::sin(b));
    const double s = b + std::numbers::pi / 2;
    painter.setPen(kPreviewStyle);
    DrawPreviewLine(painter, e, e, e - e * std::cos(s) / kPreviewStyleFraction,
                    e - e * std::sin(s) / kPreviewStyleFraction);
}

void ParametersDialog::DueSouthButtonClick() {
    ui_->orientation.DecliEdit->setValue(0);
    ui_->orientation.DecliMinEdit->setValue(0);
}

void ParametersDialog::DueNorthButtonClick() {
    ui_->orientation.DecliEdit->setValue(kHalfTurnDeg);
    ui_->orientation.DecliMinEdit->setValue(0);
}

void ParametersDialog::Declining90ButtonClick() {
    ui_->orientation.DecliEdit->setValue(kRightAngleDeg);
    ui_->orientation.DecliMinEdit->setValue(0);
}

void ParametersDialog::Horizontal0ButtonClick() {
    ui_->orientation.IncliEdit->setValue(0);
    ui_->orientation.IncliMinEdit->setValue(0);
}

void ParametersDialog::VerticalButtonClick() {
    ui_->orientation.IncliEdit->setValue(kRightAngleDeg);
    ui_->orientation.IncliMinEdit->setValue(0);
}

void ParametersDialog::Horizontal180ButtonClick() {
    ui_->orientation.IncliEdit->setValue(kHalfTurnDeg);
    ui_->orientation.IncliMinEdit->setValue(0);
}

// ---- Dimensions ----

void ParametersDialog::WidthChange() {
    const Ui::ParamDimensions& dims = ui_->dimensions;
    dims.DiametreEdit->setValue(DiameterFromWidth(dims.LargeurEdit->value()));
}

void ParametersDialog::HeightChange() {
    if (dial_ == nullptr) {
        return;
    }
    const Ui::ParamDimensions& dims = ui_->dimensions;
    dims.LongStyleLb->setText(
        Text(AltitudeStyleLengthText(MmToTenths(dims.HauteurEdit->value()), dial_->Latitude.Value(),
                                     DecimalSeparator(), EnglishUI)));
}

void ParametersDialog::DiameterChange() {
    const Ui::ParamDimensions& dims = ui_->dimensions;
    dims.LargeurEdit->setValue(WidthFromDiameter(dims.DiametreEdit->value()));
}

void ParametersDialog::SquareButtonClick() {
    const Ui::ParamDimensions& dims = ui_->dimensions;
    const int side = (dims.HauteurEdit->value() + dims.LargeurEdit->value()) / 2;
    dims.LargeurEdit->setValue(side);
    dims.HauteurEdit->setValue(dims.LargeurEdit->value());
}

// ---- Style and wires ----

void ParametersDialog::AutoStyleButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    const AutomaticStyleMm automatic = AutomaticStyle(dial_->Height);
    const Ui::ParamStyle& style = ui_->style;
    style.gEdit->setValue(automatic.length);
    style.gxEdit->setValue(automatic.footX);
    style.gyEdit->setValue(automatic.footY);
}

void ParametersDialog::AutoWiresButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    const AutomaticWiresMm automatic = AutomaticWires(dial_->Height);
    const Ui::ParamFils& fils = ui_->fils;
    fils.FilHorEdit->setValue(automatic.horizontal);
    fils.FilVerEdit->setValue(automatic.vertical);
    fils.xfilEdit->setValue(automatic.crossingX);
    fils.yFilEdit->setValue(automatic.crossingY);
}

// ---- Date arcs ----

void ParametersDialog::SetArcDate(int n, int day, int month) {
    ui_->arcs.ArcList->item(n - 1)->setText(Text(FormatArcRow(n, day, month)));
    if (dial_ != nullptr) {
        dial_->Arcs[n - 1] =
            DayMonth{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month)};
    }
}

void ParametersDialog::EditDateButtonClick() {
    QListWidget* list = ui_->arcs.ArcList;
    const int row = list->currentRow();
    if (row < 0) {
        return;
    }
    const int n = row + 1;
    int day = 0;
    int month = 0;
    if (dial_ != nullptr && dial_->Arcs[row].day != 0) {
        day = dial_->Arcs[row].day;
        month = dial_->Arcs[row].month;
    } else {
        const QDate today = QDate::currentDate();
        day = today.day();
        month = today.month();
    }
    // The month first: the date dialog's calendar takes the day within the month it shows.
    arcDate_.SetMonth(month);
    arcDate_.SetDay(day);
    if (Ui().ExecDialog(arcDate_) == QDialog::Accepted) {
        SetArcDate(n, arcDate_.Day(), arcDate_.Month());
    }
    // Repeated clicks walk down the list.
    if (n < kArcSlotCount) {
        list->setCurrentRow(n);
    }
}

void ParametersDialog::RemoveDateButtonClick() {
    const QListWidget* list = ui_->arcs.ArcList;
    for (int n = 1; n <= kArcSlotCount; ++n) {
        if (list->item(n - 1)->isSelected()) {
            SetArcDate(n, 0, 0);
        }
    }
}

void ParametersDialog::FirstOfMonthClick() {
    const Ui::ParamArcs& arcs = ui_->arcs;
    const bool checked = arcs.PremierCB->isChecked();
    const int day = arcs.jourEdit->value();
    for (int month = 1; month <= kMonthsInYear; ++month) {
        if (checked) {
            SetArcDate(month, day, month);
        } else {
            SetArcDate(month, 0, 0);
        }
    }
}

void ParametersDialog::ZodiacClick() {
    const Ui::ParamArcs& arcs = ui_->arcs;
    const bool checked = arcs.ZodiaqueCB->isChecked();
    for (const ArcPreset& date : kZodiacArcDates) {
        if (checked) {
            SetArcDate(date.slot, date.day, date.month);
        } else {
            SetArcDate(date.slot, 0, 0);
        }
    }
    arcs.SolsticesCBox->setChecked(checked);
}

// ---- Hour lines ----

void ParametersDialog::SolarHoursClick() {
    const Ui::ParamLignes& lignes = ui_->lignes;
    lignes.DemiHeureCB->setEnabled(lignes.HeureSolCB->isChecked());
}

void ParametersDialog::IntervalEditExit() {
    QSpinBox* field = ui_->lignes.IntervalleEdit;
    field->setValue(RaiseToDivisorOf60(field->value()));
}

} // namespace umbrak

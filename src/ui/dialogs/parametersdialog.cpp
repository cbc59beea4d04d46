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
#include <initializer_list>
#include <span>

#include "model/dialkind.h"
#include "model/dialrules.h"
#include "model/units.h"
#include "trace/paramtexts.h"
#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialogs/orientationpreviews.h"
#include "ui/dialogs/parampagetexts.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

#include "ui/dialogs/dialogbuttons.h"
#include "ui_parameterspage_dates.h"
#include "ui_parameterspage_dimensions.h"
#include "ui_parameterspage_lines.h"
#include "ui_parameterspage_motto.h"
#include "ui_parameterspage_orientation.h"
#include "ui_parameterspage_style.h"
#include "ui_parameterspage_wires.h"

namespace umbrak {
namespace {

// The pages in tab order.
enum PageIndex : int {
    // Each value is the index of a tab, so the order here must match the order of the addPage
    // calls in the constructor; setTabVisible and setTabText find their tabs by these numbers.
    kPageDimensions,
    kPageOrientation,
    kPageStyle,
    kPageDates,
    kPageLines,
    kPageMotto,
    kPageWires,
};

// The date list: yellow on navy, in a fixed-pitch face so that its columns line up.
const QColor kArcListBackground(0, 0, 128);
const QColor kArcListText(255, 255, 0);
// Characters of the date column of a row (" 1/ 5"), under the heading " Date".
constexpr int kDateColumnChars = 5;

// Used for the declining-90 and vertical buttons, and for the inclination forced on a dial with
// wires.
constexpr int kRightAngleDeg = 90;

// FirstOfMonthClick fills only the first twelve slots, slot m taking month m; the remaining slots
// are never touched by it.
constexpr int kMonthsInYear = 12;

// fromStdString reads the bytes as UTF-8, which is what the text tables and row formatters give.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The fields show whole millimetres while the dial keeps its lengths in tenths as 16-bit integers;
// each write of a length to the dial goes through here.
std::int16_t Tenths(const QSpinBox* field) {
    return static_cast<std::int16_t>(MmToTenths(field->value()));
}

} // namespace

// The widgets themselves are parented to the dialog or its tab widget, so Qt deletes them; this
// struct only holds the pointers and the generated form structs that setupUi fills in the
// constructor.
struct ParametersDialog::Pages {
    QTabWidget* pageControl = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* annul = nullptr;
    QPushButton* appliquer = nullptr;
    Ui::ParametersPageDimensions dimensions;
    Ui::ParametersPageOrientation orientation;
    Ui::ParametersPageStyle style;
    Ui::ParametersPageDates dates;
    Ui::ParametersPageLines lines;
    Ui::ParametersPageMotto motto;
    Ui::ParametersPageWires wires;
};

// Builds the seven pages, the three buttons and every signal connection, then runs FormCreate once
// all widgets exist; no dial is attached until SetDial.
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
    addPage(ui.dates, UiText::DateArcsPage, kDateArcsPageTexts);
    addPage(ui.lines, UiText::HourLinesPage, kHourLinesPageTexts);
    addPage(ui.motto, UiText::MottoPage, kMottoPageTexts);
    addPage(ui.wires, UiText::WiresPage, kWiresPageTexts);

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

    // The preview boxes call these when they repaint; DeclinationChange and InclinationChange only
    // call update(), and the drawing happens here from the current field values.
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

    const Ui::ParametersPageDimensions& dims = ui.dimensions;
    // Width follows on every change, but diameter only on editingFinished: setValue never emits
    // editingFinished, so WidthChange setting the diameter does not bounce back into
    // DiameterChange.
    connect(dims.LargeurEdit, &QSpinBox::valueChanged, this, &ParametersDialog::WidthChange);
    connect(dims.HauteurEdit, &QSpinBox::valueChanged, this, &ParametersDialog::HeightChange);
    connect(dims.DiametreEdit, &QSpinBox::editingFinished, this, &ParametersDialog::DiameterChange);
    connect(dims.CarreBtn, &QPushButton::clicked, this, &ParametersDialog::SquareButtonClick);

    const Ui::ParametersPageOrientation& ori = ui.orientation;
    // All four declination controls only repaint the preview; nothing reaches the dial until
    // StoreFields.
    connect(ori.DecliEdit, &QSpinBox::valueChanged, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliMinEdit, &QSpinBox::valueChanged, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliOuestRB, &QRadioButton::toggled, this, &ParametersDialog::DeclinationChange);
    connect(ori.DecliEstRB, &QRadioButton::toggled, this, &ParametersDialog::DeclinationChange);
    // Both inclination fields pass through InclinationChange, which may also pin the degrees to a
    // right angle for a dial with wires.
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

    const Ui::ParametersPageDates& dates = ui.dates;
    // The button and a double click both edit the current row, then move the current row down by
    // one.
    connect(dates.AjouterBtn, &QPushButton::clicked, this, &ParametersDialog::EditDateButtonClick);
    connect(dates.ArcList, &QListWidget::itemDoubleClicked, this,
            &ParametersDialog::EditDateButtonClick);
    connect(dates.SupprimerBtn, &QPushButton::clicked, this,
            &ParametersDialog::RemoveDateButtonClick);
    // Ticking the box and changing the day both rewrite the first twelve slots, so a day change
    // while unticked clears them again.
    connect(dates.PremierCB, &QCheckBox::toggled, this, &ParametersDialog::FirstOfMonthClick);
    connect(dates.jourEdit, &QSpinBox::valueChanged, this, &ParametersDialog::FirstOfMonthClick);
    connect(dates.ZodiaqueCB, &QCheckBox::toggled, this, &ParametersDialog::ZodiacClick);

    connect(ui.lines.HeureSolCB, &QCheckBox::toggled, this, &ParametersDialog::SolarHoursClick);
    // The interval is corrected only when editing ends, not on each keystroke; StoreFields repeats
    // the correction.
    connect(ui.lines.IntervalleEdit, &QSpinBox::editingFinished, this,
            &ParametersDialog::IntervalEditExit);

    connect(ui.wires.AutoFilsButton, &QPushButton::clicked, this,
            &ParametersDialog::AutoWiresButtonClick);

    FormCreate();
}

ParametersDialog::~ParametersDialog() = default;

// Clearing haveSnapshot_ keeps a cancel before the next FormActivate from copying the previous
// dial's snapshot over the new one.
void ParametersDialog::SetDial(Sundial* dial, std::function<void()> repaintWindow) {
    dial_ = dial;
    repaintWindow_ = std::move(repaintWindow);
    haveSnapshot_ = false;
}

// Runs once: styles and sizes the date list, fills the motto choices and selects the first tab;
// dial values are loaded later by FormActivate.
void ParametersDialog::FormCreate() {
    Ui::ParametersPageDates& dates = ui_->dates;
    QListWidget* list = dates.ArcList;

    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    list->setFont(fixed);
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, kArcListBackground);
    colours.setColor(QPalette::Text, kArcListText);
    list->setPalette(colours);

    // Exactly kArcSlotCount rows are created here and never added or removed; FormActivate,
    // SetArcDate and RemoveDateButtonClick index them with item(n - 1) without checking.
    list->clear();
    for (int n = 1; n <= kArcSlotCount; ++n) {
        list->addItem(Text(FormatArcRow(n, 0, 0)));
    }
    // All 18 rows in view, and the headings over their columns.
    const QFontMetrics metrics(fixed);
    const int frame = 2 * list->frameWidth();
    // In a fixed-pitch face any two-digit day and month give the same advance, so this sample row
    // measures every filled row.
    const QString widest = Text(FormatArcRow(1, 28, 12));
    // Width is the row text plus two average characters and both frame sides; height is one row's
    // height times the row count plus the frames.
    list->setFixedSize(metrics.horizontalAdvance(widest) + metrics.averageCharWidth() * 2 + frame,
                       list->sizeHintForRow(0) * kArcSlotCount + frame);
    dates.DateHeadLb->setFont(fixed);
    dates.DeclinaisonHeadLb->setFont(fixed);
    // Five digit widths plus one frame and half a character put the date heading over the date
    // column of the rows.
    dates.DateHeadLb->setFixedWidth(metrics.horizontalAdvance(QString(kDateColumnChars, u'0')) +
                                    list->frameWidth() + metrics.averageCharWidth() / 2);

    QComboBox* mottos = ui_->motto.DeviseBox;
    mottos->clear();
    for (const std::string_view motto : ReadyMottos()) {
        mottos->addItem(QString::fromUtf8(motto.data(), static_cast<qsizetype>(motto.size())));
    }
    // The empty edit text leaves no motto chosen until FormActivate puts in the dial's own.
    mottos->setEditText(QString());

    ui_->pageControl->setCurrentIndex(kPageDimensions);
}

// Needs dial_ set; it is reached only through FormActivate, after its null check. The Dimensions
// and Motto tabs are never hidden here.
void ParametersDialog::ShowPagesAndControls() {
    const DialKind& kind = DialKindOf(dial_->DialType);
    // Babylonian, Italic and antique hours appear only when the type allows them and
    // HoursFromSunriseExist accepts the dial's latitude.
    const bool hoursFromSunrise =
        kind.hoursFromSunrise && HoursFromSunriseExist(dial_->Latitude.Value());
    const bool halfYears = kind.meanTime == MeanTimeLines::HalfYears;

    QTabWidget* pages = ui_->pageControl;
    pages->setTabVisible(kPageOrientation, kind.ShowsPage(ParameterPage::Orientation));
    pages->setTabVisible(kPageStyle, kind.ShowsPage(ParameterPage::Style));
    pages->setTabVisible(kPageDates, kind.ShowsPage(ParameterPage::DateArcs));
    pages->setTabVisible(kPageLines, kind.ShowsPage(ParameterPage::HourLines));
    pages->setTabVisible(kPageWires, kind.ShowsPage(ParameterPage::Wires));

    const auto show = [](std::initializer_list<QWidget*> widgets, bool visible) {
        for (QWidget* widget : widgets) {
            widget->setVisible(visible);
        }
    };
    const Ui::ParametersPageLines& lines = ui_->lines;
    const Ui::ParametersPageDates& dates = ui_->dates;
    const Ui::ParametersPageDimensions& dims = ui_->dimensions;
    const Ui::ParametersPageStyle& style = ui_->style;
    const Ui::ParametersPageOrientation& ori = ui_->orientation;
    show({lines.DemiHeureCB}, kind.halfHours);
    show({lines.IncrementEdit, lines.IncLb1, lines.IncLbl2}, kind.hourLineStep);
    show({dates.PrecisionEdit, dates.PrecisLb1, dates.PrecisLb2}, kind.arcStep);
    show({dims.DiametreEdit, dims.DiametreLb, dims.LongStyleLb}, kind.cylinder);
    show({lines.EqTempsHiverCB}, kind.meanTime != MeanTimeLines::None);
    show({lines.EqTempsEteCB}, halfYears);
    show({lines.HBabCB, lines.HItaCB, lines.HAntiqCB}, hoursFromSunrise);
    show({lines.IntervalleEdit, lines.IntervalleLbl1, lines.IntervalleLbl2}, halfYears);
    show({style.AngleSaLbl, style.AnglessLbl}, kind.hasPole);
    show({ori.Label11, ori.Label12, ori.Label13, ori.IncliEdit, ori.IncliMinEdit,
          ori.Horizontal0Btn, ori.VerticalBtn, ori.Horizontal180Btn, ori.PaintBoxIncli},
         kind.inclinable);
    show({lines.HSinCB, lines.RHsinEdit, lines.HsinRLb, lines.HsinmmLb}, kind.hasPole);

    // The same dialog serves successive dials, so the date tab's caption is set back when a later
    // dial does not need the style-positions caption.
    if (kind.gnomonMovesWithDate) {
        pages->setTabText(kPageDates, Text(UiText::StylePositionsPage));
    } else if (kind.ShowsPage(ParameterPage::DateArcs)) {
        pages->setTabText(kPageDates, Text(UiText::DateArcsPage));
    }
    // With MeanTimeLines::None the box is hidden above, so its caption is left as it is.
    if (halfYears) {
        lines.EqTempsHiverCB->setText(Text(UiText::EotWinterHours));
    } else if (kind.meanTime == MeanTimeLines::WholeYear) {
        lines.EqTempsHiverCB->setText(Text(UiText::EotHours));
    }
}

// Runs on each non-spontaneous show and after Apply; it fills every page from the dial and retakes
// the snapshot, so a cancel after Apply keeps what was applied.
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
    ui.dates.CBAfficheDate->setChecked(d.ShowDates);
    // 4. The sizes; the diameter and the style length of an altitude dial.
    const Ui::ParametersPageDimensions& dims = ui.dimensions;
    dims.LargeurEdit->setValue(TenthsToMm(d.Width));
    dims.HauteurEdit->setValue(TenthsToMm(d.Height));
    // The diameter is not stored on the dial; it is always derived from the width.
    dims.DiametreEdit->setValue(DiameterFromWidth(TenthsToMm(d.Width)));
    dims.LongStyleLb->setText(
        Text(AltitudeStyleLengthText(d.Height, d.Latitude.Value(), DecimalSeparator(), EnglishUI)));
    // 5. The hour lines.
    const Ui::ParametersPageLines& lines = ui.lines;
    lines.IncrementEdit->setValue(d.HourLineStep);
    lines.HeureSolCB->setChecked(d.ShowSolarHours);
    lines.DemiHeureCB->setChecked(d.ShowHalfHours);
    // setChecked emits toggled only when the state changes, so SolarHoursClick may not have run;
    // the enabled state is set here explicitly.
    lines.DemiHeureCB->setEnabled(lines.HeureSolCB->isChecked());
    ui.dates.SolsticesCBox->setChecked(d.ShowSolstices);
    lines.HLegaleCB->setChecked(d.ShowLegalHours);
    // The caption carries the dial's time zone, so it is rebuilt on each activation.
    lines.HLegaleCB->setText(Text(LegalTimeCaption(d.TimeZoneHours, d.TimeZoneMinutes, EnglishUI)));
    lines.EqTempsHiverCB->setChecked(d.ShowEotWinter);
    lines.EqTempsEteCB->setChecked(d.ShowEotSummer);
    lines.HBabCB->setChecked(d.ShowBabylonian);
    lines.HItaCB->setChecked(d.ShowItalic);
    lines.HAntiqCB->setChecked(d.ShowAntiqueHours);
    lines.IntervalleEdit->setValue(d.HourInterval);
    // 6. The declination and inclination fields.
    LoadOrientation();
    // 7. The date list, its first row current.
    QListWidget* list = ui.dates.ArcList;
    for (int n = 1; n <= kArcSlotCount; ++n) {
        const DayMonth& slot = d.Arcs[n - 1];
        // A slot with day 0 is empty and gets the same row text that FormCreate and
        // RemoveDateButtonClick use for a blank row.
        list->item(n - 1)->setText(Text(FormatArcRow(n, slot.day, slot.month)));
    }
    list->clearSelection();
    // The first slot is current, so the first click on the edit button edits slot 1.
    list->setCurrentRow(0);
    // 8. The style and what the last drawing says of it.
    const Ui::ParametersPageStyle& style = ui.style;
    // The Style page and the Wires page load the same dial members (StyleLength, StyleFootX,
    // StyleFootY, SecondLength); StoreFields picks which page writes them back, by type.
    style.gEdit->setValue(TenthsToMm(d.StyleLength));
    style.gxEdit->setValue(TenthsToMm(d.StyleFootX));
    style.gyEdit->setValue(TenthsToMm(d.StyleFootY));
    // These labels come from the dial as loaded; editing the style fields does not refresh them
    // until Apply reloads the form.
    LoadStyleGeometry();
    // 9. Motto, wires, sinuous hours, date arc precision.
    ui.motto.DevxEdit->setValue(TenthsToMm(d.MottoX));
    ui.motto.DevyEdit->setValue(TenthsToMm(d.MottoY));
    ui.motto.DeviseBox->setEditText(Text(d.Motto.Utf8()));
    const Ui::ParametersPageWires& wires = ui.wires;
    wires.FilHorEdit->setValue(TenthsToMm(d.StyleLength));
    wires.FilVerEdit->setValue(TenthsToMm(d.SecondLength));
    wires.xfilEdit->setValue(TenthsToMm(d.StyleFootX));
    wires.yFilEdit->setValue(TenthsToMm(d.StyleFootY));
    lines.HSinCB->setChecked(d.ShowSinuousHours);
    // SecondLength feeds both the sinuous-hour radius here and the vertical wire on the Wires
    // page.
    lines.RHsinEdit->setValue(TenthsToMm(d.SecondLength));
    ui.dates.PrecisionEdit->setValue(d.ArcStep);
    // 10. Both orientation previews drawn for this dial.
    PageControlChange();
}

// Only the sign of the declination chooses the radio button: zero or positive checks Est, negative
// checks Ouest. Each setValue and setChecked repaints the previews through the connected slots.
void ParametersDialog::LoadOrientation() {
    const Ui::ParametersPageOrientation& ori = ui_->orientation;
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

// Formats the pole, style and sub-style texts from the dial with the locale's decimal separator;
// the two angle labels are the ones ShowPagesAndControls hides when the type has no pole.
void ParametersDialog::LoadStyleGeometry() {
    const StyleGeometryTexts texts = StyleGeometryLabels(*dial_, DecimalSeparator(), EnglishUI);
    const Ui::ParametersPageStyle& style = ui_->style;
    style.PoleLb->setText(Text(texts.pole));
    style.StyleLb->setText(Text(texts.style));
    style.SousStyleLb->setText(Text(texts.subStyle));
    style.AngleSaLbl->setText(Text(texts.subStyleAngle));
    style.AnglessLbl->setText(Text(texts.styleAngle));
}

// Requires dial_. Writes every page back to the dial and sets Modified even when nothing changed;
// the date slots are not here because SetArcDate writes them to the dial as soon as they change.
void ParametersDialog::StoreFields() {
    Sundial& d = *dial_;
    const Pages& ui = *ui_;
    const Ui::ParametersPageLines& lines = ui.lines;
    const Ui::ParametersPageOrientation& ori = ui.orientation;

    d.Width = Tenths(ui.dimensions.LargeurEdit);
    d.Height = Tenths(ui.dimensions.HauteurEdit);
    d.ShowSolstices = ui.dates.SolsticesCBox->isChecked();
    d.ShowSolarHours = lines.HeureSolCB->isChecked();
    d.ShowLegalHours = lines.HLegaleCB->isChecked();
    d.ShowHalfHours = lines.DemiHeureCB->isChecked();
    d.ShowEotWinter = lines.EqTempsHiverCB->isChecked();
    d.ShowEotSummer = lines.EqTempsEteCB->isChecked();
    d.ShowBabylonian = lines.HBabCB->isChecked();
    d.ShowItalic = lines.HItaCB->isChecked();
    d.ShowAntiqueHours = lines.HAntiqCB->isChecked();
    d.ArcStep = static_cast<std::int16_t>(ui.dates.PrecisionEdit->value());
    d.HourLineStep = static_cast<std::int16_t>(lines.IncrementEdit->value());
    // Both angles to the whole minute, for every type (the fields hold what was loaded).
    static_cast<void>(d.Declination.Set(DeclinationFromFields(
        ori.DecliEdit->value(), ori.DecliMinEdit->value(), ori.DecliOuestRB->isChecked())));
    static_cast<void>(d.Inclination.Set(InclinationFieldsDeg()));
    // Rounds the interval field before reading it, so the stored value is corrected whether or not
    // editingFinished came first.
    IntervalEditExit();
    d.HourInterval = static_cast<std::int16_t>(lines.IntervalleEdit->value());
    d.MottoX = Tenths(ui.motto.DevxEdit);
    d.MottoY = Tenths(ui.motto.DevyEdit);
    d.Motto.SetBytes(MottoBytes(ui.motto.DeviseBox->currentText().toStdString()));
    d.Modified = true;
    // The style's four fields belong to the Style and sinuous-hour controls of a polar-style
    // dial and to the wires of a bifilar dial; other types keep them as they are.
    const DialKind& kind = DialKindOf(d.DialType);
    // A type that shows the Style page takes only this branch, even if it also shows Wires; a type
    // showing neither keeps all four members.
    if (kind.ShowsPage(ParameterPage::Style)) {
        d.StyleLength = Tenths(ui.style.gEdit);
        d.StyleFootX = Tenths(ui.style.gxEdit);
        d.StyleFootY = Tenths(ui.style.gyEdit);
        d.ShowSinuousHours = lines.HSinCB->isChecked();
        // Unticked sinuous hours leave SecondLength as it was, so a length set elsewhere is not
        // overwritten.
        if (lines.HSinCB->isChecked()) {
            d.SecondLength = Tenths(lines.RHsinEdit);
        }
    } else if (kind.ShowsPage(ParameterPage::Wires)) {
        d.StyleLength = Tenths(ui.wires.FilHorEdit);
        d.SecondLength = Tenths(ui.wires.FilVerEdit);
        d.StyleFootX = Tenths(ui.wires.xfilEdit);
        d.StyleFootY = Tenths(ui.wires.yFilEdit);
    }
    d.ShowDates = ui.dates.CBAfficheDate->isChecked();
}

// With no dial the dialog just closes as accepted, storing nothing.
void ParametersDialog::OKButtonClick() {
    if (dial_ != nullptr) {
        StoreFields();
    }
    accept();
}

void ParametersDialog::CancelButtonClick() {
    reject();
}

// QDialog routes Escape and the window's close button here as well as the cancel button, so each
// of them restores the snapshot. That also undoes date slots written straight to the dial by
// SetArcDate.
void ParametersDialog::reject() {
    if (dial_ != nullptr && haveSnapshot_) {
        *dial_ = snapshot_;
    }
    QDialog::reject();
}

// The dial is written and the main window repainted while the dialog stays open; FormActivate then
// reloads the fields and takes a new snapshot.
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

// Any tab switch repaints both previews; for a dial with wires it also pins the inclination to a
// right angle.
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

// Taken from the default QLocale so the style and length labels use the user's separator.
std::string ParametersDialog::DecimalSeparator() const {
    return QLocale().decimalPoint().toStdString();
}

// ---- Orientation ----

double ParametersDialog::DeclinationFieldsDeg() const {
    // Both previews use the fields rather than the dial, so they follow edits that are not yet
    // stored.
    const Ui::ParametersPageOrientation& ori = ui_->orientation;
    return JoinDegrees(ori.DecliEdit->value(), ori.DecliMinEdit->value());
}

double ParametersDialog::InclinationFieldsDeg() const {
    const Ui::ParametersPageOrientation& ori = ui_->orientation;
    return JoinDegrees(ori.IncliEdit->value(), ori.IncliMinEdit->value());
}

void ParametersDialog::DeclinationChange() {
    ui_->orientation.PaintBoxDecli->update();
}

void ParametersDialog::InclinationChange() {
    // The wires of a bifilar dial are drawn on a vertical wall.
    if (dial_ != nullptr && DialKindOf(dial_->DialType).wires) {
        // setValue emits valueChanged, which re-enters this slot once; the value is then already
        // 90, so no further signal follows.
        ui_->orientation.IncliEdit->setValue(kRightAngleDeg);
    }
    ui_->orientation.PaintBoxIncli->update();
}

void ParametersDialog::PaintDeclination(QPainter& painter) const {
    const Ui::ParametersPageOrientation& ori = ui_->orientation;
    PaintDeclinationPreview(painter, ori.PaintBoxDecli->size(), DeclinationFieldsDeg(),
                            ori.DecliEstRB->isChecked(), Text(UiText::CompassLetters));
}

void ParametersDialog::PaintInclination(QPainter& painter) const {
    PaintInclinationPreview(painter, ui_->orientation.PaintBoxIncli->size(),
                            InclinationFieldsDeg());
}

void ParametersDialog::DueSouthButtonClick() {
    ui_->orientation.DecliEdit->setValue(0);
    ui_->orientation.DecliMinEdit->setValue(0);
}

void ParametersDialog::DueNorthButtonClick() {
    // Only the degrees and minutes change; the Est/Ouest choice stays as it was.
    ui_->orientation.DecliEdit->setValue(kHalfTurnDeg);
    ui_->orientation.DecliMinEdit->setValue(0);
}

void ParametersDialog::Declining90ButtonClick() {
    // The side, east or west, is kept from the radio buttons.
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
    const Ui::ParametersPageDimensions& dims = ui_->dimensions;
    // Each width change recomputes the diameter, so the two fields stay consistent.
    dims.DiametreEdit->setValue(DiameterFromWidth(dims.LargeurEdit->value()));
}

void ParametersDialog::HeightChange() {
    // The altitude style length depends on the dial's latitude, so there is nothing to show
    // without a dial.
    if (dial_ == nullptr) {
        return;
    }
    const Ui::ParametersPageDimensions& dims = ui_->dimensions;
    dims.LongStyleLb->setText(
        Text(AltitudeStyleLengthText(MmToTenths(dims.HauteurEdit->value()), dial_->Latitude.Value(),
                                     DecimalSeparator(), EnglishUI)));
}

void ParametersDialog::DiameterChange() {
    const Ui::ParametersPageDimensions& dims = ui_->dimensions;
    // Setting the width emits valueChanged, and WidthChange then writes DiameterFromWidth of the
    // new width back into this field.
    dims.LargeurEdit->setValue(WidthFromDiameter(dims.DiametreEdit->value()));
}

void ParametersDialog::SquareButtonClick() {
    const Ui::ParametersPageDimensions& dims = ui_->dimensions;
    // The integer mean of the two sides: width 300 and height 201 give 250. The height is then
    // read back from the width field, so it takes any clamping the width field applied.
    const int side = (dims.HauteurEdit->value() + dims.LargeurEdit->value()) / 2;
    dims.LargeurEdit->setValue(side);
    dims.HauteurEdit->setValue(dims.LargeurEdit->value());
}

// ---- Style and wires ----

void ParametersDialog::AutoStyleButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    // Uses the dial's stored Height, not the height field, so a height edited but not yet applied
    // is ignored.
    const AutomaticStyleMm automatic = AutomaticStyle(dial_->Height);
    const Ui::ParametersPageStyle& style = ui_->style;
    style.gEdit->setValue(automatic.length);
    style.gxEdit->setValue(automatic.footX);
    style.gyEdit->setValue(automatic.footY);
}

void ParametersDialog::AutoWiresButtonClick() {
    if (dial_ == nullptr) {
        return;
    }
    // Like the automatic style, this works from the stored Height rather than the field.
    const AutomaticWiresMm automatic = AutomaticWires(dial_->Height);
    const Ui::ParametersPageWires& wires = ui_->wires;
    wires.FilHorEdit->setValue(automatic.horizontal);
    wires.FilVerEdit->setValue(automatic.vertical);
    wires.xfilEdit->setValue(automatic.crossingX);
    wires.yFilEdit->setValue(automatic.crossingY);
}

// ---- Date arcs ----

void ParametersDialog::SetArcDate(int n, int day, int month) {
    ui_->dates.ArcList->item(n - 1)->setText(Text(FormatArcRow(n, day, month)));
    if (dial_ != nullptr) {
        dial_->Arcs[n - 1] =
            DayMonth{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month)};
    }
}

void ParametersDialog::EditDateButtonClick() {
    QListWidget* list = ui_->dates.ArcList;
    const int row = list->currentRow();
    if (row < 0) {
        return;
    }
    const int n = row + 1;
    int day = 0;
    int month = 0;
    // Day 0 marks an empty slot, which opens on today's date instead.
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
        // A cancelled date dialog leaves the slot unchanged, but the current row still moves on.
        SetArcDate(n, arcDate_.Day(), arcDate_.Month());
    }
    // Repeated clicks walk down the list.
    if (n < kArcSlotCount) {
        list->setCurrentRow(n);
    }
}

// Every selected row is cleared, so several slots can be emptied in one click.
void ParametersDialog::RemoveDateButtonClick() {
    const QListWidget* list = ui_->dates.ArcList;
    for (int n = 1; n <= kArcSlotCount; ++n) {
        if (list->item(n - 1)->isSelected()) {
            SetArcDate(n, 0, 0);
        }
    }
}

// Ticked, slot m gets the chosen day of month m: day 21 puts 21/3 into slot 3. Unticked, the
// twelve slots are emptied, including any the user filled by hand.
void ParametersDialog::FirstOfMonthClick() {
    const Ui::ParametersPageDates& dates = ui_->dates;
    const bool checked = dates.PremierCB->isChecked();
    const int day = dates.jourEdit->value();
    for (int month = 1; month <= kMonthsInYear; ++month) {
        if (checked) {
            SetArcDate(month, day, month);
        } else {
            SetArcDate(month, 0, 0);
        }
    }
}

void ParametersDialog::ZodiacClick() {
    const Ui::ParametersPageDates& dates = ui_->dates;
    const bool checked = dates.ZodiaqueCB->isChecked();
    // Unticking clears only the slots named in kZodiacArcDates. The solstice box below follows the
    // zodiac box in both directions.
    for (const ArcPreset& date : kZodiacArcDates) {
        if (checked) {
            SetArcDate(date.slot, date.day, date.month);
        } else {
            SetArcDate(date.slot, 0, 0);
        }
    }
    dates.SolsticesCBox->setChecked(checked);
}

// ---- Hour lines ----

void ParametersDialog::SolarHoursClick() {
    const Ui::ParametersPageLines& lines = ui_->lines;
    // Half hours can only be chosen while solar hours are ticked; StoreFields still stores the
    // half-hour box's state as it is.
    lines.DemiHeureCB->setEnabled(lines.HeureSolCB->isChecked());
}

void ParametersDialog::IntervalEditExit() {
    QSpinBox* field = ui_->lines.IntervalleEdit;
    // Replaces the field with what RaiseToDivisorOf60 returns for it; runs both on editingFinished
    // and from StoreFields.
    field->setValue(RaiseToDivisorOf60(field->value()));
}

} // namespace umbrak

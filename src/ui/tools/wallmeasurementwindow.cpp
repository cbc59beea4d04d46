// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/wallmeasurementwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "model/sundial.h"
#include "ui/texts/uitext.h"
#include "ui/tools/charts.h"
#include "ui/tools/wallreadingstext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

constexpr int kColumns = 6;
constexpr int kInputColumns = 5;
const QColor kBadColour(255, 200, 200);
const QColor kRefusedColour(230, 230, 230);
const QColor kOutlierColour(255, 220, 160);

QString Fixed(double value, int decimals) {
    return QString::fromStdString(FixedDecimals(value, decimals))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// "23° 15′ Ouest ± 1,3′": the angle to the minute, its side when asked, its 1σ in minutes (in
// degrees past one degree).
QString AngleText(double degrees, double sigmaDeg, bool withSide) {
    // The whole angle is rounded to minutes before it is split, so 23.999° gives 1440 minutes and
    // prints "24° 00′", never "23° 60′".
    const long minutes = std::lround(std::abs(degrees) * 60.0);
    QString text =
        QStringLiteral("%1° %2′").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    // The side word or the minus sign appears only when the rounded angle is not zero, so -0.004°
    // prints "0° 00′" with no sign or side. With a side, a positive angle is East and a negative
    // one West; without a side, the sign carries the direction.
    if (withSide && minutes != 0) {
        text += QLatin1Char(' ') + Text(degrees > 0 ? UiText::East : UiText::West);
    } else if (!withSide && degrees < 0 && minutes != 0) {
        text.prepend(QLatin1Char('-'));
    }
    // Any value that is not finite, NaN included, is shown as an infinite uncertainty rather than
    // as a number.
    if (!std::isfinite(sigmaDeg)) {
        return text + QStringLiteral(" ± ∞");
    }
    // Below one degree the 1σ is given in minutes to one decimal (0.0217° is 1.302′, shown
    // "1,3′"); from one degree up it stays in degrees (1.5° shows "1,5°").
    return text + (sigmaDeg < 1.0 ? QStringLiteral(" ± %1′").arg(Fixed(sigmaDeg * 60.0, 1))
                                  : QStringLiteral(" ± %1°").arg(Fixed(sigmaDeg, 1)));
}

// The grid column a problem of one row points at; -1 for the row as a whole.
int ProblemColumn(const ReadingsProblem& problem) {
    // Only problems tied to one field get a column; a malformed number is placed by the column
    // name the parser reports, and any name other than x or y falls on the length column.
    switch (problem.error) {
    case ReadingsError::BadDate:
        return WallMeasurementWindow::DateColumn;
    case ReadingsError::BadTime:
        return WallMeasurementWindow::TimeColumn;
    case ReadingsError::BadLength:
        return WallMeasurementWindow::LengthColumn;
    case ReadingsError::BadNumber:
        return problem.column == "x"   ? WallMeasurementWindow::XColumn
               : problem.column == "y" ? WallMeasurementWindow::YColumn
                                       : WallMeasurementWindow::LengthColumn;
    default:
        return -1;
    }
}

// A missing sun for the reading's date wins over any fit status. A Used reading gets an empty
// text, so only refused and outlier rows carry a reason.
QString StatusText(ReadingStatus status, bool hasSun) {
    if (!hasSun) {
        return Text(UiText::WallNoSunForDate);
    }
    switch (status) {
    case ReadingStatus::Outlier:
        return Text(UiText::WallOutlier);
    case ReadingStatus::SunBelowHorizon:
        return Text(UiText::WallSunBelowHorizon);
    case ReadingStatus::SunBehindWall:
        return Text(UiText::WallSunBehindWall);
    case ReadingStatus::Used:
        break;
    }
    return {};
}

// One row of the grid read as a readings file of one line: what it holds, a problem, or
// nothing for an empty row. A decimal comma is taken as the point it stands for.
struct RowRead {
    bool empty = true;
    WallReading reading;
    std::optional<ReadingsProblem> problem;
};
// The row goes through the same parser as an imported file, using the header line plus one
// tab-separated line. Commas are turned into points only from the X column on, because those cells
// hold numbers. Tabs are removed since they would split a cell into extra fields. The residual
// column is never read.
RowRead ReadRow(const QTableWidget& grid, int row) {
    QStringList cells;
    RowRead read;
    for (int column = 0; column < kInputColumns; ++column) {
        const QTableWidgetItem* item = grid.item(row, column);
        QString cell = item ? item->text().trimmed() : QString();
        read.empty = read.empty && cell.isEmpty();
        if (column >= WallMeasurementWindow::XColumn) {
            cell.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        cell.remove(QLatin1Char('\t'));
        cells << cell;
    }
    // A row whose five input cells are all blank after trimming is neither a reading nor a
    // problem.
    if (read.empty) {
        return read;
    }
    const QString text = QStringLiteral("date\ttime\tx\ty\tlength\n") + cells.join(u'\t');
    ParsedReadings parsed = ParseWallReadings(text.toStdString());
    // A parse that reports no problem but does not yield exactly one reading is still treated as
    // an error, reported as a wrong field count.
    if (parsed.problem || parsed.readings.size() != 1) {
        ReadingsProblem problem;
        problem.error = ReadingsError::WrongFieldCount;
        read.problem = parsed.problem.value_or(problem);
    } else {
        read.reading = parsed.readings.front();
        read.reading.line = row + 1;
    }
    return read;
}

// The SVG's default size is scaled to fit within width × 2·width while keeping its proportions.
// The pixmap is cleared to transparent first so the tab's background shows around the drawing.
QPixmap NailboardPicture(int width) {
    QSvgRenderer svg(QStringLiteral(":/illustrations/nailboard.svg"));
    const QSize size = svg.defaultSize().scaled(width, width * 2, Qt::KeepAspectRatio);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

// Turning off autoDefault keeps the dialog from making this button the default, so pressing Enter
// while editing the grid does not click it.
QPushButton* NewButton(const char* name, UiText text, QWidget* parent) {
    auto* button = new QPushButton(Text(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* NewLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The tabs must be built before ConnectBoard, because it finds the board buttons by object name
// and uses mapApply_ and mapEdits_ set by NewMapTab. Recompute comes last, once every label, grid
// and box it writes to exists, so the window opens with its results already filled in for an empty
// grid.
WallMeasurementWindow::WallMeasurementWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MesureMur"));
    setWindowTitle(Text(UiText::WallTitle));
    // The window is a separate top-level window and is not modal, so the window that opened it
    // stays usable.
    setWindowFlag(Qt::Window);
    setModal(false);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglets"));
    tabs_->addTab(NewBoardTab(), Text(UiText::WallBoardTab));
    tabs_->addTab(NewMapTab(), Text(UiText::WallMapTab));
    tabs_->addTab(NewSunlightTab(), Text(UiText::WallSunlightTab));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(900, 720);
    ConnectBoard();
    Recompute();
}

QWidget* WallMeasurementWindow::NewBoardTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    QLabel* explanation = NewLabel("ExplicationLbl", tab);
    explanation->setText(Text(UiText::WallExplanation));
    explanation->setWordWrap(true);
    QLabel* drawing = NewLabel("PlanchetteImg", tab);
    drawing->setPixmap(NailboardPicture(220));
    top->addWidget(explanation, 1);
    top->addWidget(drawing);
    layout->addLayout(top);

    // The grid starts with no rows; rows come only from Add, Paste and Import.
    grid_ = new QTableWidget(0, kColumns, tab);
    grid_->setObjectName(QStringLiteral("ReadingsGrid"));
    grid_->setHorizontalHeaderLabels({Text(UiText::WallDateColumn), Text(UiText::WallTimeColumn),
                                      Text(UiText::WallXColumn), Text(UiText::WallYColumn),
                                      Text(UiText::WallLengthColumn),
                                      Text(UiText::WallResidualColumn)});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    grid_->resizeColumnsToContents();
    chart_ = NewResidualChart(tab);
    chart_->setMinimumWidth(260);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 5);
    middle->addWidget(chart_, 2);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    // These object names are what ConnectBoard looks up with findChild. Renaming one here without
    // changing it there leaves that button unconnected.
    const std::pair<const char*, UiText> names[] = {
        {"AjouterBtn", UiText::WallAddButton},     {"SupprimerBtn", UiText::WallRemoveButton},
        {"CollerBtn", UiText::WallPasteButton},    {"ImporterBtn", UiText::WallImportButton},
        {"ExporterBtn", UiText::WallExportButton},
    };
    for (const auto& [name, text] : names) {
        QPushButton* button = NewButton(name, text, tab);
        if (text == UiText::WallPasteButton) {
            button->setToolTip(Text(UiText::WallPasteHint));
        }
        buttons->addWidget(button);
    }
    buttons->addStretch();
    vertical_ = new QCheckBox(Text(UiText::WallVerticalBox), tab);
    vertical_->setObjectName(QStringLiteral("VerticalBox"));
    refraction_ = new QCheckBox(Text(UiText::WallRefractionBox), tab);
    refraction_->setObjectName(QStringLiteral("RefractionBox"));
    // Refraction is on by default; both boxes are passed to MeasureWall on each Recompute.
    refraction_->setChecked(true);
    buttons->addWidget(vertical_);
    buttons->addWidget(refraction_);
    layout->addLayout(buttons);

    auto* results = new QGridLayout;
    declination_ = NewLabel("DeclinaisonLbl", tab);
    inclination_ = NewLabel("InclinaisonLbl", tab);
    used_ = NewLabel("UtilisesLbl", tab);
    rms_ = NewLabel("EcartLbl", tab);
    QFont bold = declination_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    declination_->setFont(bold);
    inclination_->setFont(bold);
    results->addWidget(declination_, 0, 0);
    results->addWidget(inclination_, 1, 0);
    results->addWidget(used_, 0, 1);
    results->addWidget(rms_, 1, 1);
    applyButton_ = NewButton("AppliquerBtn", UiText::WallApplyButton, tab);
    // The apply button spans both result rows, beside the declination and inclination labels.
    results->addWidget(applyButton_, 0, 2, 2, 1);
    results->setColumnStretch(1, 1);
    layout->addLayout(results);
    warning_ = NewLabel("AvertissementLbl", tab);
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(warning_);
    return tab;
}

// Must run after NewBoardTab and NewMapTab, since it reads the members and child buttons they
// create.
void WallMeasurementWindow::ConnectBoard() {
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QLatin1String(name));
    };
    connect(button("AjouterBtn"), &QPushButton::clicked, this, [this] { AddRow(); });
    connect(button("SupprimerBtn"), &QPushButton::clicked, this, [this] { RemoveRows(); });
    connect(button("CollerBtn"), &QPushButton::clicked, this, [this] { PasteRows(); });
    connect(button("ImporterBtn"), &QPushButton::clicked, this, [this] { ImportReadings(); });
    connect(button("ExporterBtn"), &QPushButton::clicked, this, [this] { ExportReadings(); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyFit(); });
    connect(mapApply_, &QPushButton::clicked, this, [this] { ApplyMapDeclination(); });
    // Every cell edit redoes the whole computation; ShowRowStates blocks the grid's signals so its
    // own writes do not start it again.
    connect(grid_, &QTableWidget::itemChanged, this, [this] { Recompute(); });
    connect(vertical_, &QCheckBox::toggled, this, [this] { Recompute(); });
    connect(refraction_, &QCheckBox::toggled, this, [this] { Recompute(); });
    // The map fields recompute only the map's result and leave the fit alone.
    for (QDoubleSpinBox* edit : mapEdits_) {
        connect(edit, &QDoubleSpinBox::valueChanged, this, [this] { ShowMap(); });
    }
}

QWidget* WallMeasurementWindow::NewMapTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    QLabel* explanation = NewLabel("CarteLbl", tab);
    explanation->setText(Text(UiText::WallMapExplanation));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // Indices follow side·2 + n: 0 and 1 are the left point's latitude and longitude, 2 and 3 the
    // right point's; ShowMap reads them in that order.
    const char* names[] = {"LatGaucheEdit", "LonGaucheEdit", "LatDroiteEdit", "LonDroiteEdit"};
    auto* points = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        auto* box =
            new QGroupBox(Text(side == 0 ? UiText::WallLeftPoint : UiText::WallRightPoint), tab);
        auto* form = new QGridLayout(box);
        for (int n = 0; n < 2; ++n) {
            auto* edit = new QDoubleSpinBox(box);
            edit->setObjectName(QLatin1String(names[side * 2 + n]));
            edit->setDecimals(6);
            // Latitude is limited to ±90°, longitude to -180°…360°, with six decimals and a step
            // of 0.0001°.
            edit->setRange(n == 0 ? -90.0 : -180.0, n == 0 ? 90.0 : 360.0);
            edit->setSingleStep(0.0001);
            mapEdits_[side * 2 + n] = edit;
            auto* label = new QLabel(
                Text(n == 0 ? UiText::WallNorthLatitude : UiText::WallEastLongitude), box);
            form->addWidget(label, n, 0);
            form->addWidget(edit, n, 1);
        }
        points->addWidget(box);
    }
    layout->addLayout(points);
    mapResult_ = NewLabel("CarteResultatLbl", tab);
    QFont bold = mapResult_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    mapResult_->setFont(bold);
    layout->addWidget(mapResult_);
    mapApply_ = NewButton("AppliquerCarteBtn", UiText::WallApplyDeclination, tab);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(mapApply_);
    layout->addLayout(row);
    layout->addStretch();
    return tab;
}

QWidget* WallMeasurementWindow::NewSunlightTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    sunlightCaption_ = NewLabel("EnsoleillementLbl", tab);
    sunlightCaption_->setWordWrap(true);
    layout->addWidget(sunlightCaption_);
    // One row for the 21st of each month, filled by ShowSunlight.
    sunlight_ = new QTableWidget(12, 2, tab);
    sunlight_->setObjectName(QStringLiteral("SunlightGrid"));
    sunlight_->setHorizontalHeaderLabels({Text(UiText::Date), Text(UiText::WallSunlightColumn)});
    sunlight_->verticalHeader()->hide();
    sunlight_->horizontalHeader()->setStretchLastSection(true);
    // The sunlight table only shows results and cannot be edited.
    sunlight_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(sunlight_);
    return tab;
}

// A new dial changes the site the fit uses, so everything is computed again. The apply callback
// decides whether the two apply buttons can be enabled.
void WallMeasurementWindow::SetDial(const Sundial* dial, ApplyWall apply) {
    dial_ = dial;
    apply_ = std::move(apply);
    Recompute();
}

// Without a dial the site keeps WallSite's defaults. The legal offset joins hours and minutes: 5 h
// 30 min gives 5.5 h.
WallSite WallMeasurementWindow::Site() const {
    WallSite site;
    if (dial_ != nullptr) {
        site.latitudeDeg = dial_->Latitude.Value();
        site.westLongitudeDeg = dial_->Longitude.Value();
        site.legalOffsetHours = dial_->TimeZoneHours + dial_->TimeZoneMinutes / 60.0;
        site.currentInclinationDeg = dial_->Inclination.Value();
    }
    return site;
}

// readings and readingRows_ stay parallel: readings[n] came from grid row readingRows_[n], and
// ShowRowStates and ShowFit map fit.readings[n] back to the grid through that same index. problems
// is indexed by grid row instead. typedRows_ counts every non-blank row, bad ones included.
void WallMeasurementWindow::Recompute() {
    std::vector<WallReading> readings;
    std::vector<std::optional<QString>> problems(static_cast<std::size_t>(grid_->rowCount()));
    readingRows_.clear();
    typedRows_ = 0;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const RowRead read = ReadRow(*grid_, row);
        typedRows_ += read.empty ? 0 : 1;
        if (read.problem) {
            problems[static_cast<std::size_t>(row)] = ReadingsProblemUiText(*read.problem, false);
        } else if (!read.empty) {
            readings.push_back(read.reading);
            readingRows_.push_back(row);
        }
    }
    // The fit still runs on the good rows when some row is bad; gridValid_ only keeps the result
    // from being applied or exported.
    gridValid_ = std::none_of(problems.begin(), problems.end(),
                              [](const auto& problem) { return problem.has_value(); });
    measurement_ =
        MeasureWall(readings, Site(),
                    {.vertical = vertical_->isChecked(), .refraction = refraction_->isChecked()});
    // ShowSunlight runs last because it uses the fit just made and the readingRows_ filled above.
    ShowRowStates(problems);
    ShowFit();
    ShowMap();
    ShowSunlight();
}

// The residual column and the colours: a bad cell and its reason in red, refused readings in
// grey, outliers in orange.
void WallMeasurementWindow::ShowRowStates(const std::vector<std::optional<QString>>& problems) {
    // Without the blocker, each setItem and setText below would emit itemChanged and call
    // Recompute again, endlessly.
    const QSignalBlocker quiet(grid_);
    std::vector<QString> texts(problems.size());
    std::vector<QColor> colours(problems.size(), QColor());
    // The loop stops at the shorter of the two lists.
    for (std::size_t n = 0; n < readingRows_.size() && n < measurement_.fit.readings.size(); ++n) {
        const ReadingFit& fit = measurement_.fit.readings[n];
        const auto row = static_cast<std::size_t>(readingRows_[n]);
        const QString why = StatusText(fit.status, measurement_.suns[n].has_value());
        // Refused covers every status other than Used and Outlier, and such a row shows only its
        // reason. Kept rows show their residual in degrees to three decimals and in millimetres to
        // two.
        const bool refused =
            fit.status != ReadingStatus::Used && fit.status != ReadingStatus::Outlier;
        texts[row] = refused ? why
                             : QStringLiteral("%1° · %2 mm")
                                   .arg(Fixed(fit.residualDeg, 3), Fixed(fit.residualMm, 2));
        if (fit.status == ReadingStatus::Outlier) {
            texts[row] += QStringLiteral(" — ") + why;
        }
        colours[row] = refused                                ? kRefusedColour
                       : fit.status == ReadingStatus::Outlier ? kOutlierColour
                                                              : QColor();
    }
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto n = static_cast<std::size_t>(row);
        for (int column = 0; column < kColumns; ++column) {
            // Blank cells have no item until one is created, and every cell needs one to take a
            // colour or, in the residual column, a text.
            if (grid_->item(row, column) == nullptr) {
                grid_->setItem(row, column, new QTableWidgetItem);
            }
            // Rows with a parse problem get no fit colour; they are marked in red below instead.
            const bool coloured = !problems[n] && colours[n].isValid();
            grid_->item(row, column)->setBackground(coloured ? QBrush(colours[n]) : QBrush());
        }
        QTableWidgetItem* residual = grid_->item(row, ResidualColumn);
        // The residual cell is made read-only on each pass, including for rows created since the
        // last pass.
        residual->setFlags(residual->flags() & ~Qt::ItemIsEditable);
        residual->setText(problems[n] ? *problems[n] : texts[n]);
        // The reason may be longer than the column is wide.
        residual->setToolTip(residual->text());
        if (problems[n]) {
            // Only the problem's text was kept, so the row is read again to find which cell to
            // mark red.
            const RowRead read = ReadRow(*grid_, row);
            const int bad = read.problem ? ProblemColumn(*read.problem) : -1;
            residual->setBackground(kBadColour);
            if (bad >= 0) {
                grid_->item(row, bad)->setBackground(kBadColour);
            }
        }
    }
    // Only the X to Length columns are fitted to their contents; the residual column stretches to
    // fill the rest of the width.
    for (int column = XColumn; column <= LengthColumn; ++column) {
        grid_->resizeColumnToContents(column);
    }
}

void WallMeasurementWindow::ShowFit() {
    const WallFit& fit = measurement_.fit;
    // Applying needs both a successful fit and a grid with no bad rows; the button also needs a
    // callback set by SetDial.
    const bool ok = fit.failure == WallFitFailure::None && gridValid_;
    applyButton_->setEnabled(ok && apply_ != nullptr);
    std::vector<ResidualPoint> points;
    for (std::size_t n = 0; n < readingRows_.size() && n < fit.readings.size(); ++n) {
        const ReadingStatus status = fit.readings[n].status;
        if (status == ReadingStatus::Used || status == ReadingStatus::Outlier) {
            // The time of day is read again from the grid row as decimal hours, so 14:30:36
            // becomes 14 + 0.5 + 0.01 = 14.51.
            const RowRead read = ReadRow(*grid_, readingRows_[n]);
            const double hour =
                read.reading.hour + read.reading.minute / 60.0 + read.reading.second / 3600.0;
            points.push_back({hour, fit.readings[n].residualDeg, status == ReadingStatus::Outlier});
        }
    }
    SetResidualPoints(chart_, points);
    // Shows how many readings the fit kept out of all non-blank rows.
    used_->setText(Text(UiText::WallUsedResult).arg(fit.used).arg(typedRows_));
    if (fit.failure != WallFitFailure::None) {
        declination_->setText(Text(UiText::WallDeclinationResult).arg(QStringLiteral("—")));
        inclination_->setText(Text(UiText::WallInclinationResult).arg(QStringLiteral("—")));
        rms_->clear();
        // Grid errors are reported first; any failure other than no readings or all refused is
        // reported as not converged.
        warning_->setText(Text(!gridValid_ ? UiText::WallGridHasErrors
                               : fit.failure == WallFitFailure::NoReadings ? UiText::WallNoReadings
                               : fit.failure == WallFitFailure::AllRefused
                                   ? UiText::WallAllRefused
                                   : UiText::WallNotConverged));
        return;
    }
    declination_->setText(Text(UiText::WallDeclinationResult)
                              .arg(AngleText(fit.declinationDeg, fit.declinationSigmaDeg, true)));
    inclination_->setText(Text(UiText::WallInclinationResult)
                              .arg(AngleText(fit.inclinationDeg, fit.inclinationSigmaDeg, false)));
    rms_->setText(
        Text(UiText::WallRmsResult).arg(Fixed(fit.rmsResidualDeg, 3), Fixed(fit.rmsResidualMm, 2)));
    // With a good fit, a bad row still brings its warning, because that row was left out and
    // applying stays disabled.
    warning_->setText(!gridValid_             ? Text(UiText::WallGridHasErrors)
                      : fit.poorlyConditioned ? Text(UiText::WallPoorlyConditioned)
                                              : QString());
}

void WallMeasurementWindow::ShowMap() {
    const double lat1 = mapEdits_[0]->value();
    const double lon1 = mapEdits_[1]->value();
    const double lat2 = mapEdits_[2]->value();
    const double lon2 = mapEdits_[3]->value();
    mapDeclination_.reset();
    // Two identical points give no direction, so no declination is computed; the test is exact
    // equality.
    if (lat1 == lat2 && lon1 == lon2) {
        mapResult_->setText(Text(UiText::WallSamePoints));
    } else {
        mapDeclination_ = WallDeclinationFromMap(lat1, lon1, lat2, lon2);
        mapResult_->setText(
            Text(UiText::WallDeclinationResult)
                .arg(AngleText(*mapDeclination_, 0.0, true).section(QStringLiteral(" ±"), 0, 0)));
    }
    mapApply_->setEnabled(mapDeclination_.has_value() && apply_ != nullptr);
}

void WallMeasurementWindow::ShowSunlight() {
    const WallFit& fit = measurement_.fit;
    const bool fitted = fit.failure == WallFitFailure::None && gridValid_;
    // The fitted angles are used only when the fit can be applied. Otherwise the dial's current
    // declination and inclination are used, or 0° and the site's default inclination without a
    // dial.
    const double declination = fitted  ? fit.declinationDeg
                               : dial_ ? dial_->Declination.Value()
                                       : 0.0;
    const double inclination = fitted ? fit.inclinationDeg : Site().currentInclinationDeg;
    // The year comes from the first good reading, or the current year when there is none.
    const int year = readingRows_.empty() ? QDate::currentDate().year()
                                          : ReadRow(*grid_, readingRows_.front()).reading.year;
    // The caption is rewritten on every call, even when the table below is skipped.
    sunlightCaption_->setText(
        Text(UiText::WallSunlightCaption)
            .arg(year)
            .arg(AngleText(declination, 0.0, true).section(QStringLiteral(" ±"), 0, 0),
                 AngleText(inclination, 0.0, false).section(QStringLiteral(" ±"), 0, 0),
                 Text(fitted ? UiText::WallSunlightFitted : UiText::WallSunlightCurrent)));
    const WallSite site = Site();
    // Twelve days of the sun to the minute cost far more than the fit: done again only when
    // what they depend on changes, not at each keystroke in the grid.
    const std::tuple key{site.latitudeDeg, site.westLongitudeDeg, site.legalOffsetHours,
                         declination,      inclination,           year};
    // The key holds every input that SunlitSpans receives, so an equal key means the table already
    // shows these values.
    if (key == sunlightKey_) {
        return;
    }
    sunlightKey_ = key;
    // Turns a minute of the day into hh:mm: 485 becomes "08:05".
    const auto clock = [](int minute) {
        return QStringLiteral("%1:%2")
            .arg(minute / 60, 2, 10, QLatin1Char('0'))
            .arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    for (int month = 1; month <= 12; ++month) {
        QStringList spans;
        for (const SunlitSpan& span :
             SunlitSpans(site, declination, inclination, year, month, 21)) {
            spans << clock(span.firstMinute) + QStringLiteral("–") + clock(span.lastMinute);
        }
        const QString date = QDate(year, month, 21).toString(QStringLiteral("yyyy-MM-dd"));
        sunlight_->setItem(month - 1, 0, new QTableWidgetItem(date));
        sunlight_->setItem(month - 1, 1,
                           new QTableWidgetItem(spans.isEmpty()
                                                    ? Text(UiText::WallNoSun)
                                                    : spans.join(QStringLiteral("   "))));
    }
}

void WallMeasurementWindow::AddRow() {
    // rows is the old row count, which is the index of the new last row.
    const int rows = grid_->rowCount();
    {
        const QSignalBlocker quiet(grid_);
        grid_->insertRow(rows);
        if (rows > 0) {
            // The new row starts with the date and length of the row above; time, x and y are left
            // empty.
            for (int column : {DateColumn, LengthColumn}) {
                const QTableWidgetItem* above = grid_->item(rows - 1, column);
                grid_->setItem(rows, column,
                               new QTableWidgetItem(above ? above->text() : QString()));
            }
        }
    }
    Recompute();
    // The cursor is placed on the new row's time cell, the first field not copied from above.
    grid_->setCurrentCell(rows, TimeColumn);
}

void WallMeasurementWindow::RemoveRows() {
    // Sorting in descending order means removing one row never shifts the rows still to be
    // removed. Several selected cells in one row give that row only once.
    std::set<int, std::greater<>> rows;
    for (const QTableWidgetItem* item : grid_->selectedItems()) {
        rows.insert(item->row());
    }
    // With nothing selected, the current row is removed; with no current row either, nothing is
    // removed.
    if (rows.empty() && grid_->currentRow() >= 0) {
        rows.insert(grid_->currentRow());
    }
    {
        const QSignalBlocker quiet(grid_);
        for (int row : rows) {
            grid_->removeRow(row);
        }
    }
    Recompute();
}

// Replaces the grid's rows or adds after them, with signals blocked so there is one Recompute at
// the end rather than one per cell.
void WallMeasurementWindow::FillRows(const std::vector<WallReading>& readings, bool append) {
    {
        const QSignalBlocker quiet(grid_);
        if (!append) {
            grid_->setRowCount(0);
        }
        for (const WallReading& reading : readings) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            const QStringList texts = ReadingRowTexts(reading);
            for (int column = 0; column < kInputColumns; ++column) {
                // ReadingRowTexts is indexed for each of the five input columns; the residual
                // column is filled by Recompute.
                grid_->setItem(row, column, new QTableWidgetItem(texts[column]));
            }
        }
    }
    Recompute();
}

// On a parse problem the message is shown, readings is left untouched, and false is returned.
bool WallMeasurementWindow::ReadText(const QString& text, std::vector<WallReading>& readings) {
    ParsedReadings parsed = ParseWallReadings(text.toStdString());
    if (parsed.problem) {
        Ui().Ask(this, ReadingsProblemUiText(*parsed.problem, true), Text(UiText::WallTitle),
                 MessageIcon::Exclamation, AskButtons::Ok);
        return false;
    }
    readings = std::move(parsed.readings);
    return true;
}

void WallMeasurementWindow::PasteRows() {
    const QString text = QApplication::clipboard()->text();
    std::vector<WallReading> readings;
    // A blank clipboard does nothing. PastedReadingsAsFile turns the pasted text into the file
    // format the parser reads.
    if (!text.trimmed().isEmpty() && ReadText(PastedReadingsAsFile(text), readings)) {
        // Empty rows left at the end by Add would sit between the old rows and the new ones.
        const QSignalBlocker quiet(grid_);
        // Trailing blank rows are removed only once the paste has parsed, so a failed paste leaves
        // the grid as it was.
        while (grid_->rowCount() > 0 && ReadRow(*grid_, grid_->rowCount() - 1).empty) {
            grid_->removeRow(grid_->rowCount() - 1);
        }
    }
    if (!readings.empty()) {
        FillRows(readings, true);
    }
}

void WallMeasurementWindow::ImportReadings() {
    FileDialogOptions options;
    options.title = Text(UiText::WallImportTitle);
    options.filter = QtFilter(Text(UiText::WallReadingsFilter));
    const QString path = Ui().OpenFileName(this, options);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Ui().Ask(this, Text(UiText::WallFileUnreadable).arg(path), Text(UiText::WallTitle),
                 MessageIcon::Exclamation, AskButtons::Ok);
        return;
    }
    std::vector<WallReading> readings;
    if (ReadText(QString::fromUtf8(file.readAll()), readings)) {
        // An import replaces the whole grid, while a paste adds to it.
        FillRows(readings, false);
    }
}

void WallMeasurementWindow::ExportReadings() {
    // Export is refused while any row has a problem, so the file holds exactly the rows the fit
    // could read.
    if (!gridValid_) {
        Ui().Ask(this, Text(UiText::WallGridHasErrors), Text(UiText::WallTitle),
                 MessageIcon::Exclamation, AskButtons::Ok);
        return;
    }
    FileDialogOptions options;
    options.title = Text(UiText::WallExportTitle);
    options.filter = QtFilter(Text(UiText::WallReadingsFilter));
    options.defaultSuffix = QStringLiteral("csv");
    const QString path = ChooseFileToWrite(this, options);
    if (path.isEmpty()) {
        return;
    }
    std::vector<WallReading> readings;
    // Only good rows are written; blank rows are skipped.
    for (int row : readingRows_) {
        readings.push_back(ReadRow(*grid_, row).reading);
    }
    const std::string text = FormatWallReadings(readings);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // is also treated as a failure, so a failed save leaves any existing file unchanged.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        TellSaveFailure(this, Status::Fail(file.errorString().toStdString()), path);
    }
}

void WallMeasurementWindow::ApplyFit() {
    const WallFit& fit = measurement_.fit;
    // These are the same conditions that enable the apply button.
    if (fit.failure != WallFitFailure::None || !gridValid_ || !apply_) {
        return;
    }
    apply_(fit.declinationDeg, fit.inclinationDeg);
    // The table is shown again after the callback; its cache skips the recomputation when none of
    // its inputs changed.
    ShowSunlight();
}

void WallMeasurementWindow::ApplyMapDeclination() {
    if (mapDeclination_ && apply_) {
        // Only the declination comes from the map; nullopt leaves the inclination as it is.
        apply_(*mapDeclination_, std::nullopt);
        ShowSunlight();
    }
}

} // namespace umbrak

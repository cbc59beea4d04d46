// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/charts.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QTime>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The colours of the charts, written as the program writes its colours (00BBGGRR).
QColor FromBgr(unsigned bgr) {
    // Red comes from the low byte, green from the next one and blue from the third; the top byte
    // is ignored. For example, 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}
const QColor kLightBlue = FromBgr(0x00FF8000u);
const QColor kDarkPurple = FromBgr(0x00400040u);
const QColor kBlue = FromBgr(0x00FF0000u);
const QColor kRed = FromBgr(0x000000FFu);
const QColor kSilver = FromBgr(0x00C0C0C0u);

// A chart on screen that remembers the extent of its points, for going back to it after zooms.
class SunChartView final : public QChartView {
public:
    // Every view is named Chart1, whichever chart it shows. Dragging a rectangle zooms in through
    // the rubber band.
    SunChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
        setObjectName(QStringLiteral("Chart1"));
        setFrameShape(QFrame::NoFrame);
        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::RectangleRubberBand);
        setBackgroundBrush(Qt::white);
    }

    // The axes as they are now become the full view.
    void KeepFullView() { full_ = Ranges(); }
    const ChartRanges& FullView() const { return full_; }

    // Reads the first axis of each orientation. A date axis gives milliseconds since the epoch as
    // doubles. A missing axis, or one of another kind, leaves its pair at zero.
    ChartRanges Ranges() const {
        ChartRanges ranges;
        ReadAxis(Qt::Horizontal, ranges.xMin, ranges.xMax);
        ReadAxis(Qt::Vertical, ranges.yMin, ranges.yMax);
        return ranges;
    }

    // Does the reverse of Ranges. Date values are cut to whole milliseconds, and an axis of
    // another kind is left untouched.
    void SetRanges(const ChartRanges& ranges) {
        SetAxis(Qt::Horizontal, ranges.xMin, ranges.xMax);
        SetAxis(Qt::Vertical, ranges.yMin, ranges.yMax);
    }

private:
    // Only the first axis of an orientation counts. It is null when there is none; qobject_cast
    // then yields null too, so ReadAxis and SetAxis do nothing.
    QAbstractAxis* Axis(Qt::Orientation orientation) const {
        const QList<QAbstractAxis*> axes = chart()->axes(orientation);
        return axes.isEmpty() ? nullptr : axes.first();
    }
    void ReadAxis(Qt::Orientation orientation, double& min, double& max) const {
        QAbstractAxis* axis = Axis(orientation);
        if (const auto* dates = qobject_cast<QDateTimeAxis*>(axis)) {
            min = static_cast<double>(dates->min().toMSecsSinceEpoch());
            max = static_cast<double>(dates->max().toMSecsSinceEpoch());
        } else if (const auto* values = qobject_cast<QValueAxis*>(axis)) {
            min = values->min();
            max = values->max();
        }
    }
    void SetAxis(Qt::Orientation orientation, double min, double max) {
        QAbstractAxis* axis = Axis(orientation);
        if (auto* dates = qobject_cast<QDateTimeAxis*>(axis)) {
            // UTC matches ChartDate, so the stored milliseconds map back to the very instants the
            // points were placed at.
            dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(min), Qt::UTC),
                            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(max), Qt::UTC));
        } else if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            values->setRange(min, max);
        }
    }

    // Set by KeepFullView. It stays all zeros until the first call, which Show makes right after
    // construction.
    ChartRanges full_;
};

// The look shared by every chart: a bold title 1.2 times the default size, no legend, and axis
// labels using the locale's decimal separator. Grid and axis changes are animated over 300 ms.
QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    chart->setTitleFont(font);
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::GridAxisAnimations);
    chart->setAnimationDuration(300);
    return chart;
}

void Grid(QAbstractAxis* axis, const QColor& colour) {
    axis->setGridLineVisible(true);
    axis->setGridLinePen(QPen(colour, 1, Qt::SolidLine));
}

// The look of a value axis: its line, its grid and its minor grid.
struct AxisLook {
    QPen line;
    QColor grid;
    QColor minorGrid;
};

// A value axis from `min` to `max` (made nice numbers) on `side` of the chart, carrying
// `series`.
QValueAxis* AddValueAxis(QChart* chart, QAbstractSeries* series, const QString& title, double min,
                         double max, Qt::Alignment side, const AxisLook& look) {
    // applyNiceNumbers widens min..max to round tick values, so the axis can reach past the data.
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(min, max);
    axis->applyNiceNumbers();
    // Whole numbers without decimals; a zoomed axis shows a few decimals.
    axis->setLabelFormat(QStringLiteral("%.3g"));
    // Four minor ticks split each major interval into five parts.
    axis->setMinorTickCount(4);
    axis->setLinePen(look.line);
    Grid(axis, look.grid);
    axis->setMinorGridLineVisible(true);
    axis->setMinorGridLinePen(QPen(look.minorGrid, 1, Qt::SolidLine));
    // The axis has to be added to the chart before a series can attach to it.
    chart->addAxis(axis, side);
    series->attachAxis(axis);
    return axis;
}

// Where a day goes on the date axis: noon UTC of its date. The points never move with the time
// zone, and the axis, which writes its dates in local time, still labels a day's point with
// its own date wherever the clock is less than twelve hours from UTC.
QDateTime ChartDate(const EquationOfTimePoint& point) {
    // The year is fixed at 2000, a leap year, so 29 February is a valid date and every point lands
    // on the same year.
    return QDateTime(QDate(2000, point.dateMonth, point.dateDay), QTime(12, 0), Qt::UTC);
}

// The cast gives null for any widget not made by Show, which is how the public functions ignore
// other widgets.
SunChartView* ViewOf(QWidget* widget) {
    return dynamic_cast<SunChartView*>(widget);
}

const SunChartView* ViewOf(const QWidget* widget) {
    return dynamic_cast<const SunChartView*>(widget);
}

// KeepFullView right after construction records the axes as the builders set them, so "Vue
// entière" returns there.
SunChartView* Show(QChart* chart, QWidget* parent) {
    auto* view = new SunChartView(chart, parent);
    view->KeepFullView();
    return view;
}

} // namespace

QWidget* NewEquationOfTimeChart(const std::vector<EquationOfTimePoint>& points, QWidget* parent) {
    QChart* chart = NewChart(Text(UiText::EquationOfTimeChartTitle));

    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("Series1"));
    series->setName(Text(UiText::ChartValues));
    series->setPen(QPen(kRed, 1));
    series->setPointsVisible(true);
    series->setMarkerSize(3);
    // low and high start at zero, so the minutes axis always includes zero. Values from 2 to 5
    // still give an axis from 0 to 5.
    double low = 0.0;
    double high = 0.0;
    for (const EquationOfTimePoint& point : points) {
        // x is the noon-UTC instant in milliseconds since the epoch; y is the curve's minutes.
        series->append(static_cast<double>(ChartDate(point).toMSecsSinceEpoch()),
                       point.curveMinutes);
        low = std::min(low, point.curveMinutes);
        high = std::max(high, point.curveMinutes);
    }
    chart->addSeries(series);

    auto* dates = new QDateTimeAxis;
    dates->setTitleText(Text(UiText::Date));
    dates->setFormat(QStringLiteral("dd/MM"));
    // As many date labels as the width holds whole, up to one a month: the chart library
    // cuts a label short when its neighbours come too close.
    dates->setTickCount(13);
    // Recomputed at every change of the plot area. A plot 400 wide gives 400/56 = 7, plus 1, so 8
    // ticks; the result is clamped to 3..13, and the count changes only when it differs.
    QObject::connect(chart, &QChart::plotAreaChanged, dates, [dates](const QRectF& plot) {
        constexpr double kLabelWidth = 56.0;
        const int ticks = std::clamp(static_cast<int>(plot.width() / kLabelWidth) + 1, 3, 13);
        if (ticks != dates->tickCount()) {
            dates->setTickCount(ticks);
        }
    });
    // With no points, the date axis keeps its default range.
    if (!points.empty()) {
        dates->setRange(ChartDate(points.front()), ChartDate(points.back()));
    }
    Grid(dates, kLightBlue);
    chart->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);

    AddValueAxis(chart, series, Text(UiText::ChartMinutes), low, high, Qt::AlignLeft,
                 {QPen(kDarkPurple, 2), kLightBlue, kSilver});

    return Show(chart, parent);
}

QWidget* NewAnalemmaChart(const std::vector<EquationOfTimePoint>& points, QWidget* parent) {
    QChart* chart = NewChart(Text(UiText::AnalemmaTitle));

    auto* series = new QScatterSeries;
    series->setObjectName(QStringLiteral("Series1"));
    series->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    series->setMarkerSize(6);
    series->setColor(kRed);
    series->setBorderColor(kRed);
    // All four bounds start at zero, so both axes include the origin.
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    for (const EquationOfTimePoint& point : points) {
        // x is the analemma's minutes and y the declination in degrees.
        series->append(point.analemmaMinutes, point.declinationDegrees);
        left = std::min(left, point.analemmaMinutes);
        right = std::max(right, point.analemmaMinutes);
        bottom = std::min(bottom, point.declinationDegrees);
        top = std::max(top, point.declinationDegrees);
    }
    chart->addSeries(series);

    AddValueAxis(chart, series, Text(UiText::ChartEotMinutes), left, right, Qt::AlignBottom,
                 {QPen(kLightBlue, 1), kBlue, kSilver});
    AddValueAxis(chart, series, Text(UiText::ChartDeclination), bottom, top, Qt::AlignLeft,
                 {QPen(kLightBlue, 1), kLightBlue, kLightBlue});

    return Show(chart, parent);
}

// Series1 is blue and holds the used readings; Series2 is red and holds the outliers.
// SetResidualPoints relies on exactly two series in this order.
QWidget* NewResidualChart(QWidget* parent) {
    QChart* chart = NewChart(Text(UiText::WallChartTitle));
    const QColor colours[] = {kBlue, kRed};
    for (int n = 0; n < 2; ++n) {
        auto* series = new QScatterSeries;
        series->setObjectName(n == 0 ? QStringLiteral("Series1") : QStringLiteral("Series2"));
        series->setMarkerSize(7);
        series->setColor(colours[n]);
        series->setBorderColor(colours[n]);
        chart->addSeries(series);
    }
    const AxisLook look{QPen(kDarkPurple, 1), kSilver, kSilver};
    const QList<QAbstractSeries*> series = chart->series();
    // The defaults, 8 to 18 hours and ±0.1 degrees, hold until points arrive. AddValueAxis
    // attaches only series[0], so series[1] is attached to the same two axes below.
    QValueAxis* hours =
        AddValueAxis(chart, series[0], Text(UiText::WallChartTime), 8, 18, Qt::AlignBottom, look);
    QValueAxis* residuals = AddValueAxis(chart, series[0], Text(UiText::WallChartResidual), -0.1,
                                         0.1, Qt::AlignLeft, look);
    series[1]->attachAxis(hours);
    series[1]->attachAxis(residuals);
    // Redrawn at each change of the grid: an animation would only lag behind the typing.
    chart->setAnimationOptions(QChart::NoAnimation);
    QFont small = chart->titleFont();
    // Dividing by the 1.2 that NewChart applied brings the title back to its original size.
    small.setPointSizeF(small.pointSizeF() / 1.2);
    chart->setTitleFont(small);
    return Show(chart, parent);
}

void SetResidualPoints(QWidget* chart, const std::vector<ResidualPoint>& points) {
    SunChartView* view = ViewOf(chart);
    // The other charts each have a single series, so this check lets only the residual chart
    // through.
    if (view == nullptr || view->chart()->series().size() != 2) {
        return;
    }
    const QList<QAbstractSeries*> series = view->chart()->series();
    QList<QPointF> used;
    QList<QPointF> outliers;
    // xMin starts at 24 and xMax at 0, so the first reading sets both. The y bounds start at zero,
    // so zero stays in range. Readings at 9.3 and 14.6 hours give 9..15.
    ChartRanges ranges{24.0, 0.0, 0.0, 0.0};
    for (const ResidualPoint& point : points) {
        (point.outlier ? outliers : used).append(QPointF(point.hour, point.residualDeg));
        ranges.xMin = std::min(ranges.xMin, std::floor(point.hour));
        ranges.xMax = std::max(ranges.xMax, std::ceil(point.hour));
        ranges.yMin = std::min(ranges.yMin, point.residualDeg);
        ranges.yMax = std::max(ranges.yMax, point.residualDeg);
    }
    // Both series were made as QScatterSeries, which derives from QXYSeries.
    static_cast<QXYSeries*>(series[0])->replace(used);
    static_cast<QXYSeries*>(series[1])->replace(outliers);
    if (points.empty()) {
        // The same defaults as NewResidualChart.
        ranges = {8.0, 18.0, -0.1, 0.1};
    }
    // A margin around the points, and never a flat axis.
    const double span = std::max(ranges.yMax - ranges.yMin, 0.01);
    // Residuals from -0.02 to 0.05 give a span of 0.07 and a margin of 0.007, so the axis runs
    // from -0.027 to 0.057. All-zero residuals give -0.001..0.001.
    ranges.yMin -= span * 0.1;
    ranges.yMax += span * 0.1;
    // A single reading at 10.0 gives floor = ceil = 10, so this widens the axis to 10..11.
    ranges.xMax = std::max(ranges.xMax, ranges.xMin + 1.0);
    view->SetRanges(ranges);
    // Whole hours on the time axis, at most seven labels: a narrow chart cuts longer ones.
    if (auto* hours = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0))) {
        hours->setLabelFormat(QStringLiteral("%.0f"));
        hours->setMinorTickCount(0);
        hours->setTickType(QValueAxis::TicksDynamic);
        hours->setTickAnchor(ranges.xMin);
        // A range of 9..15 gives 1 h steps and 7 labels. A range of 6..20 gives ceil(14/6) = 3 h
        // steps: 6, 9, 12, 15, 18.
        hours->setTickInterval(std::ceil((ranges.xMax - ranges.xMin) / 6.0));
    }
    // The fitted extent becomes the full view, so "Vue entière" returns here and not to the 8..18
    // defaults.
    view->KeepFullView();
}

void ResetChartZoom(QWidget* chart) {
    if (SunChartView* view = ViewOf(chart)) {
        // zoomReset clears the chart's own zoom history. SetRanges then puts the axes at the
        // stored extent, which also covers ranges that were set directly rather than by zooming.
        view->chart()->zoomReset();
        view->SetRanges(view->FullView());
    }
}

void RenderChart(QWidget* chart, QPainter& painter, const QRectF& target) {
    SunChartView* view = ViewOf(chart);
    if (view == nullptr || view->scene() == nullptr) {
        return;
    }
    // Only the chart's rectangle in the scene is drawn, scaled into `target` with its proportions
    // kept. Nothing on the view changes.
    view->scene()->render(&painter, target, view->chart()->geometry(), Qt::KeepAspectRatio);
}

// A widget not made here gives empty contents. Only the first axis of each orientation and the
// first series are read, so the residual chart reports its used readings only.
ChartContents ChartContentsOf(const QWidget* chart) {
    ChartContents contents;
    const SunChartView* view = ViewOf(chart);
    if (view == nullptr) {
        return contents;
    }
    QChart* shown = view->chart();
    contents.title = shown->title();
    if (const QList<QAbstractAxis*> axes = shown->axes(Qt::Horizontal); !axes.isEmpty()) {
        contents.xTitle = axes.first()->titleText();
        if (const auto* dates = qobject_cast<QDateTimeAxis*>(axes.first())) {
            contents.xFormat = dates->format();
        }
    }
    if (const QList<QAbstractAxis*> axes = shown->axes(Qt::Vertical); !axes.isEmpty()) {
        contents.yTitle = axes.first()->titleText();
    }
    if (const QList<QAbstractSeries*> series = shown->series(); !series.isEmpty()) {
        if (const auto* xy = qobject_cast<QXYSeries*>(series.first())) {
            contents.points = xy->points();
        }
    }
    contents.ranges = view->Ranges();
    // The plot area goes from chart coordinates to the scene and then to the view; the bounding
    // rectangle of the mapped polygon is kept.
    contents.plotArea = view->mapFromScene(shown->mapToScene(shown->plotArea())).boundingRect();
    return contents;
}

} // namespace umbrak

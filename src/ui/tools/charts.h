// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two yearly charts of the sun (the equation of time over the dates of the year, and the
// analemma) as ready-made widgets. The chart library stays behind these functions: callers see
// a plain QWidget, and only this unit links it.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "astro/eotseries.h"

class QPainter;
class QWidget;

namespace umbrak {

// The extent shown by a chart's axes. On the date axis of the equation-of-time chart the
// values are milliseconds since 1970-01-01 00:00 UTC.
struct ChartRanges {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

// What a chart shows, read back from the widget.
struct ChartContents {
    QString title;
    QString xTitle;
    QString yTitle;
    QString xFormat;       // the date format of the horizontal axis; empty for a value axis
    QList<QPointF> points; // the series, in the order of the days
    ChartRanges ranges;    // the axes as shown now
    QRectF plotArea;       // where the points are drawn, in the widget's coordinates
};

// The equation-of-time curve: minutes to add to the sundial's reading to get mean time, over
// the dates of `points` (placed at 12:00 UTC, so that no time zone moves them). A red line with
// small pointers, titled "Equation du temps" ("Equation of time" in English), a "dd/MM" date
// axis and a minutes axis. The mouse zooms on a dragged rectangle; the right button zooms out.
QWidget* NewEquationOfTimeChart(const std::vector<EquationOfTimePoint>& points, QWidget* parent);

// The analemma: the equation of time in minutes (positive when the sundial is ahead) against
// the sun's declination in degrees, as red diamonds, titled "Analemne" ("Analemma" in
// English). Zooms like the curve.
QWidget* NewAnalemmaChart(const std::vector<EquationOfTimePoint>& points, QWidget* parent);

// A reading of the wall measurement on its chart: when it was made (hours of the clock from
// midnight), its angular residual in degrees, and whether the fit left it out.
struct ResidualPoint {
    double hour = 0.0;
    double residualDeg = 0.0;
    bool outlier = false;
};

// The residuals of the wall measurement's readings against the time of day, the readings used
// in blue and the outliers in red, titled "Ecarts des relevés" ("Residuals of the readings");
// empty until SetResidualPoints gives it points.
QWidget* NewResidualChart(QWidget* parent);
// The chart's points become these, its axes their extent.
void SetResidualPoints(QWidget* chart, const std::vector<ResidualPoint>& points);

// The functions below take a widget made by one of those above; other widgets are ignored.

// Back to the full extent of the points, as when the chart was made.
void ResetChartZoom(QWidget* chart);

// Draws the whole chart into `target` of `painter` (a printer page, a picture), scaled to fit
// and keeping its proportions. The widget on screen is left as it was.
void RenderChart(QWidget* chart, QPainter& painter, const QRectF& target);

// The chart's title, axes and points as shown now.
ChartContents ChartContentsOf(const QWidget* chart);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/analemmawindow.h"

#include "astro/eotseries.h"
#include "ui/texts/uitext.h"
#include "ui/tools/charts.h"

namespace umbrak {

AnalemmaWindow::AnalemmaWindow(QWidget* parent)
    : ChartWindow(Text(UiText::AnalemmaTitle), QSize(324, 472), parent) {
    setObjectName(QStringLiteral("FormAnalemna"));
    // The points are computed once, here. Build names the OK and print buttons BitBtn1 and
    // ImprimerBtn, and the chart's view is always named Chart1.
    Build(NewAnalemmaChart(EquationOfTimeSeries(), this), "BitBtn1", "ImprimerBtn");
}

} // namespace umbrak

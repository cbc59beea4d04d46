// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/equationoftimewindow.h"

#include "astro/eotseries.h"
#include "ui/texts/uitext.h"
#include "ui/tools/charts.h"

namespace umbrak {

EquationOfTimeWindow::EquationOfTimeWindow(QWidget* parent)
    : ChartWindow(Text(UiText::EquationOfTimeWindowTitle), QSize(628, 458), parent) {
    setObjectName(QStringLiteral("FormCourbeEqTemps"));
    Build(NewEquationOfTimeChart(EquationOfTimeSeries(), this), "OKBitBtn", "PrintButton");
}

} // namespace umbrak

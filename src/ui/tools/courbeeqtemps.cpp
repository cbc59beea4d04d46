// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/courbeeqtemps.h"

#include "astro/eotseries.h"
#include "ui/tools/charts.h"

namespace umbrak {

TFormCourbeEqTemps::TFormCourbeEqTemps(QWidget* parent)
    : ChartWindow(QStringLiteral("Courbe de l'équation du temps"), QSize(628, 458), parent) {
    setObjectName(QStringLiteral("FormCourbeEqTemps"));
    Build(NewEquationOfTimeChart(EquationOfTimeSeries(), this), "OKBitBtn", "PrintButton");
}

} // namespace umbrak

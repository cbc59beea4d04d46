// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/analemmawindow.h"

#include "astro/eotseries.h"
#include "ui/tools/charts.h"

namespace umbrak {

AnalemmaWindow::AnalemmaWindow(QWidget* parent)
    : ChartWindow(QStringLiteral("Analemne"), QSize(324, 472), parent) {
    setObjectName(QStringLiteral("FormAnalemna"));
    Build(NewAnalemmaChart(EquationOfTimeSeries(), this), "BitBtn1", "ImprimerBtn");
}

} // namespace umbrak

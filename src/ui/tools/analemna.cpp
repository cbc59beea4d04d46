// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/analemna.h"

#include "astro/eotseries.h"
#include "ui/tools/charts.h"

namespace umbrak {

TFormAnalemna::TFormAnalemna(QWidget* parent)
    : ChartWindow(QStringLiteral("Analemne"), QSize(324, 472), parent) {
    setObjectName(QStringLiteral("FormAnalemna"));
    // Same object names and chart as AnalemmaWindow, but the caption is a fixed French string
    // rather than the translated title.
    Build(NewAnalemmaChart(EquationOfTimeSeries(), this), "BitBtn1", "ImprimerBtn");
}

} // namespace umbrak

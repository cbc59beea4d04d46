// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/tools/chartwindow.h"

namespace umbrak {

// "Courbe de l'équation du temps": the equation of time over the dates of the year, in minutes
// to add to the sundial's reading to get mean time. Its points are computed once, when the
// window is made. Controls: Chart1, OKBitBtn (hides the window), PrintButton ("Imprimer..."),
// VueEntiereBtn ("Vue entière").
// Form "FormCourbeEqTemps".
class EquationOfTimeWindow : public ChartWindow {
    Q_OBJECT

public:
    explicit EquationOfTimeWindow(QWidget* parent = nullptr);

    // "Imprimer...": the print preview of the chart.
    void PrintButtonClick() { PrintChart(); }
    // OK: hides the window.
    void OkButtonClick() { hide(); }
};

} // namespace umbrak

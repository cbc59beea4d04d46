// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/tools/chartwindow.h"

namespace umbrak {

// "Analemne": the equation of time in minutes against the sun's declination, one point a day
// of the year, computed once when the window is made. Controls: Chart1, BitBtn1 (OK, hides the
// window), ImprimerBtn ("Imprimer..."), VueEntiereBtn ("Vue entière").
// Form "FormAnalemna".
class AnalemmaWindow : public ChartWindow {
    Q_OBJECT

public:
    explicit AnalemmaWindow(QWidget* parent = nullptr);

    // "Imprimer...": the print preview of the chart.
    void PrintButtonClick() { PrintChart(); }
    // OK: hides the window.
    void OkButtonClick() { hide(); }
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

class QPushButton;

namespace umbrak {

class ProgramPrinter;

// A window of the tools menu that shows one chart above a bottom panel holding its OK button,
// its print button ("Imprimer...") and "Vue entière" (the chart back to all its points).
// It is shown without blocking the program and only hidden by OK, so it keeps its chart for
// the whole run.
class ChartWindow : public QDialog {
    Q_OBJECT

public:
    // The printer the print button prints on; nothing is printed without one.
    void SetPrinter(ProgramPrinter* printer) { printer_ = printer; }

    // Shows the window over the others, without blocking the program.
    void ShowModeless();

    // The chart widget (see ui/tools/charts.h).
    QWidget* Chart() const { return chart_; }

protected:
    // caption      the window's title
    // clientSize   its first size; the user may resize it
    ChartWindow(const QString& caption, QSize clientSize, QWidget* parent);

    // Puts `chart` above the bottom panel, whose buttons get the object names given.
    void Build(QWidget* chart, const char* okName, const char* printName);

    // The print preview of the chart, on the program's printer, fitted to the page; the chart
    // is redrawn when the preview closes.
    void PrintChart();
    // The whole extent of the points again, after zooms.
    void FullView();

private:
    ProgramPrinter* printer_ = nullptr;
    QWidget* chart_ = nullptr;
};

} // namespace umbrak

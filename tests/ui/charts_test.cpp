// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#include "astro/eotseries.h"
#include "output/printer.h"
#include "support/dialogwindow.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/charts.h"
#include "ui/tools/equationoftimewindow.h"

namespace umbrak {
namespace {

// The chart's x values are milliseconds since the epoch, held as doubles. They are read back as a
// UTC date.
QDate UtcDate(double msecs) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC).date();
}

TEST(EquationOfTimeChart, ShowsTheCurveOverTheDatesOfTheYear) {
    const std::vector<EquationOfTimePoint> series = EquationOfTimeSeries();
    EquationOfTimeWindow window;
    const ChartContents chart = ChartContentsOf(window.Chart());
    EXPECT_EQ(chart.title, QStringLiteral("Equation du temps"));
    EXPECT_EQ(chart.xTitle, QStringLiteral("Date"));
    EXPECT_EQ(chart.yTitle, QStringLiteral("Minutes"));
    EXPECT_EQ(chart.xFormat, QStringLiteral("dd/MM"));

    // There is one point per series entry, each placed at noon UTC on its date in the year 2000.
    ASSERT_EQ(chart.points.size(), 365);
    for (int i = 0; i < 365; ++i) {
        const QPointF& p = chart.points[i];
        const EquationOfTimePoint& day = series[static_cast<std::size_t>(i)];
        EXPECT_EQ(UtcDate(p.x()), QDate(2000, day.dateMonth, day.dateDay)) << i;
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x()), Qt::UTC).time(),
                  QTime(12, 0))
            << i;
        EXPECT_DOUBLE_EQ(p.y(), day.curveMinutes) << i;
        if (i > 0) {
            // Strictly increasing x at noon each day means no two points share a date.
            EXPECT_GT(p.x(), chart.points[i - 1].x()) << i;
        }
    }
    EXPECT_EQ(UtcDate(chart.points.first().x()), QDate(2000, 1, 1));
    EXPECT_NEAR(chart.points.first().y(), 3.66, 0.01);
    // The year 2000 is a leap year, so 365 distinct dates running from 1 January end on 30
    // December, not 31 December.
    EXPECT_EQ(UtcDate(chart.points.last().x()), QDate(2000, 12, 30));

    const auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    const auto high = std::max_element(chart.points.begin(), chart.points.end(), byY);
    const auto low = std::min_element(chart.points.begin(), chart.points.end(), byY);
    // The index plus 1 is the day number. Day 42 is 31 + 11, which is 11 February. Day 307 is 305
    // (January through October in 2000) + 2, which is 2 November.
    EXPECT_EQ(high - chart.points.begin() + 1, 42);
    EXPECT_EQ(UtcDate(high->x()), QDate(2000, 2, 11));
    EXPECT_NEAR(high->y(), 14.3, 0.1);
    EXPECT_EQ(low - chart.points.begin() + 1, 307);
    EXPECT_EQ(UtcDate(low->x()), QDate(2000, 11, 2));
    EXPECT_NEAR(low->y(), -16.5, 0.1);

    // The whole curve is in view.
    EXPECT_LE(chart.ranges.xMin, chart.points.first().x());
    EXPECT_GE(chart.ranges.xMax, chart.points.last().x());
    EXPECT_LE(chart.ranges.yMin, low->y());
    EXPECT_GE(chart.ranges.yMax, high->y());
}

TEST(AnalemmaChart, ShowsTheEquationOfTimeAgainstTheDeclination) {
    const std::vector<EquationOfTimePoint> series = EquationOfTimeSeries();
    AnalemmaWindow window;
    const ChartContents chart = ChartContentsOf(window.Chart());
    EXPECT_EQ(chart.title, QStringLiteral("Analemne"));
    EXPECT_EQ(chart.xTitle, QStringLiteral("Equation du temps (mn)"));
    EXPECT_EQ(chart.yTitle, QStringLiteral("Declinaison du soleil  (°)"));
    EXPECT_TRUE(chart.xFormat.isEmpty());

    ASSERT_EQ(chart.points.size(), 365);
    for (int i = 0; i < 365; ++i) {
        const EquationOfTimePoint& day = series[static_cast<std::size_t>(i)];
        // x is the analemma's own minutes, not the curve's. Its extremes below, -14.3 and 16.5,
        // are the negatives of the curve's peak and trough.
        EXPECT_DOUBLE_EQ(chart.points[i].x(), day.analemmaMinutes) << i;
        EXPECT_DOUBLE_EQ(chart.points[i].y(), day.declinationDegrees) << i;
    }
    const auto [left, right] =
        std::minmax_element(chart.points.begin(), chart.points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [bottom, top] =
        std::minmax_element(chart.points.begin(), chart.points.end(),
                            [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_NEAR(left->x(), -14.3, 0.1);
    EXPECT_NEAR(right->x(), 16.5, 0.1);
    // The declination spans about ±23.44 degrees, checked to within 0.02.
    EXPECT_NEAR(bottom->y(), -23.44, 0.02);
    EXPECT_NEAR(top->y(), 23.44, 0.02);

    EXPECT_LE(chart.ranges.xMin, left->x());
    EXPECT_GE(chart.ranges.xMax, right->x());
    EXPECT_LE(chart.ranges.yMin, bottom->y());
    EXPECT_GE(chart.ranges.yMax, top->y());
}

// The two windows, as the sundial window's tools menu opens them.
struct WindowCase {
    // The object name of the action in the sundial window's menu that opens the window.
    const char* item;
    // Returns the window kept by ProgramDialogs, so reopening finds the same object.
    std::function<ChartWindow&(ProgramDialogs&)> window;
    const char* caption;
    QSize size;
    const char* okName;
    const char* printName;
};

// One row for each chart window. The OK and print buttons have different object names in the two
// forms.
const WindowCase kWindows[] = {
    {"Courbedelquationdutemps1",
     [](ProgramDialogs& d) -> ChartWindow& { return d.EquationOfTimeChart(); },
     "Courbe de l'équation du temps", QSize(628, 458), "OKBitBtn", "PrintButton"},
    {"Analemna1", [](ProgramDialogs& d) -> ChartWindow& { return d.AnalemmaChart(); }, "Analemne",
     QSize(324, 472), "BitBtn1", "ImprimerBtn"},
};

class ChartWindowTest : public test::DialogWindowTest {
protected:
    // Runs after printer_ is constructed, so the host gets a valid printer. The print-preview test
    // checks that this same printer is used.
    ChartWindowTest() { host.printer = &printer_; }
    // Neither window is modal, so both are hidden here and neither stays shown once the test ends.
    ~ChartWindowTest() override {
        dialogs.EquationOfTimeChart().hide();
        dialogs.AnalemmaChart().hide();
    }

    ChartWindow& Open(const WindowCase& row) {
        QAction* action = window.findChild<QAction*>(QLatin1String(row.item));
        EXPECT_NE(action, nullptr) << row.item;
        if (action != nullptr) {
            EXPECT_TRUE(action->isEnabled()) << row.item;
            action->trigger();
        }
        // The window is returned even when the action is missing, so the test reports that failure
        // and goes on.
        return row.window(dialogs);
    }

    ProgramPrinter printer_;
};

TEST_F(ChartWindowTest, BothWindowsOpenWithoutBlockingAndOkHidesThem) {
    std::vector<ChartWindow*> shown;
    for (const WindowCase& row : kWindows) {
        ChartWindow& tool = Open(row);
        shown.push_back(&tool);
        EXPECT_TRUE(tool.isVisible()) << row.item;
        EXPECT_FALSE(tool.isModal()) << row.item;
        // Opening a window runs no modal loop: no widget is modal and, below, no dialog run is
        // recorded.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << row.item;
        EXPECT_EQ(tool.windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(tool.size(), row.size) << row.item;
        EXPECT_EQ(test::Control<QPushButton>(tool, row.printName)->text(),
                  QStringLiteral("Imprimer..."));
    }
    EXPECT_TRUE(ui.dialogRuns.empty());
    // Both stay shown together, with the sundial window.
    for (ChartWindow* tool : shown) {
        EXPECT_TRUE(tool->isVisible());
    }
    EXPECT_TRUE(window.isVisible());

    for (const WindowCase& row : kWindows) {
        ChartWindow& tool = row.window(dialogs);
        // The chart widget is kept to check that reopening reuses it rather than building a new
        // one.
        QWidget* chart = tool.Chart();
        test::Click(tool, row.okName);
        EXPECT_FALSE(tool.isVisible()) << row.item;
        // Shown again: the same chart, with the points made at the start.
        Open(row);
        EXPECT_TRUE(tool.isVisible()) << row.item;
        EXPECT_EQ(tool.Chart(), chart);
        // The 365 points made when the window was built are still there after it is hidden and
        // shown again.
        EXPECT_EQ(ChartContentsOf(chart).points.size(), 365);
    }
}

TEST_F(ChartWindowTest, ADraggedRectangleZoomsAndTheFullViewComesBack) {
    for (const WindowCase& row : kWindows) {
        ChartWindow& tool = Open(row);
        QWidget* chart = tool.Chart();
        const ChartContents before = ChartContentsOf(chart);
        // The plot area must be non-empty for the drag points below to fall inside it.
        ASSERT_FALSE(before.plotArea.isEmpty()) << row.item;

        // A drag over the middle of the plot, as with the mouse.
        auto* view = qobject_cast<QAbstractScrollArea*>(chart);
        ASSERT_NE(view, nullptr);
        QWidget* surface = view->viewport();
        const QRectF& plot = before.plotArea;
        // The drag runs from a quarter to three quarters of the plot. For a 400×300 plot whose top
        // left is at (50,20), it goes from (150,95) to (350,245).
        const QPoint from =
            (plot.topLeft() + QPointF(plot.width() / 4, plot.height() / 4)).toPoint();
        const QPoint to =
            (plot.topLeft() + QPointF(plot.width() * 3 / 4, plot.height() * 3 / 4)).toPoint();
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
        // A move between press and release gives the view the motion a real drag would have.
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);

        const ChartRanges zoomed = ChartContentsOf(chart).ranges;
        // The zoomed ranges must lie strictly inside the full ones on all four sides.
        EXPECT_GT(zoomed.xMin, before.ranges.xMin) << row.item;
        EXPECT_LT(zoomed.xMax, before.ranges.xMax) << row.item;
        EXPECT_GT(zoomed.yMin, before.ranges.yMin) << row.item;
        EXPECT_LT(zoomed.yMax, before.ranges.yMax) << row.item;

        // The full-view button must restore exactly the ranges shown before the zoom.
        test::Click(tool, "VueEntiereBtn");
        const ChartRanges full = ChartContentsOf(chart).ranges;
        EXPECT_DOUBLE_EQ(full.xMin, before.ranges.xMin) << row.item;
        EXPECT_DOUBLE_EQ(full.xMax, before.ranges.xMax) << row.item;
        EXPECT_DOUBLE_EQ(full.yMin, before.ranges.yMin) << row.item;
        EXPECT_DOUBLE_EQ(full.yMax, before.ranges.yMax) << row.item;
    }
}

TEST_F(ChartWindowTest, ThePrintPreviewPrintsTheChartOnThePrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const WindowCase& row : kWindows) {
        ChartWindow& tool = Open(row);
        const QString pdf = dir.filePath(QLatin1String(row.printName) + QStringLiteral(".pdf"));
        int pages = -1;
        // The script runs when the print button opens the preview dialog. It writes pages and the
        // PDF through references to this iteration's locals.
        ui.dialogScripts.push_back([&](QDialog& dialog) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->printer(), &printer_.printer());
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            // The preview is refreshed first so pageCount reflects the laid-out chart.
            widget->updatePreview();
            pages = widget->pageCount();
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            widget->print();
            preview->accept();
        });
        const std::size_t runs = ui.dialogRuns.size();
        test::Click(tool, row.printName);
        // An empty script queue shows that the preview dialog really ran and used the script.
        EXPECT_TRUE(ui.dialogScripts.empty()) << row.item;
        ASSERT_EQ(ui.dialogRuns.size(), runs + 1) << row.item;
        EXPECT_EQ(ui.dialogRuns.back(), QStringLiteral("PrintPreview"));
        EXPECT_EQ(pages, 1) << row.item;
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << row.item;
        // The file must begin with the PDF header and hold more than 1000 bytes, so it is more
        // than an empty shell.
        EXPECT_TRUE(file.read(5).startsWith("%PDF")) << row.item;
        EXPECT_GT(file.size(), 1000) << row.item;
        // Printing leaves the chart window shown.
        EXPECT_TRUE(tool.isVisible()) << row.item;
    }
}

} // namespace
} // namespace umbrak

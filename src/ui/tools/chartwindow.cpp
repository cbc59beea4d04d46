// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/chartwindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/printer.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/texts/uitext.h"
#include "ui/tools/charts.h"
#include "ui/uiservices.h"

namespace umbrak {

// Not modal, resizable through the size grip, and starting at `clientSize`.
ChartWindow::ChartWindow(const QString& caption, QSize clientSize, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setModal(false);
    setSizeGripEnabled(true);
    resize(clientSize);
}

// chart_ stays null until this runs; PrintChart and FullView both use it. The chart's stretch
// factor of 1 gives it all the extra height.
void ChartWindow::Build(QWidget* chart, const char* okName, const char* printName) {
    chart_ = chart;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chart_, 1);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(panel);
    QPushButton* ok = NewOkButton(okName, panel);
    auto* print = new QPushButton(Text(UiText::PrintEllipsis), panel);
    print->setObjectName(QLatin1String(printName));
    // With auto-default off, pressing Enter in the dialog does not press this button.
    print->setAutoDefault(false);
    auto* full = new QPushButton(Text(UiText::FullViewButton), panel);
    full->setObjectName(QStringLiteral("VueEntiereBtn"));
    full->setAutoDefault(false);
    full->setToolTip(Text(UiText::FullViewHint));
    buttons->addWidget(full);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(print);
    layout->addWidget(panel);

    // OK only hides the window, so the window and its chart are kept for the next show.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    connect(print, &QPushButton::clicked, this, [this] { PrintChart(); });
    connect(full, &QPushButton::clicked, this, [this] { FullView(); });
}

void ChartWindow::ShowModeless() {
    show();
    raise();
    activateWindow();
}

void ChartWindow::PrintChart() {
    if (printer_ == nullptr) {
        return;
    }
    // The preview emits paintRequested each time it needs the pages, and each time the whole chart
    // is redrawn fitted to the page.
    QPrintPreviewDialog preview(&printer_->printer(), this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        if (!painter.isActive()) {
            return;
        }
        // The page starts at 0,0 and has the printer's page size in device pixels.
        const QRectF page(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
        RenderChart(chart_, painter, page);
    });
    Ui().ExecDialog(preview);
    // Redraws the chart on screen once the preview has closed.
    chart_->update();
}

void ChartWindow::FullView() {
    ResetChartZoom(chart_);
}

} // namespace umbrak

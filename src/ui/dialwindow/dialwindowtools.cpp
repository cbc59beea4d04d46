// SPDX-License-Identifier: GPL-3.0-or-later
// The dial window's Tools menu: the summary sheet, the sun azimuth tool, the wall measurement
// and the two charts; and the View menu's 3D view, a tool window too.
#include "trace/basicsurface.h"
#include "trace/tracedial.h"
#include "ui/dialwindow/dialhost.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/equationoftimewindow.h"
#include "ui/tools/summarysheet.h"
#include "ui/tools/sunazimuthtool.h"
#include "ui/tools/view3d.h"
#include "ui/tools/wallmeasurementwindow.h"
#include "ui/uiservices.h"

namespace umbrak {

void DialWindow::ShowSummarySheet() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    // The sheet shows the pole and the ellipse the trace finds: traced now, as a paint would,
    // they are this record's even when the window has not been painted since its last change.
    NullSurface surface;
    KeepTraceResult(dial_, TraceDial(dial_, surface, 0, 0, WindowTraceSettings(dial_)));
    SummarySheet& sheet = dialogs->Summary();
    sheet.SetDial(&dial_, ViewHooks());
    sheet.SetPrinter(host_.Printer());
    Ui().ExecDialog(sheet);
}

void DialWindow::ShowSunAzimuthTool() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    SunAzimuthTool& tool = dialogs->SunAzimuth();
    tool.SetDial(&dial_, [this] {
        RecordChange();
        host_.UpdateStatusBar();
        Repaint();
    });
    tool.SetPrinter(host_.Printer());
    Ui().ExecDialog(tool);
}

void DialWindow::ShowWallMeasurement() {
    QPointer<WallMeasurementWindow>& tool = impl_->wallMeasurement;
    if (tool.isNull()) {
        tool = new WallMeasurementWindow(this);
        tool->SetDial(&dial_, [this](double declination, std::optional<double> inclination) {
            // As the parameters dialog changes them: one undo step, Modified, a repaint.
            EditWithSnapshot(
                [&](Sundial& dial) {
                    const bool set = dial.Declination.Set(declination) &&
                                     (!inclination || dial.Inclination.Set(*inclination));
                    return set;
                },
                AfterCancel::Leave);
            host_.UpdateStatusBar();
        });
    }
    tool->show();
    tool->raise();
    tool->activateWindow();
}

void DialWindow::ShowView3D() {
    QPointer<View3DWindow>& view = impl_->view3d;
    if (view.isNull()) {
        view = new View3DWindow(this);
        view->SetDial(&dial_);
    }
    view->show();
    view->raise();
    view->activateWindow();
}

void DialWindow::ShowEquationOfTimeChart() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        EquationOfTimeWindow& window = dialogs->EquationOfTimeChart();
        window.SetPrinter(host_.Printer());
        window.ShowModeless();
    }
}

void DialWindow::ShowAnalemmaChart() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        AnalemmaWindow& window = dialogs->AnalemmaChart();
        window.SetPrinter(host_.Printer());
        window.ShowModeless();
    }
}

} // namespace umbrak

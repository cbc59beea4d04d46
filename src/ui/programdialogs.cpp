// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programdialogs.h"

#include "ui/dialogs/commentdialog.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialogs/dialtypedialog.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/systeminfodialog.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/equationoftimewindow.h"
#include "ui/tools/summarysheet.h"
#include "ui/tools/sunazimuthtool.h"

namespace umbrak {

ProgramDialogs::ProgramDialogs(QWidget* owner)
    : typeCadDlg_(std::make_unique<DialTypeDialog>(owner)),
      couleursDlg_(std::make_unique<ColoursDialog>(owner)),
      dateDlg_(std::make_unique<ArcDateDialog>(owner)),
      param_(std::make_unique<ParametersDialog>(*dateDlg_, owner)),
      commentDlg_(std::make_unique<CommentDialog>(owner)),
      resumeDlg_(std::make_unique<SummarySheet>(owner)),
      positionForm_(std::make_unique<PositionDialog>(owner)),
      zoomForm_(std::make_unique<Magnifier>(owner)),
      viewForm_(std::make_unique<PhotoViewer>(owner)),
      heureDlg_(std::make_unique<SimulationTimeDialog>(owner)),
      decliSupport_(std::make_unique<SunAzimuthTool>(*positionForm_, owner)),
      infoSys_(std::make_unique<SystemInfoDialog>(owner)),
      aPropos_(std::make_unique<AboutDialog>(*infoSys_, owner)),
      formCourbeEqTemps_(std::make_unique<EquationOfTimeWindow>(owner)),
      formAnalemna_(std::make_unique<AnalemmaWindow>(owner)) {}

ProgramDialogs::~ProgramDialogs() = default;

} // namespace umbrak

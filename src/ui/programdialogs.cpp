// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programdialogs.h"

#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/commentdialog.h"
#include "ui/dialogs/dialtypedialog.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/systeminfodialog.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/equationoftimewindow.h"
#include "ui/tools/summarysheet.h"
#include "ui/tools/sunazimuthtool.h"

namespace umbrak {

// The initialiser list follows the order in which the members are declared, and so the order in
// which they are built. The arc date dialog comes before the parameters dialog, which takes it by
// reference. The position dialog comes before the sun azimuth tool, and the system information
// window comes before the About window. Every dialog gets `owner` as its Qt parent.
ProgramDialogs::ProgramDialogs(QWidget* owner)
    : typeChoice_(std::make_unique<DialTypeDialog>(owner)),
      colours_(std::make_unique<ColoursDialog>(owner)),
      arcDate_(std::make_unique<ArcDateDialog>(owner)),
      parameters_(std::make_unique<ParametersDialog>(*arcDate_, owner)),
      comment_(std::make_unique<CommentDialog>(owner)),
      summary_(std::make_unique<SummarySheet>(owner)),
      position_(std::make_unique<PositionDialog>(owner)),
      magnifier_(std::make_unique<Magnifier>(owner)), viewer_(std::make_unique<PhotoViewer>(owner)),
      timeDialog_(std::make_unique<SimulationTimeDialog>(owner)),
      sunAzimuth_(std::make_unique<SunAzimuthTool>(*position_, owner)),
      systemInfo_(std::make_unique<SystemInfoDialog>(owner)),
      about_(std::make_unique<AboutDialog>(*systemInfo_, owner)),
      equationOfTimeChart_(std::make_unique<EquationOfTimeWindow>(owner)),
      analemmaChart_(std::make_unique<AnalemmaWindow>(owner)) {}

// Defined here, where every dialog type is complete, so the unique_ptrs can delete them. Members
// go in reverse order, so each dialog holding a reference to another is destroyed first.
ProgramDialogs::~ProgramDialogs() = default;

} // namespace umbrak

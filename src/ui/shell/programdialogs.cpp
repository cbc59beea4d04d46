// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programdialogs.h"

#include "ui/dialogs/commentaire.h"
#include "ui/dialogs/couleurs.h"
#include "ui/dialogs/parametre.h"
#include "ui/dialogs/position.h"
#include "ui/dialogs/typecad.h"
#include "ui/dialwindow/heurecad.h"
#include "ui/dialwindow/udate.h"
#include "ui/dialwindow/viewwin.h"
#include "ui/dialwindow/zoom.h"
#include "ui/shell/apropos.h"
#include "ui/shell/infosys.h"
#include "ui/tools/analemna.h"
#include "ui/tools/courbeeqtemps.h"
#include "ui/tools/resume.h"
#include "ui/tools/support.h"

namespace umbrak {

// TParam takes the date dialog, TDecliSupport the position form and TFormAPropos the system
// information form by reference, so each must be built before its user; members initialize in
// declaration order, so this holds only while the declarations keep that order. owner is passed to
// every dialog.
ProgramDialogs::ProgramDialogs(QWidget* owner)
    : typeCadDlg_(std::make_unique<TTypeCadDlg>(owner)),
      couleursDlg_(std::make_unique<TCouleursDlg>(owner)),
      dateDlg_(std::make_unique<TFDate>(owner)),
      param_(std::make_unique<TParam>(*dateDlg_, owner)),
      commentDlg_(std::make_unique<TCommentDlg>(owner)),
      resumeDlg_(std::make_unique<TResumeDlg>(owner)),
      positionForm_(std::make_unique<TPositionForm>(owner)),
      zoomForm_(std::make_unique<TZoomForm>(owner)),
      viewForm_(std::make_unique<TViewForm>(owner)),
      heureDlg_(std::make_unique<THeureDlg>(owner)),
      decliSupport_(std::make_unique<TDecliSupport>(*positionForm_, owner)),
      infoSys_(std::make_unique<TFormInfoSys>(owner)),
      aPropos_(std::make_unique<TFormAPropos>(*infoSys_, owner)),
      formCourbeEqTemps_(std::make_unique<TFormCourbeEqTemps>(owner)),
      formAnalemna_(std::make_unique<TFormAnalemna>(owner)) {}

// Defaulted here, where the dialog types are complete, so the unique_ptr members can destroy them;
// they go in reverse order of construction, each user before the dialog it refers to.
ProgramDialogs::~ProgramDialogs() = default;

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWidget;

namespace umbrak {

class CommentDialog;
class ColoursDialog;
class SunAzimuthTool;
class AboutDialog;
class SystemInfoDialog;
class ArcDateDialog;
class AnalemmaWindow;
class EquationOfTimeWindow;
class SimulationTimeDialog;
class ParametersDialog;
class PositionDialog;
class SummarySheet;
class DialTypeDialog;
class PhotoViewer;
class Magnifier;

// The dialogs and tools the program keeps one of, made at start-up in their order and living
// until the end of the run; each acts on the record of the active dial window when it is shown.
// The set owns them; they are children of `owner` for their placement and must go before it.
class ProgramDialogs {
public:
    explicit ProgramDialogs(QWidget* owner);
    ~ProgramDialogs();
    ProgramDialogs(const ProgramDialogs&) = delete;
    ProgramDialogs& operator=(const ProgramDialogs&) = delete;

    // "Type de cadran".
    DialTypeDialog& TypeCadDlg() const { return *typeCadDlg_; }
    // "Couleurs et épaisseurs".
    ColoursDialog& CouleursDlg() const { return *couleursDlg_; }
    // "Paramètrage".
    ParametersDialog& Param() const { return *param_; }
    // "Date des arcs".
    ArcDateDialog& DateDlg() const { return *dateDlg_; }
    // "Commentaire".
    CommentDialog& CommentDlg() const { return *commentDlg_; }
    // "Fiche", the summary sheet.
    SummarySheet& ResumeDlg() const { return *resumeDlg_; }
    // "Position géographique et fuseau horaire".
    PositionDialog& PositionForm() const { return *positionForm_; }
    // The magnifier.
    Magnifier& ZoomForm() const { return *zoomForm_; }
    // The picture viewer.
    PhotoViewer& ViewForm() const { return *viewForm_; }
    // "Date et heure du cadran".
    SimulationTimeDialog& HeureDlg() const { return *heureDlg_; }
    // "Azimuth et hauteur du soleil...".
    SunAzimuthTool& DecliSupport() const { return *decliSupport_; }
    // The About window, and "Informations système" which it runs.
    AboutDialog& APropos() const { return *aPropos_; }
    SystemInfoDialog& InfoSys() const { return *infoSys_; }
    // "Courbe de l'équation du temps".
    EquationOfTimeWindow& FormCourbeEqTemps() const { return *formCourbeEqTemps_; }
    // "Analemne".
    AnalemmaWindow& FormAnalemna() const { return *formAnalemna_; }

private:
    std::unique_ptr<DialTypeDialog> typeCadDlg_;
    std::unique_ptr<ColoursDialog> couleursDlg_;
    // The parameters dialog runs the date dialog: the date dialog is made first and goes last.
    std::unique_ptr<ArcDateDialog> dateDlg_;
    std::unique_ptr<ParametersDialog> param_;
    std::unique_ptr<CommentDialog> commentDlg_;
    std::unique_ptr<SummarySheet> resumeDlg_;
    std::unique_ptr<PositionDialog> positionForm_;
    std::unique_ptr<Magnifier> zoomForm_;
    std::unique_ptr<PhotoViewer> viewForm_;
    std::unique_ptr<SimulationTimeDialog> heureDlg_;
    // Runs the position dialog: made after it and goes before it.
    std::unique_ptr<SunAzimuthTool> decliSupport_;
    // The About window runs the system information window: made after it and goes before it.
    std::unique_ptr<SystemInfoDialog> infoSys_;
    std::unique_ptr<AboutDialog> aPropos_;
    std::unique_ptr<EquationOfTimeWindow> formCourbeEqTemps_;
    std::unique_ptr<AnalemmaWindow> formAnalemna_;
};

} // namespace umbrak

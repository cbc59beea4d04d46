// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWidget;

namespace umbrak {

class TCommentDlg;
class TCouleursDlg;
class TDecliSupport;
class TFormAPropos;
class TFormInfoSys;
class TFDate;
class TFormAnalemna;
class TFormCourbeEqTemps;
class THeureDlg;
class TParam;
class TPositionForm;
class TResumeDlg;
class TTypeCadDlg;
class TViewForm;
class TZoomForm;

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
    TTypeCadDlg& TypeCadDlg() const { return *typeCadDlg_; }
    // "Couleurs et épaisseurs".
    TCouleursDlg& CouleursDlg() const { return *couleursDlg_; }
    // "Paramètrage".
    TParam& Param() const { return *param_; }
    // "Date des arcs".
    TFDate& DateDlg() const { return *dateDlg_; }
    // "Commentaire".
    TCommentDlg& CommentDlg() const { return *commentDlg_; }
    // "Fiche", the summary sheet.
    TResumeDlg& ResumeDlg() const { return *resumeDlg_; }
    // "Position géographique et fuseau horaire".
    TPositionForm& PositionForm() const { return *positionForm_; }
    // The magnifier.
    TZoomForm& ZoomForm() const { return *zoomForm_; }
    // The picture viewer.
    TViewForm& ViewForm() const { return *viewForm_; }
    // "Date et heure du cadran".
    THeureDlg& HeureDlg() const { return *heureDlg_; }
    // "Azimuth et hauteur du soleil...".
    TDecliSupport& DecliSupport() const { return *decliSupport_; }
    // The About window, and "Informations système" which it runs.
    TFormAPropos& APropos() const { return *aPropos_; }
    TFormInfoSys& InfoSys() const { return *infoSys_; }
    // "Courbe de l'équation du temps".
    TFormCourbeEqTemps& FormCourbeEqTemps() const { return *formCourbeEqTemps_; }
    // "Analemne".
    TFormAnalemna& FormAnalemna() const { return *formAnalemna_; }

private:
    std::unique_ptr<TTypeCadDlg> typeCadDlg_;
    std::unique_ptr<TCouleursDlg> couleursDlg_;
    // The parameters dialog runs the date dialog: the date dialog is made first and goes last.
    std::unique_ptr<TFDate> dateDlg_;
    std::unique_ptr<TParam> param_;
    std::unique_ptr<TCommentDlg> commentDlg_;
    std::unique_ptr<TResumeDlg> resumeDlg_;
    std::unique_ptr<TPositionForm> positionForm_;
    std::unique_ptr<TZoomForm> zoomForm_;
    std::unique_ptr<TViewForm> viewForm_;
    std::unique_ptr<THeureDlg> heureDlg_;
    // Runs the position dialog: made after it and goes before it.
    std::unique_ptr<TDecliSupport> decliSupport_;
    // The About window runs the system information window: made after it and goes before it.
    std::unique_ptr<TFormInfoSys> infoSys_;
    std::unique_ptr<TFormAPropos> aPropos_;
    std::unique_ptr<TFormCourbeEqTemps> formCourbeEqTemps_;
    std::unique_ptr<TFormAnalemna> formAnalemna_;
};

} // namespace umbrak

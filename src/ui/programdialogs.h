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
    DialTypeDialog& TypeChoice() const { return *typeChoice_; }
    // "Couleurs et épaisseurs".
    ColoursDialog& Colours() const { return *colours_; }
    // "Paramètrage".
    ParametersDialog& Parameters() const { return *parameters_; }
    // "Date des arcs".
    ArcDateDialog& ArcDate() const { return *arcDate_; }
    // "Commentaire".
    CommentDialog& Comment() const { return *comment_; }
    // "Fiche", the summary sheet.
    SummarySheet& Summary() const { return *summary_; }
    // "Position géographique et fuseau horaire".
    PositionDialog& Position() const { return *position_; }
    // The magnifier.
    Magnifier& MagnifierWindow() const { return *magnifier_; }
    // The picture viewer.
    PhotoViewer& Viewer() const { return *viewer_; }
    // "Date et heure du cadran".
    SimulationTimeDialog& TimeDialog() const { return *timeDialog_; }
    // "Azimuth et hauteur du soleil...".
    SunAzimuthTool& SunAzimuth() const { return *sunAzimuth_; }
    // The About window, and "Informations système" which it runs.
    AboutDialog& About() const { return *about_; }
    SystemInfoDialog& SystemInfo() const { return *systemInfo_; }
    // "Courbe de l'équation du temps".
    EquationOfTimeWindow& EquationOfTimeChart() const { return *equationOfTimeChart_; }
    // "Analemne".
    AnalemmaWindow& AnalemmaChart() const { return *analemmaChart_; }

private:
    std::unique_ptr<DialTypeDialog> typeChoice_;
    std::unique_ptr<ColoursDialog> colours_;
    // The parameters dialog runs the date dialog: the date dialog is made first and goes last.
    std::unique_ptr<ArcDateDialog> arcDate_;
    std::unique_ptr<ParametersDialog> parameters_;
    std::unique_ptr<CommentDialog> comment_;
    std::unique_ptr<SummarySheet> summary_;
    std::unique_ptr<PositionDialog> position_;
    std::unique_ptr<Magnifier> magnifier_;
    std::unique_ptr<PhotoViewer> viewer_;
    std::unique_ptr<SimulationTimeDialog> timeDialog_;
    // Runs the position dialog: made after it and goes before it.
    std::unique_ptr<SunAzimuthTool> sunAzimuth_;
    // The About window runs the system information window: made after it and goes before it.
    std::unique_ptr<SystemInfoDialog> systemInfo_;
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<EquationOfTimeWindow> equationOfTimeChart_;
    std::unique_ptr<AnalemmaWindow> analemmaChart_;
};

} // namespace umbrak

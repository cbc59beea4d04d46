// SPDX-License-Identifier: GPL-3.0-or-later
// The English captions and hints: where an item has no English text, the French one stays.
#include "ui/texts/captions.h"

namespace umbrak {
namespace {

// An entry here takes effect only when the French table holds the same name, because CaptionOf
// looks there first and returns empty texts on a miss. A missing entry, or a nullptr field, keeps
// the French text. An empty string hint ("") replaces the French hint with nothing. Unlike the
// French captions, these carry no "&" mnemonic markers, and trailing spaces are kept as they
// stand. A hint without "|" serves as both the tool tip and the status line text.
constexpr ItemCaption kCaptions[] = {
    {"File1", "File", "File"},
    {"FileNewItem", "New", "New sundial"},
    {"FileOpenItem", "Open...", "Open a sundial file..."},
    {"FileCloseItem", "Close", "Close the active window"},
    {"Window1", "Window", "Window management"},
    {"Help1", "Help", "Help management"},
    {"FileExitItem", "Quit", "Quit Umbrak"},
    {"WindowCascadeItem", "Cascade", "Cascade"},
    {"WindowTileItem", "Tile", "Tile"},
    {"HelpAboutItem", "About Umbrak...", "About Umbrak: Copyright, System info..."},
    {"FileSaveItem", "Save", "Save the sundial"},
    {"FileSaveAsItem", "Save as...", "Save as..."},
    {"WindowMinimizeItem", "Minimize all", "Minimize all the windows"},
    {"WindowArrangeItem", "Arrange icons", "Arrange icons"},
    {"Toutrtablir1", "Restore all", "Restore all the windows"},
    {"Configurerlimprimante1", "Printer Set up...", "Set up printer"},
    {"Calibrerlimprimante1", "Calibrate printer...", "Measure the printer's true scale"},
    {"ImprimerCadranTtem", "Print sundial...", "Print sundial, page by page, scale 1:1"},
    {"FileExportScaleItem", "Export at 1:1 scale...",
     "Drawing of the active sundial at true size (SVG, PDF or DXF) for a cutter or a CAD program"},
    {"Fichiersdefabrication1", "Fabrication files...",
     "Plate, gnomon and notes of the active sundial for the workshop (SVG, DXF, STL)"},
    {"Index1", "Content...", "Help content"},
    {"BarredOutils1", "Tool bar", "Tool bar visible or not"},
    {"Barredetat1", "Status bar", "Status bar visible or not"},
    {"Enregistrertouslescadrans1", "Save all", "Save all the sundials"},
    {"Toutfermer1", "Close all", "Close all the windows"},
    {"Diaporama1", "Diaporama", "Diaporama of all the open sundials"},
    {"Lisezmoi1", "Read me...", "Read me..."},
    {"Assistantdecration1", "Wizard mode", "Wizard mode"},
    {"SiteinternetUmbrak1", "Site internet Umbrak...", ""},
    {"ToutFermer2", "ToutFermer", ""},
    {"ExitBtn", nullptr, "Quit "},
    {"SpeedButton1", nullptr, "Open... "},
    {"SaveBtn", nullptr, "Save as... "},
    {"CopyBtn", nullptr, "Copy "},
    {"FontBtn", nullptr, "Font... "},
    {"PrintButton", nullptr, "Print... "},
    {"CoolBar1", nullptr, "Speed buttons"},
    {"Edition1", "Edit...", "Edit the sundial..."},
    {"Annuler1", "Undo", "Undo the last change to the sundial"},
    {"Retablir1", "Redo", "Redo the last change undone"},
    {"Copier1", "Copy", "Copy"},
    {"Type1", "Type..", "Type of sundial.."},
    {"Latitude1", "Place...", "Geographical coordinates of sundial..."},
    {"Paramtrage1", "Params...", "Params of sundial..."},
    {"Commemtaires1", "Comments...", "Personal Comments..."},
    {"Photo1", "Picture...", "Read Picture..."},
    {"Policedecaractres1", "Font...", "Font..."},
    {"Couleursetpaisseurs1", "Colors and thickness...", "Colors and thickness of drawings..."},
    {"Papierpeint1", "Wall paper...", "Wall paper..."},
    {"Lecture1", "Read...", "Read..."},
    {"Effacement1", "Erase", "Erase then wall paper"},
    {"Options1", "View... ", "View... "},
    {"Zoom1", "Zoom ", "Zoom "},
    {"Devise1", "Mottoe", "Position of the Mottoe"},
    {"Style1", "Gnomon ", "Position of the Gnomon "},
    {"Photographie1", "Picture", "Display Picture"},
    {"Axes1", "Axes", "Draw Axes"},
    {"Pages1", "Pages", "Draw Pages"},
    {"SousStylaire1", "Substyle", "Draw Substyle"},
    {"Coordonnes1", "Coordinates", "Write Coordinates"},
    {"Vue3D1", "3D view", "The dial, its gnomon, the sun and the shadow in perspective"},
    {"Outils1", "Tools...", "Tools..."},
    {"Fichetechnique1", "Summary...", "Summary of sundial..."},
    {"Dclinaisondusupport1", "Azimut of the sun...", "Azimut of the sun and others informations"},
    {"Mesuredumur1", "Wall measurement...",
     "The wall's declination and inclination from the shadows of a nail"},
    {"Coordonnes2", "TextFile of coordinates...", "Write a TextFile with the coordinates"},
    {"Paramtrer1", "Params... ", "Params of the sundial... "},
    {"Commentaire1", "Comments... ", "Comments... "},
    {"Photog1", "Pictures", "Pictures"},
};

} // namespace

// The span covers the whole static array, so the item pointers that Find returns stay valid for
// the life of the program.
std::span<const ItemCaption> EnglishCaptions() {
    return kCaptions;
}

} // namespace umbrak

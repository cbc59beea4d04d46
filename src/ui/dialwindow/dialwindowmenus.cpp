// SPDX-License-Identifier: GPL-3.0-or-later
// The dial window's menus: the table of its items, and the View menu's commands.
#include <QFileInfo>
#include <QKeySequence>

#include <array>

#include "model/dialkind.h"
#include "model/sundial.h"
#include "ui/dialwindow/dialhost.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/dialwindow/photograph.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/texts/captions.h"
#include "ui/uiservices.h"

namespace umbrak {

namespace {

using Item = DialWindow::Item;

// Chooses how BuildMenus makes a row: Menu and Popup rows create a QMenu, while Action and Check
// rows add an action to their parent menu.
enum class ItemKind {
    Menu,   // a menu of the main menu bar, or a submenu of its parent
    Popup,  // the window's pop-up menu
    Action, // an item
    Check,  // an item with a check mark that its handler sets
};

// One row of kItems, which describes one entry of d.items and, for menus, one entry of d.menus.
struct ItemRow {
    Item item;
    // The form's name: the object name, and the key of the caption tables.
    const char* objectName;
    ItemKind kind;
    // A row whose parent equals its own item is a top-level menu, parented to the window rather
    // than inserted into another menu.
    Item parent; // the menu the item is in; the menus of the menu bar name themselves
    // Only Action and Check rows have a handler; it is called on the window through the member
    // pointer.
    void (DialWindow::*handler)() = nullptr;
    bool separatorBefore = false;
    // The default value means no shortcut; only Undo and Redo set one.
    QKeyCombination shortcut = {};
};

// Every item of the window once, in menu order; the rows are indexed by Item.
// clang-format off
const std::array<ItemRow, static_cast<std::size_t>(Item::Count)> kItems{{
    {Item::EditMenu,        "Edition1",             ItemKind::Menu,   Item::EditMenu},
    {Item::Undo,            "Annuler1",             ItemKind::Action, Item::EditMenu,      &DialWindow::UndoChange, false, Qt::CTRL | Qt::Key_Z},
    {Item::Redo,            "Retablir1",            ItemKind::Action, Item::EditMenu,      &DialWindow::RedoChange, false, Qt::CTRL | Qt::Key_Y},
    {Item::Copy,            "Copier1",              ItemKind::Action, Item::EditMenu,      &DialWindow::CopyDialPicture, true},
    {Item::DialType,        "Type1",                ItemKind::Action, Item::EditMenu,      &DialWindow::EditDialType, true},
    {Item::Position,        "Latitude1",            ItemKind::Action, Item::EditMenu,      &DialWindow::EditPosition},
    {Item::Parameters,      "Paramtrage1",          ItemKind::Action, Item::EditMenu,      &DialWindow::EditParameters},
    {Item::Comment,         "Commemtaires1",        ItemKind::Action, Item::EditMenu,      &DialWindow::EditComment},
    {Item::Photograph,      "Photo1",               ItemKind::Action, Item::EditMenu,      &DialWindow::ChoosePhotograph},
    {Item::Font,            "Policedecaractres1",   ItemKind::Action, Item::EditMenu,      &DialWindow::ChooseDialFont, true},
    {Item::Colours,         "Couleursetpaisseurs1", ItemKind::Action, Item::EditMenu,      &DialWindow::EditColours},
    {Item::WallpaperMenu,   "Papierpeint1",         ItemKind::Menu,   Item::EditMenu},
    {Item::ChooseWallpaper, "Lecture1",             ItemKind::Action, Item::WallpaperMenu, &DialWindow::ChooseWallpaper},
    {Item::RemoveWallpaper, "Effacement1",          ItemKind::Action, Item::WallpaperMenu, &DialWindow::RemoveWallpaper},
    {Item::ViewMenu,        "Options1",             ItemKind::Menu,   Item::ViewMenu},
    {Item::Magnifier,       "Zoom1",                ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleMagnifier},
    {Item::PlaceMotto,      "Devise1",              ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleMottoPlacing},
    {Item::PlaceStyle,      "Style1",               ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleStylePlacing},
    {Item::ShowPhotograph,  "Photographie1",        ItemKind::Action, Item::ViewMenu,      &DialWindow::ShowPhotograph, true},
    {Item::Axes,            "Axes1",                ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleAxes, true},
    {Item::Pages,           "Pages1",               ItemKind::Check,  Item::ViewMenu,      &DialWindow::TogglePageGrid},
    {Item::Substyle,        "SousStylaire1",        ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleSubstyle},
    {Item::Coordinates,     "Coordonnes1",          ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleCoordinates},
    {Item::StyleShadow,     "Ombredustyledroit1",   ItemKind::Check,  Item::ViewMenu,      &DialWindow::ToggleStyleShadow, true},
    {Item::SimulationTime,  "Heureducadran1",       ItemKind::Action, Item::ViewMenu,      &DialWindow::ShowTimeDialog},
    {Item::View3D,          "Vue3D1",               ItemKind::Action, Item::ViewMenu,      &DialWindow::ShowView3D},
    {Item::ToolsMenu,       "Outils1",              ItemKind::Menu,   Item::ToolsMenu},
    {Item::SummarySheet,    "Fichetechnique1",      ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowSummarySheet},
    {Item::SunAzimuth,      "Dclinaisondusupport1", ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowSunAzimuthTool},
    {Item::WallMeasurement, "Mesuredumur1",         ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowWallMeasurement},
    {Item::CoordinatesFile, "Coordonnes2",          ItemKind::Action, Item::ToolsMenu,     &DialWindow::WriteCoordinatesFile},
    {Item::EquationOfTime,  "Courbedelquationdutemps1", ItemKind::Action, Item::ToolsMenu, &DialWindow::ShowEquationOfTimeChart},
    {Item::Analemma,        "Analemna1",            ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowAnalemmaChart},
    {Item::PopupMenu,       "PopupMenu1",           ItemKind::Popup,  Item::PopupMenu},
    {Item::PopupParameters, "Paramtrer1",           ItemKind::Action, Item::PopupMenu,     &DialWindow::EditParameters},
    {Item::PopupComment,    "Commentaire1",         ItemKind::Action, Item::PopupMenu,     &DialWindow::EditComment},
    {Item::PopupPhotograph, "Photog1",              ItemKind::Action, Item::PopupMenu,     &DialWindow::ChoosePhotograph},
}};
// clang-format on

// The items of the three placing modes, in the order of the modes.
constexpr std::array<Item, 3> kModeItems{Item::Magnifier, Item::PlaceMotto, Item::PlaceStyle};

// The three placing modes, in the order of their items.
enum PlacingMode : int { kMagnifierMode, kMottoMode, kStyleMode };

} // namespace

// Walks kItems once, in order. Every child row comes after the row of its parent menu, so
// d.Menu(row.parent) is already filled when a child needs it. For a top-level menu the lookup
// returns its own still-null slot, but no menu row asks for a separator, so that null pointer is
// never dereferenced.
void DialWindow::BuildMenus() {
    Impl& d = *impl_;
    for (const ItemRow& row : kItems) {
        const auto index = static_cast<std::size_t>(row.item);
        QMenu* parent = d.Menu(row.parent);
        if (row.separatorBefore) {
            parent->addSeparator();
        }
        QAction* action = nullptr;
        switch (row.kind) {
        case ItemKind::Menu:
        case ItemKind::Popup: {
            // A menu of the menu bar is its own parent; a submenu goes into its parent.
            auto* menu = new QMenu(row.parent == row.item ? static_cast<QWidget*>(this) : parent);
            menu->setObjectName(QLatin1String(row.objectName));
            if (row.parent != row.item) {
                parent->addMenu(menu);
            }
            d.menus[index] = menu;
            // The menu's own action is stored too, so every index of d.items holds an action,
            // menus included.
            action = menu->menuAction();
            break;
        }
        case ItemKind::Action:
            action = parent->addAction(QString());
            action->setObjectName(QLatin1String(row.objectName));
            connect(action, &QAction::triggered, this,
                    [this, handler = row.handler] { (this->*handler)(); });
            break;
        case ItemKind::Check:
            action = parent->addAction(QString());
            action->setObjectName(QLatin1String(row.objectName));
            action->setCheckable(true);
            // Qt has already turned the mark over when it reports the click; the mark is put
            // back so that the handler, which sets the mark itself (as when it is called
            // directly), alone decides it.
            connect(action, &QAction::triggered, this,
                    [this, action, handler = row.handler](bool checked) {
                        // For example, with Axes unchecked, a click makes Qt check it and pass
                        // checked=true. The mark is reset to unchecked, then ToggleAxes flips
                        // dial_.ShowAxes and sets the mark from the flag, leaving it checked.
                        action->setChecked(!checked);
                        (this->*handler)();
                    });
            break;
        }
        // Only rows that list a key combination get a shortcut.
        if (row.shortcut != QKeyCombination()) {
            action->setShortcut(QKeySequence(row.shortcut));
        }
        d.items[index] = action;
        // The pop-up menu's own action is never shown, so it gets no caption. Every other row
        // takes its caption and status tip from the caption tables, keyed by its object name.
        if (row.kind != ItemKind::Popup) {
            const CaptionTexts texts = CaptionOf(row.objectName);
            action->setText(texts.caption);
            action->setStatusTip(texts.hint);
        }
    }
}

// The Show photograph item is enabled only while the record names a photograph file.
void DialWindow::UpdatePhotoItem() {
    (*impl_)[Item::ShowPhotograph]->setEnabled(!dial_.PhotoFile.empty());
}

void DialWindow::UpdateEraseItem() {
    (*impl_)[Item::RemoveWallpaper]->setEnabled(!dial_.WallpaperFile.empty());
}

// Brings the check marks and availability of the items into line with dial_ and its kind. Placing
// the style is offered only when the kind has a foot on the dial, and the Substyle item is hidden
// for kinds without a pole. The placing modes and the style shadow mark are not changed here.
void DialWindow::UpdateMenuStates() {
    const Impl& d = *impl_;
    UpdatePhotoItem();
    const DialKind& kind = DialKindOf(dial_.DialType);
    d[Item::PlaceStyle]->setEnabled(kind.footOnDial);
    d[Item::Substyle]->setVisible(kind.hasPole);
    d[Item::Substyle]->setChecked(dial_.ShowSubstyle);
    d[Item::Coordinates]->setChecked(dial_.ShowCoordinates);
    d[Item::Axes]->setChecked(dial_.ShowAxes);
    d[Item::Pages]->setChecked(dial_.ShowPages);
}

// --- View menu ----------------------------------------------------------------------------

void DialWindow::TogglePlacingMode(int mode) {
    // mode indexes both kModeItems and kCursors, so it must be 0, 1 or 2 in the order of
    // PlacingMode.
    const Impl& d = *impl_;
    QAction* own = d[kModeItems[mode]];
    // The handler decides the mark itself, because BuildMenus has put back the mark Qt flipped.
    // Turning a mode off only restores the default cursor.
    own->setChecked(!own->isChecked());
    if (!own->isChecked()) {
        unsetCursor();
        return;
    }
    // At most one placing mode is checked. For example, turning on motto placing unchecks the
    // magnifier and style placing and sets the pointing-hand cursor.
    for (Item other : kModeItems) {
        if (d[other] != own) {
            d[other]->setChecked(false);
        }
    }
    // The cursors are in the same order as the modes: magnifier, motto, style.
    constexpr std::array<Qt::CursorShape, 3> kCursors{Qt::SizeAllCursor, Qt::PointingHandCursor,
                                                      Qt::CrossCursor};
    setCursor(kCursors[mode]);
}

void DialWindow::ToggleMagnifier() {
    TogglePlacingMode(kMagnifierMode);
}

// Leaves the magnifier mode only if it is on, and does not touch the other placing modes or their
// cursor.
void DialWindow::EndMagnifierMode() {
    QAction* zoom = (*impl_)[Item::Magnifier];
    if (zoom->isChecked()) {
        zoom->setChecked(false);
        unsetCursor();
    }
}

void DialWindow::ToggleMottoPlacing() {
    TogglePlacingMode(kMottoMode);
}
void DialWindow::ToggleStylePlacing() {
    TogglePlacingMode(kStyleMode);
}

void DialWindow::ShowPhotograph() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr || dial_.PhotoFile.empty()) {
        return;
    }
    // A photograph gone opens nothing: the record keeps its name, and the user is told.
    const QString photo = Utf8(dial_.PhotoFile.Utf8());
    // The check runs on every request, because the file may have gone since it was chosen.
    if (!QFileInfo::exists(photo)) {
        Ui().Ask(this, photo, PhotographNotFoundCaption(), MessageIcon::Exclamation,
                 AskButtons::Ok);
        return;
    }
    PhotoViewer& viewer = dialogs->Viewer();
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
    // The activation loads the photograph; it is loaded now too, since a window system may
    // leave the focus where it is.
    viewer.FormActivate();
}

// Flips a display flag of the record and puts the item's mark in line with it. Any non-zero raw
// value counts as set and becomes 0, so a flag of 1 turns off. Each toggle is one undo step
// followed by a repaint.
void DialWindow::ToggleDisplayFlag(Flag& flag, Item item) {
    flag = flag.raw == 0; // -1 when it was 0, else 0
    (*impl_)[item]->setChecked(flag);
    RecordChange();
    Repaint();
}

void DialWindow::ToggleAxes() {
    ToggleDisplayFlag(dial_.ShowAxes, Item::Axes);
}
void DialWindow::TogglePageGrid() {
    ToggleDisplayFlag(dial_.ShowPages, Item::Pages);
}
void DialWindow::ToggleSubstyle() {
    ToggleDisplayFlag(dial_.ShowSubstyle, Item::Substyle);
}
void DialWindow::ToggleCoordinates() {
    ToggleDisplayFlag(dial_.ShowCoordinates, Item::Coordinates);
}

// The style shadow is held in ShadowSimulation rather than in the dial record, so it records no
// undo step. The host's time text is refreshed, then the view is repainted.
void DialWindow::ToggleStyleShadow() {
    QAction* item = (*impl_)[Item::StyleShadow];
    item->setChecked(!item->isChecked());
    ShadowSimulation = item->isChecked();
    host_.UpdateTimeText();
    Repaint();
}

// The time dialog is shown modeless and brought to the front, and nothing happens without the
// program's dialogs.
void DialWindow::ShowTimeDialog() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        SimulationTimeDialog& dialog = dialogs->TimeDialog();
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
    }
}

} // namespace umbrak

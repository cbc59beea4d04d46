// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "model/filewrite.h"
#include "model/status.h"
#include "model/sundial.h"
#include "output/export.h"
#include "ui/dialwindow/dialhistory.h"

class QMenu;

namespace umbrak {

class DialWindowHost;

// A sundial window: the child of the main window's document area that shows one dial, fitted
// to its client area, reads the mouse position on the dial, places the motto and the style by
// clicking, and carries the dial's Edit, View and Tools menus (merged into the main menu bar
// while the window is active) and its pop-up menu. The menu items keep their form names as
// object names (Copier1, Axes1, ...), by which the tests find them; each handler's comment
// gives the item it answers. What it needs of the main window goes through its host.
// Form "FormUmbrak".
class DialWindow : public QWidget {
    Q_OBJECT

public:
    // The window's menu items; the table of their form names and handlers is in the source.
    enum class Item : int;

    explicit DialWindow(DialWindowHost& host, QWidget* parent = nullptr);
    ~DialWindow() override;

    Sundial& dial() { return dial_; }
    const Sundial& dial() const { return dial_; }

    // Edition1, Options1 and Outils1, in that order, for the main menu bar.
    QList<QMenu*> MergedMenus() const;

    // Activation effects: check marks from the record, the status bar, the dial font, the
    // shadow check mark, a repaint.
    void FormActivate();

    // Handlers the main window calls on its active dial window. Copy puts the dial view over
    // the window's outer size on the clipboard as an enhanced metafile ("image/x-emf"), an
    // SVG drawing and an image; when one of them cannot be made, it beeps and the clipboard
    // keeps what it had.
    // Form item "Copier1".
    void CopyDialPicture();
    // Form item "Latitude1".
    void EditPosition();
    // Form items "Commemtaires1" and "Commentaire1".
    void EditComment();
    // Form item "Heureducadran1".
    void ShowTimeDialog();
    // The 3D view of this dial: one per dial window, made on first use, following the shadow
    // simulation's instant and the record.
    // Form item "Vue3D1".
    void ShowView3D();

    // The picture Copy puts on the clipboard, in `format`.
    Status WriteCopyPicture(std::ostream& out, PictureFormat format);
    // Save as to a metafile: Copy, then the same picture written to `path`, whole or not at
    // all, as an enhanced metafile (PictureFormat::Emf) or a Windows metafile with placeable
    // header (PictureFormat::Wmf). The record, its FileName and Modified are left alone. A
    // failure is told in a message captioned with the path. True when the file was written.
    bool ExportMetafile(const QString& path, PictureFormat format);

    // The close question (Yes / No / Cancel) when the dial has unsaved changes; false keeps
    // the window open. The window's close event runs it.
    bool FormCloseQuery();
    // The window closes: the picture viewer and the magnifier are hidden.
    void FormClose();

    // Save (Ctrl+S, Save all, Yes to the close question): writes the dial to its FileName. A
    // dial this window has never read nor saved has a bare name (Cadran1): it goes into the
    // current directory as Cadran1.sol, but when a file of that name is there already the user
    // is asked first, and No writes nothing. Once written, the dial keeps that file whatever
    // the current directory becomes. True when the dial was written.
    bool SaveDial();
    // The dial has a file of its own: it was read from it, or saved to it with Save as.
    void SetHasFile(bool hasFile) { hasFile_ = hasFile; }
    bool HasFile() const { return hasFile_; }
    // The file as this window last read or wrote it. Save compares the file with it and asks
    // before replacing a file something else changed meanwhile (another program, the
    // command-line tool, a second Umbrak); none: nothing to compare with.
    void SetKnownFileStamp(const std::optional<FileStamp>& stamp) { knownStamp_ = stamp; }
    const std::optional<FileStamp>& KnownFileStamp() const { return knownStamp_; }

    // The record was just written to its file, or read from it: the state the history and the
    // modified mark compare with. Undo steps stay.
    void MarkSaved();

    // Edition > Annuler and Rétablir (Ctrl+Z, Ctrl+Y): the record as before the last change,
    // or after the change last undone. Every change to the record made in this window is a step:
    // each dialog's OK, each Appliquer of the parameters, each placing click, each display
    // toggle, the font, the pictures.
    // Form item "Annuler1".
    void UndoChange();
    // Form item "Retablir1".
    void RedoChange();

    // The other menu handlers; each menu item calls its own. ChooseDialFont is also the main
    // window's font button.
    // Form item "Policedecaractres1".
    void ChooseDialFont();
    // Form item "Type1".
    void EditDialType();
    // Form items "Paramtrage1" and "Paramtrer1".
    void EditParameters();
    // Form item "Couleursetpaisseurs1".
    void EditColours();
    // Form items "Photo1" and "Photog1".
    void ChoosePhotograph();
    // Form item "Lecture1".
    void ChooseWallpaper();
    // Form item "Effacement1".
    void RemoveWallpaper();
    // Form item "Zoom1".
    void ToggleMagnifier();
    // The magnifier's close box: the magnifier mode ends (the Loupe unchecked, the default
    // cursor) when it is on.
    void EndMagnifierMode();
    // Form item "Devise1".
    void ToggleMottoPlacing();
    // Form item "Style1".
    void ToggleStylePlacing();
    // Form item "Axes1".
    void ToggleAxes();
    // Form item "Pages1".
    void TogglePageGrid();
    // Form item "SousStylaire1".
    void ToggleSubstyle();
    // Form item "Coordonnes1".
    void ToggleCoordinates();
    // Shows the picture viewer on this dial's photograph, when it has one.
    // Form item "Photographie1".
    void ShowPhotograph();
    // Form item "Ombredustyledroit1".
    void ToggleStyleShadow();
    // The summary sheet of this window's dial, run modally.
    // Form item "Fichetechnique1".
    void ShowSummarySheet();
    // Form item "Dclinaisondusupport1".
    void ShowSunAzimuthTool();
    // The wall measurement window of this dial: one per dial window, made on first use and kept
    // while the window is open, so that the readings typed in it stay.
    // Form item "Mesuredumur1".
    void ShowWallMeasurement();
    // The two chart windows, shown over the others without blocking the program.
    // Form item "Courbedelquationdutemps1".
    void ShowEquationOfTimeChart();
    // Form item "Analemna1".
    void ShowAnalemmaChart();
    // The coordinate listing, or its points as CSV for spreadsheets when the user picks that
    // type or a name ending in ".csv".
    // Form item "Coordonnes2".
    void WriteCoordinatesFile();

    // The editing dialogs that change the record while they are open (parameters, colours)
    // run through this: the whole record is copied, `dialog` runs on the record, and unless it
    // ends with OK (returns true) the copy is put back, byte for byte, and so is the undo
    // history (the parameters' Appliquer adds steps). OK records the change as one step.
    // The parameters dialog repaints in both cases, the colours dialog only after OK.
    enum class AfterCancel { Repaint, Leave };
    bool EditWithSnapshot(const std::function<bool(Sundial&)>& dialog, AfterCancel afterCancel);

    // The last text this window put in the main window's status line (the mouse reading).
    const QString& StatusText() const;

    // 587 × 402 pixels, the size of a new dial window.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes the coordinate file to `path` (CSV or the listing), tells a failure, then opens it.
    void WriteCoordinatesTo(const QString& path, bool csv);
    // What the view draws under the lines: the wallpaper, and the page grid of the printer. A
    // paint does not wait for a wallpaper still being read (it paints again once it is);
    // pictures, prints and the summary sheet do.
    enum class WallpaperWait { Yes, No };
    DialViewHooks ViewHooks(WallpaperWait wait = WallpaperWait::Yes);
    // What the hooks read besides the record, as bytes that change when their drawing would.
    QByteArray HooksKey();

    class Impl;
    // The menus and items of the table, captioned in the interface's language.
    void BuildMenus();

    // The menu states that follow the record (first step of every paint).
    void UpdateMenuStates();
    // After any change to the record: a step of the history, the Modified flag, the window's
    // modified mark and the undo items.
    void RecordChange();
    // The window's modified mark and the undo items, as the record and its history stand.
    void ShowHistoryState();
    // The record after an undo or redo: the window shows it as on activation.
    void ShowRestoredState();
    // Photographie1 and Effacement1 follow the picture files of the record.
    void UpdatePhotoItem();
    void UpdateEraseItem();
    // Switches one placing mode on or off, the others off when it goes on.
    void TogglePlacingMode(int mode);
    // A display toggle: the flag turned over, its check mark, Modified, a repaint.
    void ToggleDisplayFlag(Flag& flag, Item item);
    // Asks for a picture file and stores its path in `field`; false when nothing was stored.
    bool ChoosePicture(ShortString& field, const QString& title, const QString& filter);
    // Invalidates the window and repaints it at once.
    void Repaint();
    // The program's lettering font becomes this dial's (activation).
    void SelectDialFont() const;

    DialWindowHost& host_;
    Sundial dial_;
    // Made from the new dial the window starts with.
    DialHistory history_;
    bool hasFile_ = false;
    std::optional<FileStamp> knownStamp_;
    std::unique_ptr<Impl> impl_;
};

} // namespace umbrak

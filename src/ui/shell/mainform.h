// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

#include "ui/dialwindow/dialhost.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace umbrak {

class ProgramDialogs;
class DialWindow;

// The main window: a multiple-document frame whose children are sundial windows, with the
// File, Window and Help menus (the active sundial window's three menus merge between them),
// the tool bar, the status bar and the simulation clock.
//
// The sundial windows reach it through DialWindowHost. Its menu items, tool buttons and
// panels keep their form names as object names (File1, FileNewItem, StatusLine, LatiPanel,
// TimeText, Timer1, ...), by which the tests find them.
// Form "MainForm".
class TMainForm : public QMainWindow, public DialWindowHost {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The single instances of the dialogs and tools, made at start-up after the main window;
    // the set outlives no dial window (it goes before the main window).
    void SetDialogs(ProgramDialogs* dialogs);
    ProgramDialogs* Dialogs() override { return dialogs_; }
    // The program's one printer, made at start-up.
    void SetPrinter(ProgramPrinter* printer) { printer_ = printer; }
    ProgramPrinter* Printer() override { return printer_; }
    void DialSaved(const QString& path) override;
    bool RefuseFileOfAnotherWindow(const QString& path, const DialWindow* asking) override;

    // The dial files of the command line, opened by FormShow in their order, each one that
    // names an existing file.
    void SetStartFiles(const QStringList& paths) { startFiles_ = paths; }
    void SetStartFile(const QString& path) { startFiles_ = QStringList{path}; }

    // The dial windows, first to last (creation order), and the active one (or nullptr).
    QList<DialWindow*> DialWindows() const;
    DialWindow* ActiveDialWindow() const;

    // Creates a sundial window named `name` (its caption and its dial's FileName) and makes it
    // the active window.
    DialWindow* CreateSundialWindow(const QString& name);
    // CreateSundialWindow(path), then reads the file into the new window's dial; a file a
    // window holds already activates that window instead (ActivateWindowOf).
    void OpenSundialFile(const QString& path);

    // The dial window, other than `except`, that holds the file at `path`: the same file on
    // disk (a link to it, a path through "..", another spelling of its folder); nullptr when
    // none does. Windows of new dials never saved hold no file.
    DialWindow* WindowHoldingFile(const QString& path, const DialWindow* except = nullptr) const;
    // When a window holds `path`: that window is brought to the front, the status line says
    // so, and true is returned.
    bool ActivateWindowOf(const QString& path);

    void UpdateStatusBar() override;
    void UpdateTimeText() override;
    void UpdateMenuItems();

    // The text of the StatusLine panel (mouse position, hints).
    void SetStatusLine(const QString& text) override;
    // Empties CommentPanel, LatiPanel and LongiPanel (a closing dial window does it).
    void ClearDialPanels() override;

    // True while the slide-show item Diaporama1 is checked.
    bool SlideShow() const override;

    QMdiArea* MdiArea() const { return mdiArea_; }

    // Handlers of the form, the menu items, the tool buttons and the status panels, public so
    // that the tests run them as a click would.
    void FormShow();
    void FormActivate();
    // The quit question; Yes closes every dial window, first to last, and is refused as soon as
    // one of them refuses to close. True when the main window may close.
    bool FormCloseQuery();
    void FileExitItemClick();

    void FileNewItemClick();
    // The creation wizard (RunCreationWizard).
    // Form item "Assistantdecration1".
    void FileWizardItemClick();
    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    // Form item "Enregistrertouslescadrans1".
    void FileSaveAllItemClick();
    // Form item "Configurerlimprimante1".
    void FilePrinterSetupItemClick();
    // Fichier › "Calibrer l'imprimante...": measures the printer's true scale
    // (CalibratePrinterCommand); a page grid shown follows the new factors.
    void FileCalibratePrinterItemClick();
    // Writes the active dial at true size to an SVG, PDF or DXF file the user names.
    void FileExportScaleItemClick();
    // Form item "Fichiersdefabrication1": the making pack of the active dial in a folder the
    // user names (FabricationCommand).
    void FileFabricationItemClick();
    // Also ImprimerCadranTtem: prints the active dial at true size (PrintDialCommand).
    void PrintButtonClick();

    // Form item "Diaporama1".
    void WindowSlideShowItemClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    // Lines the minimised dial windows up along the bottom of the document area, left to right
    // in creation order, starting a new row above when one is full.
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    // Form item "Toutrtablir1".
    void WindowRestoreAllItemClick();
    // Form item "Toutfermer1".
    void WindowCloseAllItemClick();

    void CopyBtnClick();
    void FontBtnClick();

    // Clicks on the status panels and the double click on TimeText, passed to the active dial
    // window.
    void CommentPanelClick();
    void PositionPanelClick();
    void TimeTextDblClick();

    // The help menu: the read-me, the documentation, the web site and the About window.
    // Form item "Lisezmoi1".
    void HelpReadMeItemClick();
    // Form item "Index1".
    void HelpIndexItemClick();
    // Form item "SiteinternetUmbrak1".
    void HelpWebSiteItemClick();
    void HelpAboutItemClick();

    // One tick of Timer1: the simulated instant runs on by the timer's interval.
    void TimerTick();

    // Fichier > the recent dials submenu (RecentFilesMenu): its items made again from the
    // settings, and the choice of one (a file gone is taken off the list, with a message).
    void RebuildRecentFiles();
    void OpenRecentFile(const QString& path);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No context menu listing the tool bar: it is shown and hidden from the Window menu.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    class Impl;
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    // UpdateMenuItems without the activation of the active dial window (after closings, where
    // the activation, when there is one, has already run).
    void UpdateEnabledItems();
    // The active dial window's menus between File1 and Window1, and the window list at the end
    // of Window1.
    void MergeDialMenus(DialWindow* active);
    void RebuildWindowList();
    QMdiSubWindow* SubWindowOf(const DialWindow* window) const;
    void SetCaption(DialWindow* window, const QString& caption);
    // A window whose file could not be read: caption and FileName become `base` followed by the
    // number of dial windows.
    void NameRefusedFileWindow(DialWindow* window);
    void ApplySlideShow();
    // The window's size, place and bars kept between runs; a first start takes most of the
    // screen.
    void RestoreWindowHabits();
    void SaveWindowHabits();
    // A dial file opened or saved: first of the recent dials, its folder the next dialogs'.
    void RememberFile(const QString& path);

    QMdiArea* mdiArea_ = nullptr;
    ProgramDialogs* dialogs_ = nullptr;
    ProgramPrinter* printer_ = nullptr;
    QStringList startFiles_;
    std::unique_ptr<Impl> impl_;
};

} // namespace umbrak

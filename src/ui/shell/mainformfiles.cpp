// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dial files: its dial windows, the File commands and the habits kept
// between runs.
#include "ui/shell/mainform.h"

#include "ui/shell/mainform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "model/services.h"
#include "model/sundialfile.h"
#include "output/export.h"
#include "output/plot.h"
#include "output/printer.h"
#include "ui/dialogs/fabricationdialog.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/printcommand.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/creationwizard.h"
#include "ui/shell/helpcommands.h"
#include "ui/shell/mainformimpl.h"
#include "ui/shell/recentfiles.h"
#include "ui/shell/windowtitle.h"
#include "ui/texts/captions.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {

namespace {

// The name a save dialog offers for a dial: its file's name without the folder and extension.
QString ProposedName(const Sundial& dial) {
    // The text before the first dot of the file name: "/d/my.dial.sol" gives "my.dial.sol", then
    // "my".
    return QFileInfo(QString::fromStdString(dial.FileName.Utf8()))
        .fileName()
        .section(QLatin1Char('.'), 0, 0);
}

// Whether `a` and `b` name the same file on disk. Two existing paths are compared by device
// and inode, so that a link, a path through "..", or a folder reached another way all count;
// a path with no file behind it (a file gone) is compared by its canonical spelling.
bool SameFileOnDisk(const QString& a, const QString& b) {
    namespace fs = std::filesystem;
    const fs::path first(a.toStdString());
    const fs::path second(b.toStdString());
    std::error_code ec;
    // The same error code serves both calls; only whether each path exists is used.
    const bool firstExists = fs::exists(first, ec);
    const bool secondExists = fs::exists(second, ec);
    if (firstExists && secondExists) {
        // When this check fails, both paths exist, so the code below compares their canonical
        // spellings.
        const bool same = fs::equivalent(first, second, ec);
        if (!ec) {
            return same;
        }
    }
    // A path with a file behind it never matches one without.
    if (firstExists != secondExists) {
        return false;
    }
    std::error_code ea;
    std::error_code eb;
    // Relative paths are made absolute against the current folder, then ".." and the links along
    // the existing part are resolved: missing "/d/x/../a.sol" and "/d/a.sol" both become
    // "/d/a.sol".
    const fs::path canonicalFirst = fs::weakly_canonical(fs::absolute(first, ea), ea);
    const fs::path canonicalSecond = fs::weakly_canonical(fs::absolute(second, eb), eb);
    // A failure in either path counts as a different file.
    return !ea && !eb && canonicalFirst == canonicalSecond;
}

} // namespace

// ---- Dial windows -----------------------------------------------------------------------

QList<DialWindow*> TMainForm::DialWindows() const {
    QList<DialWindow*> windows;
    // Creation order, whichever window is active or on top.
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : subs) {
        // Subwindows holding anything other than a dial window are left out.
        if (auto* w = qobject_cast<DialWindow*>(sub->widget())) {
            windows.append(w);
        }
    }
    return windows;
}

DialWindow* TMainForm::ActiveDialWindow() const {
    // The current subwindow stays the active child while another top-level window (a dialog)
    // has the focus.
    const QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    return sub ? qobject_cast<DialWindow*>(sub->widget()) : nullptr;
}

QMdiSubWindow* TMainForm::SubWindowOf(const DialWindow* window) const {
    // nullptr for a null window and for a window not held by a QMdiSubWindow.
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

void TMainForm::SetCaption(DialWindow* window, const QString& caption) {
    // The frame and the dial window get the same title.
    const QString title = DialWindowTitle(caption);
    window->setWindowTitle(title);
    if (QMdiSubWindow* sub = SubWindowOf(window)) {
        sub->setWindowTitle(title);
    }
}

DialWindow* TMainForm::CreateSundialWindow(const QString& name) {
    // The active window leaves its maximised or minimised state before the new one comes.
    if (QMdiSubWindow* active = SubWindowOf(ActiveDialWindow())) {
        active->showNormal();
    }
    // The dial window reaches the main window through the host it is given, not through its
    // parent.
    auto* window = new DialWindow(*this, nullptr);
    auto* sub = new QMdiSubWindow;
    sub->setWidget(window);
    // Closing the frame deletes it together with its dial window, which is why the loops elsewhere
    // walk copies of the window list.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    mdiArea_->addSubWindow(sub);
    sub->resize(kDialWindowWidth, kDialWindowHeight);
    SetCaption(window, name);
    // A name the record cannot hold leaves the new dial's FileName as it is; the window stays.
    static_cast<void>(window->dial().FileName.SetUtf8(name.toStdString()));
    // The menus and the status bar follow once the window is gone.
    connect(sub, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!impl_->destroying) {
                    UpdateEnabledItems();
                }
            },
            Qt::QueuedConnection);
    });
    const int activations = impl_->activations;
    sub->show();
    mdiArea_->setActiveSubWindow(sub);
    // When setActiveSubWindow did not report an activation (the new window may already be active
    // after show), the menus are updated here instead.
    if (impl_->activations == activations) {
        UpdateMenuItems(); // no activation reported it
    }
    return window;
}

void TMainForm::OpenSundialFile(const QString& path) {
    // A file already open is not read a second time.
    if (ActivateWindowOf(path)) {
        return;
    }
    DialWindow* window = CreateSundialWindow(path);
    FileStamp read;
    // The stamp read from the file is kept in the window along with the loaded dial.
    if (LoadSundial(window->dial(), path.toStdString(), &read)) {
        window->SetHasFile(true);
        window->SetKnownFileStamp(read);
        // A dial just read counts as unmodified.
        window->MarkSaved();
        RememberFile(path);
    } else {
        // A file that cannot be read leaves an open window under a new dial's name; the path is
        // not added to the recent dials.
        NameRefusedFileWindow(window);
    }
    window->update();
    UpdateStatusBar();
}

DialWindow* TMainForm::WindowHoldingFile(const QString& path, const DialWindow* except) const {
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        // Windows with no file are skipped, so the name of a dial never saved matches no path; the
        // first match in creation order is returned.
        if (window != except && window->HasFile() &&
            SameFileOnDisk(QString::fromStdString(window->dial().FileName.Utf8()), path)) {
            return window;
        }
    }
    return nullptr;
}

bool TMainForm::ActivateWindowOf(const QString& path) {
    DialWindow* holder = WindowHoldingFile(path);
    if (holder == nullptr) {
        return false;
    }
    // A second window on the file would let each save throw away the other's changes.
    QMdiSubWindow* sub = SubWindowOf(holder);
    // A minimised holder is restored so that it can be seen.
    if (sub->isMinimized()) {
        sub->showNormal();
    }
    mdiArea_->setActiveSubWindow(sub);
    UpdateStatusBar();
    // The message names the file without its folder.
    SetStatusLine(Text(UiText::AlreadyOpen).arg(QFileInfo(path).fileName()));
    return true;
}

bool TMainForm::RefuseFileOfAnotherWindow(const QString& path, const DialWindow* asking) {
    // The asking window is left out, so a window may save over its own file.
    const DialWindow* holder = WindowHoldingFile(path, asking);
    if (holder == nullptr) {
        return false;
    }
    // The window's name as its frame shows it, without the modified mark.
    const QMdiSubWindow* sub = SubWindowOf(holder);
    // Falls back to the dial window itself when it has no frame.
    const QString name =
        DialWindowName(sub != nullptr ? *sub : *static_cast<const QWidget*>(holder));
    Messages().Beep();
    // The message's title line is the path that was asked for.
    Ui().Ask(this, Text(UiText::OpenInAnotherWindow).arg(name), path, MessageIcon::Exclamation,
             AskButtons::Ok);
    return true;
}

void TMainForm::NameRefusedFileWindow(DialWindow* window) {
    // The window keeps a new dial; it takes a new dial's name, so that saving it never writes
    // over the file that was refused.
    const QString name = Text(UiText::SundialBaseName) + QString::number(DialWindows().size());
    SetCaption(window, name);
    static_cast<void>(window->dial().FileName.SetUtf8(name.toStdString()));
}

// ---- File commands --------------------------------------------------------------------------

void TMainForm::FileNewItemClick() {
    // With two dial windows open, the new one is the base name followed by 3.
    CreateSundialWindow(Text(UiText::SundialBaseName) + QString::number(DialWindows().size() + 1));
}

void TMainForm::FileWizardItemClick() {
    RunCreationWizard(*this);
}

void TMainForm::FileOpenItemClick() {
    FileDialogOptions options;
    options.title = Text(UiText::OpenTitle);
    options.filter =
        QtFilter(Text(UiText::DialFilesFilter) + QLatin1Char('|') + Text(UiText::AllFilesFilter));
    options.defaultSuffix = QStringLiteral("sol");
    options.directory = LoadLastFolder(ProgramSettings());
    // Each chosen file opens in the order returned; a cancelled dialog returns none.
    const QStringList files = Ui().OpenFileNames(this, options);
    for (const QString& path : files) {
        OpenSundialFile(path);
    }
}

void TMainForm::FileCloseItemClick() {
    const QList<DialWindow*> windows = DialWindows();
    // Every dial window leaves the minimised or maximised state first.
    for (DialWindow* window : windows) {
        SubWindowOf(window)->showNormal();
    }
    if (QMdiSubWindow* active = SubWindowOf(ActiveDialWindow())) {
        active->showNormal();
        // The dial window may refuse to close; the menus and status bar are brought up to date
        // either way.
        active->close();
    }
    UpdateEnabledItems();
    UpdateStatusBar();
}

void TMainForm::FileSaveItemClick() {
    if (DialWindow* active = ActiveDialWindow()) {
        active->SaveDial();
    }
}

void TMainForm::FileSaveAsItemClick() {
    DialWindow* active = ActiveDialWindow();
    if (active == nullptr) {
        return;
    }
    FileDialogOptions options;
    options.title = Text(UiText::SaveAsTitle);
    // Picture formats sit between dial files and all files; a picture extension chosen here
    // exports instead of saving.
    options.filter = QtFilter(Text(UiText::DialFilesFilter) + QLatin1Char('|') +
                              QString::fromStdString(SaveAsPictureFilter()) + QLatin1Char('|') +
                              Text(UiText::AllFilesFilter));
    options.defaultSuffix = QStringLiteral("sol");
    options.directory = LoadLastFolder(ProgramSettings());
    options.proposedName = ProposedName(active->dial());
    const QString chosen = Ui().SaveFileName(this, options);
    if (chosen.isEmpty()) {
        return;
    }
    const QFileInfo info(chosen);
    // The current folder and the remembered folder follow the choice even when the save is refused
    // below.
    QDir::setCurrent(info.absolutePath());
    {
        ProgramSettings settings;
        SaveLastFolder(settings, chosen);
    }
    // A file another window holds is refused before the overwrite question.
    if (RefuseFileOfAnotherWindow(chosen, active)) {
        return;
    }
    if (info.exists()) {
        if (Ui().Ask(this, Text(UiText::OverwriteQuestion), chosen, MessageIcon::Question,
                     AskButtons::YesNo) != Answer::Yes) {
            return;
        }
    }
    const QString name = info.fileName();
    // The extension from the last dot on: "plan.v2.EMF" gives ".EMF"; a name with no dot gives an
    // empty one.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // The extension as written: ".EMF" names a dial file.
    if (const auto format = SaveAsPictureFormat(extension.toStdString())) {
        // An export leaves the window's file, caption and recent dials as they were.
        active->ExportMetafile(chosen, *format);
        return;
    }
    // No stamp to compare with: the overwrite question above has asked about any file there.
    SaveGuard guard;
    // Only a successful save makes the window hold the chosen file, with its full path as caption,
    // and puts it first in the recent dials; on failure nothing here changes.
    if (SaveSundial(active->dial(), chosen.toStdString(), &guard)) {
        active->SetHasFile(true);
        active->SetKnownFileStamp(guard.written);
        active->MarkSaved();
        SetCaption(active, chosen);
        RememberFile(chosen);
    }
}

// ---- Habits kept between runs ---------------------------------------------------------------

void TMainForm::RestoreWindowHabits() {
    const ProgramSettings settings;
    // restoreGeometry returns false when no geometry was saved or the saved data cannot be read.
    if (!restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray())) {
        // A first start: most of the screen, so that a dial has room, centred.
        if (const QScreen* s = screen()) {
            const QRect available = s->availableGeometry();
            // Each side is the screen's available size times kFirstStartShare, never less than the
            // 630 × 431 of the constructor.
            resize(std::max(630, static_cast<int>(available.width() * kFirstStartShare)),
                   std::max(431, static_cast<int>(available.height() * kFirstStartShare)));
            // Centred in the available area of the screen.
            move(available.center() - rect().center());
        }
    }
    // Restores the tool bar's visibility, found by its object name "CoolBar1".
    restoreState(settings.value(QLatin1String(kStateKey)).toByteArray());
    // isHidden rather than isVisible, because the window is not shown yet; the toggled handler
    // then sets both bars to match.
    impl_->toolBarItem->setChecked(!impl_->coolBar->isHidden());
}

void TMainForm::SaveWindowHabits() {
    ProgramSettings settings;
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings.setValue(QLatin1String(kStateKey), saveState());
}

void TMainForm::DialSaved(const QString& path) {
    RememberFile(path);
}

void TMainForm::RememberFile(const QString& path) {
    // The path goes to the head of the recent list and its folder becomes the one the next file
    // dialogs open in.
    ProgramSettings settings;
    RecentFiles recent = LoadRecentFiles(settings);
    recent.Add(path);
    SaveRecentFiles(settings, recent);
    SaveLastFolder(settings, path);
}

void TMainForm::RebuildRecentFiles() {
    QMenu* menu = impl_->recentFiles;
    // The items made last time are removed before the list is made again.
    menu->clear();
    const QStringList paths = LoadRecentFiles(ProgramSettings()).Paths();
    int number = 0;
    for (const QString& path : paths) {
        ++number;
        QString shown = path;
        // A '&' in a path is doubled so it is shown rather than taken as a shortcut mark; the
        // number takes the mark instead: "R&D/a.sol" as the second item shows as "&2 R&&D/a.sol".
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
        a->setData(path);
        // The path is captured by value, so each item opens its own file.
        connect(a, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    // An empty list leaves the submenu disabled.
    menu->setEnabled(!paths.isEmpty());
}

void TMainForm::OpenRecentFile(const QString& path) {
    // A path that no longer names a file is taken off the list, the submenu is made again, and the
    // user is told.
    if (QFileInfo(path).isFile()) {
        OpenSundialFile(path);
        return;
    }
    ProgramSettings settings;
    RecentFiles recent = LoadRecentFiles(settings);
    recent.Remove(path);
    SaveRecentFiles(settings, recent);
    RebuildRecentFiles();
    Ui().Ask(this, Text(UiText::RecentFileGone).arg(path), Title(), MessageIcon::Exclamation,
             AskButtons::Ok);
}

void TMainForm::FileSaveAllItemClick() {
    const QList<DialWindow*> windows = DialWindows();
    // Last created first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->SaveDial();
    }
}

void TMainForm::FilePrinterSetupItemClick() {
    // Without a printer nothing happens.
    if (printer_ == nullptr) {
        return;
    }
    Ui().PrinterSetup(this, printer_->printer());
    // Only a dial showing its page grid is redrawn, since that grid is the part that depends on
    // the printer.
    if (DialWindow* active = ActiveDialWindow(); active != nullptr && active->dial().ShowPages) {
        active->update();
    }
}

void TMainForm::FileCalibratePrinterItemClick() {
    if (printer_ == nullptr) {
        return;
    }
    CalibratePrinterCommand(this, *printer_);
    if (DialWindow* active = ActiveDialWindow(); active != nullptr && active->dial().ShowPages) {
        active->update();
    }
}

void TMainForm::FileExportScaleItemClick() {
    DialWindow* active = ActiveDialWindow();
    if (active == nullptr) {
        return;
    }
    FileDialogOptions options;
    options.title = CaptionOf("FileExportScaleItem").caption;
    // The filter is built from the plot formats with the EnglishUI argument.
    options.filter = QtFilter(QString::fromStdString(PlotFileFilter(EnglishUI)));
    options.defaultSuffix = QStringLiteral("svg");
    options.directory = LoadLastFolder(ProgramSettings());
    options.proposedName = ProposedName(active->dial());
    const QString chosen = ChooseFileToWrite(this, options);
    if (chosen.isEmpty()) {
        return;
    }
    const Status written = WriteDialPlotFile(chosen.toStdString(), active->dial(),
                                             WindowTraceSettings(active->dial()));
    // Only a failure is reported; a written plot changes neither the window nor the recent dials.
    if (!written) {
        TellSaveFailure(this, written, chosen);
    }
}

void TMainForm::FileFabricationItemClick() {
    if (DialWindow* active = ActiveDialWindow()) {
        FabricationCommand(this, active->dial(), WindowTraceSettings(active->dial()));
    }
}

void TMainForm::PrintButtonClick() {
    DialWindow* active = ActiveDialWindow();
    // Without an active dial or a printer nothing happens.
    if (active == nullptr || printer_ == nullptr) {
        return;
    }
    PrintDialCommand(this, active->dial(), *printer_, WindowTraceSettings(active->dial()));
    active->update(); // the print may have dropped a wallpaper that is no picture
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus and status bar as the dial windows change, the Window and Help
// commands, and the simulated time.
#include "ui/shell/mainform.h"

#include "ui/shell/mainform.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "astro/datetime.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/printcommand.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/creationwizard.h"
#include "ui/shell/helpcommands.h"
#include "ui/shell/mainformimpl.h"
#include "ui/shell/windowtitle.h"
#include "ui/uiservices.h"

namespace umbrak {

// ---- Menus, status bar, time --------------------------------------------------------------

void TMainForm::UpdateMenuItems() {
    // Returns early while the window is being torn down or before its private part exists, because
    // the actions and panels used below may already be gone.
    if (impl_ == nullptr || impl_->destroying) {
        return;
    }
    // Enabling comes first and also merges the active dial's menus and rebuilds the window list,
    // so the active dial window's FormActivate runs after both are done.
    UpdateEnabledItems();
    if (DialWindow* active = ActiveDialWindow()) {
        active->FormActivate();
    }
}

void TMainForm::UpdateEnabledItems() {
    if (impl_ == nullptr || impl_->destroying) {
        return;
    }
    Impl& d = *impl_;
    // n counts the open dial windows; each command that acts on a dial is enabled only while at
    // least one is open.
    const qsizetype n = DialWindows().size();
    const bool any = n > 0;
    for (QAction* a :
         {d.fileCloseItem, d.fileSaveItem, d.fileSaveAsItem, d.printItem, d.fileExportScaleItem,
          d.fabricationItem, d.windowCascadeItem, d.windowTileItem, d.windowArrangeItem,
          d.windowMinimizeItem, d.restoreAllItem, d.closeAllItem, d.windowCloseAllItem}) {
        a->setEnabled(any);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{d.saveBtn, d.copyBtn, d.fontBtn, d.printButton,
                                         d.commentPanel, d.latiPanel, d.longiPanel}) {
        w->setEnabled(any);
    }
    // Save All needs two or more open dial windows; with exactly one it stays disabled while Save
    // is enabled.
    d.saveAllItem->setEnabled(n > 1);
    // Merging and the window list follow the enabling on every call, so any change of dial count
    // or active window reaches both.
    MergeDialMenus(ActiveDialWindow());
    RebuildWindowList();
}

void TMainForm::MergeDialMenus(DialWindow* active) {
    Impl& d = *impl_;
    // Nothing to do when the same dial is still active, or when none is active and nothing is
    // merged; a null active window with leftover merged menus still falls through so they get
    // removed.
    if (active == d.mergedFrom && (active != nullptr || d.mergedActions.isEmpty())) {
        return;
    }
    // Entries whose action has been destroyed read as null through QPointer and are skipped, so
    // only live actions are taken off the bar.
    for (const QPointer<QAction>& a : std::as_const(d.mergedActions)) {
        if (a) {
            menuBar()->removeAction(a);
        }
    }
    d.mergedActions.clear();
    d.mergedFrom = active;
    if (active == nullptr) {
        return;
    }
    const QList<QMenu*> menus = active->MergedMenus();
    for (QMenu* m : menus) {
        if (m != nullptr) {
            // Each merged menu goes just before the Window menu, in the order MergedMenus gives,
            // so the Window menu stays after them.
            menuBar()->insertAction(d.windowMenu->menuAction(), m->menuAction());
            // Recording the menu actions lets the next merge take off exactly these entries.
            d.mergedActions.append(m->menuAction());
        }
    }
}

void TMainForm::RebuildWindowList() {
    Impl& d = *impl_;
    // The entries, separator included, were created with the Window menu as parent; they are
    // removed and deleted before each rebuild so old entries never pile up.
    for (QAction* a : std::as_const(d.windowList)) {
        d.windowMenu->removeAction(a);
        delete a;
    }
    d.windowList.clear();
    const QList<DialWindow*> windows = DialWindows();
    if (windows.isEmpty()) {
        return;
    }
    // The separator splits the fixed Window commands from the numbered list; it is kept in
    // windowList so the next rebuild deletes it too.
    d.windowList.append(d.windowMenu->addSeparator());
    const DialWindow* active = ActiveDialWindow();
    int number = 0;
    for (DialWindow* window : windows) {
        ++number;
        QMdiSubWindow* sub = SubWindowOf(window);
        // The caption comes from the sub-window frame when the dial sits in one, otherwise from
        // the dial widget itself.
        QString caption = sub ? ShownTitle(*sub) : ShownTitle(*window);
        // A single & in a title would be read as a mnemonic marker, so each is doubled to show
        // literally.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only entries 1 to 9 get their number as keyboard accelerator: the third window reads "&3
        // caption", the tenth plainly "10 caption".
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        auto* a = new QAction(text, d.windowMenu);
        a->setCheckable(true);
        // The check mark shows the dial that is active at the time of the rebuild.
        a->setChecked(window == active);
        // The sub-window is held through a QPointer so that choosing an entry whose window has
        // been destroyed does nothing.
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                mdiArea_->setActiveSubWindow(sub);
                // Keep the mark on the active window even when it was chosen again.
                RebuildWindowList();
            }
        });
        d.windowMenu->addAction(a);
        d.windowList.append(a);
    }
}

void TMainForm::UpdateStatusBar() {
    Impl& d = *impl_;
    const DialWindow* active = ActiveDialWindow();
    // With no dial active, the dial panels and the time text are emptied.
    if (active == nullptr) {
        ClearDialPanels();
        d.timeText->clear();
        return;
    }
    const Sundial& dial = active->dial();
    QString comment = QString::fromStdString(dial.Comment.Utf8());
    // Line breaks become spaces so that a comment of several lines fits the one-line panel.
    comment.replace(QLatin1Char('\r'), QLatin1Char(' '));
    comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
    d.commentPanel->setText(comment);
    // Zero and above give N, below gives S; for example -33.87 shows as 33.9°S, three significant
    // digits, in a locale that uses the point.
    d.latiPanel->setText(FormatAngle(dial.Latitude, QLatin1Char('N'), QLatin1Char('S')));
    // Positive longitudes take W and negative ones E, so longitude counts positive to the west
    // here.
    d.longiPanel->setText(FormatAngle(dial.Longitude, QLatin1Char('W'), QLatin1Char('E')));
}

void TMainForm::SetStatusLine(const QString& text) {
    impl_->statusLine->setText(text);
}

void TMainForm::ClearDialPanels() {
    impl_->commentPanel->clear();
    impl_->latiPanel->clear();
    impl_->longiPanel->clear();
}

// ---- Help menu ------------------------------------------------------------------------------

void TMainForm::HelpReadMeItemClick() {
    ShowReadMe(this);
}

void TMainForm::HelpIndexItemClick() {
    ShowDocumentation(this);
}

void TMainForm::HelpWebSiteItemClick() {
    ShowWebSite(this);
}

void TMainForm::HelpAboutItemClick() {
    // About is shown only when the dialog set exists.
    if (dialogs_ != nullptr) {
        Ui().ExecDialog(dialogs_->About());
    }
}

void TMainForm::TimerTick() {
    // Each tick adds the timer interval as a fraction of a day: 10000 ms gives 10000 / 86400000,
    // about 0.000116 day, ten seconds of simulated time per tick.
    SimulationTime += impl_->timer->interval() / kMsPerDay;
    UpdateTimeText();
}

void TMainForm::UpdateTimeText() {
    QLabel* timeText = impl_->timeText;
    // Outside the shadow simulation the time text is blank and nothing is repainted.
    if (!ShadowSimulation) {
        timeText->clear();
        return;
    }
    // The time to the ten seconds: the units of seconds (the 8th character of a long time
    // such as 14:35:27) shown as 0, the time zone cut off.
    const CivilDateTime when = DecodeDateTime(SimulationTime);
    const QLocale locale;
    QString time = locale.toString(QTime(when.hour, when.minute, when.second), QLocale::LongFormat);
    // A long time shorter than eight characters is left as it is; the truncation then has nothing
    // to cut.
    if (time.size() >= 8) {
        time[7] = QLatin1Char('0');
    }
    time.truncate(8);
    // The short date is cut to its first five characters: a dd/MM/yyyy format keeps dd/MM, day and
    // month in the locale's own order.
    const QString date =
        locale.toString(QDate(when.year, when.month, when.day), QLocale::ShortFormat).left(5);
    timeText->setText(time + QStringLiteral("  ") + date);
    // After each new time text the magnifier and the active dial window are asked to repaint.
    if (dialogs_ != nullptr) {
        dialogs_->MagnifierWindow().update();
    }
    if (DialWindow* active = ActiveDialWindow()) {
        active->update();
    }
}

bool TMainForm::SlideShow() const {
    return impl_->slideShowItem->isChecked();
}

// ---- Window commands ------------------------------------------------------------------------

void TMainForm::WindowSlideShowItemClick() {
    // The command only flips the check mark that SlideShow reads.
    impl_->slideShowItem->toggle();
}

void TMainForm::ApplySlideShow() {
    // The windows are tiled and then each dial is repainted in its new tile.
    mdiArea_->tileSubWindows();
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        window->update();
    }
}

void TMainForm::WindowCascadeItemClick() {
    mdiArea_->cascadeSubWindows();
}

void TMainForm::WindowTileItemClick() {
    mdiArea_->tileSubWindows();
}

void TMainForm::WindowArrangeItemClick() {
    // Minimized frames are laid out from the viewport's bottom-left corner, left to right; one
    // that would pass the right edge starts a new row above, raised by the tallest frame of the
    // row below.
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        QMdiSubWindow* sub = SubWindowOf(window);
        // Windows that are not minimized keep their place.
        if (!sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
        // The x > 0 test keeps a frame wider than the area alone on its row instead of leaving an
        // empty row. With an area 500 wide and frames 160 wide: x goes 0, 160, 320, the fourth
        // would end at 640, so it goes to x 0 one row higher.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        sub->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

void TMainForm::WindowMinimizeItemClick() {
    const QList<DialWindow*> windows = DialWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        SubWindowOf(*it)->showMinimized();
    }
}

void TMainForm::WindowRestoreAllItemClick() {
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        SubWindowOf(window)->showNormal();
    }
}

void TMainForm::WindowCloseAllItemClick() {
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        SubWindowOf(window)->close();
    }
    // Menus and panels are brought up to date right after the close requests.
    UpdateEnabledItems();
    UpdateStatusBar();
}

} // namespace umbrak

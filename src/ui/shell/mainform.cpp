// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/mainform.h"

#include "ui/shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "model/services.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/icons.h"
#include "ui/printcommand.h"
#include "ui/programdialogs.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/creationwizard.h"
#include "ui/shell/helpcommands.h"
#include "ui/shell/mainformimpl.h"
#include "ui/shell/windowtitle.h"
#include "ui/texts/captions.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// The hint panel cuts its text rather than push the other panels out of a narrow window, down
// to this width; the comment panel keeps this much room.
constexpr int kHintPanelMinWidth = 200;
constexpr int kCommentPanelMinWidth = 120;

// The status bar's hint panel: it asks for room for the longest of the texts it is fitted to,
// and gives way down to kHintPanelMinWidth when the window is too narrow for it.
class HintPanel final : public QLabel {
public:
    explicit HintPanel(QWidget* parent) : QLabel(parent) {}

    // Fits the panel to `texts`, measured as the panel shows them (font, frame, indent).
    void FitTexts(const QStringList& texts) {
        // The shown text is kept aside because measuring puts each candidate into the label, and
        // it is put back afterwards so the visible hint does not change.
        const QString shown = text();
        // Starting at the floor keeps the fitted width at least kHintPanelMinWidth; an empty list
        // leaves the panel at exactly that width.
        int widest = kHintPanelMinWidth;
        for (const QString& t : texts) {
            setText(t);
            // The base class's sizeHint is asked, not this class's, which would only return
            // width_; e.g. texts measuring 150, 340 and 280 pixels give width_ = 340.
            widest = std::max(widest, QLabel::sizeHint().width());
        }
        setText(shown);
        width_ = widest;
        // The status bar's layout asks for sizeHint again, so the new width takes effect.
        updateGeometry();
    }

    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    // The layout may shrink the panel below sizeHint, and a minimum this small lets it give way
    // down to kHintPanelMinWidth instead of widening the window.
    QSize minimumSizeHint() const override {
        return {kHintPanelMinWidth, QLabel::minimumSizeHint().height()};
    }

private:
    int width_ = kHintPanelMinWidth;
};

// Every hint of a menu item or tool button as the status line shows it, in the interface's
// language.
QStringList ItemHints() {
    QStringList hints;
    // The list only supplies the item names; each hint text comes from CaptionOf, in the
    // interface's language, and passes through LongHint as the status line would show it.
    for (const ItemCaption& item : FrenchCaptions()) {
        hints << LongHint(CaptionOf(item.name).hint);
    }
    return hints;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)), impl_(std::make_unique<Impl>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Title());
    // The same 630 × 431 size is the floor RestoreWindowHabits keeps on a first start.
    resize(630, 431);
    // Room for the menu bar, the tool bar and a dial window's title bar at the least.
    setMinimumSize(400, 300);

    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    mdiArea_->setBackground(QApplication::palette().color(QPalette::Dark));
    // Dial windows larger than the area, or moved off it, stay reachable.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area becomes the central widget, and it is parented to this window, so it lives as long
    // as the window.
    setCentralWidget(mdiArea_);

    // Hints of the whole program on aqua.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(0x00, 0xFF, 0xFF));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    // The menus are built before the tool bar and the status bar, and RestoreWindowHabits runs
    // last: it reads toolBarItem and coolBar, and restoreState finds the tool bar by its object
    // name.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    RestoreWindowHabits();

    // Parented to the window, so it is deleted with it; it starts at once and calls TimerTick
    // every kTimerIntervalMs.
    impl_->timer = new QTimer(this);
    impl_->timer->setObjectName(QStringLiteral("Timer1"));
    impl_->timer->setInterval(kTimerIntervalMs);
    connect(impl_->timer, &QTimer::timeout, this, &TMainForm::TimerTick);
    impl_->timer->start();

    // Counting activations lets CreateSundialWindow tell whether setActiveSubWindow reported one,
    // so that the menus are not updated twice for one new window.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
        ++impl_->activations;
        UpdateMenuItems();
    });
    // Sets the items for the start, when no dial window exists yet.
    UpdateMenuItems();
}

TMainForm::~TMainForm() {
    // The dial windows go first, while everything they may call here still exists.
    impl_->destroying = true;
    // Without this, deleting the subwindows could fire subWindowActivated and run UpdateMenuItems
    // on a half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        // Deleted directly rather than closed, so no dial window asks to be saved here.
        delete sub;
    }
    // Impl goes before the QMainWindow base deletes the remaining children.
    impl_.reset();
}

void TMainForm::SetDialogs(ProgramDialogs* dialogs) {
    // The previous set is detached first: its signal is disconnected and its callbacks cleared, so
    // it keeps no way back into this window. Passing nullptr only detaches.
    if (dialogs_ != nullptr) {
        disconnect(&dialogs_->TimeDialog(), nullptr, this, nullptr);
        dialogs_->MagnifierWindow().SetActiveDialSource(nullptr);
        dialogs_->TimeDialog().SetActiveDialSource(nullptr);
        dialogs_->Viewer().SetActiveDialSource(nullptr);
        dialogs_->Viewer().SetPrinterSource(nullptr);
    }
    dialogs_ = dialogs;
    if (dialogs_ != nullptr) {
        connect(&dialogs_->TimeDialog(), &SimulationTimeDialog::SimulationChanged, this,
                &TMainForm::UpdateTimeText);
        // The lambda asks ActiveDialWindow on each call, so the dialogs always see the window
        // active at that moment, not the one active when they were set.
        const auto active = [this] { return ActiveDialWindow(); };
        dialogs_->MagnifierWindow().SetActiveDialSource(active);
        dialogs_->TimeDialog().SetActiveDialSource(active);
        dialogs_->Viewer().SetActiveDialSource(active);
        // printer_ is read when the viewer calls, so a SetPrinter made after this call is still
        // seen.
        dialogs_->Viewer().SetPrinterSource([this] { return printer_; });
    }
}

void TMainForm::BuildMenus() {
    Impl& d = *impl_;
    // Each menu's action also gets an object name, the menu's name plus "Action", and carries the
    // menu's long hint as its status tip.
    const auto menu = [this](const char* name) {
        const CaptionTexts t = CaptionOf(name);
        auto* m = new QMenu(t.caption, this);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        m->menuAction()->setStatusTip(LongHint(t.hint));
        menuBar()->addMenu(m);
        return m;
    };
    // A nullptr handler makes an item with no triggered connection; the checkable items of the
    // Window menu are wired through their toggled signal further down instead.
    const auto item = [this](QMenu* m, const char* name, auto handler) {
        const CaptionTexts t = CaptionOf(name);
        auto* a = new QAction(t.caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(LongHint(t.hint));
        m->addAction(a);
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>) {
            connect(a, &QAction::triggered, this, handler);
        }
        return a;
    };

    // Items appear in the menu in the order they are added here.
    d.fileMenu = menu("File1");
    d.fileNewItem = item(d.fileMenu, "FileNewItem", &TMainForm::FileNewItemClick);
    d.fileOpenItem = item(d.fileMenu, "FileOpenItem", &TMainForm::FileOpenItemClick);
    d.recentFiles = new QMenu(Text(UiText::RecentDialsMenu), this);
    d.recentFiles->setObjectName(QStringLiteral("RecentFilesMenu"));
    d.recentFiles->menuAction()->setObjectName(QStringLiteral("RecentFilesMenuAction"));
    d.fileMenu->addMenu(d.recentFiles);
    // The recent dials submenu is filled again each time the File menu is about to open, so it
    // follows the settings as they are then.
    connect(d.fileMenu, &QMenu::aboutToShow, this, &TMainForm::RebuildRecentFiles);
    d.fileMenu->addSeparator();
    d.wizardItem = item(d.fileMenu, "Assistantdecration1", &TMainForm::FileWizardItemClick);
    d.fileMenu->addSeparator();
    d.fileCloseItem = item(d.fileMenu, "FileCloseItem", &TMainForm::FileCloseItemClick);
    // Toutfermer1 here and ToutFermer2 in the Window menu run the same handler.
    d.closeAllItem = item(d.fileMenu, "Toutfermer1", &TMainForm::WindowCloseAllItemClick);
    d.fileMenu->addSeparator();
    d.fileSaveItem = item(d.fileMenu, "FileSaveItem", &TMainForm::FileSaveItemClick);
    d.fileSaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    d.fileSaveAsItem = item(d.fileMenu, "FileSaveAsItem", &TMainForm::FileSaveAsItemClick);
    d.saveAllItem =
        item(d.fileMenu, "Enregistrertouslescadrans1", &TMainForm::FileSaveAllItemClick);
    d.fileMenu->addSeparator();
    d.printItem = item(d.fileMenu, "ImprimerCadranTtem", &TMainForm::PrintButtonClick);
    d.printItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    d.printerSetupItem =
        item(d.fileMenu, "Configurerlimprimante1", &TMainForm::FilePrinterSetupItemClick);
    d.calibratePrinterItem =
        item(d.fileMenu, "Calibrerlimprimante1", &TMainForm::FileCalibratePrinterItemClick);
    d.fileExportScaleItem =
        item(d.fileMenu, "FileExportScaleItem", &TMainForm::FileExportScaleItemClick);
    d.fabricationItem =
        item(d.fileMenu, "Fichiersdefabrication1", &TMainForm::FileFabricationItemClick);
    d.fileMenu->addSeparator();
    d.fileExitItem = item(d.fileMenu, "FileExitItem", &TMainForm::FileExitItemClick);

    d.windowMenu = menu("Window1");
    // These two start checked because both bars start visible; RestoreWindowHabits checks
    // toolBarItem again to match the tool bar it restores.
    d.toolBarItem = item(d.windowMenu, "BarredOutils1", nullptr);
    d.toolBarItem->setCheckable(true);
    d.toolBarItem->setChecked(true);
    d.statusBarItem = item(d.windowMenu, "Barredetat1", nullptr);
    d.statusBarItem->setCheckable(true);
    d.statusBarItem->setChecked(true);
    // The slide show starts off; ApplySlideShow reads the check mark when it toggles.
    d.slideShowItem = item(d.windowMenu, "Diaporama1", nullptr);
    d.slideShowItem->setCheckable(true);
    d.windowMenu->addSeparator();
    d.windowCascadeItem =
        item(d.windowMenu, "WindowCascadeItem", &TMainForm::WindowCascadeItemClick);
    d.windowTileItem = item(d.windowMenu, "WindowTileItem", &TMainForm::WindowTileItemClick);
    d.windowMinimizeItem =
        item(d.windowMenu, "WindowMinimizeItem", &TMainForm::WindowMinimizeItemClick);
    d.restoreAllItem = item(d.windowMenu, "Toutrtablir1", &TMainForm::WindowRestoreAllItemClick);
    d.windowCloseAllItem = item(d.windowMenu, "ToutFermer2", &TMainForm::WindowCloseAllItemClick);
    d.windowArrangeItem =
        item(d.windowMenu, "WindowArrangeItem", &TMainForm::WindowArrangeItemClick);
    // The check marks change first (the menu toggles them), then the window follows.
    connect(d.toolBarItem, &QAction::toggled, this, [this](bool on) {
        // Both bars are hidden together, the inner panel and the outer bar that holds it.
        impl_->speedPanel->setVisible(on);
        impl_->coolBar->setVisible(on);
    });
    connect(d.statusBarItem, &QAction::toggled, this,
            [this](bool on) { impl_->commentLine->setVisible(on); });
    connect(d.slideShowItem, &QAction::toggled, this, [this] { ApplySlideShow(); });
    // The list of windows at the end of the Window menu is rebuilt each time the menu opens.
    connect(d.windowMenu, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowList);

    d.helpMenu = menu("Help1");
    d.readMeItem = item(d.helpMenu, "Lisezmoi1", &TMainForm::HelpReadMeItemClick);
    d.indexItem = item(d.helpMenu, "Index1", &TMainForm::HelpIndexItemClick);
    d.webSiteItem = item(d.helpMenu, "SiteinternetUmbrak1", &TMainForm::HelpWebSiteItemClick);
    d.helpMenu->addSeparator();
    d.helpAboutItem = item(d.helpMenu, "HelpAboutItem", &TMainForm::HelpAboutItemClick);
}

void TMainForm::BuildToolBar() {
    Impl& d = *impl_;
    // The bar the window holds ("CoolBar1") carries the panel of buttons ("SpeedPanel"); the
    // window's state (saveState) remembers the outer one by its name.
    d.coolBar = new QToolBar(this);
    d.coolBar->setObjectName(QStringLiteral("CoolBar1"));
    const CaptionTexts bar = CaptionOf("CoolBar1");
    d.coolBar->setWindowTitle(ShortHint(bar.hint));
    d.coolBar->setToolTip(ShortHint(bar.hint));
    d.coolBar->setStatusTip(LongHint(bar.hint));
    // Fixed in place, and its own toggle action is hidden, so only toolBarItem in the Window menu
    // shows or hides it.
    d.coolBar->setMovable(false);
    d.coolBar->setFloatable(false);
    d.coolBar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, d.coolBar);
    d.speedPanel = new QToolBar(d.coolBar);
    d.speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    d.speedPanel->setMovable(false);
    d.speedPanel->setFloatable(false);
    d.speedPanel->setIconSize(QSize(kIconSize, kIconSize));
    d.speedPanel->toggleViewAction()->setVisible(false);
    d.coolBar->addWidget(d.speedPanel);

    // Each button has the window as event filter, so that entering it puts its long hint on the
    // status line.
    const auto button = [this, &d](const char* name, ToolPicture picture, auto handler) {
        const CaptionTexts t = CaptionOf(name);
        auto* b = new QToolButton(d.speedPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ToolIcon(picture));
        b->setIconSize(QSize(kIconSize, kIconSize));
        b->setAutoRaise(true);
        b->setToolTip(ShortHint(t.hint));
        b->setStatusTip(LongHint(t.hint));
        b->installEventFilter(this);
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>) {
            connect(b, &QToolButton::clicked, this, handler);
        }
        d.speedPanel->addWidget(b);
        return b;
    };
    // The order of these calls is the left-to-right order on the panel: four buttons, the clock,
    // then the copy and font buttons.
    d.exitBtn = button("ExitBtn", ToolPicture::Exit, &TMainForm::FileExitItemClick);
    d.openBtn = button("SpeedButton1", ToolPicture::Open, &TMainForm::FileOpenItemClick);
    // The save button runs Save As, not Save.
    d.saveBtn = button("SaveBtn", ToolPicture::Save, &TMainForm::FileSaveAsItemClick);
    d.printButton = button("PrintButton", ToolPicture::Print, &TMainForm::PrintButtonClick);

    d.timeText = new QLabel(d.speedPanel);
    d.timeText->setObjectName(QStringLiteral("TimeText"));
    d.timeText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    d.timeText->setAlignment(Qt::AlignCenter);
    // Wide enough for a sample clock text in the label's own font, plus 16 pixels.
    d.timeText->setMinimumWidth(
        d.timeText->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00  00/00")) + 16);
    // Filtered so that a double click on the clock opens the time dialog.
    d.timeText->installEventFilter(this);
    d.speedPanel->addWidget(d.timeText);

    d.copyBtn = button("CopyBtn", ToolPicture::Copy, &TMainForm::CopyBtnClick);
    d.fontBtn = button("FontBtn", ToolPicture::Font, &TMainForm::FontBtnClick);
}

void TMainForm::BuildStatusBar() {
    Impl& d = *impl_;
    d.commentLine = new QStatusBar(this);
    d.commentLine->setObjectName(QStringLiteral("CommentLine"));
    setStatusBar(d.commentLine);
    // Each panel has the window as event filter for its clicks; a stretch of 0 keeps the panel at
    // its size hint, while 1 takes the room left over.
    const auto panel = [this, &d](QLabel* label, const char* name, int stretch) {
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->installEventFilter(this);
        d.commentLine->addWidget(label, stretch);
        return label;
    };
    // The longest hint is read whole when the window leaves room for it, in either language.
    auto* hints = new HintPanel(d.commentLine);
    d.statusLine = panel(hints, "StatusLine", 0);
    // Fitted after panel() has set the frame style, because the frame is part of the width that
    // FitTexts measures.
    hints->FitTexts(ItemHints());
    // Both position panels get the same fixed width, a sample coordinate in the window's font plus
    // 16 pixels.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("000,0°W")) + 16;
    d.longiPanel = panel(new QLabel(d.commentLine), "LongiPanel", 0);
    d.longiPanel->setFixedWidth(digits);
    d.latiPanel = panel(new QLabel(d.commentLine), "LatiPanel", 0);
    d.latiPanel->setFixedWidth(digits);
    // The only panel with a stretch, so it alone grows and shrinks with the window.
    d.commentPanel = panel(new QLabel(d.commentLine), "CommentPanel", 1);
    // A long comment is cut, it does not widen the window.
    d.commentPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d.commentPanel->setMinimumWidth(kCommentPanelMinWidth);
}

// ---- Form events ----------------------------------------------------------------------------

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Hints go to the StatusLine panel, not to a temporary message over the panels.
        SetStatusLine(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true keeps QMainWindow from handling the event itself.
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once, on the first show the program itself makes, not on shows that come from the
    // window system.
    if (!impl_->shown && !event->spontaneous()) {
        impl_->shown = true;
        // Once the window is on the screen, so that a message about the start file comes over
        // it rather than before it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Start files open first; `started` is set before FormActivate, so earlier
                // activation changes are ignored and the first activation still adds a new dial
                // window after them.
                FormShow();
                impl_->started = true;
                FormActivate();
            },
            Qt::QueuedConnection);
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only once the start run has set `started`; FormActivate itself does nothing after its first
    // run.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && impl_->started) {
        FormActivate();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The window's size, place and bars are saved only when the close goes ahead.
    if (FormCloseQuery()) {
        SaveWindowHabits();
        event->accept();
        // The run ends with the main window, whatever other window (a modeless dialog) is
        // still on the screen.
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    Impl& d = *impl_;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        // Works like a click: only a left-button release that ends inside the label counts.
        if (mouse->button() != Qt::LeftButton || label == nullptr ||
            !label->rect().contains(mouse->position().toPoint())) {
            break;
        }
        if (watched == d.commentPanel) {
            CommentPanelClick();
        } else if (watched == d.latiPanel || watched == d.longiPanel) {
            PositionPanelClick();
        }
        // The release is not consumed; it still reaches the base filter.
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == d.timeText && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            TimeTextDblClick();
            // Consumed, so the label does not handle the double click as well.
            return true;
        }
        break;
    case QEvent::Enter:
        // The long part of a button's hint, even an empty one, replaces the status line.
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
            SetStatusLine(button->statusTip());
        }
        break;
    default:
        break;
    }
    // The base class decides for every event not consumed above.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormShow() {
    // std::as_const keeps the loop from detaching the shared list. Empty paths and paths naming no
    // file are skipped without a message; a path given twice opens one window, since
    // OpenSundialFile activates the window holding it.
    for (const QString& path : std::as_const(startFiles_)) {
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            OpenSundialFile(path);
        }
    }
}

void TMainForm::FormActivate() {
    if (impl_->firstActivation) {
        // The flag is cleared before the new window is made, so an activation that happens while
        // it is being made does not make a second one.
        impl_->firstActivation = false;
        FileNewItemClick();
    }
}

bool TMainForm::FormCloseQuery() {
    // Any answer other than Yes, however the question is dismissed, keeps the program running.
    if (Ui().Ask(this, Text(UiText::QuitQuestion), Title(), MessageIcon::Question,
                 AskButtons::YesNo) != Answer::Yes) {
        return false;
    }
    // A copy, because each close deletes its subwindow (WA_DeleteOnClose).
    const QList<DialWindow*> windows = DialWindows();
    for (DialWindow* window : windows) {
        QMdiSubWindow* sub = SubWindowOf(window);
        // The first window that refuses stops the loop; the windows before it stay closed.
        if (sub != nullptr && !sub->close()) {
            // The menus follow the windows that did close, in either outcome.
            UpdateEnabledItems();
            return false;
        }
    }
    UpdateEnabledItems();
    return true;
}

void TMainForm::FileExitItemClick() {
    close();
}

// ---- Commands on the active dial window -----------------------------------------------------

void TMainForm::CopyBtnClick() {
    if (DialWindow* active = ActiveDialWindow()) {
        active->CopyDialPicture();
    }
}

void TMainForm::FontBtnClick() {
    if (DialWindow* active = ActiveDialWindow()) {
        active->ChooseDialFont();
    }
}

void TMainForm::CommentPanelClick() {
    if (DialWindow* active = ActiveDialWindow();
        active != nullptr && impl_->commentPanel->isEnabled()) {
        active->EditComment();
    }
}

void TMainForm::PositionPanelClick() {
    if (DialWindow* active = ActiveDialWindow();
        active != nullptr && impl_->latiPanel->isEnabled()) {
        active->EditPosition();
    }
}

void TMainForm::TimeTextDblClick() {
    if (DialWindow* active = ActiveDialWindow()) {
        active->ShowTimeDialog();
    }
}

} // namespace umbrak

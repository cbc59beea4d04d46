// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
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

#include "astro/datetime.h"
#include "model/services.h"
#include "model/sundialfile.h"
#include "output/export.h"
#include "output/plot.h"
#include "output/printer.h"
#include "ui/dialwindow/fumbrak.h"
#include "ui/dialwindow/heurecad.h"
#include "ui/dialwindow/viewwin.h"
#include "ui/dialwindow/zoom.h"
#include "ui/icons.h"
#include "ui/printcommand.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/apropos.h"
#include "ui/shell/assist.h"
#include "ui/shell/helpcommands.h"
#include "ui/shell/recentfiles.h"
#include "ui/shell/windowtitle.h"
#include "ui/texts/captions.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// The name a save dialog offers for a dial: its file's name without the folder and extension.
QString ProposedName(const Sundial& dial) {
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
    const bool firstExists = fs::exists(first, ec);
    const bool secondExists = fs::exists(second, ec);
    if (firstExists && secondExists) {
        const bool same = fs::equivalent(first, second, ec);
        if (!ec) {
            return same;
        }
    }
    if (firstExists != secondExists) {
        return false;
    }
    std::error_code ea;
    std::error_code eb;
    const fs::path canonicalFirst = fs::weakly_canonical(fs::absolute(first, ea), ea);
    const fs::path canonicalSecond = fs::weakly_canonical(fs::absolute(second, eb), eb);
    return !ea && !eb && canonicalFirst == canonicalSecond;
}

constexpr int kTimerIntervalMs = 10000;
constexpr double kMsPerDay = 86400000.0;
constexpr int kDialWindowWidth = 587;
constexpr int kDialWindowHeight = 402;
constexpr int kIconSize = 24;

QString ShortHint(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0);
}
QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The program's title, the caption of its own messages. The application's display name is not
// set, so that the toolkit adds nothing to the windows' titles.
QString Title() {
    return QString::fromStdString(ApplicationTitle());
}

// The program's settings, as every part of it opens them.
class ProgramSettings : public QSettings {
public:
    ProgramSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope,
                    QLatin1String(kSettingsOrganisation), QLatin1String(kSettingsApplication)) {}
};

constexpr const char* kGeometryKey = "MainWindow/Geometry";
constexpr const char* kStateKey = "MainWindow/State";
// The share of the screen a first start takes.
constexpr double kFirstStartShare = 0.8;

// |value| in the general format with 3 significant digits, the degree sign, and the letter of
// its side.
QString FormatAngle(double value, QChar positive, QChar negative) {
    return QLocale().toString(std::fabs(value), 'g', 3) + QChar(0x00B0) +
           (value >= 0 ? positive : negative);
}

} // namespace

// ---- Widgets of the form ------------------------------------------------------------------

class TMainForm::Impl {
public:
    QMenu* file1 = nullptr;
    QMenu* window1 = nullptr;
    QMenu* help1 = nullptr;

    QAction* fileNewItem = nullptr;
    QAction* fileOpenItem = nullptr;
    QMenu* recentFiles = nullptr;
    QAction* assistantdecration1 = nullptr;
    QAction* fileCloseItem = nullptr;
    QAction* toutfermer1 = nullptr;
    QAction* fileSaveItem = nullptr;
    QAction* fileSaveAsItem = nullptr;
    QAction* enregistrertouslescadrans1 = nullptr;
    QAction* imprimerCadranTtem = nullptr;
    QAction* fileExportScaleItem = nullptr;
    QAction* configurerlimprimante1 = nullptr;
    QAction* fileExitItem = nullptr;

    QAction* barredOutils1 = nullptr;
    QAction* barredetat1 = nullptr;
    QAction* diaporama1 = nullptr;
    QAction* windowCascadeItem = nullptr;
    QAction* windowTileItem = nullptr;
    QAction* windowMinimizeItem = nullptr;
    QAction* toutrtablir1 = nullptr;
    QAction* toutFermer2 = nullptr;
    QAction* windowArrangeItem = nullptr;

    QAction* lisezmoi1 = nullptr;
    QAction* index1 = nullptr;
    QAction* siteinternetUmbrak1 = nullptr;
    QAction* helpAboutItem = nullptr;

    QToolBar* speedPanel = nullptr;
    QToolButton* exitBtn = nullptr;
    QToolButton* speedButton1 = nullptr;
    QToolButton* saveBtn = nullptr;
    QToolButton* printButton = nullptr;
    QLabel* timeText = nullptr;
    QToolButton* copyBtn = nullptr;
    QToolButton* fontBtn = nullptr;

    QStatusBar* commentLine = nullptr;
    QLabel* statusLine = nullptr;
    QLabel* longiPanel = nullptr;
    QLabel* latiPanel = nullptr;
    QLabel* commentPanel = nullptr;

    QTimer* timer1 = nullptr;

    // The window list at the end of Window1, and the menus merged from a dial window.
    QList<QAction*> windowList;
    QPointer<TFormUmbrak> mergedFrom;
    QList<QPointer<QAction>> mergedActions;

    int activations = 0; // activations the document area reported
    bool firstActivation = true;
    bool shown = false;
    bool started = false; // FormShow has run
    bool destroying = false;
};

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)), impl_(new Impl) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Title());
    resize(630, 431);
    // Room for the menu bar, the tool bar and a dial window's title bar at the least.
    setMinimumSize(400, 300);

    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    mdiArea_->setBackground(QApplication::palette().color(QPalette::Dark));
    // Dial windows larger than the area, or moved off it, stay reachable.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);

    // Hints of the whole program on aqua.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, QColor(0x00, 0xFF, 0xFF));
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    RestoreWindowHabits();

    impl_->timer1 = new QTimer(this);
    impl_->timer1->setObjectName(QStringLiteral("Timer1"));
    impl_->timer1->setInterval(kTimerIntervalMs);
    connect(impl_->timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    impl_->timer1->start();

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
        ++impl_->activations;
        UpdateMenuItems();
    });
    UpdateMenuItems();
}

TMainForm::~TMainForm() {
    // The dial windows go first, while everything they may call here still exists.
    impl_->destroying = true;
    disconnect(mdiArea_, nullptr, this, nullptr);
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    for (QMdiSubWindow* sub : subs) {
        delete sub;
    }
    delete impl_;
    impl_ = nullptr;
}

void TMainForm::SetDialogs(ProgramDialogs* dialogs) {
    if (dialogs_ != nullptr) {
        disconnect(&dialogs_->HeureDlg(), nullptr, this, nullptr);
        dialogs_->ZoomForm().SetActiveDialSource(nullptr);
        dialogs_->HeureDlg().SetActiveDialSource(nullptr);
        dialogs_->ViewForm().SetActiveDialSource(nullptr);
        dialogs_->ViewForm().SetPrinterSource(nullptr);
    }
    dialogs_ = dialogs;
    if (dialogs_ != nullptr) {
        connect(&dialogs_->HeureDlg(), &THeureDlg::SimulationChanged, this,
                &TMainForm::UpdateTimeText);
        const auto active = [this] { return ActiveDialWindow(); };
        dialogs_->ZoomForm().SetActiveDialSource(active);
        dialogs_->HeureDlg().SetActiveDialSource(active);
        dialogs_->ViewForm().SetActiveDialSource(active);
        dialogs_->ViewForm().SetPrinterSource([this] { return printer_; });
    }
}

void TMainForm::BuildMenus() {
    Impl& d = *impl_;
    const auto menu = [this](const char* name) {
        const CaptionTexts t = CaptionOf(name);
        auto* m = new QMenu(t.caption, this);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
        m->menuAction()->setStatusTip(LongHint(t.hint));
        menuBar()->addMenu(m);
        return m;
    };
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

    d.file1 = menu("File1");
    d.fileNewItem = item(d.file1, "FileNewItem", &TMainForm::FileNewItemClick);
    d.fileOpenItem = item(d.file1, "FileOpenItem", &TMainForm::FileOpenItemClick);
    d.recentFiles = new QMenu(
        EnglishUI ? QStringLiteral("&Recent dials") : QStringLiteral("Cadrans &récents"), this);
    d.recentFiles->setObjectName(QStringLiteral("RecentFilesMenu"));
    d.recentFiles->menuAction()->setObjectName(QStringLiteral("RecentFilesMenuAction"));
    d.file1->addMenu(d.recentFiles);
    connect(d.file1, &QMenu::aboutToShow, this, &TMainForm::RebuildRecentFiles);
    d.file1->addSeparator();
    d.assistantdecration1 = item(d.file1, "Assistantdecration1", &TMainForm::Assistant1Click);
    d.file1->addSeparator();
    d.fileCloseItem = item(d.file1, "FileCloseItem", &TMainForm::FileCloseItemClick);
    d.toutfermer1 = item(d.file1, "Toutfermer1", &TMainForm::Toutfermer1Click);
    d.file1->addSeparator();
    d.fileSaveItem = item(d.file1, "FileSaveItem", &TMainForm::FileSaveItemClick);
    d.fileSaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    d.fileSaveAsItem = item(d.file1, "FileSaveAsItem", &TMainForm::FileSaveAsItemClick);
    d.enregistrertouslescadrans1 =
        item(d.file1, "Enregistrertouslescadrans1", &TMainForm::Enregistrertouslescadrans1Click);
    d.file1->addSeparator();
    d.imprimerCadranTtem = item(d.file1, "ImprimerCadranTtem", &TMainForm::PrintButtonClick);
    d.imprimerCadranTtem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    d.configurerlimprimante1 =
        item(d.file1, "Configurerlimprimante1", &TMainForm::Configurerlimprimante1Click);
    d.fileExportScaleItem =
        item(d.file1, "FileExportScaleItem", &TMainForm::FileExportScaleItemClick);
    d.file1->addSeparator();
    d.fileExitItem = item(d.file1, "FileExitItem", &TMainForm::FileExitItemClick);

    d.window1 = menu("Window1");
    d.barredOutils1 = item(d.window1, "BarredOutils1", nullptr);
    d.barredOutils1->setCheckable(true);
    d.barredOutils1->setChecked(true);
    d.barredetat1 = item(d.window1, "Barredetat1", nullptr);
    d.barredetat1->setCheckable(true);
    d.barredetat1->setChecked(true);
    d.diaporama1 = item(d.window1, "Diaporama1", nullptr);
    d.diaporama1->setCheckable(true);
    d.window1->addSeparator();
    d.windowCascadeItem = item(d.window1, "WindowCascadeItem", &TMainForm::WindowCascadeItemClick);
    d.windowTileItem = item(d.window1, "WindowTileItem", &TMainForm::WindowTileItemClick);
    d.windowMinimizeItem =
        item(d.window1, "WindowMinimizeItem", &TMainForm::WindowMinimizeItemClick);
    d.toutrtablir1 = item(d.window1, "Toutrtablir1", &TMainForm::Toutrtablir1Click);
    d.toutFermer2 = item(d.window1, "ToutFermer2", &TMainForm::Toutfermer1Click);
    d.windowArrangeItem = item(d.window1, "WindowArrangeItem", &TMainForm::WindowArrangeItemClick);
    // The check marks change first (the menu toggles them), then the window follows.
    connect(d.barredOutils1, &QAction::toggled, this,
            [this](bool on) { impl_->speedPanel->setVisible(on); });
    connect(d.barredetat1, &QAction::toggled, this,
            [this](bool on) { impl_->commentLine->setVisible(on); });
    connect(d.diaporama1, &QAction::toggled, this, [this] { ApplyDiaporama(); });
    connect(d.window1, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowList);

    d.help1 = menu("Help1");
    d.lisezmoi1 = item(d.help1, "Lisezmoi1", &TMainForm::Lisezmoi1Click);
    d.index1 = item(d.help1, "Index1", &TMainForm::Index1Click);
    d.siteinternetUmbrak1 =
        item(d.help1, "SiteinternetUmbrak1", &TMainForm::SiteinternetUmbrak1Click);
    d.help1->addSeparator();
    d.helpAboutItem = item(d.help1, "HelpAboutItem", &TMainForm::HelpAboutItemClick);
}

void TMainForm::BuildToolBar() {
    Impl& d = *impl_;
    d.speedPanel = new QToolBar(this);
    d.speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    const CaptionTexts bar = CaptionOf("CoolBar1");
    d.speedPanel->setWindowTitle(ShortHint(bar.hint));
    d.speedPanel->setToolTip(ShortHint(bar.hint));
    d.speedPanel->setStatusTip(LongHint(bar.hint));
    d.speedPanel->setMovable(false);
    d.speedPanel->setFloatable(false);
    d.speedPanel->setIconSize(QSize(kIconSize, kIconSize));
    d.speedPanel->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, d.speedPanel);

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
    d.exitBtn = button("ExitBtn", ToolPicture::Exit, &TMainForm::FileExitItemClick);
    d.speedButton1 = button("SpeedButton1", ToolPicture::Open, &TMainForm::FileOpenItemClick);
    d.saveBtn = button("SaveBtn", ToolPicture::Save, &TMainForm::FileSaveAsItemClick);
    d.printButton = button("PrintButton", ToolPicture::Print, &TMainForm::PrintButtonClick);

    d.timeText = new QLabel(d.speedPanel);
    d.timeText->setObjectName(QStringLiteral("TimeText"));
    d.timeText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    d.timeText->setAlignment(Qt::AlignCenter);
    d.timeText->setMinimumWidth(
        d.timeText->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00  00/00")) + 16);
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
    const auto panel = [this, &d](const char* name, int width, int stretch) {
        auto* label = new QLabel(d.commentLine);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (width > 0) {
            label->setFixedWidth(width);
        } else {
            // A long comment is cut, it does not widen the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        label->installEventFilter(this);
        d.commentLine->addWidget(label, stretch);
        return label;
    };
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("000,0°W")) + 16;
    d.statusLine = panel("StatusLine", 200, 0);
    d.longiPanel = panel("LongiPanel", digits, 0);
    d.latiPanel = panel("LatiPanel", digits, 0);
    d.commentPanel = panel("CommentPanel", 0, 1);
}

// ---- Dial windows -----------------------------------------------------------------------

QList<TFormUmbrak*> TMainForm::DialWindows() const {
    QList<TFormUmbrak*> windows;
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sub : subs) {
        if (auto* w = qobject_cast<TFormUmbrak*>(sub->widget())) {
            windows.append(w);
        }
    }
    return windows;
}

TFormUmbrak* TMainForm::ActiveDialWindow() const {
    // The current subwindow stays the active child while another top-level window (a dialog)
    // has the focus.
    const QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    return sub ? qobject_cast<TFormUmbrak*>(sub->widget()) : nullptr;
}

QMdiSubWindow* TMainForm::SubWindowOf(const TFormUmbrak* window) const {
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

void TMainForm::SetCaption(TFormUmbrak* window, const QString& caption) {
    const QString title = DialWindowTitle(caption);
    window->setWindowTitle(title);
    if (QMdiSubWindow* sub = SubWindowOf(window)) {
        sub->setWindowTitle(title);
    }
}

TFormUmbrak* TMainForm::CreateSundialWindow(const QString& name) {
    if (QMdiSubWindow* active = SubWindowOf(ActiveDialWindow())) {
        active->showNormal();
    }
    auto* window = new TFormUmbrak(*this, nullptr);
    auto* sub = new QMdiSubWindow;
    sub->setWidget(window);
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
    if (impl_->activations == activations) {
        UpdateMenuItems(); // no activation reported it
    }
    return window;
}

void TMainForm::OpenSundialFile(const QString& path) {
    if (ActivateWindowOf(path)) {
        return;
    }
    TFormUmbrak* window = CreateSundialWindow(path);
    FileStamp read;
    if (LoadSundial(window->dial(), path.toStdString(), &read)) {
        window->SetHasFile(true);
        window->SetKnownFileStamp(read);
        window->MarkSaved();
        RememberFile(path);
    } else {
        NameRefusedFileWindow(window, QStringLiteral("SansNom"));
    }
    window->update();
    UpdateStatusBar();
}

TFormUmbrak* TMainForm::WindowHoldingFile(const QString& path, const TFormUmbrak* except) const {
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        if (window != except && window->HasFile() &&
            SameFileOnDisk(QString::fromStdString(window->dial().FileName.Utf8()), path)) {
            return window;
        }
    }
    return nullptr;
}

bool TMainForm::ActivateWindowOf(const QString& path) {
    TFormUmbrak* holder = WindowHoldingFile(path);
    if (holder == nullptr) {
        return false;
    }
    // A second window on the file would let each save throw away the other's changes.
    QMdiSubWindow* sub = SubWindowOf(holder);
    if (sub->isMinimized()) {
        sub->showNormal();
    }
    mdiArea_->setActiveSubWindow(sub);
    UpdateStatusBar();
    const QString text =
        EnglishUI ? QStringLiteral("%1 is already open: its window is brought to the front.")
                  : QStringLiteral("%1 est déjà ouvert : sa fenêtre est activée.");
    SetStatusLine(text.arg(QFileInfo(path).fileName()));
    return true;
}

bool TMainForm::RefuseFileOfAnotherWindow(const QString& path, const TFormUmbrak* asking) {
    const TFormUmbrak* holder = WindowHoldingFile(path, asking);
    if (holder == nullptr) {
        return false;
    }
    // The window's name as its frame shows it, without the modified mark.
    const QMdiSubWindow* sub = SubWindowOf(holder);
    const QString name =
        DialWindowName(sub != nullptr ? *sub : *static_cast<const QWidget*>(holder));
    const QString text =
        EnglishUI ? QStringLiteral("This file is open in the window \"%1\".\n"
                                   "Save under another name, or close that window first.")
                  : QStringLiteral("Ce fichier est ouvert dans la fenêtre « %1 ».\n"
                                   "Enregistrez sous un autre nom, ou fermez d'abord cette "
                                   "fenêtre.");
    Messages().Beep();
    Ui().Ask(this, text.arg(name), path, MessageIcon::Exclamation, AskButtons::Ok);
    return true;
}

void TMainForm::NameRefusedFileWindow(TFormUmbrak* window, const QString& base) {
    // The window keeps a new dial; it takes a new dial's name, so that saving it never writes
    // over the file that was refused.
    const QString name = base + QString::number(DialWindows().size());
    SetCaption(window, name);
    static_cast<void>(window->dial().FileName.SetUtf8(name.toStdString()));
}

// ---- Menus, status bar, time --------------------------------------------------------------

void TMainForm::UpdateMenuItems() {
    if (impl_ == nullptr || impl_->destroying) {
        return;
    }
    UpdateEnabledItems();
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->FormActivate();
    }
}

void TMainForm::UpdateEnabledItems() {
    if (impl_ == nullptr || impl_->destroying) {
        return;
    }
    Impl& d = *impl_;
    const qsizetype n = DialWindows().size();
    const bool any = n > 0;
    for (QAction* a :
         {d.fileCloseItem, d.fileSaveItem, d.fileSaveAsItem, d.imprimerCadranTtem,
          d.fileExportScaleItem, d.windowCascadeItem, d.windowTileItem, d.windowArrangeItem,
          d.windowMinimizeItem, d.toutrtablir1, d.toutfermer1, d.toutFermer2}) {
        a->setEnabled(any);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{d.saveBtn, d.copyBtn, d.fontBtn, d.printButton,
                                         d.commentPanel, d.latiPanel, d.longiPanel}) {
        w->setEnabled(any);
    }
    d.enregistrertouslescadrans1->setEnabled(n > 1);
    MergeDialMenus(ActiveDialWindow());
    RebuildWindowList();
}

void TMainForm::MergeDialMenus(TFormUmbrak* active) {
    Impl& d = *impl_;
    if (active == d.mergedFrom && (active != nullptr || d.mergedActions.isEmpty())) {
        return;
    }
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
            menuBar()->insertAction(d.window1->menuAction(), m->menuAction());
            d.mergedActions.append(m->menuAction());
        }
    }
}

void TMainForm::RebuildWindowList() {
    Impl& d = *impl_;
    for (QAction* a : std::as_const(d.windowList)) {
        d.window1->removeAction(a);
        delete a;
    }
    d.windowList.clear();
    const QList<TFormUmbrak*> windows = DialWindows();
    if (windows.isEmpty()) {
        return;
    }
    d.windowList.append(d.window1->addSeparator());
    const TFormUmbrak* active = ActiveDialWindow();
    int number = 0;
    for (TFormUmbrak* window : windows) {
        ++number;
        QMdiSubWindow* sub = SubWindowOf(window);
        QString caption = sub ? ShownTitle(*sub) : ShownTitle(*window);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        auto* a = new QAction(text, d.window1);
        a->setCheckable(true);
        a->setChecked(window == active);
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                mdiArea_->setActiveSubWindow(sub);
                // Keep the mark on the active window even when it was chosen again.
                RebuildWindowList();
            }
        });
        d.window1->addAction(a);
        d.windowList.append(a);
    }
}

void TMainForm::UpdateStatusBar() {
    Impl& d = *impl_;
    const TFormUmbrak* active = ActiveDialWindow();
    if (active == nullptr) {
        ClearDialPanels();
        d.timeText->clear();
        return;
    }
    const Sundial& dial = active->dial();
    QString comment = QString::fromStdString(dial.Comment.Utf8());
    comment.replace(QLatin1Char('\r'), QLatin1Char(' '));
    comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
    d.commentPanel->setText(comment);
    d.latiPanel->setText(FormatAngle(dial.Latitude, QLatin1Char('N'), QLatin1Char('S')));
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

void TMainForm::Lisezmoi1Click() {
    ShowReadMe(this);
}

void TMainForm::Index1Click() {
    ShowDocumentation(this);
}

void TMainForm::SiteinternetUmbrak1Click() {
    ShowWebSite(this);
}

void TMainForm::HelpAboutItemClick() {
    if (dialogs_ != nullptr) {
        Ui().ExecDialog(dialogs_->APropos());
    }
}

void TMainForm::Timer1Timer() {
    SimulationTime += impl_->timer1->interval() / kMsPerDay;
    UpdateTimeText();
}

void TMainForm::UpdateTimeText() {
    QLabel* timeText = impl_->timeText;
    if (!ShadowSimulation) {
        timeText->clear();
        return;
    }
    // The time to the ten seconds: the units of seconds (the 8th character of a long time
    // such as 14:35:27) shown as 0, the time zone cut off.
    const CivilDateTime when = DecodeDateTime(SimulationTime);
    const QLocale locale;
    QString time = locale.toString(QTime(when.hour, when.minute, when.second), QLocale::LongFormat);
    if (time.size() >= 8) {
        time[7] = QLatin1Char('0');
    }
    time.truncate(8);
    const QString date =
        locale.toString(QDate(when.year, when.month, when.day), QLocale::ShortFormat).left(5);
    timeText->setText(time + QStringLiteral("  ") + date);
    if (dialogs_ != nullptr) {
        dialogs_->ZoomForm().update();
    }
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->update();
    }
}

bool TMainForm::SlideShow() const {
    return impl_->diaporama1->isChecked();
}

// ---- Form events ----------------------------------------------------------------------------

bool TMainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Hints go to the StatusLine panel, not to a temporary message over the panels.
        SetStatusLine(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!impl_->shown && !event->spontaneous()) {
        impl_->shown = true;
        // Once the window is on the screen, so that a message about the start file comes over
        // it rather than before it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FormShow();
                impl_->started = true;
                FormActivate();
            },
            Qt::QueuedConnection);
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && impl_->started) {
        FormActivate();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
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
        if (mouse->button() != Qt::LeftButton || label == nullptr ||
            !label->rect().contains(mouse->position().toPoint())) {
            break;
        }
        if (watched == d.commentPanel) {
            CommentPanelClick();
        } else if (watched == d.latiPanel || watched == d.longiPanel) {
            PositionPanelClick();
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == d.timeText && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            TimeTextDblClick();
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
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormShow() {
    for (const QString& path : std::as_const(startFiles_)) {
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            OpenSundialFile(path);
        }
    }
}

void TMainForm::FormActivate() {
    if (impl_->firstActivation) {
        impl_->firstActivation = false;
        FileNewItemClick();
    }
}

bool TMainForm::FormCloseQuery() {
    const QString question =
        EnglishUI ? QStringLiteral("Quit?") : QStringLiteral("Abandon de l'application?");
    if (Ui().Ask(this, question, Title(), MessageIcon::Question, AskButtons::YesNo) !=
        Answer::Yes) {
        return false;
    }
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        QMdiSubWindow* sub = SubWindowOf(window);
        if (sub != nullptr && !sub->close()) {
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

// ---- File commands --------------------------------------------------------------------------

void TMainForm::FileNewItemClick() {
    const QString base = EnglishUI ? QStringLiteral("Sundial") : QStringLiteral("Cadran");
    CreateSundialWindow(base + QString::number(DialWindows().size() + 1));
}

void TMainForm::Assistant1Click() {
    RunCreationAssistant(*this);
}

void TMainForm::FileOpenItemClick() {
    FileDialogOptions options;
    options.title = EnglishUI ? QStringLiteral("Open...") : QStringLiteral("Ouvrir...");
    options.filter = QtFilter(
        EnglishUI ? QStringLiteral("Umbrak files (*.sol)|*.sol|All files (*.*)|*.*")
                  : QStringLiteral("Cadrans solaires (*.sol)|*.sol|Tous les fichiers (*.*)|*.*"));
    options.defaultSuffix = QStringLiteral("sol");
    options.directory = LoadLastFolder(ProgramSettings());
    const QStringList files = Ui().OpenFileNames(this, options);
    for (const QString& path : files) {
        if (ActivateWindowOf(path)) {
            continue;
        }
        TFormUmbrak* window = CreateSundialWindow(path);
        FileStamp read;
        if (LoadSundial(window->dial(), path.toStdString(), &read)) {
            window->SetHasFile(true);
            window->SetKnownFileStamp(read);
            window->MarkSaved();
            RememberFile(path);
        } else {
            NameRefusedFileWindow(window,
                                  EnglishUI ? QStringLiteral("Sundial") : QStringLiteral("Cadran"));
        }
        window->update();
        UpdateStatusBar();
    }
}

void TMainForm::FileCloseItemClick() {
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        SubWindowOf(window)->showNormal();
    }
    if (QMdiSubWindow* active = SubWindowOf(ActiveDialWindow())) {
        active->showNormal();
        active->close();
    }
    UpdateEnabledItems();
    UpdateStatusBar();
}

void TMainForm::FileSaveItemClick() {
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->SaveDial();
    }
}

void TMainForm::FileSaveAsItemClick() {
    TFormUmbrak* active = ActiveDialWindow();
    if (active == nullptr) {
        return;
    }
    FileDialogOptions options;
    options.title = EnglishUI ? QStringLiteral("Save as...") : QStringLiteral("Enregistrer...");
    options.filter = QtFilter((EnglishUI ? QStringLiteral("Umbrak files (*.sol)|*.sol|")
                                         : QStringLiteral("Cadrans solaires (*.sol)|*.sol|")) +
                              QString::fromStdString(SaveAsPictureFilter()) +
                              (EnglishUI ? QStringLiteral("|All files (*.*)|*.*")
                                         : QStringLiteral("|Tous les fichiers (*.*)|*.*")));
    options.defaultSuffix = QStringLiteral("sol");
    options.directory = LoadLastFolder(ProgramSettings());
    options.proposedName = ProposedName(active->dial());
    const QString chosen = Ui().SaveFileName(this, options);
    if (chosen.isEmpty()) {
        return;
    }
    const QFileInfo info(chosen);
    QDir::setCurrent(info.absolutePath());
    {
        ProgramSettings settings;
        SaveLastFolder(settings, chosen);
    }
    if (RefuseFileOfAnotherWindow(chosen, active)) {
        return;
    }
    if (info.exists()) {
        if (Ui().Ask(this, OverwriteQuestion(), chosen, MessageIcon::Question, AskButtons::YesNo) !=
            Answer::Yes) {
            return;
        }
    }
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // The extension as written: ".EMF" names a dial file.
    if (const auto format = SaveAsPictureFormat(extension.toStdString())) {
        active->ExportMetafile(chosen, *format);
        return;
    }
    // No stamp to compare with: the overwrite question above has asked about any file there.
    SaveGuard guard;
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
    if (!restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray())) {
        // A first start: most of the screen, so that a dial has room, centred.
        if (const QScreen* s = screen()) {
            const QRect available = s->availableGeometry();
            resize(std::max(630, static_cast<int>(available.width() * kFirstStartShare)),
                   std::max(431, static_cast<int>(available.height() * kFirstStartShare)));
            move(available.center() - rect().center());
        }
    }
    restoreState(settings.value(QLatin1String(kStateKey)).toByteArray());
    impl_->barredOutils1->setChecked(!impl_->speedPanel->isHidden());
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
    ProgramSettings settings;
    RecentFiles recent = LoadRecentFiles(settings);
    recent.Add(path);
    SaveRecentFiles(settings, recent);
    SaveLastFolder(settings, path);
}

void TMainForm::RebuildRecentFiles() {
    QMenu* menu = impl_->recentFiles;
    menu->clear();
    const QStringList paths = LoadRecentFiles(ProgramSettings()).Paths();
    int number = 0;
    for (const QString& path : paths) {
        ++number;
        QString shown = path;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

void TMainForm::OpenRecentFile(const QString& path) {
    if (QFileInfo(path).isFile()) {
        OpenSundialFile(path);
        return;
    }
    ProgramSettings settings;
    RecentFiles recent = LoadRecentFiles(settings);
    recent.Remove(path);
    SaveRecentFiles(settings, recent);
    RebuildRecentFiles();
    const QString text =
        EnglishUI ? QStringLiteral("%1 no longer exists: it is taken off the recent dials.")
                  : QStringLiteral("%1 n'existe plus : il est retiré des cadrans récents.");
    Ui().Ask(this, text.arg(path), Title(), MessageIcon::Exclamation, AskButtons::Ok);
}

void TMainForm::Enregistrertouslescadrans1Click() {
    const QList<TFormUmbrak*> windows = DialWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->SaveDial();
    }
}

void TMainForm::Configurerlimprimante1Click() {
    if (printer_ == nullptr) {
        return;
    }
    Ui().PrinterSetup(this, printer_->printer());
    if (TFormUmbrak* active = ActiveDialWindow(); active != nullptr && active->dial().ShowPages) {
        active->update();
    }
}

void TMainForm::FileExportScaleItemClick() {
    TFormUmbrak* active = ActiveDialWindow();
    if (active == nullptr) {
        return;
    }
    FileDialogOptions options;
    options.title = CaptionOf("FileExportScaleItem").caption;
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
    if (!written) {
        Messages().Beep();
        Ui().Ask(this,
                 QString::fromStdString(SaveFailureText(written))
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                 chosen, MessageIcon::Exclamation, AskButtons::Ok);
    }
}

void TMainForm::PrintButtonClick() {
    TFormUmbrak* active = ActiveDialWindow();
    if (active == nullptr || printer_ == nullptr) {
        return;
    }
    PrintDialCommand(this, active->dial(), *printer_, WindowTraceSettings(active->dial()));
    active->update(); // the print may have dropped a wallpaper that is no picture
}

// ---- Window commands ------------------------------------------------------------------------

void TMainForm::BarredOutils1Click() {
    impl_->barredOutils1->toggle();
}

void TMainForm::Barredetat1Click() {
    impl_->barredetat1->toggle();
}

void TMainForm::Diaporama1Click() {
    impl_->diaporama1->toggle();
}

void TMainForm::ApplyDiaporama() {
    mdiArea_->tileSubWindows();
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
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
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    int bottom = area.bottom() + 1;
    int rowHeight = 0;
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        QMdiSubWindow* sub = SubWindowOf(window);
        if (!sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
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
    const QList<TFormUmbrak*> windows = DialWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        SubWindowOf(*it)->showMinimized();
    }
}

void TMainForm::Toutrtablir1Click() {
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        SubWindowOf(window)->showNormal();
    }
}

void TMainForm::Toutfermer1Click() {
    const QList<TFormUmbrak*> windows = DialWindows();
    for (TFormUmbrak* window : windows) {
        SubWindowOf(window)->close();
    }
    UpdateEnabledItems();
    UpdateStatusBar();
}

// ---- Commands on the active dial window -----------------------------------------------------

void TMainForm::CopyBtnClick() {
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->Copier1Click();
    }
}

void TMainForm::FontBtnClick() {
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->Police1Click();
    }
}

void TMainForm::CommentPanelClick() {
    if (TFormUmbrak* active = ActiveDialWindow();
        active != nullptr && impl_->commentPanel->isEnabled()) {
        active->Commemtaires1Click();
    }
}

void TMainForm::PositionPanelClick() {
    if (TFormUmbrak* active = ActiveDialWindow();
        active != nullptr && impl_->latiPanel->isEnabled()) {
        active->Latitude1Click();
    }
}

void TMainForm::TimeTextDblClick() {
    if (TFormUmbrak* active = ActiveDialWindow()) {
        active->Heure1Click();
    }
}

} // namespace umbrak

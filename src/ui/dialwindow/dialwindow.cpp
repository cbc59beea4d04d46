// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/dialwindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "model/filewrite.h"
#include "model/sundialfile.h"
#include "output/dialcache.h"
#include "output/dialview.h"
#include "output/export.h"
#include "output/printing.h"
#include "output/qpaintersurface.h"
#include "output/wallpaper.h"
#include "trace/basicsurface.h"
#include "trace/tracedial.h"
#include "ui/dialogs/commentdialog.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/fontcommand.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialogs/dialtypedialog.h"
#include "ui/dialwindow/dialhost.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/dialwindow/photograph.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/printcommand.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/texts/captions.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/equationoftimewindow.h"
#include "ui/tools/summarysheet.h"
#include "ui/tools/sunazimuthtool.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

QString Utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The three placing modes, in the order of their items.
enum PlacingMode : int { kMagnifierMode, kMottoMode, kStyleMode };

// The picture dialogs' filters; the French one serves both commands.
constexpr const char* kPictureFilter =
    "Tout fichier:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf|"
    "Fichier compressés (*.jpg;*.jpeg)|*.jpg;*.jpeg";
constexpr const char* kEnglishPhotoFilter =
    "Al files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|"
    "Compressed Files (*.jpg;*.jpeg)|*.jpg;*.jpeg";
constexpr const char* kEnglishWallpaperFilter =
    "All files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|"
    "Compressed Files (*.jpg;*.jpeg)|*.jpg;*.jpeg";

// The dial a new window starts with, in the program's lettering; opening a file overwrites it.
Sundial NewWindowDial() {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DialLogFont;
    return dial;
}

// The size of a new dial window, in pixels.
constexpr int kInitialWidth = 587;
constexpr int kInitialHeight = 402;

// How long a resized window's size stays put before a dense dial is traced for it.
constexpr int kSizeSettleMs = 150;

// `path` with its extension (after the last dot of the file name) replaced by ".txt", or with
// ".txt" added when the name has none.
QString WithTextExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? path.left(dot) : path) + QStringLiteral(".txt");
}

// The dial view alone over `size` pixels, as the Copy command puts it on the clipboard: the
// dial surface in its colour, nothing behind it; an SVG drawing unless the format is changed.
PictureOptions CopyOptions(const Sundial& dial, const QSize& size, int dpi) {
    PictureOptions options;
    options.format = PictureFormat::Svg;
    options.width = size.width();
    options.height = size.height();
    options.content = PictureContent::TransparentView;
    options.dpi = dpi;
    options.title = dial.FileName.Utf8();
    return options;
}

// Holds the messages given while the window paints (a wallpaper gone or unreadable) and shows
// them once the paint is over: a message box runs an event loop, and a paint that starts inside
// a paint of the same window crashes.
class MessagesAfterPaint final : public MessageService {
public:
    explicit MessagesAfterPaint(QWidget* window) : window_(window), previous_(&Messages()) {
        SetMessageService(this);
    }
    ~MessagesAfterPaint() override {
        SetMessageService(previous_);
        for (const Held& message : held_) {
            QMetaObject::invokeMethod(
                window_,
                [message] { Messages().ShowMessage(message.text, message.caption, message.icon); },
                Qt::QueuedConnection);
        }
    }
    MessagesAfterPaint(const MessagesAfterPaint&) = delete;
    MessagesAfterPaint& operator=(const MessagesAfterPaint&) = delete;

    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                     bool /*systemModal*/) override {
        held_.push_back({text, caption, icon});
    }
    void Beep() override { previous_->Beep(); }

private:
    struct Held {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    QWidget* window_;
    MessageService* previous_;
    std::vector<Held> held_;
};

} // namespace

// The menu items of the window, its menus and its pop-up menu.
enum class DialWindow::Item : int {
    EditMenu,
    Undo,
    Redo,
    Copy,
    DialType,
    Position,
    Parameters,
    Comment,
    Photograph,
    Font,
    Colours,
    WallpaperMenu,
    ChooseWallpaper,
    RemoveWallpaper,
    ViewMenu,
    Magnifier,
    PlaceMotto,
    PlaceStyle,
    ShowPhotograph,
    Axes,
    Pages,
    Substyle,
    Coordinates,
    StyleShadow,
    SimulationTime,
    ToolsMenu,
    SummarySheet,
    SunAzimuth,
    CoordinatesFile,
    EquationOfTime,
    Analemma,
    PopupMenu,
    PopupParameters,
    PopupComment,
    PopupPhotograph,
    Count
};

namespace {

using Item = DialWindow::Item;

enum class ItemKind {
    Menu,   // a menu of the main menu bar, or a submenu of its parent
    Popup,  // the window's pop-up menu
    Action, // an item
    Check,  // an item with a check mark that its handler sets
};

struct ItemRow {
    Item item;
    // The form's name: the object name, and the key of the caption tables.
    const char* objectName;
    ItemKind kind;
    Item parent; // the menu the item is in; the menus of the menu bar name themselves
    void (DialWindow::*handler)() = nullptr;
    bool separatorBefore = false;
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
    {Item::ToolsMenu,       "Outils1",              ItemKind::Menu,   Item::ToolsMenu},
    {Item::SummarySheet,    "Fichetechnique1",      ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowSummarySheet},
    {Item::SunAzimuth,      "Dclinaisondusupport1", ItemKind::Action, Item::ToolsMenu,     &DialWindow::ShowSunAzimuthTool},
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

} // namespace

class DialWindow::Impl {
public:
    // Each item's action, and each menu row's menu, indexed by Item.
    std::array<QAction*, kItems.size()> items{};
    std::array<QMenu*, kItems.size()> menus{};
    QString statusText;
    // The photograph the slide show paints.
    PhotographCache slide;
    // The wallpaper the view draws, and the missing files told.
    WindowWallpaper wallpaper;
    // The dial as the last paint drew it.
    DialWindowCache picture;
    // Lets go of the picture's lines once the window's size has settled.
    QTimer* sizeSettled = nullptr;

    QAction* operator[](Item item) const { return items[static_cast<std::size_t>(item)]; }
    QMenu* Menu(Item item) const { return menus[static_cast<std::size_t>(item)]; }
};

DialWindow::DialWindow(DialWindowHost& host, QWidget* parent)
    : QWidget(parent), host_(host), dial_(NewWindowDial()), history_(dial_), impl_(new Impl) {
    setObjectName(QStringLiteral("FormUmbrak"));
    setMouseTracking(true);
    // Every paint covers the whole client area; the background is not erased first, so a
    // repaint does not flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kInitialWidth, kInitialHeight);
    if (TraceWaitMs >= 0) {
        // The window paints again when lines traced in the background are done.
        impl_->picture.DrawInBackground(
            this, [this] { update(); }, std::chrono::milliseconds(TraceWaitMs));
        impl_->sizeSettled = new QTimer(this);
        impl_->sizeSettled->setSingleShot(true);
        impl_->sizeSettled->setInterval(kSizeSettleMs);
        connect(impl_->sizeSettled, &QTimer::timeout, this, [this] {
            impl_->picture.HoldLines(false);
            update();
        });
    }
    if (PictureWaitMs >= 0) {
        // The window paints again when a picture read in the background is ready.
        const std::chrono::milliseconds wait(PictureWaitMs);
        impl_->wallpaper.ReadInBackground(
            this, [this] { update(); }, wait);
        impl_->slide.ReadInBackground(
            this, [this] { update(); }, wait);
    }

    BuildMenus();
    UpdatePhotoItem();
    UpdateEraseItem();
    ShowHistoryState();
}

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
                        action->setChecked(!checked);
                        (this->*handler)();
                    });
            break;
        }
        if (row.shortcut != QKeyCombination()) {
            action->setShortcut(QKeySequence(row.shortcut));
        }
        d.items[index] = action;
        if (row.kind != ItemKind::Popup) {
            const CaptionTexts texts = CaptionOf(row.objectName);
            action->setText(texts.caption);
            action->setStatusTip(texts.hint);
        }
    }
}

DialWindow::~DialWindow() {
    delete impl_;
}

QList<QMenu*> DialWindow::MergedMenus() const {
    const Impl& d = *impl_;
    return {d.Menu(Item::EditMenu), d.Menu(Item::ViewMenu), d.Menu(Item::ToolsMenu)};
}

const QString& DialWindow::StatusText() const {
    return impl_->statusText;
}

QSize DialWindow::sizeHint() const {
    return {kInitialWidth, kInitialHeight};
}

void DialWindow::SelectDialFont() const {
    DialLogFont = dial_.DialFont;
}

void DialWindow::Repaint() {
    repaint();
}

void DialWindow::UpdatePhotoItem() {
    (*impl_)[Item::ShowPhotograph]->setEnabled(!dial_.PhotoFile.empty());
}

void DialWindow::UpdateEraseItem() {
    (*impl_)[Item::RemoveWallpaper]->setEnabled(!dial_.WallpaperFile.empty());
}

void DialWindow::UpdateMenuStates() {
    const Impl& d = *impl_;
    UpdatePhotoItem();
    d[Item::PlaceStyle]->setEnabled(dial_.DialType == kDialPolarStyle || dial_.DialType == kDialBifilar);
    d[Item::Substyle]->setVisible(dial_.DialType == kDialPolarStyle);
    d[Item::Substyle]->setChecked(dial_.ShowSubstyle);
    d[Item::Coordinates]->setChecked(dial_.ShowCoordinates);
    d[Item::Axes]->setChecked(dial_.ShowAxes);
    d[Item::Pages]->setChecked(dial_.ShowPages);
}

// --- Undo history -------------------------------------------------------------------------

void DialWindow::RecordChange() {
    history_.Record(dial_);
    ShowHistoryState();
}

void DialWindow::MarkSaved() {
    history_.MarkSaved(dial_);
    ShowHistoryState();
}

void DialWindow::ShowHistoryState() {
    // The caption's "[*]" shows it; the document area's frame and window list follow.
    setWindowModified(dial_.Modified);
    const Impl& d = *impl_;
    d[Item::Undo]->setEnabled(history_.CanUndo());
    d[Item::Redo]->setEnabled(history_.CanRedo());
}

void DialWindow::ShowRestoredState() {
    ShowHistoryState();
    // Check marks, the status bar, the lettering and the picture items follow the record; the
    // window may be hidden, when no paint would update them.
    UpdateMenuStates();
    FormActivate();
}

void DialWindow::UndoChange() {
    if (history_.Undo(dial_)) {
        ShowRestoredState();
    }
}

void DialWindow::RedoChange() {
    if (history_.Redo(dial_)) {
        ShowRestoredState();
    }
}

// --- Window events ------------------------------------------------------------------------

void DialWindow::FormActivate() {
    const Impl& d = *impl_;
    d[Item::Substyle]->setChecked(dial_.ShowSubstyle);
    d[Item::Coordinates]->setChecked(dial_.ShowCoordinates);
    d[Item::Axes]->setChecked(dial_.ShowAxes);
    d[Item::Pages]->setChecked(dial_.ShowPages);
    host_.UpdateStatusBar();
    UpdateEraseItem();
    SelectDialFont();
    d[Item::StyleShadow]->setChecked(ShadowSimulation);
    Repaint();
}

void DialWindow::paintEvent(QPaintEvent*) {
    UpdateMenuStates();
    const MessagesAfterPaint messages(this); // outlives the painter
    QPainter painter(this);
    // While the main window's slide show runs, the dial's photograph instead of the dial.
    if (host_.SlideShow()) {
        const QString hint = PaintSlide(painter, size(), dial_.PhotoFile.Utf8(), impl_->slide);
        if (toolTip() != hint) {
            setToolTip(hint);
        }
        return;
    }
    if (!toolTip().isEmpty()) {
        setToolTip(QString());
    }
    // Several windows may paint in turn: each letters its dial in its own font. The dial is
    // drawn again only when something it shows has changed; the shadow goes over it. The
    // wallpaper is not waited for.
    DialViewHooks hooks = ViewHooks();
    hooks.wallpaper = [this](const Sundial& dial, Surface& view) {
        impl_->wallpaper.Draw(dial, view);
    };
    KeepTraceResult(dial_, impl_->picture.Paint(painter, dial_, size(), devicePixelRatioF(),
                                                logicalDpiX() / 25.4, logicalDpiY() / 25.4,
                                                WindowTraceSettings(dial_), hooks, HooksKey()));
    UpdateEraseItem();
}

void DialWindow::resizeEvent(QResizeEvent* event) {
    // A window resized after it was shown traces a dense dial once its size has settled,
    // rather than at each step of the resize.
    if (impl_->sizeSettled != nullptr && event->oldSize().isValid()) {
        impl_->picture.HoldLines(true);
        impl_->sizeSettled->start();
    }
    update();
}

void DialWindow::mouseMoveEvent(QMouseEvent* event) {
    NullSurface mapping;
    ViewMapping(mapping, dial_, {0, 0, width(), height()});
    const QPoint device = event->position().toPoint();
    const Point p = mapping.DeviceToLogical({device.x(), device.y()});
    // Whole millimetres, truncated toward zero as integer division does.
    impl_->statusText =
        QString::number(p.x / 10) + QStringLiteral(" , ") + QString::number(p.y / 10);
    host_.SetStatusLine(impl_->statusText);
}

void DialWindow::mousePressEvent(QMouseEvent* event) {
    // Only the left button places; the right one opens the pop-up menu (contextMenuEvent).
    if (event->button() != Qt::LeftButton) {
        return;
    }
    NullSurface mapping;
    ViewMapping(mapping, dial_, {0, 0, width(), height()});
    const QPoint device = event->position().toPoint();
    const Point p = mapping.DeviceToLogical({device.x(), device.y()});
    const Impl& d = *impl_;

    if (d[Item::PlaceStyle]->isChecked() &&
        (dial_.DialType == kDialPolarStyle || dial_.DialType == kDialBifilar)) {
        // No bound check: the style may stand in the margin.
        dial_.StyleFootX = static_cast<std::int16_t>(p.x);
        dial_.StyleFootY = static_cast<std::int16_t>(p.y);
        RecordChange();
        Repaint();
    }
    if (ProgramDialogs* dialogs = host_.Dialogs(); dialogs != nullptr && d[Item::Magnifier]->isChecked()) {
        Magnifier& zoom = dialogs->MagnifierWindow();
        zoom.SetCentre(p.x, p.y);
        zoom.show();
        zoom.update();
    }
    if (d[Item::PlaceMotto]->isChecked() && std::abs(p.x) < dial_.Width / 2.0 &&
        std::abs(p.y) < dial_.Height / 2.0) {
        dial_.MottoX = static_cast<std::int16_t>(p.x);
        dial_.MottoY = static_cast<std::int16_t>(p.y);
        RecordChange();
        Repaint();
    }
}

void DialWindow::contextMenuEvent(QContextMenuEvent* event) {
    impl_->Menu(Item::PopupMenu)->popup(event->globalPos());
    event->accept();
}

void DialWindow::closeEvent(QCloseEvent* event) {
    // A document window's close event comes through its QMdiSubWindow, which stays open when
    // the event is ignored.
    if (FormCloseQuery()) {
        event->accept();
        FormClose();
    } else {
        event->ignore();
    }
}

void DialWindow::FormClose() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        dialogs->Viewer().hide();
        dialogs->MagnifierWindow().hide();
    }
}

bool DialWindow::FormCloseQuery() {
    if (dial_.Modified) {
        const Answer answer =
            Ui().Ask(this, QStringLiteral("Enregistrer les modifications?"),
                     Utf8(dial_.FileName.Utf8()), MessageIcon::Question, AskButtons::YesNoCancel);
        if (answer == Answer::Cancel) {
            return false;
        }
        // A save that fails (and says why), or that the user stops, keeps the window open:
        // closing it would lose the changes the user asked to keep.
        if (answer == Answer::Yes && !SaveDial()) {
            return false;
        }
    }
    dial_.Modified = false;
    ShowHistoryState();
    host_.ClearDialPanels();
    return true;
}

bool DialWindow::SaveDial() {
    std::string path = dial_.FileName.Utf8();
    if (!hasFile_) {
        // The name SaveSundial would write (".sol" after a name without a dot), made absolute
        // here so that a later save cannot land in another folder.
        if (path.find('.') == std::string::npos) {
            path += ".sol";
        }
        const QString target = QFileInfo(Utf8(path)).absoluteFilePath();
        if (host_.RefuseFileOfAnotherWindow(target, this)) {
            return false;
        }
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            if (Ui().Ask(this, OverwriteQuestion(), target, MessageIcon::Question,
                         AskButtons::YesNo) != Answer::Yes) {
                return false;
            }
        }
        path = target.toStdString();
    }
    // A file changed elsewhere since this window read or wrote it is not replaced unasked: the
    // other change would be lost without a word.
    SaveGuard guard;
    if (hasFile_) {
        guard.known = knownStamp_;
    }
    guard.replaceChanged = [this, &path] {
        const QString question =
            EnglishUI ? QStringLiteral("The file has been changed outside this window. Replace it?")
                      : QStringLiteral(
                            "Le fichier a été modifié en dehors de cette fenêtre. Le remplacer ?");
        return Ui().Ask(this, question, Utf8(path), MessageIcon::Question, AskButtons::YesNo) ==
               Answer::Yes;
    };
    if (!SaveSundial(dial_, path, &guard)) {
        return false;
    }
    knownStamp_ = guard.written;
    hasFile_ = true;
    MarkSaved();
    host_.DialSaved(QFileInfo(Utf8(path)).absoluteFilePath());
    return true;
}

DialViewHooks DialWindow::ViewHooks() {
    DialViewHooks hooks;
    hooks.wallpaper = [this](const Sundial& dial, Surface& view) {
        impl_->wallpaper.DrawNow(dial, view);
    };
    // The grid follows the printer's paper and margins as they are at this drawing.
    hooks.pageGrid = [this](const Sundial& dial, Surface& canvas) {
        if (const ProgramPrinter* printer = host_.Printer()) {
            DrawPageGrid(dial, canvas, CurrentPageSize(*printer));
        }
    };
    return hooks;
}

QByteArray DialWindow::HooksKey() {
    // The wallpaper file as it is now (a file replaced or gone draws differently) and its
    // picture once read, and the printer's page when the grid is shown.
    QByteArray key = impl_->wallpaper.Key(dial_);
    const ProgramPrinter* printer = host_.Printer();
    if (dial_.ShowPages && printer != nullptr) {
        const PageSize page = CurrentPageSize(*printer);
        key += ';' + QByteArray::number(page.width) + 'x' + QByteArray::number(page.height);
    }
    return key;
}

// --- Edit menu ----------------------------------------------------------------------------

Status DialWindow::WriteCopyPicture(std::ostream& out, PictureFormat format) {
    // The view over the window's outer size, as the clipboard has always had it.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QSize size = frame ? frame->size() : frameGeometry().size();
    PictureOptions options = CopyOptions(dial_, size, logicalDpiX());
    options.format = format;
    options.hooks = ViewHooks();
    return WriteDialPicture(out, dial_, options, WindowTraceSettings(dial_));
}

void DialWindow::CopyDialPicture() {
    // The picture goes to the clipboard as an enhanced metafile, as SVG and as an image.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const QSize size = frame ? frame->size() : frameGeometry().size();
    QImage image;
    if (CheckPictureSize(PictureFormat::Png, size.width(), size.height())) {
        PictureOptions options = CopyOptions(dial_, size, logicalDpiX());
        options.hooks = ViewHooks();
        image = DialImage(dial_, options, WindowTraceSettings(dial_));
    }
    std::ostringstream emf;
    std::ostringstream svg;
    if (image.isNull() || !WriteCopyPicture(emf, PictureFormat::Emf) ||
        !WriteCopyPicture(svg, PictureFormat::Svg)) {
        Messages().Beep(); // the clipboard keeps what it had
        return;
    }

    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/x-emf"), QByteArray::fromStdString(emf.str()));
    data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg.str()));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool DialWindow::ExportMetafile(const QString& path, PictureFormat format) {
    CopyDialPicture();
    const Status written = WriteFileWhole(path.toStdString(), [this, format](std::ostream& out) {
        return WriteCopyPicture(out, format);
    });
    if (!written) {
        Messages().Beep();
        // Worded as every failed save is: the reason, and what to do.
        Ui().Ask(
            this,
            Utf8(SaveFailureText(written)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            path, MessageIcon::Exclamation, AskButtons::Ok);
        return false;
    }
    return true;
}

// --- Editing dialogs ----------------------------------------------------------------------

void DialWindow::EditDialType() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    const bool changed = RunDialTypeDialog(dialogs->TypeChoice(), dial_);
    (*impl_)[Item::Substyle]->setVisible(dial_.DialType == kDialPolarStyle);
    if (changed) {
        RecordChange();
        Repaint();
    }
}

void DialWindow::EditPosition() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    PositionDialog& form = dialogs->Position();
    form.SetDial(&dial_);
    if (Ui().ExecDialog(form) == QDialog::Accepted) {
        RecordChange();
        host_.UpdateStatusBar();
        Repaint();
    }
}

void DialWindow::EditParameters() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    ParametersDialog& param = dialogs->Parameters();
    EditWithSnapshot(
        [this, &param](Sundial& dial) {
            // Each Appliquer is a step of its own.
            param.SetDial(&dial, [this] {
                RecordChange();
                Repaint();
            });
            return Ui().ExecDialog(param) == QDialog::Accepted;
        },
        AfterCancel::Repaint);
}

void DialWindow::EditComment() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs != nullptr && RunCommentDialog(dialogs->Comment(), dial_)) {
        RecordChange();
        host_.UpdateStatusBar(); // the comment is not drawn: no repaint
    }
}

void DialWindow::EditColours() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    ColoursDialog& colours = dialogs->Colours();
    EditWithSnapshot(
        [&colours](Sundial& dial) {
            colours.SetDial(&dial);
            return Ui().ExecDialog(colours) == QDialog::Accepted;
        },
        AfterCancel::Leave);
}

bool DialWindow::EditWithSnapshot(const std::function<bool(Sundial&)>& dialog,
                                   AfterCancel afterCancel) {
    const Sundial snapshot = dial_;
    const DialHistory history = history_;
    const bool ok = dialog(dial_);
    if (ok) {
        RecordChange();
    } else {
        // The steps of Appliquer go with the changes they recorded.
        dial_ = snapshot;
        history_ = history;
        ShowHistoryState();
    }
    if (ok || afterCancel == AfterCancel::Repaint) {
        Repaint();
    }
    return ok;
}

void DialWindow::ChooseDialFont() {
    if (FontCommand(this, dial_)) {
        RecordChange();
        Repaint();
    }
}

bool DialWindow::ChoosePicture(ShortString& field, const QString& title, const QString& filter) {
    FileDialogOptions options;
    options.title = title;
    options.filter = QtFilter(filter);
    options.defaultSuffix = QStringLiteral("bmp");
    options.directory = QDir::currentPath();
    options.proposedName = Utf8(field.Utf8());
    const QString path = Ui().OpenFileName(this, options);
    if (path.isEmpty()) {
        return false;
    }
    // The record holds 255 Windows-1252 characters: a longer path is cut, and a path with a
    // character the code page lacks cannot be kept at all.
    const QString kept = path.left(255);
    if (!field.SetUtf8(kept.toStdString())) {
        const QString text =
            EnglishUI
                ? QStringLiteral("This path holds characters the sundial cannot keep:\n")
                : QStringLiteral(
                      "Ce chemin contient des caractères que le cadran ne peut pas garder :\n");
        Ui().Ask(this, text + path, title, MessageIcon::Exclamation, AskButtons::Ok);
        return false;
    }
    RecordChange();
    return true;
}

void DialWindow::ChoosePhotograph() {
    const QString title =
        EnglishUI ? QStringLiteral("Picture of sundial") : QStringLiteral("Photographie du cadran");
    if (ChoosePicture(dial_.PhotoFile, title,
                      Utf8(EnglishUI ? kEnglishPhotoFilter : kPictureFilter))) {
        UpdatePhotoItem();
    }
}

void DialWindow::ChooseWallpaper() {
    const QString title = EnglishUI ? QStringLiteral("Wall paper") : QStringLiteral("Papier peint");
    if (ChoosePicture(dial_.WallpaperFile, title,
                      Utf8(EnglishUI ? kEnglishWallpaperFilter : kPictureFilter))) {
        Repaint();
    }
    UpdateEraseItem();
}

void DialWindow::RemoveWallpaper() {
    if (!dial_.WallpaperFile.empty()) {
        dial_.WallpaperFile.SetBytes("");
        RecordChange();
        Repaint();
    }
    UpdateEraseItem();
}

// --- View menu ----------------------------------------------------------------------------

void DialWindow::TogglePlacingMode(int mode) {
    const Impl& d = *impl_;
    QAction* own = d[kModeItems[mode]];
    own->setChecked(!own->isChecked());
    if (!own->isChecked()) {
        unsetCursor();
        return;
    }
    for (Item other : kModeItems) {
        if (d[other] != own) {
            d[other]->setChecked(false);
        }
    }
    constexpr std::array<Qt::CursorShape, 3> kCursors{Qt::SizeAllCursor, Qt::PointingHandCursor,
                                                      Qt::CrossCursor};
    setCursor(kCursors[mode]);
}

void DialWindow::ToggleMagnifier() {
    TogglePlacingMode(kMagnifierMode);
}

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

void DialWindow::ToggleStyleShadow() {
    QAction* item = (*impl_)[Item::StyleShadow];
    item->setChecked(!item->isChecked());
    ShadowSimulation = item->isChecked();
    host_.UpdateTimeText();
    Repaint();
}

void DialWindow::ShowTimeDialog() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        SimulationTimeDialog& dialog = dialogs->TimeDialog();
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
    }
}

// --- Tools menu ---------------------------------------------------------------------------

void DialWindow::ShowSummarySheet() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    // The sheet shows the pole and the ellipse the trace finds: traced now, as a paint would,
    // they are this record's even when the window has not been painted since its last change.
    NullSurface surface;
    KeepTraceResult(dial_, TraceDial(dial_, surface, 0, 0, WindowTraceSettings(dial_)));
    SummarySheet& sheet = dialogs->Summary();
    sheet.SetDial(&dial_, ViewHooks());
    sheet.SetPrinter(host_.Printer());
    Ui().ExecDialog(sheet);
}

void DialWindow::ShowSunAzimuthTool() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    SunAzimuthTool& tool = dialogs->SunAzimuth();
    tool.SetDial(&dial_, [this] {
        RecordChange();
        host_.UpdateStatusBar();
        Repaint();
    });
    tool.SetPrinter(host_.Printer());
    Ui().ExecDialog(tool);
}

void DialWindow::ShowEquationOfTimeChart() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        EquationOfTimeWindow& window = dialogs->EquationOfTimeChart();
        window.SetPrinter(host_.Printer());
        window.ShowModeless();
    }
}

void DialWindow::ShowAnalemmaChart() {
    if (ProgramDialogs* dialogs = host_.Dialogs()) {
        AnalemmaWindow& window = dialogs->AnalemmaChart();
        window.SetPrinter(host_.Printer());
        window.ShowModeless();
    }
}

void DialWindow::WriteCoordinatesFile() {
    const QString title = EnglishUI ? QStringLiteral("TextFile of coordinates")
                                    : QStringLiteral("Fichier des coordonnées");
    FileDialogOptions options;
    options.title = title;
    options.filter = QtFilter(QStringLiteral("Fichier texte|*.txt"));
    options.defaultSuffix = QStringLiteral("txt");
    options.proposedName = WithTextExtension(Utf8(dial_.FileName.Utf8()));
    options.directory = QFileInfo(options.proposedName).absolutePath();
    const QString path = Ui().OpenFileName(this, options);
    if (path.isEmpty()) {
        return;
    }
    auto refuse = [this, &title](const QString& text) {
        Ui().Ask(this, text, title, MessageIcon::Exclamation, AskButtons::Ok);
    };

    // Told before the trace when the file cannot be made at all; the listing reaches the file
    // only once it is whole, so a later failure leaves the file as it was, or no file.
    const std::string target = path.toStdString();
    // The dial's own file is never replaced by its listing.
    const QFileInfo dialFile(Utf8(dial_.FileName.Utf8()));
    if (hasFile_ && dialFile.exists() && QFileInfo(path).exists() &&
        QFileInfo(path).canonicalFilePath() == dialFile.canonicalFilePath()) {
        refuse((EnglishUI ? QStringLiteral("This is the sundial's own file:\n")
                          : QStringLiteral("Ce fichier est celui du cadran lui-même :\n")) +
               path);
        return;
    }
    if (!CheckFileWritable(target)) {
        refuse(QStringLiteral("Ecriture impossible dans l'unité: ") +
               QFileInfo(path).absolutePath());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const Status written = WriteFileWhole(target, [this, &local](std::ostream& out) {
        return WriteDialListing(out, dial_, EnglishUI, local, WindowTraceSettings(dial_));
    });
    if (!written) {
        refuse(QStringLiteral("Erreur d'entrée/sortie: ") + path + QStringLiteral("\n") +
               Utf8(written.message()));
        return;
    }
    if (!Ui().OpenTextFile(path)) {
        const QString where =
            EnglishUI ? QStringLiteral("The coordinates file was written here:\n")
                      : QStringLiteral("Le fichier des coordonnées est enregistré ici :\n");
        Ui().Ask(this, where + path, title, MessageIcon::Information, AskButtons::Ok);
    }
}

} // namespace umbrak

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

// The menu items of the window, its menus and its pop-up menu.
enum Item : int {
    kEdition1,
    kAnnuler1,
    kRetablir1,
    kCopier1,
    kType1,
    kLatitude1,
    kParamtrage1,
    kCommemtaires1,
    kPhoto1,
    kPolicedecaractres1,
    kCouleursetpaisseurs1,
    kPapierpeint1,
    kLecture1,
    kEffacement1,
    kOptions1,
    kZoom1,
    kDevise1,
    kStyle1,
    kPhotographie1,
    kAxes1,
    kPages1,
    kSousStylaire1,
    kCoordonnes1,
    kOmbredustyledroit1,
    kHeureducadran1,
    kOutils1,
    kFichetechnique1,
    kDclinaisondusupport1,
    kCoordonnes2,
    kCourbedelquationdutemps1,
    kAnalemna1,
    kParamtrer1,
    kCommentaire1,
    kPhotog1,
    kItemCount
};

// The object names of the items, indexed by Item; their captions and hints are in the caption
// tables of the two languages.
constexpr std::array<const char*, kItemCount> kItemNames{{
    "Edition1",
    "Annuler1",
    "Retablir1",
    "Copier1",
    "Type1",
    "Latitude1",
    "Paramtrage1",
    "Commemtaires1",
    "Photo1",
    "Policedecaractres1",
    "Couleursetpaisseurs1",
    "Papierpeint1",
    "Lecture1",
    "Effacement1",
    "Options1",
    "Zoom1",
    "Devise1",
    "Style1",
    "Photographie1",
    "Axes1",
    "Pages1",
    "SousStylaire1",
    "Coordonnes1",
    "Ombredustyledroit1",
    "Heureducadran1",
    "Outils1",
    "Fichetechnique1",
    "Dclinaisondusupport1",
    "Coordonnes2",
    "Courbedelquationdutemps1",
    "Analemna1",
    "Paramtrer1",
    "Commentaire1",
    "Photog1",
}};

QString Utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The three placing modes, in the order of their items.
enum PlacingMode : int { kMagnifierMode, kMottoMode, kStyleMode };
constexpr std::array<Item, 3> kModeItems{kZoom1, kDevise1, kStyle1};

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

class DialWindow::Impl {
public:
    std::array<QAction*, kItemCount> items{};
    QMenu* edition = nullptr;
    QMenu* options = nullptr;
    QMenu* outils = nullptr;
    QMenu* popup = nullptr;
    QString statusText;
    // The photograph the slide show paints.
    PhotographCache slide;
    // The wallpaper the view draws, and the missing files told.
    WindowWallpaper wallpaper;
    // The dial as the last paint drew it.
    DialWindowCache picture;
    // Lets go of the picture's lines once the window's size has settled.
    QTimer* sizeSettled = nullptr;

    QAction* operator[](Item item) const { return items[item]; }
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

    Impl& d = *impl_;
    auto newMenu = [&d](Item item, QWidget* parentWidget) {
        auto* menu = new QMenu(parentWidget);
        menu->setObjectName(QLatin1String(kItemNames[item]));
        d.items[item] = menu->menuAction();
        return menu;
    };
    auto addItem = [this, &d](QMenu* menu, Item item, void (DialWindow::*handler)() = nullptr) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(kItemNames[item]));
        d.items[item] = action;
        if (handler) {
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        }
        return action;
    };
    // A checkable item: Qt has already turned its mark over when it reports the click; the
    // mark is put back so that the handler, which sets the mark itself (as when it is called
    // directly), alone decides it.
    auto addCheckItem = [this, &d](QMenu* menu, Item item, void (DialWindow::*handler)()) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(QLatin1String(kItemNames[item]));
        action->setCheckable(true);
        d.items[item] = action;
        connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
            action->setChecked(!checked);
            (this->*handler)();
        });
        return action;
    };

    d.edition = newMenu(kEdition1, this);
    addItem(d.edition, kAnnuler1, &DialWindow::UndoChange)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    addItem(d.edition, kRetablir1, &DialWindow::RedoChange)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    d.edition->addSeparator();
    addItem(d.edition, kCopier1, &DialWindow::CopyDialPicture);
    d.edition->addSeparator();
    addItem(d.edition, kType1, &DialWindow::EditDialType);
    addItem(d.edition, kLatitude1, &DialWindow::EditPosition);
    addItem(d.edition, kParamtrage1, &DialWindow::EditParameters);
    addItem(d.edition, kCommemtaires1, &DialWindow::EditComment);
    addItem(d.edition, kPhoto1, &DialWindow::ChoosePhotograph);
    d.edition->addSeparator();
    addItem(d.edition, kPolicedecaractres1, &DialWindow::ChooseDialFont);
    addItem(d.edition, kCouleursetpaisseurs1, &DialWindow::EditColours);
    QMenu* papierpeint = newMenu(kPapierpeint1, d.edition);
    d.edition->addMenu(papierpeint);
    addItem(papierpeint, kLecture1, &DialWindow::ChooseWallpaper);
    addItem(papierpeint, kEffacement1, &DialWindow::RemoveWallpaper);

    d.options = newMenu(kOptions1, this);
    addCheckItem(d.options, kZoom1, &DialWindow::ToggleMagnifier);
    addCheckItem(d.options, kDevise1, &DialWindow::ToggleMottoPlacing);
    addCheckItem(d.options, kStyle1, &DialWindow::ToggleStylePlacing);
    d.options->addSeparator();
    addItem(d.options, kPhotographie1, &DialWindow::ShowPhotograph);
    d.options->addSeparator();
    addCheckItem(d.options, kAxes1, &DialWindow::ToggleAxes);
    addCheckItem(d.options, kPages1, &DialWindow::TogglePageGrid);
    addCheckItem(d.options, kSousStylaire1, &DialWindow::ToggleSubstyle);
    addCheckItem(d.options, kCoordonnes1, &DialWindow::ToggleCoordinates);
    d.options->addSeparator();
    addCheckItem(d.options, kOmbredustyledroit1, &DialWindow::ToggleStyleShadow);
    addItem(d.options, kHeureducadran1, &DialWindow::ShowTimeDialog);

    d.outils = newMenu(kOutils1, this);
    addItem(d.outils, kFichetechnique1, &DialWindow::ShowSummarySheet);
    addItem(d.outils, kDclinaisondusupport1, &DialWindow::ShowSunAzimuthTool);
    addItem(d.outils, kCoordonnes2, &DialWindow::WriteCoordinatesFile);
    addItem(d.outils, kCourbedelquationdutemps1, &DialWindow::ShowEquationOfTimeChart);
    addItem(d.outils, kAnalemna1, &DialWindow::ShowAnalemmaChart);

    d.popup = new QMenu(this);
    d.popup->setObjectName(QStringLiteral("PopupMenu1"));
    addItem(d.popup, kParamtrer1, &DialWindow::EditParameters);
    addItem(d.popup, kCommentaire1, &DialWindow::EditComment);
    addItem(d.popup, kPhotog1, &DialWindow::ChoosePhotograph);

    for (int item = 0; item < kItemCount; ++item) {
        const CaptionTexts texts = CaptionOf(kItemNames[item]);
        d.items[item]->setText(texts.caption);
        d.items[item]->setStatusTip(texts.hint);
    }

    UpdatePhotoItem();
    UpdateEraseItem();
    ShowHistoryState();
}

DialWindow::~DialWindow() {
    delete impl_;
}

QList<QMenu*> DialWindow::MergedMenus() const {
    return {impl_->edition, impl_->options, impl_->outils};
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
    (*impl_)[kPhotographie1]->setEnabled(!dial_.PhotoFile.empty());
}

void DialWindow::UpdateEraseItem() {
    (*impl_)[kEffacement1]->setEnabled(!dial_.WallpaperFile.empty());
}

void DialWindow::UpdateMenuStates() {
    const Impl& d = *impl_;
    UpdatePhotoItem();
    d[kStyle1]->setEnabled(dial_.DialType == kDialPolarStyle || dial_.DialType == kDialBifilar);
    d[kSousStylaire1]->setVisible(dial_.DialType == kDialPolarStyle);
    d[kSousStylaire1]->setChecked(dial_.ShowSubstyle);
    d[kCoordonnes1]->setChecked(dial_.ShowCoordinates);
    d[kAxes1]->setChecked(dial_.ShowAxes);
    d[kPages1]->setChecked(dial_.ShowPages);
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
    d[kAnnuler1]->setEnabled(history_.CanUndo());
    d[kRetablir1]->setEnabled(history_.CanRedo());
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
    d[kSousStylaire1]->setChecked(dial_.ShowSubstyle);
    d[kCoordonnes1]->setChecked(dial_.ShowCoordinates);
    d[kAxes1]->setChecked(dial_.ShowAxes);
    d[kPages1]->setChecked(dial_.ShowPages);
    host_.UpdateStatusBar();
    UpdateEraseItem();
    SelectDialFont();
    d[kOmbredustyledroit1]->setChecked(ShadowSimulation);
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

    if (d[kStyle1]->isChecked() &&
        (dial_.DialType == kDialPolarStyle || dial_.DialType == kDialBifilar)) {
        // No bound check: the style may stand in the margin.
        dial_.StyleFootX = static_cast<std::int16_t>(p.x);
        dial_.StyleFootY = static_cast<std::int16_t>(p.y);
        RecordChange();
        Repaint();
    }
    if (ProgramDialogs* dialogs = host_.Dialogs(); dialogs != nullptr && d[kZoom1]->isChecked()) {
        Magnifier& zoom = dialogs->MagnifierWindow();
        zoom.SetCentre(p.x, p.y);
        zoom.show();
        zoom.update();
    }
    if (d[kDevise1]->isChecked() && std::abs(p.x) < dial_.Width / 2.0 &&
        std::abs(p.y) < dial_.Height / 2.0) {
        dial_.MottoX = static_cast<std::int16_t>(p.x);
        dial_.MottoY = static_cast<std::int16_t>(p.y);
        RecordChange();
        Repaint();
    }
}

void DialWindow::contextMenuEvent(QContextMenuEvent* event) {
    impl_->popup->popup(event->globalPos());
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
    impl_->items[kSousStylaire1]->setVisible(dial_.DialType == kDialPolarStyle);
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
    QAction* zoom = (*impl_)[kZoom1];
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

void DialWindow::ToggleDisplayFlag(Flag& flag, int item) {
    flag = flag.raw == 0; // -1 when it was 0, else 0
    (*impl_)[static_cast<Item>(item)]->setChecked(flag);
    RecordChange();
    Repaint();
}

void DialWindow::ToggleAxes() {
    ToggleDisplayFlag(dial_.ShowAxes, kAxes1);
}
void DialWindow::TogglePageGrid() {
    ToggleDisplayFlag(dial_.ShowPages, kPages1);
}
void DialWindow::ToggleSubstyle() {
    ToggleDisplayFlag(dial_.ShowSubstyle, kSousStylaire1);
}
void DialWindow::ToggleCoordinates() {
    ToggleDisplayFlag(dial_.ShowCoordinates, kCoordonnes1);
}

void DialWindow::ToggleStyleShadow() {
    QAction* item = (*impl_)[kOmbredustyledroit1];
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

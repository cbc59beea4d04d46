// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/dialwindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/dialkind.h"
#include "model/filewrite.h"
#include "model/sundialfile.h"
#include "output/dialcache.h"
#include "output/dialview.h"
#include "output/printing.h"
#include "output/qpaintersurface.h"
#include "output/wallpaper.h"
#include "trace/basicsurface.h"
#include "trace/tracedial.h"
#include "ui/dialwindow/dialhost.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photograph.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/printcommand.h"
#include "ui/printoptions.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {

namespace {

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

DialWindow::DialWindow(DialWindowHost& host, QWidget* parent)
    : QWidget(parent), host_(host), dial_(NewWindowDial()), history_(dial_),
      impl_(std::make_unique<Impl>()) {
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

DialWindow::~DialWindow() = default;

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
    KeepTraceResult(dial_, impl_->picture.Paint(painter, dial_, size(), devicePixelRatioF(),
                                                logicalDpiX() / 25.4, logicalDpiY() / 25.4,
                                                WindowTraceSettings(dial_),
                                                ViewHooks(WallpaperWait::No), HooksKey()));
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

    if (d[Item::PlaceStyle]->isChecked() && DialKindOf(dial_.DialType).footOnDial) {
        // No bound check: the style may stand in the margin.
        dial_.StyleFootX = static_cast<std::int16_t>(p.x);
        dial_.StyleFootY = static_cast<std::int16_t>(p.y);
        RecordChange();
        Repaint();
    }
    if (ProgramDialogs* dialogs = host_.Dialogs();
        dialogs != nullptr && d[Item::Magnifier]->isChecked()) {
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
            Ui().Ask(this, Text(UiText::SaveChangesQuestion), Utf8(dial_.FileName.Utf8()),
                     MessageIcon::Question, AskButtons::YesNoCancel);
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
            if (Ui().Ask(this, Text(UiText::OverwriteQuestion), target, MessageIcon::Question,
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
        return Ui().Ask(this, Text(UiText::FileChangedOutside), Utf8(path), MessageIcon::Question,
                        AskButtons::YesNo) == Answer::Yes;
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

DialViewHooks DialWindow::ViewHooks(WallpaperWait wait) {
    DialViewHooks hooks;
    if (wait == WallpaperWait::Yes) {
        hooks.wallpaper = [this](const Sundial& dial, Surface& view) {
            impl_->wallpaper.DrawNow(dial, view);
        };
    } else {
        hooks.wallpaper = [this](const Sundial& dial, Surface& view) {
            impl_->wallpaper.Draw(dial, view);
        };
    }
    // The grid follows the printer's paper and margins as they are at this drawing.
    hooks.pageGrid = [this](const Sundial& dial, Surface& canvas) {
        if (const ProgramPrinter* printer = host_.Printer()) {
            DrawPrintGrid(dial, canvas, *printer);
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
        key += ';' + PrintGridKey(*printer);
    }
    return key;
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialwindow/photoviewer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include <chrono>

#include "output/printer.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/printcommand.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

constexpr int kInitialWidth = 434;
constexpr int kInitialHeight = 260;
// Around the reason shown in place of a picture that cannot be read, in pixels.
constexpr int kReasonMargin = 8;

} // namespace

// Builds Image1 at zero size, so it gets a geometry only from ShowText or PlaceImage. Then it
// builds the popup menu with its three items. When PictureWaitMs is not negative, it switches the
// photograph cache to background reading.
PhotoViewer::PhotoViewer(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(Text(UiText::ViewerTitle));
    resize(kInitialWidth, kInitialHeight);

    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName(QStringLiteral("Image1"));
    pictureLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLabel_->setGeometry(0, 0, 0, 0);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    // Gives each menu item its object name as well as its caption, so the items keep the form's
    // names.
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = popupMenu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(item("Imprimer1", Text(UiText::ViewerPrint)), &QAction::triggered, this,
            &PhotoViewer::PrintItemClick);
    fitItem_ = item("Ajuster1", Text(UiText::ViewerFit));
    fitItem_->setCheckable(true);
    // Qt turns the mark over before it reports the click; it is put back so that the handler
    // alone decides it, as when it is called directly.
    connect(fitItem_, &QAction::triggered, this, [this](bool checked) {
        fitItem_->setChecked(!checked);
        FitItemClick();
    });
    connect(item("Fermer1", Text(UiText::ViewerClose)), &QAction::triggered, this,
            &PhotoViewer::CloseItemClick);

    // With a negative PictureWaitMs the cache stays in its default mode and reads the file inside
    // FormActivate itself.
    if (PictureWaitMs >= 0) {
        // A photograph read in the background is shown once read.
        photograph_.ReadInBackground(
            this,
            [this] {
                // Runs once a background read has finished. A hidden viewer skips it; a visible
                // one asks the cache again through FormActivate, which now finds the picture.
                if (isVisible()) {
                    FormActivate();
                }
            },
            std::chrono::milliseconds(PictureWaitMs));
    }
}

QSize PhotoViewer::sizeHint() const {
    return {kInitialWidth, kInitialHeight};
}

void PhotoViewer::FormActivate() {
    DialWindow* active = activeDial_ ? activeDial_() : nullptr;
    if (active == nullptr || active->dial().PhotoFile.empty()) {
        return;
    }
    const std::string path = active->dial().PhotoFile.Utf8();
    const Status& read = photograph_.Read(path);
    // A pending read and a failed read both show text instead of a picture. The caption still
    // names the file, so the user sees which photograph is meant.
    if (photograph_.Pending() || !read.ok()) {
        ShowText(photograph_.Pending() ? ReadingPictureText(path)
                                       : QString::fromStdString(PictureFailureText(path, read)));
        setWindowTitle(PictureName(path));
        return;
    }
    const Picture& picture = photograph_.picture();
    // Cleared before the resize below, so resizeEvent no longer stretches Image1 over the whole
    // client area unless Ajuster1 is marked.
    showsReason_ = false;
    pictureLabel_->setWordWrap(false);
    pictureLabel_->setMargin(0);
    pictureLabel_->setPixmap(QPixmap::fromImage(picture.Image()));
    // The window takes the picture's size before PlaceImage. With Ajuster1 marked, Image1 then
    // fills the new client area, not the old one.
    resize(picture.Size());
    PlaceImage();
    // The size comes from the pixmap, e.g. "photo.jpg  (640x480)", with two spaces as the
    // separator.
    setWindowTitle(PictureLabel(path, pictureLabel_->pixmap().size(), QStringLiteral("  ")));
}

void PhotoViewer::ShowText(const QString& text) {
    showsReason_ = true;
    // Dropping the pixmap also makes PlaceImage return early while the reason is shown.
    pictureLabel_->clear();
    pictureLabel_->setWordWrap(true);
    pictureLabel_->setMargin(kReasonMargin);
    pictureLabel_->setText(text);
    pictureLabel_->setScaledContents(false);
    pictureLabel_->setGeometry(rect());
}

void PhotoViewer::PlaceImage() {
    const QPixmap pixmap = pictureLabel_->pixmap();
    // Returns when Image1 holds no picture, either because it shows text or because no picture was
    // ever shown.
    if (pixmap.isNull()) {
        return;
    }
    const bool fit = fitItem_->isChecked();
    pictureLabel_->setScaledContents(fit);
    // Unmarked, e.g. a 640×480 pixmap in a 300×200 window stays 640×480 at the origin, and the
    // part that does not fit is clipped.
    pictureLabel_->setGeometry(fit ? rect() : QRect(QPoint(0, 0), pixmap.size()));
}

void PhotoViewer::FitItemClick() {
    // Reached directly and through the menu lambda. That lambda restores the mark first, so each
    // click flips it exactly once.
    fitItem_->setChecked(!fitItem_->isChecked());
    PlaceImage();
}

void PhotoViewer::CloseItemClick() {
    hide();
}

void PhotoViewer::PrintItemClick() {
    // With no printer source, or a source that gives none, the click does nothing.
    ProgramPrinter* program = printer_ ? printer_() : nullptr;
    if (program == nullptr) {
        return;
    }
    PrintWindowImage(*this, *program);
}

void PhotoViewer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only gaining activation rereads the photograph; losing activation does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void PhotoViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A stretched picture, or the reason why there is none, fills the client area.
    if (fitItem_->isChecked() || showsReason_) {
        pictureLabel_->setGeometry(rect());
    }
}

void PhotoViewer::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens where the user clicked and does not block; its items call the handlers above.
    popupMenu_->popup(event->globalPos());
    event->accept();
}

} // namespace umbrak

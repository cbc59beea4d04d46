// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialtypedialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "model/dialkind.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

// The pictures live in a static library, where nothing pulls their initialiser into the
// program: register them by hand, once. Q_INIT_RESOURCE must be used outside any namespace.
static void InitIllustrationResources() {
    Q_INIT_RESOURCE(illustrations);
}

namespace umbrak {
namespace {

// The dialog's fixed client size; the picture area spans its full width, which leaves 440 - 290 =
// 150 pixels for the buttons below.
constexpr int kClientWidth = 391;
constexpr int kClientHeight = 440;
// The pictures share the top of the dialog, down to the bottom of the tallest one.
constexpr int kPictureAreaHeight = 290;

// One illustration: its label's object name, the dial code whose kind supplies the picture, and
// its fixed rectangle inside the picture area.
struct Picture {
    const char* name;
    int dialType; // the kind whose illustration it shows
    QRect place;  // in the dialog's client area
};

// The four kinds of dial, in the order of Image1 to Image4.
constexpr std::array<Picture, 4> kPictures{{
    {"Image1", kDialPolarStyle, {9, 1, 360, 288}},
    {"Image2", kDialAnalemmatic, {16, 16, 353, 241}},
    {"Image3", kDialAltitude, {56, 17, 265, 248}},
    {"Image4", kDialBifilar, {16, 48, 273, 177}},
}};

// Draws an illustration at `size` for a screen of pixel ratio `ratio`, on a clear ground.
QPixmap RenderIllustration(const QString& resource, QSize size, qreal ratio) {
    // The pixmap is made in device pixels and tagged with the ratio, so it lays out at the logical
    // size: at ratio 1.5 the 360 by 288 picture is drawn on 540 by 432 pixels and still fills a
    // 360 by 288 label.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Filled clear first, since a new pixmap's contents are undefined; whatever the drawing leaves
    // empty shows the dialog's ground.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target rectangle is in logical units, because the painter already scales by the pixmap's
    // ratio.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QRadioButton* TypeButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    return button;
}

} // namespace

DialTypeDialog::DialTypeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    // A function-local static runs its initialiser once, when the first dialog is built, however
    // many dialogs are made afterwards.
    static const bool registered = [] {
        InitIllustrationResources();
        return true;
    }();
    Q_UNUSED(registered);

    setObjectName(QStringLiteral("TypeCadDlg"));
    setWindowTitle(Text(UiText::DialTypeTitle));
    setSizeGripEnabled(false);

    // The pictures overlap at the places they were drawn for, so they are placed by hand in
    // an area of their own at the top of the dialog.
    auto* pictures = new QWidget(this);
    pictures->setObjectName(QStringLiteral("PictureArea"));
    pictures->setFixedSize(kClientWidth, kPictureAreaHeight);
    // The pictures are drawn once, at the ratio the dialog reports while it is being built.
    const qreal ratio = devicePixelRatioF();
    // Index i ties each label to kPictures[i], and ShowPicture's indices follow that order.
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        const Picture& picture = kPictures[i];
        auto* image = new QLabel(pictures);
        image->setObjectName(QLatin1String(picture.name));
        image->setGeometry(picture.place);
        image->setPixmap(RenderIllustration(QString::fromUtf8(DialKindOf(picture.dialType).picture),
                                            picture.place.size(), ratio));
        images_[i] = image;
    }

    polarStyleButton_ =
        TypeButton(this, "VertBtn", Text(UiText::PolarStyleDial), Text(UiText::PolarStyleDialHint));
    analemmaticButton_ = TypeButton(this, "AnalemBtn", Text(UiText::AnalemmaticDial),
                                    Text(UiText::AnalemmaticDialHint));
    bifilarButton_ =
        TypeButton(this, "BifilBtn", Text(UiText::BifilarDial), Text(UiText::BifilarDialHint));
    altitudeButton_ =
        TypeButton(this, "HauteurBtn", Text(UiText::AltitudeDial), Text(UiText::AltitudeDialHint));
    noTypeButton_ = TypeButton(this, "SansTypeBtn", Text(UiText::OtherDialType),
                               Text(UiText::OtherDialTypeHint));
    // Disabled, so the user cannot pick it; only SelectType with kDialOther checks it.
    noTypeButton_->setEnabled(false);
    QFont italic = noTypeButton_->font();
    italic.setItalic(true);
    noTypeButton_->setFont(italic);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TypeFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QVBoxLayout(frame);
    buttons->setSpacing(2);
    // Once added to the frame's layout, all five buttons are children of the frame, so as radio
    // buttons they exclude one another.
    for (QRadioButton* button :
         {polarStyleButton_, analemmaticButton_, bifilarButton_, altitudeButton_, noTypeButton_}) {
        buttons->addWidget(button);
    }

    auto* okButton = NewOkButton("OKBtn", this);
    auto* cancelButton = NewCancelButton("CancelBtn", this);

    auto* commands = new QVBoxLayout;
    commands->addWidget(okButton);
    commands->addWidget(cancelButton);
    commands->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(9, 0, 9, 9);
    lower->addWidget(frame, 1);
    lower->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pictures);
    layout->addLayout(lower, 1);
    setFixedSize(kClientWidth, kClientHeight);

    setTabOrder(polarStyleButton_, analemmaticButton_);
    setTabOrder(analemmaticButton_, bifilarButton_);
    setTabOrder(bifilarButton_, altitudeButton_);
    setTabOrder(altitudeButton_, noTypeButton_);
    setTabOrder(noTypeButton_, okButton);
    setTabOrder(okButton, cancelButton);

    // toggled fires for the button losing its check as well as for the one gaining it; only the
    // gaining one runs its handler, so one selection shows one picture.
    const auto onCheck = [this](QRadioButton* button, void (DialTypeDialog::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) {
                (this->*handler)();
            }
        });
    };
    onCheck(polarStyleButton_, &DialTypeDialog::PolarStyleButtonClick);
    onCheck(analemmaticButton_, &DialTypeDialog::AnalemmaticButtonClick);
    onCheck(bifilarButton_, &DialTypeDialog::BifilarButtonClick);
    onCheck(altitudeButton_, &DialTypeDialog::AltitudeButtonClick);
    onCheck(noTypeButton_, &DialTypeDialog::NoTypeButtonClick);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// -1, or any index outside 0 to 3, hides every picture.
void DialTypeDialog::ShowPicture(int index) {
    for (int i = 0; i < static_cast<int>(images_.size()); ++i) {
        images_[static_cast<std::size_t>(i)]->setVisible(i == index);
    }
}

// The handlers' indices follow kPictures, not the order of the buttons: altitude is picture 2 and
// bifilar is picture 3.
void DialTypeDialog::PolarStyleButtonClick() {
    ShowPicture(0);
}

void DialTypeDialog::AnalemmaticButtonClick() {
    ShowPicture(1);
}

void DialTypeDialog::AltitudeButtonClick() {
    ShowPicture(2);
}

void DialTypeDialog::BifilarButtonClick() {
    ShowPicture(3);
}

void DialTypeDialog::NoTypeButtonClick() {
    ShowPicture(-1);
}

// Example: code 6 checks HauteurBtn and runs AltitudeButtonClick, which shows picture 2 (Image3)
// alone.
void DialTypeDialog::SelectType(int code) {
    QRadioButton* button = nullptr;
    void (DialTypeDialog::*handler)() = nullptr;
    switch (code) {
    case kDialOther:
        button = noTypeButton_;
        handler = &DialTypeDialog::NoTypeButtonClick;
        break;
    case kDialPolarStyle:
        button = polarStyleButton_;
        handler = &DialTypeDialog::PolarStyleButtonClick;
        break;
    case kDialAnalemmatic:
        button = analemmaticButton_;
        handler = &DialTypeDialog::AnalemmaticButtonClick;
        break;
    case kDialAltitude:
        button = altitudeButton_;
        handler = &DialTypeDialog::AltitudeButtonClick;
        break;
    case kDialBifilar:
        button = bifilarButton_;
        handler = &DialTypeDialog::BifilarButtonClick;
        break;
    default:
        return;
    }
    // Checking one button unchecks the other exclusive ones; when it was not checked before, its
    // toggled handler runs here too, and running the handler twice shows the same picture.
    button->setChecked(true);
    // A button already checked sends no signal: its picture is put back all the same.
    (this->*handler)();
}

// The buttons are exclusive, so at most one is checked and the later tests overriding the earlier
// ones never mix two answers; if no button has been checked yet, the result is `unchanged`.
int DialTypeDialog::CheckedType(int unchanged) const {
    int code = unchanged;
    if (polarStyleButton_->isChecked()) {
        code = kDialPolarStyle;
    }
    if (bifilarButton_->isChecked()) {
        code = kDialBifilar;
    }
    if (analemmaticButton_->isChecked()) {
        code = kDialAnalemmatic;
    }
    if (altitudeButton_->isChecked()) {
        code = kDialAltitude;
    }
    if (noTypeButton_->isChecked()) {
        code = kDialOther;
    }
    return code;
}

void DialTypeDialog::showEvent(QShowEvent* event) {
    // The base event runs first; then the frame, title bar included, is centred on the screen's
    // available area, which leaves out task bars.
    QDialog::showEvent(event);
    // Each show recentres the dialog, so one the user moved opens centred again the next time.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Example: a polar-style dial (1) with AnalemBtn checked on OK becomes 5 and the call returns
// true; OK with VertBtn still checked returns false.
bool RunDialTypeDialog(DialTypeDialog& dialog, Sundial& dial) {
    const int oldType = dial.DialType;
    dialog.SelectType(oldType);
    if (Ui().ExecDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    // The cast narrows the code to DialType's byte; the codes 0, 1, 5, 6 and 7 all fit.
    dial.DialType = static_cast<std::uint8_t>(dialog.CheckedType(oldType));
    if (dial.DialType == oldType) {
        return false;
    }
    dial.Modified = true;
    return true;
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/aboutdialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <array>

#include "model/dialkind.h"
#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/shell/systeminfodialog.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"
#include "version.h"

// The pictures live in a static library: their initialiser is pulled in by hand. It must be
// used outside any namespace.
static void InitAboutPictures() {
    Q_INIT_RESOURCE(illustrations);
}

namespace umbrak {
namespace {

// The side of each picture in device-independent pixels. The pixmap behind it is this size times
// the device pixel ratio.
constexpr int kPictureSize = 72;

// Three kinds of dial, whose illustrations are drawn small.
constexpr std::array<int, 3> kPictures{kDialPolarStyle, kDialAnalemmatic, kDialBifilar};

// Draws an SVG resource centred in a kPictureSize square, keeping its shape. For example, a
// default size of 200×100 scales to 72×36 and is drawn from (0, 18). An SVG with no default size
// is drawn as a square. The pixmap is made at the device pixel ratio so it stays sharp on
// high-density screens. The label returned is a child of `parent`.
QLabel* Picture(const QString& resource, const char* name, qreal ratio, QWidget* parent) {
    QPixmap pixmap(QSize(kPictureSize, kPictureSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels; the transparent fill lets the margins around a picture
    // that is not square show the window's background.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty()) {
        size = QSizeF(kPictureSize, kPictureSize);
    }
    size.scale(kPictureSize, kPictureSize, Qt::KeepAspectRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((kPictureSize - size.width()) / 2,
                                             (kPictureSize - size.height()) / 2),
                                     size));
    // Ends painting before the pixmap is handed to the label.
    painter.end();
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(pixmap);
    label->setFixedSize(kPictureSize, kPictureSize);
    return label;
}

} // namespace

// QDate gives 0 for the day, month and year of an invalid date, so such a date reads "0 / 0 / 0".
QString AboutDateText(const QDate& date) {
    return QString::number(date.day()) + QStringLiteral(" / ") + QString::number(date.month()) +
           QStringLiteral(" / ") + QString::number(date.year());
}

AboutDialog::AboutDialog(SystemInfoDialog& infoSys, QWidget* parent)
    : QDialog(parent), systemInfo_(infoSys) {
    // Must come before the Picture calls below, which read the SVG resources this registers.
    InitAboutPictures();
    setObjectName(QStringLiteral("FormAPropos"));
    // A fixed window with its close box only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* titre = new QLabel(Text(UiText::GnomonicsSoftware), this);
    titre->setObjectName(QStringLiteral("LabelTitre"));
    QFont big = titre->font();
    // The title is 1.6 times the label's default point size, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    titre->setFont(big);
    titre->setAlignment(Qt::AlignCenter);

    // The version and date labels stay empty here; FormActivate fills them each time the program
    // shows the window.
    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("LabelVersion"));
    dateLabel_ = new QLabel(this);
    dateLabel_->setObjectName(QStringLiteral("DateLb"));

    auto* notice = new QLabel(Text(UiText::AboutNotice), this);
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setWordWrap(true);

    auto* credits = new QLabel(Text(UiText::AboutCredits), this);
    credits->setObjectName(QStringLiteral("Credits"));
    credits->setWordWrap(true);
    QFont italic = credits->font();
    italic.setItalic(true);
    credits->setFont(italic);
    QPalette grey = credits->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    credits->setPalette(grey);

    // The ratio is read once, when the window is built; the pictures are not drawn again for
    // another screen.
    const qreal ratio = devicePixelRatioF();
    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        // The pictures are named Image1 to Image3, in the order of kPictures.
        const QByteArray name = "Image" + QByteArray::number(static_cast<int>(i + 1));
        pictures->addWidget(Picture(QString::fromUtf8(DialKindOf(kPictures[i]).picture),
                                    name.constData(), ratio, this));
        pictures->addSpacing(12);
    }
    pictures->addStretch();

    auto* facts = new QGridLayout;
    facts->addWidget(versionLabel_, 0, 0, 1, 2);
    facts->addWidget(new QLabel(Text(UiText::AboutCreationDate), this), 1, 0);
    facts->addWidget(dateLabel_, 1, 1);
    // The date's column takes the spare width; the version spans both columns.
    facts->setColumnStretch(1, 1);

    auto* systeme = new QPushButton(Text(UiText::SystemButton), this);
    systeme->setObjectName(QStringLiteral("SystemeBtn"));
    systeme->setToolTip(Text(UiText::SystemInfoTitle));
    // Keeps Enter from pressing Système.
    systeme->setAutoDefault(false);
    connect(systeme, &QPushButton::clicked, this, &AboutDialog::SystemButtonClick);
    QPushButton* ok = NewOkButton("OKBtn", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(systeme);
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titre);
    layout->addSpacing(6);
    layout->addLayout(pictures);
    layout->addSpacing(6);
    layout->addLayout(facts);
    layout->addSpacing(6);
    layout->addWidget(notice);
    layout->addWidget(credits);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The fixed width lets the word-wrapped labels work out their height. With SetFixedSize the
    // window takes its layout's size and cannot be resized.
    notice->setFixedWidth(400);
    credits->setFixedWidth(400);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::FormActivate() {
    // The caption's placeholder receives the application title.
    setWindowTitle(Text(UiText::AboutTitle).arg(QString::fromStdString(ApplicationTitle())));
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // The last change date of the running program file; empty when no file is found at the path Qt
    // reports.
    dateLabel_->setText(program.exists() ? AboutDateText(program.lastModified().date())
                                         : QString());
    versionLabel_->setText(Text(UiText::AboutVersion).arg(QStringLiteral(UMBRAK_FILE_VERSION)));
}

void AboutDialog::SystemButtonClick() {
    // Modal through Ui().ExecDialog; the About window stays open beneath it.
    Ui().ExecDialog(systemInfo_);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show that the program asks for refreshes the labels.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/creationwizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/sundial.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/shell/mainform.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {

const std::array<WizardStep, kWizardStepCount> kWizardSteps{{
    {"Vous devez commencer par préciser le type de Cadran", WizardTarget::DialWindow, "Type1"},
    {"Il faut ensuite fixer la position géographique du cadran:\r\n Latitude et, de plus, si le "
     "cadran doit donner l'heure légale:\r\n Longitude, et decalage horaire par rapport à "
     "l'heure du méridien de Greenwitch",
     WizardTarget::DialWindow, "Latitude1"},
    {"Vous devez paramètrer le cadran: Choix des dimensions, des lignes horaires, de la "
     "devise...\r\nEt suivant le type du cadran: position et longueur du style, orientation, "
     "arcs diurnes...",
     WizardTarget::DialWindow, "Paramtrage1"},
    {"Vous pouvez ensuite noter quelques commentaires personnels sur votre cadran.",
     WizardTarget::DialWindow, "Commemtaires1"},
    {"Si vous avez une photo numériseé (format  bmp ou jpg)\r\nVous pouvez la joindre au cadran.",
     WizardTarget::DialWindow, "Photo1"},
    {"La couleur et l'épaisseur des traits (au 1/10 de mm) peuvent être choisis par "
     "l'utilisateur.",
     WizardTarget::DialWindow, "Couleursetpaisseurs1"},
    {"Vous pouvez choisir la police de caractères utilisée pour tracer le cadran.",
     WizardTarget::MainWindow, "FontBtn"},
    {"Il est possible de choisir un papier peint comme fond de cadran (fichier au format bmp ou "
     "jpg)",
     WizardTarget::DialWindow, "Lecture1"},
    {"Votre cadran est terminé, il est recommandé de l'enregistrer dans un fichier, sous un nom "
     "de votre choix.",
     WizardTarget::MainWindow, "FileSaveAsItem"},
    {"Vous pouvez imprimer tout ou partie de votre cadran, à l'echelle 1:1",
     WizardTarget::MainWindow, "ImprimerCadranTtem"},
    {"Vous pouvez également afficher et imprimer un fiche récapitulative de votre cadran, avec "
     "un dessin en réduction.",
     WizardTarget::DialWindow, "Fichetechnique1"},
    {"Au lieu d'imprimer le cadran, vous pouvez écrire les coordonnées des points de tracé dans "
     "un fichier texte.",
     WizardTarget::DialWindow, "Coordonnes2"},
}};

namespace {

constexpr int kIconSize = 48;
constexpr int kTextWidth = 360;
constexpr int kTextLines = 7;

// The program's texts keep the CR LF of their message boxes; a label breaks lines at LF.
QString WithLineBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WizardCaption() {
    return QStringLiteral("Assistant de Création");
}

// The start question. Yes: every dial window is closed, last to first, and a new dial is made
// as "Nouveau" makes it. False when the wizard stops here: No, or a window the user keeps.
bool StartAssistant(TMainForm& main) {
    QString question = Text(UiText::WizardQuestion);
    // The wizard starts from a fresh dial: the user must know beforehand that Yes closes the
    // dials on the screen.
    if (!main.DialWindows().isEmpty()) {
        question += Text(UiText::WizardClosesDials);
    }
    if (Ui().Ask(&main, question, Text(UiText::WizardQuestionCaption), MessageIcon::Question,
                 AskButtons::YesNo) != Answer::Yes) {
        return false;
    }
    const QList<DialWindow*> windows = main.DialWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto* sub = qobject_cast<QMdiSubWindow*>((*it)->parentWidget());
        if (sub != nullptr && !sub->close()) {
            // Cancel to "Enregistrer les modifications?": the user keeps that dial and its
            // changes, so the wizard, which starts from a fresh dial, does not go on.
            main.UpdateMenuItems();
            main.UpdateStatusBar();
            return false;
        }
    }
    main.FileNewItemClick();
    return true;
}

// OK on a step: its command, on whatever dial window is active now. A disabled item does
// nothing, as from its menu.
void RunStepCommand(TMainForm& main, const WizardStep& step) {
    QObject* owner = &main;
    if (step.target == WizardTarget::DialWindow) {
        owner = main.ActiveDialWindow();
        if (owner == nullptr) {
            return;
        }
    }
    const QString name = QLatin1String(step.item);
    if (auto* action = owner->findChild<QAction*>(name)) {
        action->trigger();
    } else if (auto* button = owner->findChild<QAbstractButton*>(name)) {
        button->click();
    }
}

} // namespace

CreationWizard::CreationWizard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AssistForm"));
    setWindowTitle(QStringLiteral("Assistant de création"));
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Cadre"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#Cadre { border: 2px solid palette(mid); border-radius: 12px; }"));

    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    text_ = new QLabel(frame);
    text_->setObjectName(QStringLiteral("Texte"));
    text_->setWordWrap(true);
    text_->setFixedWidth(kTextWidth);
    // Room for the longest step, so that the window keeps its size from step to step.
    text_->setMinimumHeight(kTextLines * text_->fontMetrics().height());
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    QPalette blue = text_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    text_->setPalette(blue);

    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(16, 16, 16, 16);
    inFrame->setSpacing(16);
    inFrame->addWidget(image);
    inFrame->addWidget(text_, 1);

    const auto button = [this](QPushButton* b, const char* name, int result) {
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        button(new QPushButton(QStringLiteral("&Précédent"), this), "PrecedentBtn", kPrevious));
    buttons->addWidget(
        button(new QPushButton(QStringLiteral("&Suivant"), this), "SuivantBtn", kNext));
    buttons->addWidget(button(NewOkButton("OKBtn", this), "OKBtn", kOpen));
    buttons->addWidget(
        button(new QPushButton(QStringLiteral("&Abandon"), this), "AbortBtn", kAbort));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CreationWizard::ShowStep(const QString& text) {
    text_->setText(WithLineBreaks(text));
    return Ui().ExecDialog(*this);
}

void RunCreationWizard(TMainForm& main) {
    if (!StartAssistant(main)) {
        return;
    }
    CreationWizard form(&main);
    std::size_t step = 0;
    while (step < kWizardSteps.size()) {
        switch (form.ShowStep(QString::fromUtf8(kWizardSteps[step].text))) {
        case CreationWizard::kPrevious:
            if (step == 0) {
                if (!StartAssistant(main)) {
                    return;
                }
            } else {
                --step;
            }
            break;
        case CreationWizard::kAbort:
            return;
        case CreationWizard::kOpen:
            RunStepCommand(main, kWizardSteps[step]);
            ++step;
            break;
        default: // Suivant, the close box
            ++step;
            break;
        }
    }
    const QString farewell =
        WithLineBreaks(QStringLiteral("Nous espèrons que ce logiciel vous donne "
                                      "satisfaction\r\nsi vous avez des remarques diverses, "
                                      "n'hésitez pas \r\nà nous en faire part."));
    if (Ui().Ask(&main, farewell, WizardCaption(), MessageIcon::Information,
                 AskButtons::OkCancel) == Answer::Ok) {
        if (auto* about = main.findChild<QAction*>(QStringLiteral("HelpAboutItem"))) {
            about->trigger();
        }
    }
}

} // namespace umbrak

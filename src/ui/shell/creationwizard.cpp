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
    {UiText::WizardStepType, WizardTarget::DialWindow, "Type1"},
    {UiText::WizardStepPosition, WizardTarget::DialWindow, "Latitude1"},
    {UiText::WizardStepParameters, WizardTarget::DialWindow, "Paramtrage1"},
    {UiText::WizardStepComment, WizardTarget::DialWindow, "Commemtaires1"},
    {UiText::WizardStepPhotograph, WizardTarget::DialWindow, "Photo1"},
    {UiText::WizardStepColours, WizardTarget::DialWindow, "Couleursetpaisseurs1"},
    {UiText::WizardStepFont, WizardTarget::MainWindow, "FontBtn"},
    {UiText::WizardStepWallpaper, WizardTarget::DialWindow, "Lecture1"},
    {UiText::WizardStepSave, WizardTarget::MainWindow, "FileSaveAsItem"},
    {UiText::WizardStepPrint, WizardTarget::MainWindow, "ImprimerCadranTtem"},
    {UiText::WizardStepSummary, WizardTarget::DialWindow, "Fichetechnique1"},
    {UiText::WizardStepCoordinates, WizardTarget::DialWindow, "Coordonnes2"},
}};

namespace {

constexpr int kIconSize = 48;
constexpr int kTextWidth = 360;
constexpr int kTextLines = 7;

// The program's texts keep the CR LF of their message boxes; a label breaks lines at LF.
QString WithLineBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
    setWindowTitle(Text(UiText::WizardTitle));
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
        button(new QPushButton(Text(UiText::WizardPrevious), this), "PrecedentBtn", kPrevious));
    buttons->addWidget(
        button(new QPushButton(Text(UiText::WizardNext), this), "SuivantBtn", kNext));
    buttons->addWidget(button(NewOkButton("OKBtn", this), "OKBtn", kOpen));
    buttons->addWidget(
        button(new QPushButton(Text(UiText::WizardAbort), this), "AbortBtn", kAbort));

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
        switch (form.ShowStep(Text(kWizardSteps[step].text))) {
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
    const QString farewell = WithLineBreaks(Text(UiText::WizardFarewell));
    if (Ui().Ask(&main, farewell, Text(UiText::WizardFarewellCaption), MessageIcon::Information,
                 AskButtons::OkCancel) == Answer::Ok) {
        if (auto* about = main.findChild<QAction*>(QStringLiteral("HelpAboutItem"))) {
            about->trigger();
        }
    }
}

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "ui/texts/uitext.h"

class QLabel;

namespace umbrak {

class TMainForm;

// The creation wizard's window: the text of one step in Texte (bold, blue, word-wrapped) and
// four buttons, each ending the modal run with its own result: PrecedentBtn "&Précédent"
// (kPrevious), SuivantBtn "&Suivant" (kNext), OKBtn "OK" (kOpen), AbortBtn "&Abandon"
// (kAbort), or their English texts. The close box (or Esc) ends it with QDialog::Rejected,
// which the wizard takes as Suivant.
// Form "AssistForm".
class CreationWizard : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPrevious = -100;
    static constexpr int kNext = 100;
    static constexpr int kOpen = 1;
    static constexpr int kAbort = 3;

    explicit CreationWizard(QWidget* parent = nullptr);

    // Shows `text` modally through Ui().ExecDialog; CR LF pairs become line breaks. Returns
    // the result of the run (also readable afterwards from result()).
    int ShowStep(const QString& text);

private:
    QLabel* text_ = nullptr;
};

// Where the command a step offers lives: on the dial window active when OK is pressed, or on
// the main window.
enum class WizardTarget { DialWindow, MainWindow };

struct WizardStep {
    UiText text; // lines separated by CR LF
    WizardTarget target;
    const char* item; // object name of the command's QAction (main window: or tool button)
};

inline constexpr int kWizardStepCount = 12;
// The steps of the wizard, in order.
extern const std::array<WizardStep, kWizardStepCount> kWizardSteps;

// "Assistant de création...": the start question; on Yes every dial window is closed, last to
// first, and a new dial is made as by "Nouveau"; then the steps. It ends without a step when
// the user keeps one of the windows open (Cancel to its question about unsaved changes).
void RunCreationWizard(TMainForm& main);

} // namespace umbrak

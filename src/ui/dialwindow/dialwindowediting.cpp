// SPDX-License-Identifier: GPL-3.0-or-later
// The dial window's editing dialogs: type, position, parameters, comment, colours and font.
#include <QDialog>

#include <functional>

#include "model/dialkind.h"
#include "model/sundial.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/commentdialog.h"
#include "ui/dialogs/dialtypedialog.h"
#include "ui/dialogs/fontcommand.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialwindow/dialhost.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/programdialogs.h"
#include "ui/uiservices.h"

namespace umbrak {

// Whatever the dialog returns, the Substyle item is shown or hidden from the type now in dial_,
// because that item is only offered for kinds with a pole; an undo step and a repaint follow only
// a reported change.
void DialWindow::EditDialType() {
    ProgramDialogs* dialogs = host_.Dialogs();
    if (dialogs == nullptr) {
        return;
    }
    const bool changed = RunDialTypeDialog(dialogs->TypeChoice(), dial_);
    (*impl_)[Item::Substyle]->setVisible(DialKindOf(dial_.DialType).hasPole);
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
    // The dialog edits the live record in place. On acceptance one undo step is recorded, and the
    // status bar and then the view are refreshed.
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
    // Each Appliquer records a step and repaints on its own. A cancel restores the snapshot and
    // its history, so the view is repainted to drop what those applies drew.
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

// Runs a dialog on dial_ itself after copying the record and the undo history. Acceptance adds one
// undo step. A refusal puts both copies back, so steps recorded during the dialog vanish with
// their changes, and ShowHistoryState brings the window in line with the restored history.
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
    // FontCommand reports whether the font changed, and only then is a step recorded.
    if (FontCommand(this, dial_)) {
        RecordChange();
        Repaint();
    }
}

} // namespace umbrak

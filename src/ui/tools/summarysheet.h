// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>

#include <vector>

#include "output/dialview.h"

class QPlainTextEdit;

namespace umbrak {

struct Sundial;
class ProgramPrinter;

// One printed page of the summary sheet: the text lines [firstLine, endLine) from the top of
// the page, then, when hasDial, the dial drawn from dialTop (device pixels) to the page's
// bottom over the page's width.
struct SummaryPrintPage {
    int firstLine = 0;
    int endLine = 0;
    bool hasDial = false;
    int dialTop = 0;
    friend bool operator==(const SummaryPrintPage&, const SummaryPrintPage&) = default;
};

// The pages of a printed sheet whose wrapped text lines are `lineHeights` high, on pages
// `pageHeight` high, with `gap` between the text and the dial. When the text leaves at least a
// third of the page for the dial below it, everything is on one page. Otherwise the text runs
// over as many pages as it needs, never cutting a line, and the dial comes alone on a page of
// its own after it, so that it is never left out nor drawn too small to read. A line taller
// than a page gets a page to itself.
std::vector<SummaryPrintPage> LayOutSummaryPages(int pageHeight,
                                                 const std::vector<int>& lineHeights, int gap);

// "Fiche": the record card of a dial as editable text, which can be printed with a drawing of
// the dial. Controls: Memo1 (the text), BitBtn2 ("Imprimer..."), PoliceButton ("Police.."),
// BitBtn1 (OK). The text is rebuilt from the dial at every showing; edits are printed but not
// kept.
// Form "ResumeDlg".
class SummarySheet : public QDialog {
    Q_OBJECT

public:
    explicit SummarySheet(QWidget* parent = nullptr);

    // The dial the next showing describes and printing draws, with what its window's view
    // draws under the lines.
    void SetDial(Sundial* dial, DialViewHooks hooks = {});
    // The printer "Imprimer..." prints on; nothing is printed without one.
    void SetPrinter(ProgramPrinter* printer) { printer_ = printer; }

    // On showing: the text again.
    void FormActivate();
    // The caption and the whole text from the dial, the program's last ellipse and the time now.
    void ShowSummary();
    // "Police..": the font chooser on the text's font and colour; OK gives them to the text
    // (and to what is printed).
    // Control "PoliceButton".
    void FontButtonClick();
    // "Imprimer...": after a Yes to the question, PrintSummary.
    void PrintButtonClick();
    // The text as shown, in its font, then the dial, on the program's printer without a dialog.
    // A printer that cannot start is told in a box.
    void PrintSummary();
    // OK: the window closes.
    void OkButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Sundial* dial_ = nullptr;
    DialViewHooks hooks_;
    ProgramPrinter* printer_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QColor textColour_ = Qt::black;
};

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/uiservices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "model/filewrite.h"
#include "model/sundial.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The desktop's services live for the whole program; gServices points at them until SetUiServices
// installs others.
DesktopUiServices gDesktop;
UiServices* gServices = &gDesktop;

// Maps the program's message icons onto the message box's; None, and any value not listed, falls
// out of the switch to NoIcon.
QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Never a null reference, because SetUiServices puts the desktop's services back whenever it is
// given null.
UiServices& Ui() {
    return *gServices;
}

void SetUiServices(UiServices* services) {
    gServices = services ? services : &gDesktop;
}

// The beep comes before the box, so it sounds while the modal box waits for its Ok.
void TellSaveFailure(QWidget* parent, const Status& failure, const QString& path) {
    Messages().Beep();
    // The text's lines end in CR LF, as the command-line tool writes them; a box wants LF.
    Ui().Ask(parent,
             QString::fromStdString(SaveFailureText(failure))
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             path, MessageIcon::Exclamation, AskButtons::Ok);
}

// A cancelled dialog gives an empty name and stops here. A file that exists must get Yes; No, or a
// box closed without a choice (No under YesNo), also gives empty.
QString ChooseFileToWrite(QWidget* parent, const FileDialogOptions& options) {
    const QString chosen = Ui().SaveFileName(parent, options);
    if (chosen.isEmpty() || (QFileInfo::exists(chosen) &&
                             Ui().Ask(parent, Text(UiText::OverwriteQuestion), chosen,
                                      MessageIcon::Question, AskButtons::YesNo) != Answer::Yes)) {
        return {};
    }
    return chosen;
}

// A bare path is one line starting with '/'. For example, text "/tmp/a.sol" with caption "Save
// failed" gives title and text "Save failed" and informative text "/tmp/a.sol". Any other text, or
// a path with an empty caption, shows the text as is with no informative text.
MessageBoxTexts BoxTexts(const QString& text, const QString& caption) {
    const bool barePath = text.startsWith(QLatin1Char('/')) && !text.contains(QLatin1Char('\n'));
    if (barePath && !caption.isEmpty()) {
        return {caption, caption, text};
    }
    return {caption, text, {}};
}

// The box is built with no buttons, then the switch sets them. The escape button makes Esc answer
// Cancel or No. With Ok alone, no escape button is set and the toolkit chooses one.
Answer DesktopUiServices::Ask(QWidget* parent, const QString& text, const QString& caption,
                              MessageIcon icon, AskButtons buttons) {
    const MessageBoxTexts texts = BoxTexts(text, caption);
    QMessageBox box(BoxIcon(icon), texts.title, texts.text, QMessageBox::NoButton, parent);
    box.setInformativeText(texts.informativeText);
    switch (buttons) {
    case AskButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case AskButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case AskButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case AskButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return AnswerOf(box.exec(), buttons);
}

// exec() returns the standard button that was clicked. Any other value falls through to the box's
// way out: for example, YesNo closed with the window's close button gives No.
Answer AnswerOf(int clicked, AskButtons buttons) {
    switch (clicked) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Closed without a button: the box's way out.
    return buttons == AskButtons::YesNoCancel || buttons == AskButtons::OkCancel ? Answer::Cancel
           : buttons == AskButtons::YesNo                                        ? Answer::No
                                                                                 : Answer::Ok;
}

namespace {

// A file dialog set up from the options; the program's own message boxes ask about existing
// files, so the dialog does not.
void Prepare(QFileDialog& dialog, const FileDialogOptions& options) {
    // ChooseFileToWrite asks its own question about replacing a file, so the dialog must not ask a
    // second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.proposedName.isEmpty()) {
        dialog.selectFile(options.proposedName);
    }
    // The lambda holds the dialog by reference. It is safe because the dialog is also the
    // connection's context, so the connection ends with the dialog. A filter such as "(*)" gives
    // an empty suffix and keeps the one already set.
    if (options.chosenFilter != nullptr) {
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) {
                             const QString suffix = FilterSuffix(filter);
                             if (!suffix.isEmpty()) {
                                 dialog.setDefaultSuffix(suffix);
                             }
                         });
    }
}

// The chosen filter is written only on acceptance, so a cancel leaves the caller's string as it
// was.
QStringList Run(QFileDialog& dialog, const FileDialogOptions& options) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted && options.chosenFilter != nullptr) {
        *options.chosenFilter = dialog.selectedNameFilter();
    }
    return accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace

// ExistingFiles lets several files be picked, and each of them must exist.
QStringList DesktopUiServices::OpenFileNames(QWidget* parent, const FileDialogOptions& options) {
    QFileDialog dialog(parent, options.title, options.directory, options.filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    Prepare(dialog, options);
    return Run(dialog, options);
}

// AnyFile also accepts a name that does not exist yet. Only the first of the selected files is
// returned.
QString DesktopUiServices::OpenFileName(QWidget* parent, const FileDialogOptions& options) {
    QFileDialog dialog(parent, options.title, options.directory, options.filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, options);
    const QStringList files = Run(dialog, options);
    return files.isEmpty() ? QString() : files.first();
}

// AcceptSave together with AnyFile lets a new name be typed.
QString DesktopUiServices::SaveFileName(QWidget* parent, const FileDialogOptions& options) {
    QFileDialog dialog(parent, options.title, options.directory, options.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, options);
    const QStringList files = Run(dialog, options);
    return files.isEmpty() ? QString() : files.first();
}

QString DesktopUiServices::ExistingFolder(QWidget* parent, const QString& title,
                                          const QString& directory) {
    return QFileDialog::getExistingDirectory(parent, title, directory);
}

// The native dialog is turned off so that findChild can find the dialog's button box. If no box is
// found, the button is still parented to the dialog so that it is owned and deleted with it.
TFontDialog::TFontDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(font, parent), colour_(colour) {
    setObjectName(QStringLiteral("FontDialog"));
    // The toolkit's own dialog, so that the colour button can join its buttons.
    setOption(QFontDialog::DontUseNativeDialog);
    setOption(QFontDialog::ScalableFonts);
    setCurrentFont(font);
    // The button must exist before SetColour below, which sets its icon.
    colourButton_ = new QPushButton(Text(UiText::FontColourButton));
    colourButton_->setObjectName(QStringLiteral("ColourBtn"));
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        buttons->addButton(colourButton_, QDialogButtonBox::ActionRole);
    } else {
        colourButton_->setParent(this);
    }
    connect(colourButton_, &QPushButton::clicked, this, &TFontDialog::ColourBtnClick);
    SetColour(colour);
}

// The swatch is a 16 by 16 pixmap filled with the colour and shown as the button's icon.
void TFontDialog::SetColour(const QColor& colour) {
    colour_ = colour;
    // A swatch of the colour on the button.
    QPixmap swatch(16, 16);
    swatch.fill(colour_);
    colourButton_->setIcon(QIcon(swatch));
}

// The colour dialog works on a copy, so a cancel leaves colour_ and the swatch unchanged.
void TFontDialog::ColourBtnClick() {
    QColor chosen = colour_;
    if (Ui().ChooseColour(this, chosen)) {
        SetColour(chosen);
    }
}

// getColor returns an invalid colour when cancelled, which is how a cancel is told apart from a
// choice.
bool DesktopUiServices::ChooseColour(QWidget* parent, QColor& colour) {
    const QColor chosen = QColorDialog::getColor(colour, parent);
    if (!chosen.isValid()) {
        return false;
    }
    colour = chosen;
    return true;
}

// The dialog is built on the stack and read only after OK; a cancel leaves both arguments
// untouched.
bool DesktopUiServices::ChooseFont(QWidget* parent, QFont& font, QColor& colour) {
    TFontDialog dialog(font, colour, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    font = dialog.selectedFont();
    colour = dialog.Colour();
    return true;
}

int DesktopUiServices::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

bool DesktopUiServices::PrinterSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The printer is preset to a page range of from..to with the given copies, so the dialog opens on
// them.
bool DesktopUiServices::PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage,
                                    int& from, int& to, int& copies, QWidget* optionsTab) {
    QPrintDialog dialog(&printer, parent);
    if (optionsTab != nullptr) {
        dialog.setOptionTabs({optionsTab});
    }
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(minPage, maxPage);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(from, to);
    printer.setCopyCount(copies);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // setOptionTabs hands the tab to the dialog. Detaching it here, before the dialog goes out of
    // scope, keeps it from being deleted with the dialog.
    if (optionsTab != nullptr) {
        optionsTab->setParent(nullptr); // the caller's, not the dialog's to delete
    }
    if (!accepted) {
        return false;
    }
    // Only a page range with a positive first page is taken as chosen. For example, with minPage 1
    // and maxPage 5, a choice of all pages gives printRange AllPages, so from becomes 1 and to
    // becomes 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage();
    } else {
        from = minPage;
        to = maxPage;
    }
    copies = printer.copyCount();
    return true;
}

// The path goes as a single argument to startDetached, never through a command line. The first
// editor that is found and starts wins.
bool DesktopUiServices::OpenTextFile(const QString& path) {
    // The desktop's handler of text files, or a text editor found on the path; never a shell,
    // so nothing in the name is ever interpreted.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        return true;
    }
    for (const QString& editor : {QStringLiteral("xdg-open"), QStringLiteral("gedit"),
                                  QStringLiteral("kate"), QStringLiteral("mousepad")}) {
        const QString program = QStandardPaths::findExecutable(editor);
        if (!program.isEmpty() && QProcess::startDetached(program, {path})) {
            return true;
        }
    }
    return false;
}

bool DesktopUiServices::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// The text may end its lines in CR LF, and the box wants LF. systemModal is ignored.
// fallbackParent_ is a QPointer, so it is null once that window is gone, and the box then has no
// parent.
void DesktopUiServices::ShowMessage(const std::string& text, const std::string& caption,
                                    MessageIcon icon, bool /*systemModal*/) {
    QString body = QString::fromStdString(text);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QWidget* parent = QApplication::activeWindow();
    if (parent == nullptr) {
        parent = fallbackParent_;
    }
    Ask(parent, body, QString::fromStdString(caption), icon, AskButtons::Ok);
}

void DesktopUiServices::Beep() {
    QApplication::beep();
}

// Parts are read in pairs of name and patterns; an odd last part is dropped because i + 1 must be
// in range. For example, "Cadrans|*.sol;*.*" becomes "Cadrans (*.sol *)".
QString QtFilter(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*")) {
                p = QStringLiteral("*"); // every file, with or without an extension
            }
        }
        // Qt reads the patterns from the parentheses at the end of the name.
        name.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

QString FilterSuffix(const QString& filterEntry) {
    // Matches "(*." followed by characters other than space, parentheses, '*' or '?', then a space
    // or ')'. For example, "CSV (*.csv *.txt)" gives "csv" and "(*.tar.gz)" gives "tar.gz", while
    // "(*)" gives no match.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([^ ()*?]+)[ )]"));
    const QRegularExpressionMatch match = firstPattern.match(filterEntry);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace umbrak

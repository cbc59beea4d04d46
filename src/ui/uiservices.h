// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "model/services.h"
#include "model/status.h"

class QDialog;
class QPrinter;
class QPushButton;
class QUrl;
class QWidget;

namespace umbrak {

// Every modal question, message box and file or font dialog of the windows goes through this
// service, so that tests answer them and nothing waits on a real modal dialog under test.
// The program installs DesktopUiServices; tests install their own.

enum class Answer { Ok, Yes, No, Cancel };
enum class AskButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct FileDialogOptions {
    QString title;
    QString filter;        // Qt form: "Cadrans solaires (*.sol);;Tous les fichiers (*)"
    QString defaultSuffix; // without the dot: "sol"
    QString directory;     // where the dialog starts
    QString proposedName;  // the file name offered
    // When set, receives the filter the user chose (one entry of `filter`), and the default
    // suffix follows the filter the user picks, so that a bare name gets the chosen type's.
    QString* chosenFilter = nullptr;
    // Save dialogs only: the dialog itself asks nothing about an existing file (the callers
    // ask their own question).
};

// The save dialog with `options`, then, for a file that exists, the question whether to replace
// it; empty when the dialog is cancelled or the answer is not Yes.
QString ChooseFileToWrite(QWidget* parent, const FileDialogOptions& options);

// A file the user chose that could not be written: a beep, then a box captioned with `path`
// worded as every failed save is (SaveFailureText: the reason, and what to do).
void TellSaveFailure(QWidget* parent, const Status& failure, const QString& path);

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with a question or a notice; returns the button chosen (Cancel when the
    // box is closed without a choice and Cancel is offered, No with Yes/No, Ok otherwise).
    virtual Answer Ask(QWidget* parent, const QString& text, const QString& caption,
                       MessageIcon icon, AskButtons buttons) = 0;

    // File dialogs; an empty result (or list) means the user cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual QString OpenFileName(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual QString SaveFileName(QWidget* parent, const FileDialogOptions& options) = 0;
    // The folder dialog, titled `title`, started in `directory`; an existing folder, or empty
    // when cancelled.
    virtual QString ExistingFolder(QWidget* parent, const QString& title,
                                   const QString& directory) = 0;

    // The font dialog, started on `font` and `colour` (scalable fonts, effects shown, sizes up
    // to 100); false when cancelled, the arguments then unchanged.
    virtual bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) = 0;

    // The colour dialog started on `colour`; false when cancelled, `colour` then unchanged.
    virtual bool ChooseColour(QWidget* parent, QColor& colour) = 0;

    // The printer set-up dialog on the program's printer; false when cancelled.
    virtual bool PrinterSetup(QWidget* parent, QPrinter& printer) = 0;

    // The print dialog on the program's printer, which may also print to a PDF file: pages
    // minPage to maxPage may be chosen, the range starts as from..to and the copies as
    // `copies`. `optionsTab`, when not null, is shown as a tab of the dialog's own. On OK,
    // from, to and copies hold the choice (a choice of all pages gives minPage..maxPage) and
    // true is returned; false when cancelled.
    virtual bool PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage,
                             int& from, int& to, int& copies, QWidget* optionsTab) = 0;

    // Opens a text file in the desktop's text editor, without a shell; false when nothing
    // could be started.
    virtual bool OpenTextFile(const QString& path) = 0;

    // Opens a web address or a local document (file URL) in the desktop's program for it,
    // without a shell; false when nothing could be started.
    virtual bool OpenUrl(const QUrl& url) = 0;

    // Runs one of the program's own dialogs modally and returns its result (QDialog::Accepted
    // or Rejected). Every modal run of a dialog of ours goes through here.
    virtual int ExecDialog(QDialog& dialog) = 0;
};

// The services in use; SetUiServices(nullptr) brings back the desktop's.
UiServices& Ui();
void SetUiServices(UiServices* services);

// The real dialogs of the desktop. Also the core's message service (LoadSundial and
// SaveSundial messages become message boxes over the active window, or over the fallback
// parent, the main window, when no window of the program is active yet).
class DesktopUiServices final : public UiServices, public MessageService {
public:
    void SetFallbackParent(QWidget* parent) { fallbackParent_ = parent; }

    Answer Ask(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
               AskButtons buttons) override;
    QStringList OpenFileNames(QWidget* parent, const FileDialogOptions& options) override;
    QString OpenFileName(QWidget* parent, const FileDialogOptions& options) override;
    QString SaveFileName(QWidget* parent, const FileDialogOptions& options) override;
    QString ExistingFolder(QWidget* parent, const QString& title,
                           const QString& directory) override;
    bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) override;
    bool ChooseColour(QWidget* parent, QColor& colour) override;
    bool PrinterSetup(QWidget* parent, QPrinter& printer) override;
    bool PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage, int& from,
                     int& to, int& copies, QWidget* optionsTab) override;
    bool OpenTextFile(const QString& path) override;
    bool OpenUrl(const QUrl& url) override;
    int ExecDialog(QDialog& dialog) override;

    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                     bool systemModal) override;
    void Beep() override;

private:
    QPointer<QWidget> fallbackParent_;
};

// The answer of a message box offering `buttons` from the standard button the user clicked
// (a QMessageBox::StandardButton; anything else: the box was closed without a choice).
Answer AnswerOf(int clicked, AskButtons buttons);

// What a message box shows: its title is the caption; a text that is only a file's path also
// gets the caption inside the box (window managers may cut or hide titles, and the path alone
// would not say what is wrong).
struct MessageBoxTexts {
    QString title;
    QString text;
    QString informativeText;
};
MessageBoxTexts BoxTexts(const QString& text, const QString& caption);

// The font dialog of the font command, with a "Couleur..." button beside OK and Cancel that
// chooses the colour of the lettering (the toolkit's font dialog has no colour of its own).
class TFontDialog : public QFontDialog {
    Q_OBJECT

public:
    TFontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);
    // The colour button: the colour dialog (Ui().ChooseColour) on the current colour.
    void ColourBtnClick();

private:
    QColor colour_;
    QPushButton* colourButton_ = nullptr;
};

// The extension of a Qt filter entry whose first pattern is "*.ext" ("CSV (*.csv)": "csv");
// empty for any other entry ("Tous les fichiers (*)").
QString FilterSuffix(const QString& filterEntry);

// A "Windows-style" filter "Name|*.a;*.b|Other|*.c" turned into Qt's "Name (*.a *.b);;Other
// (*.c)"; the names keep their own text.
QString QtFilter(const QString& windowsFilter);

} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "model/services.h"

class QWidget;

namespace umbrak {

// Every modal question, message box and file or font dialog of the windows goes through this
// service, so that tests answer them and nothing waits on a real modal dialog under test.
// The program installs DesktopUiServices; tests install their own.

enum class Answer { Ok, Yes, No, Cancel };
enum class AskButtons { Ok, YesNo, YesNoCancel };

struct FileDialogOptions {
    QString title;
    QString filter;        // Qt form: "Cadrans solaires (*.sol);;Tous les fichiers (*)"
    QString defaultSuffix; // without the dot: "sol"
    QString directory;     // where the dialog starts
    QString proposedName;  // the file name offered
    // Save dialogs only: the dialog itself asks nothing about an existing file (the callers
    // ask their own question).
};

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

    // The font dialog, started on `font` and `colour` (scalable fonts, effects shown, sizes up
    // to 100); false when cancelled, the arguments then unchanged.
    virtual bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) = 0;

    // The printer set-up dialog; false when cancelled.
    virtual bool PrinterSetup(QWidget* parent) = 0;

    // Opens a text file in the desktop's text editor, without a shell; false when nothing
    // could be started.
    virtual bool OpenTextFile(const QString& path) = 0;
};

// The services in use; SetUiServices(nullptr) brings back the desktop's.
UiServices& Ui();
void SetUiServices(UiServices* services);

// The real dialogs of the desktop. Also the core's message service (LoadSundial and
// SaveSundial messages become message boxes over the active window).
class DesktopUiServices final : public UiServices, public MessageService {
public:
    Answer Ask(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon,
               AskButtons buttons) override;
    QStringList OpenFileNames(QWidget* parent, const FileDialogOptions& options) override;
    QString OpenFileName(QWidget* parent, const FileDialogOptions& options) override;
    QString SaveFileName(QWidget* parent, const FileDialogOptions& options) override;
    bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) override;
    bool PrinterSetup(QWidget* parent) override;
    bool OpenTextFile(const QString& path) override;

    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                     bool systemModal) override;
    void Beep() override;
};

// A "Windows-style" filter "Name|*.a;*.b|Other|*.c" turned into Qt's "Name (*.a *.b);;Other
// (*.c)"; the names keep their own text.
QString QtFilter(const QString& windowsFilter);

} // namespace umbrak

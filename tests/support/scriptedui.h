// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the program's questions and dialogs from a script, and records what was asked, so
// that the window tests never wait on a real modal dialog.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QDialog>
#include <QPrinter>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/uiservices.h"

namespace umbrak::test {

struct AskedQuestion {
    QString text;
    QString caption;
    MessageIcon icon;
    AskButtons buttons;
};

class ScriptedUi final : public UiServices, public MessageService {
public:
    ScriptedUi() {
        SetUiServices(this);
        SetMessageService(this);
    }
    ~ScriptedUi() override {
        SetUiServices(nullptr);
        SetMessageService(nullptr);
    }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // What the next questions, file dialogs and font dialogs answer, in order. A question with
    // no scripted answer answers Cancel (or No, or Ok) and is still recorded.
    std::deque<Answer> answers;
    std::deque<QStringList> openFiles; // for OpenFileNames and OpenFileName (first name)
    std::deque<QString> saveFiles;
    std::deque<QString> folders; // for ExistingFolder
    // The filter the user picks in the next file dialogs that ask for it; none left: the
    // first filter offered, as the dialog starts.
    std::deque<QString> chosenFilters;
    std::deque<bool> fontAnswers; // with the font to give back in `chosenFont`
    bool textEditorStarts = true; // what OpenTextFile answers
    bool urlOpens = true;         // what OpenUrl answers
    QFont chosenFont;
    QColor chosenColour; // also what the colour dialog gives
    std::deque<bool> colourAnswers;
    // What the next print dialogs answer: OK with the range and copies given (a range of 0..0
    // keeps the one offered), and, when pdfFile is set, printing to that PDF file. No answer
    // left: Cancel.
    struct PrintAnswer {
        int from = 0;
        int to = 0;
        int copies = 1;
        QString pdfFile;
    };
    std::deque<PrintAnswer> printAnswers;
    // What the user does on the print dialog's own tab before OK or Cancel, when there is one.
    std::function<void(QWidget&)> printTabAnswer;
    // What the next modal runs of the program's dialogs do, in order: each script acts on the
    // dialog, already shown (fills its fields, clicks its buttons). A dialog still open after
    // its script, or run with no script left, is closed as by its close box (Rejected).
    std::deque<std::function<void(QDialog&)>> dialogScripts;

    // What was asked.
    std::vector<AskedQuestion> questions;
    std::vector<FileDialogOptions> fileDialogs;
    std::vector<QString> folderDialogStarts; // the folder each folder dialog opened in
    std::vector<QString> openedTextFiles;
    std::vector<QUrl> openedUrls;
    int printerSetups = 0;
    // The print dialogs shown: the pages they allowed and what they offered.
    struct PrintDialogShown {
        int minPage;
        int maxPage;
        int from;
        int to;
        int copies;
    };
    std::vector<PrintDialogShown> printDialogs;
    std::vector<QWidget*> printOptionsTabs; // the tab each print dialog showed, or null
    int colourDialogs = 0;
    std::vector<QColor> colourDialogStarts; // the colour each colour dialog opened on
    std::vector<QString> dialogRuns;        // object names of the dialogs run modally
    int beeps = 0;

    Answer Ask(QWidget*, const QString& text, const QString& caption, MessageIcon icon,
               AskButtons buttons) override {
        questions.push_back({text, caption, icon, buttons});
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == AskButtons::YesNoCancel || buttons == AskButtons::OkCancel
                   ? Answer::Cancel
               : buttons == AskButtons::YesNo ? Answer::No
                                              : Answer::Ok;
    }
    QStringList OpenFileNames(QWidget*, const FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        ChooseFilter(options);
        if (openFiles.empty()) {
            return {};
        }
        QStringList files = openFiles.front();
        openFiles.pop_front();
        return files;
    }
    QString OpenFileName(QWidget* parent, const FileDialogOptions& options) override {
        const QStringList files = OpenFileNames(parent, options);
        return files.isEmpty() ? QString() : files.first();
    }
    QString SaveFileName(QWidget*, const FileDialogOptions& options) override {
        fileDialogs.push_back(options);
        ChooseFilter(options);
        if (saveFiles.empty()) {
            return {};
        }
        QString file = saveFiles.front();
        saveFiles.pop_front();
        return file;
    }
    QString ExistingFolder(QWidget*, const QString&, const QString& directory) override {
        folderDialogStarts.push_back(directory);
        if (folders.empty()) {
            return {};
        }
        QString folder = folders.front();
        folders.pop_front();
        return folder;
    }
    void ChooseFilter(const FileDialogOptions& options) {
        if (options.chosenFilter == nullptr) {
            return;
        }
        *options.chosenFilter = options.filter.section(QStringLiteral(";;"), 0, 0);
        if (!chosenFilters.empty()) {
            *options.chosenFilter = chosenFilters.front();
            chosenFilters.pop_front();
        }
    }
    bool ChooseFont(QWidget*, QFont& font, QColor& colour) override {
        const bool ok = !fontAnswers.empty() && fontAnswers.front();
        if (!fontAnswers.empty()) {
            fontAnswers.pop_front();
        }
        if (ok) {
            font = chosenFont;
            colour = chosenColour;
        }
        return ok;
    }
    bool ChooseColour(QWidget*, QColor& colour) override {
        ++colourDialogs;
        colourDialogStarts.push_back(colour);
        const bool ok = !colourAnswers.empty() && colourAnswers.front();
        if (!colourAnswers.empty()) {
            colourAnswers.pop_front();
        }
        if (ok) {
            colour = chosenColour;
        }
        return ok;
    }
    bool PrinterSetup(QWidget*, QPrinter&) override {
        ++printerSetups;
        return true;
    }
    bool PrintDialog(QWidget*, QPrinter& printer, int minPage, int maxPage, int& from, int& to,
                     int& copies, QWidget* optionsTab) override {
        printOptionsTabs.push_back(optionsTab);
        if (optionsTab != nullptr && printTabAnswer) {
            printTabAnswer(*optionsTab);
        }
        printDialogs.push_back({minPage, maxPage, from, to, copies});
        if (printAnswers.empty()) {
            return false;
        }
        const PrintAnswer answer = printAnswers.front();
        printAnswers.pop_front();
        if (answer.from != 0 || answer.to != 0) {
            from = answer.from;
            to = answer.to;
        }
        copies = answer.copies;
        if (!answer.pdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.pdfFile);
        }
        return true;
    }
    bool OpenTextFile(const QString& path) override {
        openedTextFiles.push_back(path);
        return textEditorStarts;
    }
    bool OpenUrl(const QUrl& url) override {
        openedUrls.push_back(url);
        return urlOpens;
    }
    int ExecDialog(QDialog& dialog) override {
        dialogRuns.push_back(dialog.objectName());
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!dialogScripts.empty()) {
            const std::function<void(QDialog&)> script = std::move(dialogScripts.front());
            dialogScripts.pop_front();
            script(dialog);
        }
        if (dialog.isVisible()) {
            dialog.close();
        }
        return dialog.result();
    }

    // The core's messages (file loads and saves) are recorded as questions with an OK button.
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                     bool) override {
        questions.push_back(
            {QString::fromStdString(text), QString::fromStdString(caption), icon, AskButtons::Ok});
    }
    void Beep() override { ++beeps; }
};

} // namespace umbrak::test

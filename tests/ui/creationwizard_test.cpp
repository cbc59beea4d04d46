// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <vector>

#include "model/sundial.h"
#include "output/printer.h"
#include "support/dialogwindow.h"
#include "support/scriptedui.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/creationwizard.h"
#include "ui/shell/mainform.h"
#include "ui/shell/windowtitle.h"

namespace umbrak {
namespace {

using Script = std::function<void(QDialog&)>;

// The texts the wizard shows, step by step, as the user reads them.
const QString kShownTexts[] = {
    QStringLiteral("Vous devez commencer par préciser le type de Cadran"),
    QStringLiteral("Il faut ensuite fixer la position géographique du cadran:\n Latitude et, de "
                   "plus, si le cadran doit donner l'heure légale:\n Longitude, et decalage "
                   "horaire par rapport à l'heure du méridien de Greenwitch"),
    QStringLiteral("Vous devez paramètrer le cadran: Choix des dimensions, des lignes horaires, "
                   "de la devise...\nEt suivant le type du cadran: position et longueur du "
                   "style, orientation, arcs diurnes..."),
    QStringLiteral("Vous pouvez ensuite noter quelques commentaires personnels sur votre "
                   "cadran."),
    QStringLiteral("Si vous avez une photo numériseé (format  bmp ou jpg)\nVous pouvez la "
                   "joindre au cadran."),
    QStringLiteral("La couleur et l'épaisseur des traits (au 1/10 de mm) peuvent être choisis "
                   "par l'utilisateur."),
    QStringLiteral("Vous pouvez choisir la police de caractères utilisée pour tracer le "
                   "cadran."),
    QStringLiteral("Il est possible de choisir un papier peint comme fond de cadran (fichier au "
                   "format bmp ou jpg)"),
    QStringLiteral("Votre cadran est terminé, il est recommandé de l'enregistrer dans un "
                   "fichier, sous un nom de votre choix."),
    QStringLiteral("Vous pouvez imprimer tout ou partie de votre cadran, à l'echelle 1:1"),
    QStringLiteral("Vous pouvez également afficher et imprimer un fiche récapitulative de votre "
                   "cadran, avec un dessin en réduction."),
    QStringLiteral("Au lieu d'imprimer le cadran, vous pouvez écrire les coordonnées des points "
                   "de tracé dans un fichier texte."),
};
// Object name of the wizard's window, as ui.dialogRuns records it for each modal run.
const QString kAssistForm = QStringLiteral("AssistForm");

// A main window with the program's dialogs and printer, whose questions and modal runs are
// answered by `ui`.
class CreationWizardTest : public ::testing::Test {
protected:
    // French texts are selected, and the form's Timer1 is stopped so that it cannot fire during a
    // test. The form is then given the program's dialogs and a printer.
    CreationWizardTest() {
        EnglishUI = false;
        form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        form.SetDialogs(&dialogs);
        form.SetPrinter(&printer);
    }
    // Each dial window's Modified flag is cleared so that the form's teardown finds no unsaved
    // changes. Members are destroyed in reverse order, so `printer` and `dialogs` go before
    // `form`; the form's pointers to them are cleared first. The globals are then restored.
    ~CreationWizardTest() override {
        for (DialWindow* window : form.DialWindows()) {
            window->dial().Modified = false;
        }
        form.SetDialogs(nullptr);
        form.SetPrinter(nullptr);
        EnglishUI = savedEnglish_;
        DialLogFont = savedFont_;
        ShadowSimulation = savedShadow_;
    }

    // A run of the wizard's window: its text is kept, then `button` is clicked (none: the
    // close box).
    Script Step(const char* button, std::function<void()> check = {}) {
        // The wizard's text is recorded before `check` runs, so a check can read `shown`. The
        // check runs while this wizard window is still open.
        return [this, button, check](QDialog& d) {
            shown.push_back(test::Control<QLabel>(d, "Texte")->text());
            if (check) {
                check();
            }
            if (button != nullptr) {
                test::Click(d, button);
            } else {
                // Closing the window stands for its close box, which the tests below show moves on
                // like Suivant.
                d.close();
            }
        };
    }
    // Queued scripts are used in order, one for each modal run, whether it is a wizard window or a
    // dialog opened by a step.
    void Then(Script script) { ui.dialogScripts.push_back(std::move(script)); }

    // Reads the title shown on the MDI sub-window that holds each dial window, in the order
    // DialWindows returns them.
    QStringList Captions() const {
        QStringList captions;
        for (const DialWindow* window : form.DialWindows()) {
            captions << ShownTitle(*qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        }
        return captions;
    }
    // Starts the wizard from its menu action. Afterwards every queued script must have been used,
    // or the test reports how many were left.
    void Run() {
        QAction* item = form.findChild<QAction*>(QStringLiteral("Assistantdecration1"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(ui.dialogScripts.empty()) << ui.dialogScripts.size() << " scripts left";
    }

    test::ScriptedUi ui;
    TMainForm form;
    ProgramDialogs dialogs{&form};
    ProgramPrinter printer;
    std::vector<QString> shown; // the texts of the wizard's window, run by run

private:
    // Member initialisers run before the constructor body, so these copies hold the globals as
    // they were before the constructor changed EnglishUI.
    bool savedEnglish_ = EnglishUI;
    LogFont savedFont_ = DialLogFont;
    bool savedShadow_ = ShadowSimulation;
};

TEST_F(CreationWizardTest, Form) {
    CreationWizard assist;
    EXPECT_EQ(assist.windowTitle(), QStringLiteral("Assistant de création"));
    // Each button's object name, caption and the result ShowStep returns for it: Précédent -100,
    // Suivant 100, OK 1, Abandon 3.
    const struct {
        const char* name;
        QString caption;
        int result;
    } buttons[] = {{"PrecedentBtn", QStringLiteral("&Précédent"), -100},
                   {"SuivantBtn", QStringLiteral("&Suivant"), 100},
                   {"OKBtn", QStringLiteral("OK"), 1},
                   {"AbortBtn", QStringLiteral("&Abandon"), 3}};
    for (const auto& b : buttons) {
        // Capturing `b` by reference is enough because the script runs inside the ShowStep call of
        // this same iteration.
        ui.dialogScripts.push_back([&](QDialog& d) { test::Click(d, b.name); });
        // The text "a\r\nb" is shown as "a\nb": the CR is dropped.
        EXPECT_EQ(assist.ShowStep(QStringLiteral("a\r\nb")), b.result) << b.name;
        EXPECT_EQ(assist.result(), b.result) << b.name;
        EXPECT_EQ(assist.findChild<QAbstractButton*>(QLatin1String(b.name))->text(), b.caption);
    }
    auto* texte = assist.findChild<QLabel*>(QStringLiteral("Texte"));
    EXPECT_EQ(texte->text(), QStringLiteral("a\nb"));
    EXPECT_TRUE(texte->wordWrap());
    EXPECT_TRUE(texte->font().bold());
    EXPECT_EQ(texte->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// Answering No to the opening question runs no wizard window and leaves every open dial as it was,
// modified or not. The question gains a sentence about closing dials only while some are open.
TEST_F(CreationWizardTest, NoToTheQuestionChangesNothing) {
    // With dials open, the question says they will be closed.
    const struct {
        bool english;
        QString question;
        QString closing;
        QString caption;
    } cases[] = {
        {false, QStringLiteral("Voulez vous être assisté dans la création d'un Cadran Solaire?"),
         QStringLiteral("\n\nLes cadrans ouverts seront fermés ; ceux qui ont des modifications "
                        "non enregistrées vous demanderont s'il faut les enregistrer."),
         QStringLiteral("Assistant de Création")},
        {true, QStringLiteral("Want to be assisted you in the creation of a Sundial?"),
         QStringLiteral("\n\nThe open sundials will be closed; those with unsaved changes will "
                        "ask whether to save them."),
         QStringLiteral("Creation assistant")},
    };
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    window->dial().Modified = true;
    for (const auto& c : cases) {
        EnglishUI = c.english;
        // Clearing the record of questions for each case keeps this case's question at index 0.
        ui.questions.clear();
        ui.answers = {Answer::No};
        Run();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, c.question + c.closing);
        EXPECT_EQ(ui.questions[0].caption, c.caption);
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
        EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
        EXPECT_EQ(form.DialWindows(), QList<DialWindow*>{window});
        EXPECT_TRUE(window->dial().Modified);
    }
    EXPECT_TRUE(ui.dialogRuns.empty());

    // No dial open: nothing to close, nothing said about it.
    window->dial().Modified = false;
    form.WindowCloseAllItemClick();
    // Closed windows are deleted later, so the deferred deletions are processed here before
    // DialWindows is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.DialWindows().isEmpty());
    for (const auto& c : cases) {
        EnglishUI = c.english;
        ui.questions.clear();
        ui.answers = {Answer::No};
        Run();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, c.question);
    }
}

// Two dials are open, the question is answered Yes, and Suivant is pressed on every step. The
// closing message is answered Cancel. Suivant runs no step's command, so no file or print dialog
// appears.
TEST_F(CreationWizardTest, SuivantShowsTheTwelveStepsThenTheClosingMessage) {
    form.FileNewItemClick();
    form.FileNewItemClick();
    ui.answers = {Answer::Yes, Answer::Cancel};
    for (int i = 0; i < kWizardStepCount; ++i) {
        Then(Step("SuivantBtn"));
    }
    Run();
    // Each step is shown once, in order; equality with kShownTexts also ties kWizardStepCount to
    // the twelve texts.
    EXPECT_EQ(shown, std::vector<QString>(std::begin(kShownTexts), std::end(kShownTexts)));
    EXPECT_EQ(ui.dialogRuns, std::vector<QString>(kWizardStepCount, kAssistForm));
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_TRUE(ui.printDialogs.empty());
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].text,
              QStringLiteral("Nous espèrons que ce logiciel vous donne satisfaction\nsi vous "
                             "avez des remarques diverses, n'hésitez pas \nà nous en faire "
                             "part."));
    EXPECT_EQ(ui.questions[1].caption, QStringLiteral("Assistant de Création"));
    EXPECT_EQ(ui.questions[1].icon, MessageIcon::Information);
    EXPECT_EQ(ui.questions[1].buttons, AskButtons::OkCancel);
    // The two windows made way for one new dial.
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Cadran1")});
}

// Steps 1 and 3 are closed by the close box, yet the texts still advance one step each time;
// Abandon on step 4 ends the run.
TEST_F(CreationWizardTest, TheCloseBoxMovesOnLikeSuivant) {
    ui.answers = {Answer::Yes};
    Then(Step(nullptr));
    Then(Step("SuivantBtn"));
    Then(Step(nullptr));
    Then(Step("AbortBtn"));
    Run();
    EXPECT_EQ(shown, (std::vector<QString>{kShownTexts[0], kShownTexts[1], kShownTexts[2],
                                           kShownTexts[3]}));
    EXPECT_EQ(ui.dialogRuns, std::vector<QString>(4, kAssistForm));
    EXPECT_EQ(ui.questions.size(), 1u); // Abandon: no closing message
}

// Précédent on step 2 returns to step 1, and on step 1 it returns to the opening question. The
// second Yes closes the dials again and makes a new one, so step 1 is shown a third time.
TEST_F(CreationWizardTest, PrecedentGoesBackAStepAndFromTheFirstToTheQuestion) {
    form.FileNewItemClick();
    form.FileNewItemClick();
    QPointer<DialWindow> first;
    ui.answers = {Answer::Yes, Answer::Yes};
    // Runs on step 1 after the first Yes: the two windows have already become one new dial, which
    // is kept so that its closing can be checked later.
    Then(Step("SuivantBtn", [&] {
        EXPECT_EQ(Captions(), QStringList{QStringLiteral("Cadran1")});
        first = form.ActiveDialWindow();
    }));
    Then(Step("PrecedentBtn")); // step 2 back to step 1
    Then(Step("PrecedentBtn")); // step 1 back to the question
    Then(Step("AbortBtn", [&] {
        // Closed once more; the new window is number 1 again.
        EXPECT_EQ(Captions(), QStringList{QStringLiteral("Cadran1")});
        EXPECT_FALSE(form.DialWindows().contains(first.data()));
        EXPECT_EQ(ui.questions.size(), 2u);
    }));
    Run();
    EXPECT_EQ(shown, (std::vector<QString>{kShownTexts[0], kShownTexts[1], kShownTexts[0],
                                           kShownTexts[0]}));
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].text, ui.questions[0].text);
}

// OK on each step runs that step's command. Commands that open a program dialog take the next
// queued script, while file, font and print dialogs are answered from ScriptedUi's own lists. So
// only the type, position, parameters, comment, colours and summary steps are followed by an extra
// script.
TEST_F(CreationWizardTest, OkRunsEachStepsCommandOnTheActiveDialWindow) {
    const auto close = [](QDialog&) {}; // left open: closed as by its close box
    ui.answers = {Answer::Yes};
    ui.fontAnswers = {false};
    Then(Step("OKBtn"));
    Then(close); // type
    Then(Step("OKBtn"));
    Then(close); // position
    Then(Step("OKBtn"));
    Then(close); // parameters
    Then(Step("OKBtn"));
    Then(close);         // comment
    Then(Step("OKBtn")); // photograph: a file dialog
    Then(Step("OKBtn"));
    Then(close);         // colours
    Then(Step("OKBtn")); // font
    Then(Step("OKBtn")); // wallpaper
    Then(Step("OKBtn")); // save as
    Then(Step("OKBtn")); // print
    Then(Step("OKBtn"));
    Then(close);         // summary sheet
    Then(Step("OKBtn")); // coordinates
    Run();
    // Wizard windows and command dialogs alternate; photograph, font, wallpaper, save, print and
    // coordinates add no entry here.
    EXPECT_EQ(
        ui.dialogRuns,
        (std::vector<QString>{kAssistForm, QStringLiteral("TypeCadDlg"), kAssistForm,
                              QStringLiteral("PositionForm"), kAssistForm, QStringLiteral("Param"),
                              kAssistForm, QStringLiteral("CommentDlg"), kAssistForm, kAssistForm,
                              QStringLiteral("CouleursDlg"), kAssistForm, kAssistForm, kAssistForm,
                              kAssistForm, kAssistForm, QStringLiteral("ResumeDlg"), kAssistForm}));
    // The titles of the file dialogs the steps opened, in the order they were opened.
    std::vector<QString> fileDialogs;
    for (const FileDialogOptions& options : ui.fileDialogs) {
        fileDialogs.push_back(options.title);
    }
    EXPECT_EQ(fileDialogs, (std::vector<QString>{QStringLiteral("Photographie du cadran"),
                                                 QStringLiteral("Papier peint"),
                                                 QStringLiteral("Enregistrer..."),
                                                 QStringLiteral("Fichier des coordonnées")}));
    EXPECT_TRUE(ui.fontAnswers.empty()); // the font dialog was asked
    EXPECT_EQ(ui.printDialogs.size(), 1u);
    // One wizard window per step shows that OK moved on after each command.
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(kWizardStepCount));
    EXPECT_EQ(ui.questions.size(), 2u); // the question and the closing message
}

// The type step picks a bifilar dial, and the photograph step takes the file from ui.openFiles.
// Abandon on the next step leaves both changes on the dial, still marked modified, with no closing
// message.
TEST_F(CreationWizardTest, AbandonKeepsWhatTheEarlierStepsChanged) {
    const QString photo = QStringLiteral("/photos/cadran.jpg");
    ui.answers = {Answer::Yes};
    ui.openFiles = {QStringList{photo}};
    Then(Step("OKBtn"));
    Then([](QDialog& d) {
        test::Click(d, "BifilBtn");
        test::Click(d, "OKBtn");
    });
    // The position, parameters and comment dialogs are left open by an empty script, so the dial
    // keeps those values.
    for (int i = 0; i < 3; ++i) { // position, parameters, comment: left unchanged
        Then(Step("OKBtn"));
        Then([](QDialog&) {});
    }
    Then(Step("OKBtn")); // the photograph
    // The step being abandoned is the colours step, the sixth text.
    Then(Step("AbortBtn", [&] { EXPECT_EQ(shown.back(), kShownTexts[5]); }));
    Run();
    DialWindow* window = form.ActiveDialWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dial().DialType, kDialBifilar);
    EXPECT_EQ(QString::fromStdString(window->dial().PhotoFile.Utf8()), photo);
    EXPECT_TRUE(window->dial().Modified);
    EXPECT_EQ(ui.questions.size(), 1u);
}

// The About action is enabled by hand, and the spy counts its triggers. Only an Ok answer to the
// closing message opens it, and only once.
TEST_F(CreationWizardTest, TheClosingMessageOpensTheAboutWindowOnOkOnly) {
    QAction* about = form.findChild<QAction*>(QStringLiteral("HelpAboutItem"));
    ASSERT_NE(about, nullptr);
    about->setEnabled(true);
    QSignalSpy opened(about, &QAction::triggered);
    const struct {
        Answer answer;
        int aboutRuns;
    } cases[] = {{Answer::Cancel, 0}, {Answer::Ok, 1}};
    for (const auto& c : cases) {
        opened.clear();
        ui.answers = {Answer::Yes, c.answer};
        // With no scripts queued, every wizard window is left to close as by its close box, so the
        // wizard runs through to the closing message.
        Run(); // no script: every step closed by its close box
        EXPECT_EQ(ui.questions.back().buttons, AskButtons::OkCancel);
        EXPECT_EQ(opened.count(), c.aboutRuns);
    }
}

// The second question is the save prompt for the modified dial. Cancel keeps the dial and stops
// the wizard before any wizard window opens.
TEST_F(CreationWizardTest, AModifiedDialIsAskedAboutBeforeTheNewDial) {
    const QString save = QStringLiteral("Enregistrer les modifications?");
    // Cancel keeps the dial: the wizard stops there.
    form.FileNewItemClick();
    DialWindow* kept = form.ActiveDialWindow();
    kept->dial().Modified = true;
    ui.answers = {Answer::Yes, Answer::Cancel};
    Run();
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].text, save);
    EXPECT_EQ(form.DialWindows(), QList<DialWindow*>{kept});
    EXPECT_TRUE(kept->dial().Modified);
    EXPECT_TRUE(ui.dialogRuns.empty());

    // No: the dial goes unsaved, and the new dial takes its number.
    ui.questions.clear();
    // Answering No closes the dial without saving; the new dial is numbered 1 and starts
    // unmodified. Abandon on the first step then ends the run.
    ui.answers = {Answer::Yes, Answer::No};
    Then(Step("AbortBtn", [&] {
        EXPECT_EQ(Captions(), QStringList{QStringLiteral("Cadran1")});
        EXPECT_FALSE(form.DialWindows().contains(kept));
        EXPECT_FALSE(form.ActiveDialWindow()->dial().Modified);
    }));
    Run();
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].text, save);
    EXPECT_EQ(shown, std::vector<QString>{kShownTexts[0]});
}

} // namespace
} // namespace umbrak

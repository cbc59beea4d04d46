// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMarginsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "astro/datetime.h"
#include "model/sundialfile.h"
#include "output/printer.h"
#include "support/metafilerecords.h"
#include "support/poppler.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/mainform.h"
#include "ui/shell/windowtitle.h"
#include "ui/texts/captions.h"

namespace umbrak {
namespace {

// A main window with scripted dialogs, never shown unless a test shows it; the program-wide
// values it changes are put back afterwards.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() {
        EnglishUI = false;
        DialLogFont = DefaultDialLogFont();
        form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }
    ~MainFormTest() override {
        EnglishUI = savedEnglish_;
        DialLogFont = savedFont_;
        ShadowSimulation = savedShadow_;
        SimulationTime = savedTime_;
    }

    template <class T = QAction> T* Find(const char* name) {
        auto* object = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
    QString Text(const char* panel) { return Find<QLabel>(panel)->text(); }

    // The title as the window's frame shows it.
    static QString Caption(const DialWindow* window) {
        return ShownTitle(*qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    }
    QStringList Captions() {
        QStringList captions;
        for (const DialWindow* window : form.DialWindows()) {
            captions << Caption(window);
        }
        return captions;
    }
    static bool Close(DialWindow* window) {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    }
    // Closed windows are deleted at the next turn of the event loop.
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static std::string Path(const test::ScratchDir& dir, const char* name) { return dir / name; }
    static QString QPath(const test::ScratchDir& dir, const char* name) {
        return QString::fromStdString(dir / name);
    }

    test::ScriptedUi ui;
    TMainForm form;

private:
    bool savedEnglish_ = EnglishUI;
    LogFont savedFont_ = DialLogFont;
    bool savedShadow_ = ShadowSimulation;
    DateTimeValue savedTime_ = SimulationTime;
};

TEST_F(MainFormTest, ItemsAreEnabledByTheNumberOfDialWindows) {
    const char* const anyWindow[] = {"FileCloseItem",      "FileSaveItem",       "FileSaveAsItem",
                                     "ImprimerCadranTtem", "WindowCascadeItem",  "WindowTileItem",
                                     "WindowArrangeItem",  "WindowMinimizeItem", "Toutrtablir1",
                                     "Toutfermer1",        "ToutFermer2"};
    const char* const anyWidget[] = {"SaveBtn",      "CopyBtn",   "FontBtn",   "PrintButton",
                                     "CommentPanel", "LatiPanel", "LongiPanel"};
    // The help menu works with or without windows.
    const char* const always[] = {"Lisezmoi1", "Index1", "SiteinternetUmbrak1", "HelpAboutItem"};
    const auto check = [&](int n) {
        SCOPED_TRACE(n);
        for (const char* name : anyWindow) {
            EXPECT_EQ(Find(name)->isEnabled(), n > 0) << name;
        }
        for (const char* name : anyWidget) {
            EXPECT_EQ(Find<QWidget>(name)->isEnabled(), n > 0) << name;
        }
        EXPECT_EQ(Find("Enregistrertouslescadrans1")->isEnabled(), n > 1);
        for (const char* name : always) {
            EXPECT_TRUE(Find(name)->isEnabled()) << name;
        }
        EXPECT_TRUE(Find("FileNewItem")->isEnabled());
        EXPECT_TRUE(Find("Assistantdecration1")->isEnabled());
        EXPECT_TRUE(Find<QToolButton>("SpeedButton1")->isEnabled());
    };
    check(0);
    form.FileNewItemClick();
    check(1);
    form.FileNewItemClick();
    check(2);
    form.WindowCloseAllItemClick();
    check(0);
    for (const char* panel : {"CommentPanel", "LatiPanel", "LongiPanel", "TimeText"}) {
        EXPECT_EQ(Text(panel), QString()) << panel;
    }
}

TEST_F(MainFormTest, NewNamesCountTheOpenWindows) {
    for (int i = 0; i < 3; ++i) {
        form.FileNewItemClick();
    }
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Cadran1"), QStringLiteral("Cadran2"),
                                       QStringLiteral("Cadran3")}));
    DialWindow* second = form.DialWindows().at(1);
    EXPECT_EQ(second->dial().FileName.Utf8(), "Cadran2");
    EXPECT_EQ(form.ActiveDialWindow(), form.DialWindows().at(2));

    ASSERT_TRUE(Close(second));
    DeleteClosed();
    form.FileNewItemClick();
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Cadran1"), QStringLiteral("Cadran3"),
                                       QStringLiteral("Cadran3")}));
    EXPECT_EQ(Caption(form.ActiveDialWindow()), QStringLiteral("Cadran3"));
    EXPECT_EQ(form.ActiveDialWindow(), form.DialWindows().at(2));
}

TEST_F(MainFormTest, OpenCreatesOneWindowPerFileInTheDialogsOrder) {
    test::ScratchDir dir;
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(saved.Latitude.Set(-33.5));
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "sydney.sol")));
    // Long enough to hold a format tag, and not the tag of a dial.
    test::WriteBytes(Path(dir, "notes.sol"), std::string(kSundialSize, 'x'));
    ui.questions.clear();

    ui.openFiles.push_back({QPath(dir, "sydney.sol"), QPath(dir, "notes.sol")});
    form.FileOpenItemClick();

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Ouvrir..."));
    EXPECT_EQ(ui.fileDialogs[0].filter,
              QStringLiteral("Cadrans solaires (*.sol);;Tous les fichiers (*)"));
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, QStringLiteral("sol"));
    EXPECT_FALSE(ui.fileDialogs[0].directory.isEmpty());

    const QList<DialWindow*> windows = form.DialWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(Caption(windows[0]), QPath(dir, "sydney.sol"));
    EXPECT_DOUBLE_EQ(windows[0]->dial().Latitude, -33.5);
    // The file that is not a dial: its message, and a new dial named after the window count.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              QStringLiteral("Ce fichier ne contient PAS un cadran solaire."));
    EXPECT_EQ(Caption(windows[1]), QStringLiteral("Cadran2"));
    EXPECT_EQ(form.ActiveDialWindow(), windows[1]);
    // Its dial takes the name of its caption: saving it never writes over the refused file.
    EXPECT_EQ(windows[1]->dial().FileName.Utf8(), "Cadran2");
    EXPECT_TRUE(windows[0]->HasFile());
    EXPECT_FALSE(windows[1]->HasFile());

    // Cancelling the dialog opens nothing.
    form.FileOpenItemClick();
    EXPECT_EQ(form.DialWindows().size(), 2);
}

TEST_F(MainFormTest, SaveWritesANewDialIntoTheCurrentDirectory) {
    test::ScratchDir dir;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    window->dial().Modified = true;

    form.FileSaveItemClick();

    EXPECT_EQ(test::ReadBytes(Path(dir, "Cadran1.sol")).size(), kSundialSize);
    EXPECT_FALSE(window->dial().Modified);
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
    EXPECT_TRUE(ui.fileDialogs.empty());
}

// The ways a new user lost a file: a refused file saved over, a new dial saved over a file of
// yesterday or over another window's dial of the same name, a later save landing elsewhere.
TEST_F(MainFormTest, SavingNeverReplacesAFileTheUserDidNotChoose) {
    test::ScratchDir dir;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    const std::string refused = "Texte quelconque, pas un cadran.";
    test::WriteBytes(Path(dir, "texte.sol"), refused);
    const std::string yesterday(kSundialSize, 'y'); // a Cadran1.sol of another session
    test::WriteBytes(Path(dir, "Cadran1.sol"), yesterday);

    // A refused file: Ctrl+S in its window writes a new name, never the refused file.
    ui.openFiles.push_back({QPath(dir, "texte.sol")});
    form.FileOpenItemClick();
    DialWindow* opened = form.ActiveDialWindow();
    ASSERT_EQ(Caption(opened), QStringLiteral("Cadran1"));
    ui.questions.clear();
    ui.answers = {Answer::No};
    form.FileSaveItemClick();
    EXPECT_EQ(test::ReadBytes(Path(dir, "texte.sol")), refused);

    // ...and as Cadran1.sol is there already, the user was asked first, with its path; No
    // writes nothing and the dial stays changed.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Ecrasement du fichier existant?"));
    EXPECT_EQ(ui.questions[0].caption, QPath(dir, "Cadran1.sol"));
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(Path(dir, "Cadran1.sol")), yesterday);
    opened->dial().Modified = true;
    ui.answers = {Answer::No};
    form.FileSaveItemClick();
    EXPECT_TRUE(opened->dial().Modified);
    EXPECT_EQ(test::ReadBytes(Path(dir, "Cadran1.sol")), yesterday);

    // Two new windows of the same name: the first save writes, the second asks.
    form.FileNewItemClick(); // Cadran2
    DialWindow* first = form.ActiveDialWindow();
    opened->dial().Modified = false;
    ASSERT_TRUE(Close(opened));
    DeleteClosed();
    form.FileNewItemClick(); // Cadran2 again: one window is open
    DialWindow* second = form.ActiveDialWindow();
    ASSERT_EQ(Captions(), (QStringList{QStringLiteral("Cadran2"), QStringLiteral("Cadran2")}));
    ASSERT_TRUE(first->dial().Comment.SetUtf8("first"));
    ASSERT_TRUE(second->dial().Comment.SetUtf8("second"));
    ui.questions.clear();
    EXPECT_TRUE(first->SaveDial());
    EXPECT_TRUE(ui.questions.empty());
    // Cadran2.sol is the first window's file now: the second may not write it, whatever the
    // user would answer, or each save would throw away the other's changes.
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(second->SaveDial());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              QStringLiteral("Ce fichier est ouvert dans la fenêtre « Cadran2 ».\n"
                             "Enregistrez sous un autre nom, ou fermez d'abord cette fenêtre."));
    Sundial read;
    ASSERT_TRUE(LoadSundial(read, Path(dir, "Cadran2.sol")));
    EXPECT_EQ(read.Comment.Utf8(), "first");
    EXPECT_FALSE(second->HasFile());

    // Once saved, a dial keeps its file when the current directory moves (another Save as).
    test::ScratchDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(elsewhere.path().string())));
    ASSERT_TRUE(first->dial().Comment.SetUtf8("first again"));
    ui.questions.clear();
    EXPECT_TRUE(first->SaveDial());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "Cadran2.sol"));
    ASSERT_TRUE(LoadSundial(read, Path(dir, "Cadran2.sol")));
    EXPECT_EQ(read.Comment.Utf8(), "first again");
}

TEST_F(MainFormTest, SaveAsAsksBeforeOverwritingAndMovesToTheChosenFolder) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "out");
    const QString target = QPath(dir, "out/garden.sol");
    test::WriteBytes(target.toStdString(), "old");
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();

    ui.saveFiles.push_back(target);
    ui.answers.push_back(Answer::No);
    form.FileSaveAsItemClick();

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogOptions& options = ui.fileDialogs[0];
    EXPECT_EQ(options.title, QStringLiteral("Enregistrer..."));
    EXPECT_EQ(options.proposedName, QStringLiteral("Cadran1"));
    EXPECT_EQ(options.defaultSuffix, QStringLiteral("sol"));
    EXPECT_EQ(options.filter, QStringLiteral("Cadrans solaires (*.sol);;ExtendedMétaFiles (*.emf);;"
                                             "MetaFiles (*.wmf);;Tous les fichiers (*)"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Ecrasement du fichier existant?"));
    EXPECT_EQ(ui.questions[0].caption, target);
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(target.toStdString()), "old");
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.path() / "out"));

    ui.saveFiles.push_back(target);
    ui.answers.push_back(Answer::Yes);
    form.FileSaveAsItemClick();
    EXPECT_EQ(test::ReadBytes(target.toStdString()).size(), kSundialSize);
    EXPECT_EQ(Caption(window), target);
    // The next proposal is the bare name without its extension.
    form.FileSaveAsItemClick();
    EXPECT_EQ(ui.fileDialogs.back().proposedName, QStringLiteral("garden"));
}

// One file, one window: every way of opening a file already open (the same path, a link to it,
// a path through "..") brings its window to the front instead of a second window whose saves
// would undo the first one's.
TEST_F(MainFormTest, AFileAlreadyOpenActivatesItsWindow) {
    test::ScratchDir dir;
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "garden.sol")));
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_symlink(dir.path() / "garden.sol", dir.path() / "link.sol");
    ui.openFiles.push_back({QPath(dir, "garden.sol")});
    form.FileOpenItemClick();
    ASSERT_EQ(form.DialWindows().size(), 1);
    DialWindow* garden = form.ActiveDialWindow();

    const std::function<void(const QString&)> openers[] = {
        [&](const QString& path) {
            ui.openFiles.push_back({path});
            form.FileOpenItemClick();
        },
        [&](const QString& path) { form.OpenRecentFile(path); },
        [&](const QString& path) {
            form.SetStartFile(path);
            form.FormShow();
        },
    };
    const char* const paths[] = {"garden.sol", "link.sol", "sub/../garden.sol"};
    for (const auto& open : openers) {
        for (const char* path : paths) {
            SCOPED_TRACE(path);
            form.FileNewItemClick(); // another window is active
            open(QPath(dir, path));
            EXPECT_EQ(form.ActiveDialWindow(), garden);
            EXPECT_EQ(Text("StatusLine"),
                      QStringLiteral("%1 est déjà ouvert : sa fenêtre est activée.")
                          .arg(QFileInfo(QPath(dir, path)).fileName()));
        }
    }
    int gardens = 0;
    for (const DialWindow* window : form.DialWindows()) {
        gardens += window->HasFile() ? 1 : 0;
    }
    EXPECT_EQ(gardens, 1);
    EnglishUI = true;
    form.OpenRecentFile(QPath(dir, "garden.sol"));
    EXPECT_EQ(Text("StatusLine"),
              QStringLiteral("garden.sol is already open: its window is brought to the front."));
    EXPECT_TRUE(ui.questions.empty());
}

// Save as offers the dial files, then the metafiles it exports, in the interface's language.
TEST_F(MainFormTest, SaveAsFilterListsDialsAndMetafilesInBothLanguages) {
    form.FileNewItemClick();
    const struct {
        bool english;
        QString filter;
    } cases[] = {
        {false, QStringLiteral("Cadrans solaires (*.sol);;ExtendedMétaFiles (*.emf);;"
                               "MetaFiles (*.wmf);;Tous les fichiers (*)")},
        {true, QStringLiteral("Umbrak files (*.sol);;ExtendedMétaFiles (*.emf);;"
                              "MetaFiles (*.wmf);;All files (*)")},
    };
    for (const auto& c : cases) {
        EnglishUI = c.english;
        form.FileSaveAsItemClick(); // cancelled: no file given
        ASSERT_FALSE(ui.fileDialogs.empty());
        EXPECT_EQ(ui.fileDialogs.back().filter, c.filter);
    }
    EXPECT_EQ(ui.fileDialogs.size(), 2u);
}

// Save as onto a file another window holds is refused and names that window; the file and both
// windows stay as they were.
TEST_F(MainFormTest, SaveAsOntoAnotherWindowsFileIsRefused) {
    test::ScratchDir dir;
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(saved.Comment.SetUtf8("on disk"));
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "garden.sol")));
    std::filesystem::create_symlink(dir.path() / "garden.sol", dir.path() / "link.sol");
    const std::string before = test::ReadBytes(Path(dir, "garden.sol"));
    ui.openFiles.push_back({QPath(dir, "garden.sol")});
    form.FileOpenItemClick();
    form.FileNewItemClick();
    DialWindow* other = form.ActiveDialWindow();
    other->dial().Modified = true;

    for (const char* target : {"garden.sol", "link.sol"}) {
        SCOPED_TRACE(target);
        ui.questions.clear();
        ui.saveFiles.push_back(QPath(dir, target));
        ui.answers = {Answer::Yes, Answer::Yes}; // were the overwrite question asked
        form.FileSaveAsItemClick();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text,
                  QStringLiteral("Ce fichier est ouvert dans la fenêtre « %1 ».\n"
                                 "Enregistrez sous un autre nom, ou fermez d'abord cette fenêtre.")
                      .arg(QPath(dir, "garden.sol")));
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(test::ReadBytes(Path(dir, "garden.sol")), before);
        EXPECT_EQ(Captions(), (QStringList{QPath(dir, "garden.sol"), QStringLiteral("Cadran2")}));
        EXPECT_TRUE(other->dial().Modified);
        EXPECT_FALSE(other->HasFile());
    }
    // Its own file is the window's to save as.
    DialWindow* garden = form.DialWindows().at(0);
    form.OpenSundialFile(QPath(dir, "garden.sol"));
    ASSERT_EQ(form.ActiveDialWindow(), garden);
    ui.questions.clear();
    ui.saveFiles.push_back(QPath(dir, "link.sol"));
    ui.answers = {Answer::Yes};
    form.FileSaveAsItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Ecrasement du fichier existant?"));
}

TEST_F(MainFormTest, SaveAsAMetafileWritesThePictureAndLeavesTheDial) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    window->dial().Modified = true;
    const QSize outer = window->parentWidget()->size();
    const struct {
        const char* name;
        bool dialFile; // the extension is compared as written
    } cases[] = {{"picture.emf", false}, {"picture.wmf", false}, {"PICTURE.EMF", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.questions.clear();
        QGuiApplication::clipboard()->clear();
        ui.saveFiles.push_back(QPath(dir, c.name));
        form.FileSaveAsItemClick();
        const std::string bytes = test::ReadBytes(Path(dir, c.name));
        EXPECT_TRUE(ui.questions.empty());
        if (c.dialFile) {
            Sundial read;
            InitSundial(read);
            EXPECT_TRUE(LoadSundial(read, Path(dir, c.name)));
            EXPECT_EQ(Caption(window), QPath(dir, c.name));
            EXPECT_FALSE(window->dial().Modified);
            continue;
        }
        // The picture of the window's view, whole; the dial as it was.
        const bool emf = std::string(c.name).ends_with(".emf");
        const test::Metafile m = emf ? test::ReadEmf(bytes) : test::ReadWmf(bytes);
        ASSERT_EQ(m.failure, "");
        if (emf) {
            EXPECT_EQ(m.emf.bounds, (Rect{0, 0, outer.width() - 1, outer.height() - 1}));
        } else {
            EXPECT_EQ(m.wmf.box, (Rect{0, 0, outer.width(), outer.height()}));
        }
        EXPECT_FALSE(m.Of(test::Kind::Text).empty());
        EXPECT_EQ(window->dial().FileName.Utf8(), "Cadran1");
        EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
        EXPECT_TRUE(window->dial().Modified);
        // The same picture is on the clipboard, as Copy puts it there.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const QByteArray copied = data->data(QStringLiteral("image/x-emf"));
        if (emf) {
            EXPECT_EQ(copied.toStdString(), bytes);
        } else {
            EXPECT_EQ(test::ReadEmf(copied.toStdString()).failure, "");
        }
    }
}

TEST_F(MainFormTest, AMetafileThatCannotBeWrittenIsToldAndLeavesNothing) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    const QString path = QPath(dir, "no-such-folder/picture.emf");
    ui.saveFiles.push_back(path);
    form.FileSaveAsItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.startsWith(QStringLiteral("ENREGISTREMENT IMPOSSIBLE\n")))
        << ui.questions[0].text.toStdString();
    EXPECT_EQ(ui.questions[0].caption, path);
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(path.toStdString()));
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Cadran1")});
}

TEST_F(MainFormTest, SaveAllWritesFromTheLastWindowToTheFirst) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    form.FileNewItemClick();
    // Both dials name the same file: the one written last, the first window's, stays in it.
    const QList<DialWindow*> windows = form.DialWindows();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(windows[i]->dial().FileName.SetUtf8(Path(dir, "shared.sol")));
        windows[i]->SetHasFile(true); // as if both had been read from that file
        ASSERT_TRUE(windows[i]->dial().Comment.SetUtf8(i == 0 ? "first" : "second"));
    }
    form.FileSaveAllItemClick();
    Sundial read;
    InitSundial(read);
    ASSERT_TRUE(LoadSundial(read, Path(dir, "shared.sol")));
    EXPECT_EQ(read.Comment.Utf8(), "first");
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Cadran1"), QStringLiteral("Cadran2")}));
}

TEST_F(MainFormTest, StatusBarShowsTheActiveDial) {
    form.FileNewItemClick();
    Sundial& dial = form.ActiveDialWindow()->dial();
    // Three significant digits in the locale's format (French here: decimal comma); 43.25
    // becomes 43,3 as QLocale rounds it.
    const struct {
        double latitude, longitude;
        const char* lati;
        const char* longi;
    } cases[] = {{-33.5, -3, "33,5°S", "3°E"},
                 {43.25, 0, "43,3°N", "0°W"},
                 {0, 2.35, "0°N", "2,35°W"},
                 {-0.5, -179.99, "0,5°S", "180°E"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(dial.Latitude.Set(c.latitude));
        ASSERT_TRUE(dial.Longitude.Set(c.longitude));
        form.UpdateStatusBar();
        EXPECT_EQ(Text("LatiPanel"), QString::fromUtf8(c.lati)) << c.latitude;
        EXPECT_EQ(Text("LongiPanel"), QString::fromUtf8(c.longi)) << c.longitude;
    }
    ASSERT_TRUE(dial.Comment.SetUtf8("Ligne un\r\nLigne deux"));
    form.UpdateStatusBar();
    EXPECT_EQ(Text("CommentPanel"), QStringLiteral("Ligne un  Ligne deux"));

    form.WindowCloseAllItemClick();
    EXPECT_EQ(Text("CommentPanel"), QString());
    EXPECT_EQ(Text("LatiPanel"), QString());
}

TEST_F(MainFormTest, HintsGoToTheStatusLine) {
    QStatusTipEvent tip(QStringLiteral("Enregistrer le cadran actif"));
    QApplication::sendEvent(&form, &tip);
    EXPECT_EQ(Text("StatusLine"), QStringLiteral("Enregistrer le cadran actif"));
    EXPECT_EQ(form.statusBar()->currentMessage(), QString());
    form.SetStatusLine(QStringLiteral("-152 , 87"));
    EXPECT_EQ(Text("StatusLine"), QStringLiteral("-152 , 87"));
}

// Every hint of the menu items and tool buttons, the dial window's merged ones included, is read
// whole in the status line of a window wide enough, in either language; at the program's first
// size the status bar keeps its four panels in view, the hint panel giving way.
TEST_F(MainFormTest, StatusLineHoldsEveryHintInEitherLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        const ScopedEnglishUI language(english);
        TMainForm wide;
        wide.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        wide.resize(1600, 431);
        wide.show();
        QCoreApplication::processEvents(); // the first activation makes a dial window
        ASSERT_EQ(wide.DialWindows().size(), 1);
        QStringList hints;
        for (const QAction* action : wide.findChildren<QAction*>()) {
            hints << action->statusTip();
        }
        for (const QToolButton* button : wide.findChildren<QToolButton*>()) {
            hints << button->statusTip();
        }
        hints.removeAll(QString());
        // The longest ones: a main window item's, a dial window item's.
        for (const char* item : {"FileExportScaleItem", "Dclinaisondusupport1"}) {
            ASSERT_TRUE(hints.contains(CaptionOf(item).hint)) << item;
        }

        const auto* line = wide.findChild<QLabel*>(QStringLiteral("StatusLine"));
        // A framed label draws its text half an "x" in from the frame.
        const int room = line->contentsRect().width() -
                         line->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        for (const QString& hint : hints) {
            QStatusTipEvent tip(hint);
            QApplication::sendEvent(&wide, &tip);
            ASSERT_EQ(line->text(), hint);
            EXPECT_LE(line->fontMetrics().horizontalAdvance(hint), room) << hint.toStdString();
        }
        wide.hide();

        TMainForm first;
        first.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        first.show();
        QCoreApplication::processEvents();
        const QStatusBar* bar = first.statusBar();
        for (const char* name : {"StatusLine", "LongiPanel", "LatiPanel", "CommentPanel"}) {
            const auto* panel = first.findChild<QLabel*>(QLatin1String(name));
            EXPECT_GT(panel->width(), 0) << name;
            EXPECT_TRUE(bar->rect().contains(panel->geometry())) << name;
        }
        first.hide();
    }
}

TEST_F(MainFormTest, TimeTextShowsTheSimulatedInstantToTheTenSeconds) {
    ShadowSimulation = false;
    form.TimerTick();
    EXPECT_EQ(Text("TimeText"), QString());

    ShadowSimulation = true;
    SimulationTime = EncodeDateTime({2024, 12, 14, 14, 35, 27, 0});
    form.UpdateTimeText();
    EXPECT_EQ(Text("TimeText"), QStringLiteral("14:35:20  14/12"));

    // A tick runs the instant on by exactly the timer's ten seconds.
    EXPECT_EQ(Find<QTimer>("Timer1")->interval(), 10000);
    const DateTimeValue before = SimulationTime;
    form.TimerTick();
    EXPECT_EQ(SimulationTime, before + 10.0 / 86400.0);
    const CivilDateTime after = DecodeDateTime(SimulationTime);
    EXPECT_EQ(after.hour, 14);
    EXPECT_EQ(after.minute, 35);
    EXPECT_EQ(after.second, 37);
    EXPECT_EQ(after.millisecond, 0);
    EXPECT_EQ(Text("TimeText"), QStringLiteral("14:35:30  14/12"));
}

TEST_F(MainFormTest, QuitAsksThenClosesTheDialWindowsFirstToLast) {
    form.FileNewItemClick();
    form.FileNewItemClick();

    // No keeps everything.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Abandon de l'application?"));
    EXPECT_EQ(ui.questions[0].caption, QString::fromStdString(ApplicationTitle()));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(form.DialWindows().size(), 2);

    // Yes, then Cancel on the first window's save question: it stays, the second is not asked.
    for (DialWindow* window : form.DialWindows()) {
        window->dial().Modified = true;
    }
    ui.questions.clear();
    ui.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].caption, QStringLiteral("Cadran1"));
    EXPECT_EQ(form.DialWindows().size(), 2);

    // Yes, and No to both save questions: every window closes, then the main window.
    ui.questions.clear();
    ui.answers = {Answer::Yes, Answer::No, Answer::No};
    EXPECT_TRUE(form.close());
    ASSERT_EQ(ui.questions.size(), 3u);
    EXPECT_EQ(ui.questions[1].caption, QStringLiteral("Cadran1"));
    EXPECT_EQ(ui.questions[2].caption, QStringLiteral("Cadran2"));
    EXPECT_TRUE(form.DialWindows().isEmpty());
}

// Records what the font dialog is offered, and cancels it.
class FontProbe final : public UiServices {
public:
    QFont offered;
    QColor offeredColour;
    bool ChooseFont(QWidget*, QFont& font, QColor& colour) override {
        offered = font;
        offeredColour = colour;
        return false;
    }
    Answer Ask(QWidget*, const QString&, const QString&, MessageIcon, AskButtons) override {
        return Answer::Cancel;
    }
    QStringList OpenFileNames(QWidget*, const FileDialogOptions&) override { return {}; }
    QString OpenFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    QString SaveFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    QString ExistingFolder(QWidget*, const QString&, const QString&) override { return {}; }
    bool ChooseColour(QWidget*, QColor&) override { return false; }
    bool PrinterSetup(QWidget*, QPrinter&) override { return false; }
    bool PrintDialog(QWidget*, QPrinter&, int, int, int&, int&, int&, QWidget*) override {
        return false;
    }
    bool OpenTextFile(const QString&) override { return false; }
    bool OpenUrl(const QUrl&) override { return false; }
    int ExecDialog(QDialog&) override { return 0; }
};

TEST_F(MainFormTest, FontCommandStoresTheChosenFontInTenthsOfAMillimetre) {
    form.FontBtnClick(); // no dial window: no dialog
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    Sundial& dial = window->dial();
    ASSERT_EQ(int{dial.DialFont.lfHeight}, -140);
    ASSERT_TRUE(dial.DialFont.SetFaceName("Liberation Sans"));
    dial.TextColor = 0x0000FFu;
    const Sundial before = dial;

    // The dialog works in sizes ten times smaller; cancelling it changes nothing.
    FontProbe probe;
    SetUiServices(&probe);
    form.FontBtnClick();
    SetUiServices(&ui);
    EXPECT_EQ(probe.offered.pointSize(), 14);
    EXPECT_EQ(probe.offered.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(probe.offeredColour, QColor(Qt::red));
    EXPECT_EQ(std::memcmp(&dial, &before, sizeof dial), 0);

    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    ui.chosenFont = chosen;
    ui.chosenColour = QColor(0x11, 0x22, 0x33);
    ui.fontAnswers.push_back(true);
    form.FontBtnClick();
    EXPECT_EQ(int{dial.DialFont.lfHeight}, -200);
    EXPECT_EQ(int{dial.DialFont.lfWeight}, 700);
    EXPECT_EQ(int{dial.DialFont.lfItalic}, 1);
    EXPECT_EQ(int{dial.DialFont.lfUnderline}, 0);
    EXPECT_EQ(dial.DialFont.FaceName(), "Liberation Serif");
    EXPECT_EQ(dial.TextColor, 0x332211u);
    EXPECT_TRUE(dial.Modified);
    EXPECT_EQ(std::memcmp(&DialLogFont, &dial.DialFont, sizeof(LogFont)), 0);
}

TEST_F(MainFormTest, ActiveDialMenusAreMergedBetweenFileAndWindow) {
    const auto menuNames = [&] {
        QStringList names;
        for (const QAction* a : form.menuBar()->actions()) {
            names << (a->menu() ? a->menu()->objectName() : a->objectName());
        }
        return names;
    };
    const QStringList bare{QStringLiteral("File1"), QStringLiteral("Window1"),
                           QStringLiteral("Help1")};
    EXPECT_EQ(menuNames(), bare);

    form.FileNewItemClick();
    form.FileNewItemClick();
    const QList<DialWindow*> windows = form.DialWindows();
    const auto expected = [&](const DialWindow* window) {
        QList<QAction*> actions{form.menuBar()->actions().first()};
        for (QMenu* m : window->MergedMenus()) {
            actions << m->menuAction();
        }
        actions << form.menuBar()->actions().mid(form.menuBar()->actions().size() - 2);
        return actions;
    };
    ASSERT_EQ(windows[1]->MergedMenus().size(), 3); // Edit, View, Tools of the dial window
    EXPECT_EQ(form.menuBar()->actions(), expected(windows[1]));

    // The window list of Window1 activates the first window, whose menus replace the others.
    QList<QAction*> list;
    for (QAction* a : Find<QMenu>("Window1")->actions()) {
        if (a->isCheckable() && a->objectName().isEmpty()) {
            list << a;
        }
    }
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->text(), QStringLiteral("&1 Cadran1"));
    EXPECT_FALSE(list[0]->isChecked());
    EXPECT_TRUE(list[1]->isChecked());
    list[0]->trigger();
    EXPECT_EQ(form.ActiveDialWindow(), windows[0]);
    EXPECT_EQ(form.menuBar()->actions(), expected(windows[0]));

    form.WindowCloseAllItemClick();
    EXPECT_EQ(menuNames(), bare);
}

// A dial with unsaved changes has "*" after its name, in its frame and in the window list, until
// it is saved or its changes are undone; a dial just read has nothing to undo.
TEST_F(MainFormTest, AModifiedDialIsMarkedInItsTitleAndTheWindowList) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    const auto listed = [&] {
        QMenu* menu = Find<QMenu>("Window1");
        emit menu->aboutToShow(); // as when the user opens it
        QStringList texts;
        for (const QAction* a : menu->actions()) {
            if (a->isCheckable() && a->objectName().isEmpty()) {
                texts << a->text();
            }
        }
        return texts;
    };
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
    window->ToggleAxes();
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1*"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("&1 Cadran1*")});
    window->UndoChange();
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
    window->RedoChange();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("&1 Cadran1*")});

    const QString target = QPath(dir, "jardin.sol");
    ui.saveFiles.push_back(target);
    form.FileSaveAsItemClick();
    EXPECT_EQ(Caption(window), target);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("&1 ") + target});

    // Read again in a window of its own, the file has nothing to undo.
    ASSERT_TRUE(Close(window));
    DeleteClosed();
    form.OpenSundialFile(target);
    DialWindow* opened = form.ActiveDialWindow();
    EXPECT_EQ(Caption(opened), target);
    EXPECT_FALSE(opened->findChild<QAction*>(QStringLiteral("Annuler1"))->isEnabled());
    opened->TogglePageGrid();
    EXPECT_EQ(Caption(opened), target + QStringLiteral("*"));
    opened->UndoChange();
    EXPECT_EQ(Caption(opened), target);
    EXPECT_FALSE(opened->findChild<QAction*>(QStringLiteral("Annuler1"))->isEnabled());

    // A name holding the mark's own brackets keeps them.
    DialWindow* odd = form.CreateSundialWindow(QStringLiteral("a[*]b"));
    EXPECT_EQ(Caption(odd), QStringLiteral("a[*]b"));
    odd->ToggleCoordinates();
    EXPECT_EQ(Caption(odd), QStringLiteral("a[*]b*"));
}

TEST_F(MainFormTest, ToolBarAndStatusBarHoldTheirPartsInOrder) {
    QStringList tools;
    auto* bar = Find<QToolBar>("SpeedPanel");
    for (QAction* a : bar->actions()) {
        tools << bar->widgetForAction(a)->objectName();
    }
    EXPECT_EQ(tools, QStringLiteral("ExitBtn SpeedButton1 SaveBtn PrintButton TimeText CopyBtn "
                                    "FontBtn")
                         .split(QLatin1Char(' ')));
    // "Ouvrir|": the tool tip before the bar, nothing after it for the status line.
    EXPECT_EQ(Find<QToolButton>("SpeedButton1")->toolTip(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(Find<QToolButton>("SpeedButton1")->statusTip(), QString());
    EXPECT_EQ(Find<QToolButton>("FontBtn")->statusTip(), QStringLiteral("Police de caractère"));

    QStringList panels;
    for (QLabel* label : Find<QStatusBar>("CommentLine")->findChildren<QLabel*>()) {
        panels << label->objectName();
    }
    EXPECT_EQ(
        panels,
        QStringLiteral("StatusLine LongiPanel LatiPanel CommentPanel").split(QLatin1Char(' ')));

    EXPECT_EQ(Find("FileSaveItem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Find("ImprimerCadranTtem")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(Find("WindowArrangeItem")->text(), QStringLiteral("&Réorganiser les icônes"));

    // The bar items: check marks on at start, each switch hides its bar and shows it again.
    for (const auto& [item, widget] :
         {std::pair{"BarredOutils1", "SpeedPanel"}, std::pair{"Barredetat1", "CommentLine"}}) {
        EXPECT_TRUE(Find(item)->isChecked()) << item;
        Find(item)->trigger();
        EXPECT_FALSE(Find(item)->isChecked());
        EXPECT_TRUE(Find<QWidget>(widget)->isHidden()) << widget;
        Find(item)->trigger();
        EXPECT_FALSE(Find<QWidget>(widget)->isHidden()) << widget;
    }
    // The panel of buttons sits in the window's bar "CoolBar1", which goes with it.
    auto* coolBar = Find<QToolBar>("CoolBar1");
    ASSERT_NE(coolBar, nullptr);
    EXPECT_EQ(bar->parentWidget(), coolBar);
    EXPECT_EQ(coolBar->windowTitle(), QStringLiteral("Barre d'outils"));
    Find("BarredOutils1")->trigger();
    EXPECT_TRUE(coolBar->isHidden());
    Find("BarredOutils1")->trigger();
    EXPECT_FALSE(coolBar->isHidden());
}

TEST_F(MainFormTest, EnglishInterfaceUsesTheEnglishTexts) {
    EnglishUI = true;
    TMainForm english;
    EXPECT_EQ(english.findChild<QMenu*>(QStringLiteral("File1"))->title(), QStringLiteral("File"));
    EXPECT_EQ(english.findChild<QAction*>(QStringLiteral("Toutrtablir1"))->statusTip(),
              QStringLiteral("Restore all the windows"));
    EXPECT_EQ(english.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->statusTip(),
              QStringLiteral("Open... "));
    english.FileNewItemClick();
    EXPECT_EQ(english.ActiveDialWindow()->dial().FileName.Utf8(), "Sundial1");
    english.close(); // No to the quit question
    EXPECT_EQ(ui.questions.back().text, QStringLiteral("Quit?"));
}

TEST_F(MainFormTest, ShowingOpensTheStartFileThenANewDial) {
    test::ScratchDir dir;
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "start.sol")));
    const struct {
        QString startFile;
        QStringList captions;
    } cases[] = {
        {QPath(dir, "start.sol"), {QPath(dir, "start.sol"), QStringLiteral("Cadran2")}},
        {QPath(dir, "missing.sol"), {QStringLiteral("Cadran1")}},
    };
    for (const auto& c : cases) {
        TMainForm shown;
        shown.SetStartFile(c.startFile);
        shown.show();
        QCoreApplication::processEvents(); // the start runs once the window is on the screen
        EXPECT_EQ(shown.DialWindows().size(), c.captions.size()) << c.startFile.toStdString();
        for (int i = 0; i < shown.DialWindows().size() && i < c.captions.size(); ++i) {
            EXPECT_EQ(Caption(shown.DialWindows()[i]), c.captions[i]);
        }
        shown.FormActivate(); // only the first activation makes a dial
        EXPECT_EQ(shown.DialWindows().size(), c.captions.size());
        shown.hide();
    }
}

TEST_F(MainFormTest, ShowingOpensEveryStartFileAFileManagerGives) {
    test::ScratchDir dir;
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "a.sol")));
    ASSERT_TRUE(SaveSundial(saved, Path(dir, "b.sol")));
    TMainForm shown;
    shown.SetStartFiles(
        {QPath(dir, "a.sol"), QPath(dir, "missing.sol"), QString(), QPath(dir, "b.sol")});
    shown.show();
    QCoreApplication::processEvents();
    const QStringList expected{QPath(dir, "a.sol"), QPath(dir, "b.sol"), QStringLiteral("Cadran3")};
    QStringList captions;
    for (DialWindow* window : shown.DialWindows()) {
        captions << Caption(window);
    }
    EXPECT_EQ(captions, expected);
    shown.hide();
}

TEST_F(MainFormTest, WindowCommandsActOnEveryDialWindow) {
    form.FileNewItemClick();
    form.FileNewItemClick();
    const auto states = [&] {
        QList<bool> minimised;
        for (const DialWindow* window : form.DialWindows()) {
            minimised << window->parentWidget()->isMinimized();
        }
        return minimised;
    };
    form.WindowMinimizeItemClick();
    EXPECT_EQ(states(), (QList<bool>{true, true}));
    form.WindowRestoreAllItemClick();
    EXPECT_EQ(states(), (QList<bool>{false, false}));

    EXPECT_FALSE(form.SlideShow());
    form.WindowSlideShowItemClick();
    EXPECT_TRUE(form.SlideShow());
    EXPECT_TRUE(Find("Diaporama1")->isChecked());
    form.WindowSlideShowItemClick();
    EXPECT_FALSE(form.SlideShow());
    EXPECT_FALSE(Find("Diaporama1")->isChecked());
    EXPECT_TRUE(Find("Diaporama1")->isEnabled());
}

TEST_F(MainFormTest, CascadeTileAndArrangePlaceTheDialWindows) {
    form.resize(900, 700);
    form.show();
    QCoreApplication::processEvents(); // the first activation makes a dial window
    form.FileNewItemClick();
    form.FileNewItemClick();
    const auto frames = [&] {
        QList<QRect> rects;
        for (const DialWindow* window : form.DialWindows()) {
            rects << window->parentWidget()->geometry();
        }
        return rects;
    };
    const QRect area = form.MdiArea()->viewport()->rect();

    // Cascade: each window down and right of the one before, all of them the same size.
    form.WindowCascadeItemClick();
    QList<QRect> r = frames();
    ASSERT_EQ(r.size(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GT(r[i].left(), r[i - 1].left()) << i;
        EXPECT_GT(r[i].top(), r[i - 1].top()) << i;
        EXPECT_EQ(r[i].size(), r[0].size()) << i;
    }

    // Tile: side by side, none over another, all inside the document area.
    form.WindowTileItemClick();
    r = frames();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(area.contains(r[i])) << i;
        for (int j = i + 1; j < 3; ++j) {
            EXPECT_FALSE(r[i].intersects(r[j])) << i << " and " << j;
        }
    }

    // Arrange: the minimised windows along the bottom of the area, left to right in
    // creation order; a window that is not minimised stays where it is.
    form.DialWindows()[0]->parentWidget()->showMinimized();
    form.DialWindows()[2]->parentWidget()->showMinimized();
    const QRect middle = form.DialWindows()[1]->parentWidget()->geometry();
    form.WindowArrangeItemClick();
    r = frames();
    EXPECT_EQ(r[0].left(), 0);
    EXPECT_EQ(r[0].bottom(), area.bottom());
    EXPECT_EQ(r[2].left(), r[0].right() + 1);
    EXPECT_EQ(r[2].bottom(), area.bottom());
    EXPECT_EQ(r[1], middle);
    form.hide();
}

TEST_F(MainFormTest, PanelsAndTimeTextReachTheActiveDialWindow) {
    ProgramDialogs dialogs(&form);
    form.SetDialogs(&dialogs);
    auto* timeText = Find<QLabel>("TimeText");
    const auto doubleClick = [&] {
        QTest::mouseDClick(timeText, Qt::LeftButton, {}, timeText->rect().center());
    };
    // Without a dial window the double click shows nothing, and the panels are disabled.
    doubleClick();
    EXPECT_FALSE(dialogs.TimeDialog().isVisible());
    for (const char* panel : {"CommentPanel", "LatiPanel", "LongiPanel"}) {
        EXPECT_FALSE(Find<QLabel>(panel)->isEnabled()) << panel;
    }

    form.FileNewItemClick();
    doubleClick();
    EXPECT_TRUE(dialogs.TimeDialog().isVisible()); // "Date et heure du cadran" of the window
    EXPECT_TRUE(ShadowSimulation);
    // The dialog's changes of the instant reach the time display.
    dialogs.TimeDialog().SystemTimeButtonClick();
    EXPECT_FALSE(timeText->text().isEmpty());
    dialogs.TimeDialog().hide();

    // A click on the comment panel opens the comment dialog, on either position panel the
    // position dialog (each closed unchanged by the scripted answers).
    form.show(); // the panels have their widths
    for (const char* panel : {"CommentPanel", "LatiPanel", "LongiPanel"}) {
        auto* label = Find<QLabel>(panel);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    EXPECT_EQ(ui.dialogRuns,
              (std::vector<QString>{QStringLiteral("CommentDlg"), QStringLiteral("PositionForm"),
                                    QStringLiteral("PositionForm")}));
    form.hide();
    form.SetDialogs(nullptr);
}

TEST_F(MainFormTest, PrinterSetUpWorksOnTheProgramsPrinter) {
    form.FilePrinterSetupItemClick(); // no printer: no dialog
    EXPECT_EQ(ui.printerSetups, 0);
    ProgramPrinter printer;
    form.SetPrinter(&printer);
    form.FilePrinterSetupItemClick();
    EXPECT_EQ(ui.printerSetups, 1);
    EXPECT_EQ(form.Printer(), &printer);
    form.SetPrinter(nullptr);
}

} // namespace
} // namespace umbrak

namespace umbrak {
namespace {

// The program's printer set to write PDF (no system printer involved) on A4 less 5 mm.
void UsePdfA4(ProgramPrinter& program) {
    QPrinter& printer = program.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

TEST_F(MainFormTest, PrintCommandPrintsTheActiveDialPageByPage) {
    test::ScratchDir dir;
    ProgramPrinter printer;
    UsePdfA4(printer);
    form.SetPrinter(&printer);
    form.PrintButtonClick(); // no dial window: no dialog
    EXPECT_TRUE(ui.printDialogs.empty());

    form.FileNewItemClick();
    Sundial& dial = form.ActiveDialWindow()->dial();
    dial.Width = 7500; // 750 x 500 mm: 8 pages
    dial.Height = 5000;
    dial.ShowPages = true;

    // The dialog offers every page and one copy; cancelling prints nothing.
    Find<QToolButton>("PrintButton")->click();
    ASSERT_EQ(ui.printDialogs.size(), 1u);
    const auto& shown = ui.printDialogs[0];
    EXPECT_EQ(shown.minPage, 1);
    EXPECT_EQ(shown.maxPage, 8);
    EXPECT_EQ(shown.from, 1);
    EXPECT_EQ(shown.to, 8);
    EXPECT_EQ(shown.copies, 1);

    // Pages 2 and 3 in two copies, printed to a PDF file: both copies go into that file.
    const std::string pdf = Path(dir, "pages.pdf");
    ui.printAnswers.push_back({2, 3, 2, QString::fromStdString(pdf)});
    Find("ImprimerCadranTtem")->trigger();
    EXPECT_EQ(ui.printDialogs.size(), 2u);
    EXPECT_EQ(test::PdfPageCount(pdf), 4);
    EXPECT_EQ(test::AllMatches(test::PdfText(pdf), "Page:[0-9]+"),
              (std::vector<std::string>{"Page:2", "Page:3", "Page:2", "Page:3"}));
    EXPECT_TRUE(ui.questions.empty());

    // A file that cannot be written is told, and nothing is left.
    ui.printAnswers.push_back({1, 1, 1, QPath(dir, "missing/pages.pdf")});
    form.PrintButtonClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.contains(QStringLiteral("missing/pages.pdf")))
        << ui.questions[0].text.toStdString();
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Error);
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"pages.pdf"});
    form.SetPrinter(nullptr);
}

// A file something else changed since the window read it (another program, umbrak-cli set, a
// second Umbrak) is not replaced unasked; an unchanged file is saved without a question.
TEST_F(MainFormTest, SaveAsksBeforeReplacingAFileChangedElsewhere) {
    test::ScratchDir dir;
    const std::string path = Path(dir, "garden.sol");
    Sundial saved;
    InitSundial(saved);
    ASSERT_TRUE(SaveSundial(saved, path));
    ui.openFiles.push_back({QPath(dir, "garden.sol")});
    form.FileOpenItemClick();
    DialWindow* window = form.ActiveDialWindow();
    ASSERT_TRUE(window->dial().Comment.SetUtf8("window"));
    window->dial().Modified = true;
    ui.questions.clear();
    form.FileSaveItemClick();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(window->dial().Modified);

    Sundial other;
    InitSundial(other);
    ASSERT_TRUE(other.Comment.SetUtf8("elsewhere"));
    ASSERT_TRUE(SaveSundial(other, path));
    const std::string elsewhere = test::ReadBytes(path);
    ASSERT_TRUE(window->dial().Comment.SetUtf8("window again"));
    window->dial().Modified = true;
    ui.answers = {Answer::No};
    form.FileSaveItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Le fichier a été modifié en dehors de cette "
                                                   "fenêtre. Le remplacer ?"));
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(path), elsewhere);
    EXPECT_TRUE(window->dial().Modified);

    ui.questions.clear();
    ui.answers = {Answer::Yes};
    form.FileSaveItemClick();
    EXPECT_EQ(ui.questions.size(), 1u);
    Sundial read;
    ASSERT_TRUE(LoadSundial(read, path));
    EXPECT_EQ(read.Comment.Utf8(), "window again");
    EXPECT_FALSE(window->dial().Modified);
    // What it wrote is what it knows now: the next save asks nothing.
    window->dial().Modified = true;
    ui.questions.clear();
    form.FileSaveItemClick();
    EXPECT_TRUE(ui.questions.empty());
}

// A save that fails says why and what to do; the window keeps its changes and its name.
TEST_F(MainFormTest, AFailedSaveSaysWhyAndKeepsTheChanges) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "folder.sol"); // a folder where the file goes
    form.FileNewItemClick();
    DialWindow* window = form.ActiveDialWindow();
    window->dial().Modified = true;
    ui.saveFiles.push_back(QPath(dir, "folder.sol"));
    ui.answers = {Answer::Yes}; // to the overwrite question
    form.FileSaveAsItemClick();
    ASSERT_FALSE(ui.questions.empty());
    const QString told = ui.questions.back().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("ENREGISTREMENT IMPOSSIBLE"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Enregistrer sous..."))) << told.toStdString();
    EXPECT_GE(told.split(QLatin1Char('\n')).size(), 3) << told.toStdString(); // with a reason
    EXPECT_TRUE(window->dial().Modified);
    EXPECT_FALSE(window->HasFile());
    EXPECT_EQ(Caption(window), QStringLiteral("Cadran1"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder.sol"));
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include "model/sundial.h"
#include "model/sundialfile.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programstate.h"
#include "ui/shell/mainform.h"
#include "ui/shell/recentfiles.h"
#include "ui/shell/windowtitle.h"

namespace umbrak {
namespace {

// Joins a name to the scratch folder, giving the absolute path that the list is expected to hold.
QString Under(const test::ScratchDir& dir, const QString& name) {
    return QString::fromStdString((dir.path() / name.toStdString()).string());
}

TEST(RecentFiles, MostRecentFirstEachOnceAtMostEight) {
    test::ScratchDir dir;
    const QString a = Under(dir, QStringLiteral("a.sol"));
    const QString b = Under(dir, QStringLiteral("b.sol"));
    const QString c = Under(dir, QStringLiteral("c.sol"));
    QStringList ten;
    for (int i = 0; i < 10; ++i) {
        ten << Under(dir, QStringLiteral("d%1.sol").arg(i));
    }
    // Each case fills a fresh list in opening order and compares Paths(), newest first.
    const struct {
        const char* what;
        QStringList added; // in the order they were opened
        QStringList expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"two", {a, b}, {b, a}},
        {"opened again goes to the top", {a, b, c, a}, {a, c, b}},
        {"the same file written otherwise",
         {a, b, Under(dir, QStringLiteral("x/../a.sol"))},
         {a, b}},
        {"empty names", {QString(), a, QString()}, {a}},
        {"ten", ten, QStringList{ten[9], ten[8], ten[7], ten[6], ten[5], ten[4], ten[3], ten[2]}},
    };
    // "x/../a.sol" names the same file as a, so it counts as a and moves it to the top; with ten
    // files only the eight newest stay, ten[9] down to ten[2].
    for (const auto& c : cases) {
        RecentFiles recent;
        for (const QString& path : c.added) {
            recent.Add(path);
        }
        EXPECT_EQ(recent.Paths(), c.expected) << c.what;
    }
}

// A relative name is resolved against the current folder when Add runs, not when Paths is read.
TEST(RecentFiles, ARelativeNameIsKeptAbsoluteAndAKeptListIsCleanedUp) {
    test::ScratchDir dir;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.path().string())));
    RecentFiles relative;
    relative.Add(QStringLiteral("here.sol"));
    // The folder is restored before checking, so the expected path proves the resolution happened
    // at Add time.
    QDir::setCurrent(saved);
    EXPECT_EQ(relative.Paths(), QStringList{Under(dir, QStringLiteral("here.sol"))});

    const QString a = Under(dir, QStringLiteral("a.sol"));
    const QString b = Under(dir, QStringLiteral("b.sol"));
    // A duplicate of a, an empty name, then k0 to k8: the list is taken as already newest first.
    QStringList kept{a, b, a, QString()};
    for (int i = 0; i < 9; ++i) {
        kept << Under(dir, QStringLiteral("k%1.sol").arg(i));
    }
    // Duplicates and the empty name are dropped in order, then the list is cut to kMax: a, b and
    // k0 to k5 make eight, k6 to k8 are lost.
    const RecentFiles cleaned(kept);
    ASSERT_EQ(cleaned.Paths().size(), RecentFiles::kMax);
    EXPECT_EQ(cleaned.Paths().mid(0, 3), (QStringList{a, b, Under(dir, QStringLiteral("k0.sol"))}));
    EXPECT_EQ(cleaned.Paths().last(), Under(dir, QStringLiteral("k5.sol")));
}

// DropMissing returns what it removed in list order, and a folder counts as missing because it is
// no file.
TEST(RecentFiles, MissingFilesAreDroppedAndRemoveSaysWhetherItFoundOne) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "kept.sol", "x");
    const QString kept = Under(dir, QStringLiteral("kept.sol"));
    const QString gone = Under(dir, QStringLiteral("gone.sol"));
    const QString folder = QString::fromStdString(dir.path().string()); // not a file
    RecentFiles recent(QStringList{gone, kept, folder});
    EXPECT_EQ(recent.DropMissing(), (QStringList{gone, folder}));
    EXPECT_EQ(recent.Paths(), QStringList{kept});
    // gone was already dropped, so Remove finds nothing and returns false.
    EXPECT_FALSE(recent.Remove(gone));
    EXPECT_TRUE(recent.Remove(kept));
    EXPECT_TRUE(recent.Paths().isEmpty());
}

// Both values survive a fresh QSettings on the same file; the last folder falls back to the
// current folder when nothing is kept or the kept folder no longer exists.
TEST(RecentFiles, TheListAndTheLastFolderLiveInTheSettingsFile) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "dials");
    const QString file = Under(dir, QStringLiteral("settings.ini"));
    const QString a = Under(dir, QStringLiteral("dials/a.sol"));
    const QString b = Under(dir, QStringLiteral("b.sol"));
    {
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_TRUE(LoadRecentFiles(settings).Paths().isEmpty());
        EXPECT_EQ(LoadLastFolder(settings), QDir::currentPath()); // nothing kept yet
        RecentFiles recent;
        recent.Add(a);
        recent.Add(b);
        SaveRecentFiles(settings, recent);
        // Given a file, the folder that holds it is what LoadLastFolder returns later.
        SaveLastFolder(settings, a);
    }
    {
        const QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(LoadRecentFiles(settings).Paths(), (QStringList{b, a}));
        EXPECT_EQ(LoadLastFolder(settings), Under(dir, QStringLiteral("dials")));
    }
    std::filesystem::remove(dir.path() / "dials");
    const QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(LoadLastFolder(settings), QDir::currentPath()); // the folder is gone
}

// Main windows built inside each test, over a settings folder of the test's own.
class WindowHabitsTest : public ::testing::Test {
protected:
    // EnglishUI false selects the French texts checked below; user-scope INI settings go to the
    // temporary folder, so each test's main windows read and write only their own file.
    WindowHabitsTest() {
        EnglishUI = false;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    // Settings go back to the standard configuration folder and the language to its saved value.
    ~WindowHabitsTest() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        EnglishUI = savedEnglish_;
    }
    // The menu is rebuilt first so its actions match the list as it is now; their texts are "&1
    // path", "&2 path" and so on.
    static QStringList RecentItems(TMainForm& form) {
        form.RebuildRecentFiles();
        QStringList texts;
        for (const QAction* a :
             form.findChild<QMenu*>(QStringLiteral("RecentFilesMenu"))->actions()) {
            texts << a->text();
        }
        return texts;
    }
    // A Yes is queued for a question the close may ask; close must then succeed.
    static void Quit(TMainForm& form, test::ScriptedUi& ui) {
        ui.answers.push_back(Answer::Yes);
        form.show();
        form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        EXPECT_TRUE(form.close());
    }

    QTemporaryDir settingsDir;
    test::ScriptedUi ui;

private:
    // Member initialisers run before the constructor body, so this holds the value EnglishUI had
    // before it was set to false.
    bool savedEnglish_ = EnglishUI;
};

// A first window records the opened dials; a second one, built on the same settings, must still
// offer them and drop one that has vanished.
TEST_F(WindowHabitsTest, OpenedDialsAreOfferedInFichierAndAGoneOneIsDroppedWithAMessage) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "dials");
    Sundial dial;
    InitSundial(dial);
    for (const char* name : {"dials/a.sol", "dials/b.sol", "dials/c.sol"}) {
        ASSERT_TRUE(SaveSundial(dial, dir / name));
    }
    const QString a = Under(dir, QStringLiteral("dials/a.sol"));
    const QString b = Under(dir, QStringLiteral("dials/b.sol"));
    const QString c = Under(dir, QStringLiteral("dials/c.sol"));
    {
        TMainForm form;
        // No recent dials yet: the menu is empty and disabled.
        EXPECT_TRUE(RecentItems(form).isEmpty());
        EXPECT_FALSE(form.findChild<QMenu*>(QStringLiteral("RecentFilesMenu"))->isEnabled());
        // The open dialog answers with a and b; c is then opened directly, so it tops the list.
        ui.openFiles.push_back({a, b});
        form.FileOpenItemClick();
        form.OpenSundialFile(c);
        EXPECT_EQ(RecentItems(form),
                  (QStringList{QStringLiteral("&1 ") + c, QStringLiteral("&2 ") + b,
                               QStringLiteral("&3 ") + a}));
    }
    // Another run: the list is still there, and the open dialog starts in the dials' folder.
    TMainForm form;
    ui.openFiles.push_back({});
    form.FileOpenItemClick();
    ASSERT_FALSE(ui.fileDialogs.empty());
    EXPECT_EQ(ui.fileDialogs.back().directory, Under(dir, QStringLiteral("dials")));

    std::filesystem::remove(dir.path() / "dials" / "b.sol");
    ui.questions.clear();
    // The window count before the gone file is chosen; no new window may appear for it.
    const qsizetype windows = form.DialWindows().size();
    QMenu* menu = form.findChild<QMenu*>(QStringLiteral("RecentFilesMenu"));
    // Rebuilding first makes the action at index 1 be b, the second of c, b, a.
    RecentItems(form);
    menu->actions().at(1)->trigger(); // b.sol
    EXPECT_EQ(form.DialWindows().size(), windows);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              b + QStringLiteral(" n'existe plus : il est retiré des cadrans récents."));
    EXPECT_EQ(RecentItems(form),
              (QStringList{QStringLiteral("&1 ") + c, QStringLiteral("&2 ") + a}));

    // With b dropped, index 1 is now a, which opens a window and moves to the top.
    menu->actions().at(1)->trigger(); // a.sol, still there
    ASSERT_EQ(form.DialWindows().size(), windows + 1);
    EXPECT_EQ(ShownTitle(*form.DialWindows().back()), a);
    EXPECT_EQ(RecentItems(form).first(), QStringLiteral("&1 ") + a);
}

// Save as records the chosen file's folder for the next dialogs; only a .sol file becomes a recent
// dial, a .emf picture does not.
TEST_F(WindowHabitsTest, SaveAsChoosesTheFolderOfTheNextDialogs) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "out");
    const QString saved = Under(dir, QStringLiteral("out/mine.sol"));
    const QString picture = Under(dir, QStringLiteral("mine.emf"));
    TMainForm form;
    form.FileNewItemClick();
    const struct {
        QString chosen;
        QString folder; // where the next dialog starts
        bool recent;    // whether it is a recent dial
    } cases[] = {
        {saved, Under(dir, QStringLiteral("out")), true},
        {picture, QString::fromStdString(dir.path().string()), false},
    };
    for (const auto& c : cases) {
        ui.saveFiles.push_back(c.chosen);
        form.FileSaveAsItemClick();
        ASSERT_TRUE(QFileInfo::exists(c.chosen)) << c.chosen.toStdString();
        // Save as moves the current directory there too: move it away, the folder is kept.
        QDir::setCurrent(QDir::rootPath());
        ui.openFiles.push_back({});
        form.FileOpenItemClick();
        EXPECT_EQ(ui.fileDialogs.back().directory, c.folder);
        EXPECT_EQ(RecentItems(form).contains(QStringLiteral("&1 ") + c.chosen), c.recent);
    }
}

// "Enregistrer" of a dial never saved writes it under its own name: it becomes a recent dial
// and its folder the next dialogs' too.
TEST_F(WindowHabitsTest, SavingANewDialRemembersIt) {
    test::ScratchDir dir;
    const QString saved =
        QDir(QString::fromStdString(dir.path().string())).filePath(QStringLiteral("Cadran1.sol"));
    TMainForm form;
    form.FileNewItemClick();
    // A never-saved dial is written as Cadran1.sol in the current folder, so the current folder is
    // set to the scratch one first.
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    form.FileSaveItemClick();
    ASSERT_TRUE(QFileInfo::exists(saved));
    // Moving the current folder away proves the next dialog's folder comes from what was
    // remembered.
    QDir::setCurrent(QDir::rootPath());
    EXPECT_EQ(RecentItems(form), (QStringList{QStringLiteral("&1 ") + saved}));
    ui.openFiles.push_back({});
    form.FileOpenItemClick();
    EXPECT_EQ(ui.fileDialogs.back().directory, QString::fromStdString(dir.path().string()));
}

// A first start sizes the window to 80 % of the available screen with a floor of 630 x 431, for
// example 1536 x 832 on 1920 x 1040; the next start takes the size and toolbar state the previous
// window left.
TEST_F(WindowHabitsTest, AFirstStartTakesMostOfTheScreenAndTheNextOneWhatWasLeft) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        TMainForm first;
        EXPECT_GE(first.width(), 630);
        EXPECT_GE(first.height(), 431);
        EXPECT_EQ(first.width(), std::max(630, static_cast<int>(available.width() * 0.8)));
        EXPECT_EQ(first.height(), std::max(431, static_cast<int>(available.height() * 0.8)));
        Quit(first, ui);
        // The toolbar action is switched off before the final close, so the next window must start
        // with it unchecked and the toolbar hidden.
        first.findChild<QAction*>(QStringLiteral("BarredOutils1"))->trigger();
        first.resize(700, 500);
        first.move(available.topLeft() + QPoint(10, 20));
        left = first.geometry();
        Quit(first, ui);
    }
    TMainForm next;
    EXPECT_EQ(next.size(), left.size());
    EXPECT_TRUE(next.findChild<QToolBar*>(QStringLiteral("SpeedPanel"))->isHidden());
    EXPECT_FALSE(next.findChild<QAction*>(QStringLiteral("BarredOutils1"))->isChecked());
}

} // namespace
} // namespace umbrak

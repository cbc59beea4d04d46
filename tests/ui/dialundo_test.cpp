// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in a sundial window: every kind of change to its record, the parameters'
// Appliquer and Annuler, saving, and what the window shows of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "output/dialview.h"
#include "support/dialogwindow.h"
#include "support/testsupport.h"
#include "trace/basicsurface.h"
#include "ui/dialwindow/dialhistory.h"

namespace umbrak {
namespace {

using test::Click;
using test::Control;

// Runs each change through the window's own menu items and dialogs, then checks the history, the
// record and the window's display together.
class DialUndoTest : public test::DialogWindowTest {
protected:
    // Finds a window action by object name; a missing one fails the test and yields nullptr.
    QAction* Item(const char* name) {
        auto* action = window.findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    void Undo() { Item("Annuler1")->trigger(); }
    void Redo() { Item("Retablir1")->trigger(); }

    // A left click at the dial point (x, y), as when placing the motto or the style.
    void ClickAtDialPoint(int x, int y) {
        // Builds the same logical-to-device mapping the window uses for its full client rect, so a
        // dial point in record units becomes a pixel for the mouse click.
        NullSurface mapping;
        ViewMapping(mapping, window.dial(), {0, 0, window.width(), window.height()});
        const Point p = mapping.LogicalToDevice({x, y});
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(p.x, p.y));
    }

    // What the window shows of the record: its marks, items, lettering, modified mark.
    void ExpectWindowFollowsRecord(const std::string& where) {
        const Sundial& dial = window.dial();
        EXPECT_EQ(Item("Axes1")->isChecked(), dial.ShowAxes != 0) << where;
        EXPECT_EQ(Item("Pages1")->isChecked(), dial.ShowPages != 0) << where;
        EXPECT_EQ(Item("SousStylaire1")->isChecked(), dial.ShowSubstyle != 0) << where;
        EXPECT_EQ(Item("Coordonnes1")->isChecked(), dial.ShowCoordinates != 0) << where;
        // The substyle item is visible only for polar style dials.
        EXPECT_EQ(Item("SousStylaire1")->isVisible(), dial.DialType == kDialPolarStyle) << where;
        EXPECT_EQ(Item("Effacement1")->isEnabled(), !dial.WallpaperFile.empty()) << where;
        EXPECT_EQ(Item("Photographie1")->isEnabled(), !dial.PhotoFile.empty()) << where;
        // The program-wide DialLogFont must match the record's font byte for byte after undo or
        // redo, so an undone font change also restores the global.
        EXPECT_EQ(std::memcmp(&DialLogFont, &dial.DialFont, sizeof(LogFont)), 0) << where;
        // The window's modified mark tracks the record's Modified flag.
        EXPECT_EQ(window.isWindowModified(), dial.Modified != 0) << where;
    }
};

// Each kind of change, undone then redone: the record comes back to what it was before and
// after, byte for byte but for the drawing's own fields, and the window shows it.
TEST_F(DialUndoTest, EveryKindOfChangeIsUndoneAndRedone) {
    test::ScratchDir dir;
    const QString wallpaper = QString::fromStdString(dir / "mur.bmp");
    // A real 40×20 bitmap, so choosing it as wallpaper gives a loadable file.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(wallpaper, "BMP"));

    // Selects the southern hemisphere and confirms, which changes the position fields.
    const auto positionSouth = [](QDialog& d) {
        Click(d, "RadioSud");
        Click(d, "BitBtn1");
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"position", [&] { Command("Latitude1", positionSouth); }},
        {"parameters",
         [&] {
             Command("Paramtrage1", [](QDialog& d) {
                 // The width spin box value is stored ×10 in the record: 900 becomes Width 9000,
                 // as the parameters test shows.
                 Control<QSpinBox>(d, "LargeurEdit")->setValue(900);
                 Click(d, "BitBtn1");
             });
         }},
        {"comment",
         [&] {
             Command("Commemtaires1", [](QDialog& d) {
                 QTest::keyClicks(Control<QPlainTextEdit>(d, "Memo1"), QStringLiteral(" ici"));
                 Click(d, "BitBtn1");
             });
         }},
        {"colours",
         [&] {
             // One accepted colour dialog answering green, used by the arc colour button.
             ui.colourAnswers = {true};
             ui.chosenColour = QColor(Qt::green);
             Command("Couleursetpaisseurs1", [](QDialog& d) {
                 Click(d, "ArcBtn");
                 Click(d, "OKBtn");
             });
         }},
        {"font",
         [&] {
             ui.fontAnswers = {true};
             ui.chosenFont = QFont(QStringLiteral("Liberation Mono"), 18);
             ui.chosenColour = QColor(Qt::blue);
             Item("Policedecaractres1")->trigger();
         }},
        {"photograph",
         [&] {
             // The photo path need not exist; only its name goes into the record.
             ui.openFiles = {{QStringLiteral("/photos/cadran.jpg")}};
             Item("Photo1")->trigger();
         }},
        {"wallpaper",
         [&] {
             ui.openFiles = {{wallpaper}};
             Item("Lecture1")->trigger();
         }},
        {"wallpaper erased", [&] { Item("Effacement1")->trigger(); }},
        {"axes", [&] { Item("Axes1")->trigger(); }},
        {"pages", [&] { Item("Pages1")->trigger(); }},
        {"substyle", [&] { Item("SousStylaire1")->trigger(); }},
        {"coordinates", [&] { Item("Coordonnes1")->trigger(); }},
        {"motto placed",
         [&] {
             // The motto mode is switched on, one click places the motto, and the mode is switched
             // off again so that later clicks place nothing.
             Item("Devise1")->trigger();
             ClickAtDialPoint(1000, 500);
             Item("Devise1")->trigger();
         }},
        {"style placed",
         [&] {
             Item("Style1")->trigger();
             ClickAtDialPoint(-800, 600);
             Item("Style1")->trigger();
         }},
        {"support tool's position",
         [&] {
             Command("Dclinaisondusupport1", [&](QDialog& d) {
                 // The azimuth dialog opens the position dialog from LatiBtn; pushing to the front
                 // makes this nested script answer it before any script still queued.
                 ui.dialogScripts.push_front([](QDialog& position) {
                     Control<QDoubleSpinBox>(position, "LatiDegreEdit")->setValue(10);
                     Click(position, "BitBtn1");
                 });
                 Click(d, "LatiBtn");
             });
         }},
        {"type",
         [&] {
             Command("Type1", [](QDialog& d) {
                 Click(d, "BifilBtn");
                 Click(d, "OKBtn");
             });
         }},
    };

    const Sundial start = window.dial();
    QAction* undo = Item("Annuler1");
    QAction* redo = Item("Retablir1");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // Each change is checked alone: after undo and redo it stays applied, so the next change
    // starts from it.
    for (const auto& c : changes) {
        const std::string what = c.what;
        const Sundial before = window.dial();
        c.change();
        const Sundial after = window.dial();
        // ASSERT stops the test if a change leaves the content unchanged, since undo could not
        // then be checked.
        ASSERT_FALSE(SameDialContent(before, after)) << what << ": nothing changed";
        EXPECT_TRUE(after.Modified) << what;
        EXPECT_TRUE(undo->isEnabled()) << what;
        EXPECT_FALSE(redo->isEnabled()) << what;

        // Undo must refresh the host's status bar, so the count before it is kept.
        const int statusUpdates = host.statusBarUpdates;
        Undo();
        EXPECT_TRUE(SameDialContent(window.dial(), before)) << what << " undone";
        // Undo restores Modified as it was before the change, not merely set.
        EXPECT_EQ(window.dial().Modified != 0, before.Modified != 0) << what << " undone";
        EXPECT_GT(host.statusBarUpdates, statusUpdates) << what;
        EXPECT_TRUE(redo->isEnabled()) << what;
        ExpectWindowFollowsRecord(what + " undone");

        Redo();
        EXPECT_TRUE(SameDialContent(window.dial(), after)) << what << " redone";
        EXPECT_TRUE(window.dial().Modified) << what << " redone";
        // Redoing the only redo step leaves none.
        EXPECT_FALSE(redo->isEnabled()) << what;
        ExpectWindowFollowsRecord(what + " redone");
    }

    // All the way back: the new dial, unmodified; a new change then drops the redo steps.
    for (const auto& c : changes) {
        ASSERT_TRUE(undo->isEnabled()) << c.what;
        Undo();
    }
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(SameDialContent(window.dial(), start));
    EXPECT_FALSE(window.dial().Modified);
    ExpectWindowFollowsRecord("all undone");
    // A new change after undoing everything clears the redo steps.
    Item("Axes1")->trigger();
    EXPECT_FALSE(redo->isEnabled());
}

// Each Appliquer of the parameters is a step; Annuler takes them all back and leaves no step,
// nor takes the redo steps the history had.
TEST_F(DialUndoTest, ParametersApplyStepsGoWithTheirAnnuler) {
    Item("Axes1")->trigger();
    // Leaves a redo step and no undo step before the parameters dialog opens.
    Undo(); // a redo step that must outlive the dialog's Annuler
    const Sundial before = window.dial();
    QAction* undo = Item("Annuler1");
    QAction* redo = Item("Retablir1");

    const auto applyTwice = [](QDialog& d) {
        Control<QSpinBox>(d, "LargeurEdit")->setValue(900);
        Click(d, "AppliquerBtn");
        Control<QSpinBox>(d, "LargeurEdit")->setValue(800);
        Click(d, "AppliquerBtn");
    };
    Command("Paramtrage1", [&](QDialog& d) {
        applyTwice(d);
        // Each Appliquer writes to the record at once: 800 in the spin box gives Width 8000.
        EXPECT_EQ(window.dial().Width, 8000);
        Click(d, "BtnAnnul");
    });
    // Annuler restores the whole record byte for byte, including Modified.
    EXPECT_EQ(std::memcmp(&window.dial(), &before, sizeof(Sundial)), 0);
    // Annuler removed both Appliquer steps, while the Axes redo step made before the dialog
    // survives.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(window.isWindowModified());

    Command("Paramtrage1", [&](QDialog& d) {
        applyTwice(d);
        // The second Appliquer already stored 800, so OK adds no third step: two undos reach 9000
        // and then the record before.
        Click(d, "BitBtn1"); // OK with nothing more: no third step
    });
    EXPECT_EQ(window.dial().Width, 8000);
    Undo();
    EXPECT_EQ(window.dial().Width, 9000);
    Undo();
    EXPECT_TRUE(SameDialContent(window.dial(), before));
    EXPECT_FALSE(undo->isEnabled());
}

// Saving keeps the history; Modified says whether the record differs from the file.
TEST_F(DialUndoTest, UndoAcrossASaveMarksTheDialAgain) {
    test::ScratchDir dir;
    ASSERT_TRUE(window.dial().FileName.SetUtf8(dir / "cadran.sol"));
    Item("Axes1")->trigger();
    Item("Pages1")->trigger();
    // Saving clears Modified but keeps the history, so Annuler1 stays enabled.
    ASSERT_TRUE(window.SaveDial());
    EXPECT_FALSE(window.dial().Modified);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(Item("Annuler1")->isEnabled());

    const struct {
        bool undo; // or redo
        bool modified;
    } steps[] = {
        {true, true},   // before the last change
        {false, false}, // as saved
        {true, true},   // before the last change again
        {true, true},   // the new dial
        {false, true},  // the first change
        {false, false}, // as saved
    };
    // From the saved state (Axes then Pages): undo leaves Axes only, modified; redo is the saved
    // state again; two undos reach the new dial, still modified because the file holds both
    // changes; two redos return to the saved state, unmodified.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].undo ? Undo() : Redo();
        EXPECT_EQ(window.dial().Modified != 0, steps[i].modified) << "step " << i;
        EXPECT_EQ(window.isWindowModified(), steps[i].modified) << "step " << i;
    }
}

TEST_F(DialUndoTest, UndoAndRedoHaveTheirKeysAndCaptions) {
    EXPECT_EQ(Item("Annuler1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(Item("Retablir1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));

    // EnglishUI is program-wide and read when a window is built, so it is saved and restored
    // around the loop.
    const bool savedEnglish = EnglishUI;
    const struct {
        bool english;
        const char* undo;
        const char* redo;
    } languages[] = {{false, "Annuler", "Rétablir"}, {true, "Undo", "Redo"}};
    for (const auto& l : languages) {
        EnglishUI = l.english;
        // A new window per language, because captions are set when the window is built.
        const DialWindow made(host);
        EXPECT_EQ(made.findChild<QAction*>(QStringLiteral("Annuler1"))->text(),
                  QString::fromUtf8(l.undo));
        EXPECT_EQ(made.findChild<QAction*>(QStringLiteral("Retablir1"))->text(),
                  QString::fromUtf8(l.redo));
    }
    EnglishUI = savedEnglish;
}

} // namespace
} // namespace umbrak

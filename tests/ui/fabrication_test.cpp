// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "model/sundial.h"
#include "output/fabfiles.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programsettings.h"
#include "ui/shell/mainform.h"
#include "ui/texts/captions.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// EXPECT rather than ASSERT, so a missing control is reported by its name and the lookup still
// returns, giving nullptr to the caller.
template <typename T> T* Child(QDialog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The File menu's fabrication files, the dialog filled and closed by the script.
class FabricationTest : public ::testing::Test {
protected:
    // Timer1 is fetched without a null check, so the form must own a timer of that name. Removing
    // the Fabrication group clears the thickness and folder that a previous run remembered,
    // because the dialog reopens with them (see the second opening below).
    FabricationTest() {
        EnglishUI = false;
        form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
        ProgramSettings().remove(QStringLiteral("Fabrication"));
    }
    // savedEnglish_ gets its value in its member initializer, which runs before the constructor
    // body sets EnglishUI to false, so this puts back the value the process had before the test.
    ~FabricationTest() override { EnglishUI = savedEnglish_; }

    QAction* Item() { return form.findChild<QAction*>(QStringLiteral("Fichiersdefabrication1")); }

    // The next dialog: the folder through the browse button, the thickness, then OK.
    void ScriptDialog(const std::string& folder, double thickness) {
        // The folder goes into ui.folders for the browse button's chooser to return. The lambda
        // runs only when the next dialog is executed, and it copies the thickness so it outlives
        // this call.
        ui.folders.push_back(QString::fromStdString(folder));
        ui.dialogScripts.push_back([this, thickness](QDialog& d) {
            Child<QPushButton>(d, "BrowseBtn")->click();
            Child<QDoubleSpinBox>(d, "ThicknessEdit")->setValue(thickness);
            // Read before OK is clicked, while the dialog's controls still reflect the current
            // dial's type.
            dateScaleEnabled = Child<QCheckBox>(d, "DateScaleApartCheck")->isEnabled();
            Child<QPushButton>(d, "OkBtn")->click();
        });
    }

    // Declared before form, so ui is built first and destroyed last and is there for the whole
    // life of the form.
    test::ScriptedUi ui;
    TMainForm form;
    bool dateScaleEnabled = false;

private:
    bool savedEnglish_ = EnglishUI;
};

TEST_F(FabricationTest, TheItemFollowsTheTrueScaleExportInBothLanguagesAndNeedsADial) {
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    auto* file = form.findChild<QMenu*>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    const QList<QAction*> actions = file->actions();
    // indexOf gives -1 when the item is absent from File1; ASSERT_GT(at, 0) also rules out
    // position 0, so actions[at - 1] below is in range.
    const qsizetype at = actions.indexOf(item);
    ASSERT_GT(at, 0);
    EXPECT_EQ(actions[at - 1]->objectName(), QStringLiteral("FileExportScaleItem"));
    EXPECT_EQ(item->text(), QStringLiteral("Fichiers de fabrication..."));
    EXPECT_EQ(CaptionOf("Fichiersdefabrication1", true).caption,
              QStringLiteral("Fabrication files..."));
    // The item stays disabled until FileNewItemClick opens a dial window.
    EXPECT_FALSE(item->isEnabled());
    form.FileNewItemClick();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(FabricationTest, WritesThePackWhereTheUserChoseAndSaysWhat) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    Sundial& dial = form.ActiveDialWindow()->dial();
    // dir / "pack" does not exist yet, so the command has to create the folder before it writes
    // the files.
    ScriptDialog(dir / "pack", 6);
    form.FileFabricationItemClick();

    ASSERT_EQ(ui.dialogRuns, std::vector<QString>{QStringLiteral("FabricationDlg")});
    EXPECT_FALSE(dateScaleEnabled); // not an analemmatic dial
    // The expected names come from the same options the dialog was given (thickness 6). They are
    // compared sorted because the folder listing is matched against a sorted list.
    const std::vector<std::string> names = FabricationFileNames(dial, {6, false, false});
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(test::FolderNames(dir / "pack"), sorted);
    // A single Information box titled with the command's name has to mention every file written.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.questions[0].caption, QStringLiteral("Fichiers de fabrication"));
    for (const std::string& name : names) {
        EXPECT_TRUE(ui.questions[0].text.contains(QString::fromStdString(name))) << name;
    }
    // The thickness and the folder are there again the next time.
    ui.dialogScripts.push_back([&](QDialog& d) {
        EXPECT_EQ(Child<QDoubleSpinBox>(d, "ThicknessEdit")->value(), 6);
        EXPECT_EQ(Child<QLineEdit>(d, "FolderEdit")->text(), QString::fromStdString(dir / "pack"));
    });
    // This second script neither browses nor clicks OK, so no folder is queued and the dialog ends
    // without accepting.
    form.FileFabricationItemClick(); // closed: nothing more
    EXPECT_EQ(ui.questions.size(), 1u);
}

TEST_F(FabricationTest, AsksBeforeReplacingThePackAndKeepsItWhenTold) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    Sundial& dial = form.ActiveDialWindow()->dial();
    const std::string plate = dir / (FabricationName(dial) + "-plate.svg");
    test::WriteBytes(plate, "old");

    // No runs first, so the folder still holds only the old plate when Yes runs. Both cases
    // therefore start from the same single file.
    const struct {
        Answer answer;
        bool replaced;
    } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
    for (const auto& c : cases) {
        ui.questions.clear();
        // The thickness is 0 here, and the pack goes straight into the scratch folder that already
        // holds the plate.
        ScriptDialog(dir.path().string(), 0);
        ui.answers.push_back(c.answer);
        form.FileFabricationItemClick();
        ASSERT_FALSE(ui.questions.empty());
        EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
        EXPECT_TRUE(ui.questions[0].text.contains(
            QString::fromStdString(std::filesystem::path(plate).filename().string())));
        EXPECT_EQ(test::ReadBytes(plate) != "old", c.replaced);
        // After No, only the old plate is listed (1 entry). After Yes, the full set of names is
        // listed and the plate is one of them, now rewritten.
        EXPECT_EQ(test::FolderNames(dir.path()).size(),
                  c.replaced ? FabricationFileNames(dial, {}).size() : 1u);
    }
}

TEST_F(FabricationTest, AnAnalemmaticDialMayHaveItsDateScaleApart) {
    form.FileNewItemClick();
    form.ActiveDialWindow()->dial().DialType = kDialAnalemmatic;
    // This script never clicks OK, so only the checkbox state is observed and nothing is written.
    ui.dialogScripts.push_back([&](QDialog& d) {
        dateScaleEnabled = Child<QCheckBox>(d, "DateScaleApartCheck")->isEnabled();
    });
    form.FileFabricationItemClick();
    EXPECT_TRUE(dateScaleEnabled);
}

// A regular file sits where the pack folder is asked for, so the folder cannot be created. The
// user gets an Exclamation box, and the listing still shows that one file alone.
TEST_F(FabricationTest, AFolderThatCannotBeMadeIsToldAndNothingIsWritten) {
    test::ScratchDir dir;
    test::WriteBytes(dir / "file", "x");
    form.FileNewItemClick();
    ScriptDialog(dir / "file", 0);
    form.FileFabricationItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"file"});
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QXmlStreamReader>

#include <filesystem>
#include <string>

#include "model/sundial.h"
#include "support/poppler.h"
#include "support/scriptedui.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programstate.h"
#include "ui/shell/mainform.h"
#include "ui/texts/captions.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// The Fichier menu's true-scale export, its file dialog answered by the script.
class PlotExportTest : public ::testing::Test {
protected:
    // Starts every test in the French interface and stops the form's Timer1, so that timer fires
    // nothing while the test drives the form step by step.
    PlotExportTest() {
        EnglishUI = false;
        form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }
    // Puts back the interface language read when the fixture was built, so a test that switches to
    // English leaves no trace in the next one.
    ~PlotExportTest() override { EnglishUI = savedEnglish_; }

    // Finds the export item by object name; it is null if the form has none, which the first test
    // asserts against.
    QAction* Item() { return form.findChild<QAction*>(QStringLiteral("FileExportScaleItem")); }

    // Supplies the scripted answers to file dialogs and questions and records what was asked; a
    // file dialog with no save file queued counts as cancelled.
    test::ScriptedUi ui;
    TMainForm form;

private:
    // Set during member initialisation, before the constructor's body turns EnglishUI off.
    bool savedEnglish_ = EnglishUI;
};

// The French caption is the item's own text, while the English one comes from the caption table;
// the item stays disabled until FileNewItemClick gives the form a dial.
TEST_F(PlotExportTest, TheItemIsInTheFileMenuInBothLanguagesAndNeedsADial) {
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    auto* file = form.findChild<QMenu*>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(item));
    EXPECT_EQ(item->text(), QStringLiteral("Exporter à l'échelle 1:1..."));
    EXPECT_EQ(CaptionOf("FileExportScaleItem", true).caption,
              QStringLiteral("Export at 1:1 scale..."));
    EXPECT_FALSE(item->isEnabled());
    form.FileNewItemClick();
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(PlotExportTest, WritesTheActiveDialAtTrueSizeInTheFormatOfTheExtension) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    Sundial& dial = form.ActiveDialWindow()->dial();
    // The record's sizes are in tenths of a millimetre: 3200 and 2100 become the 320 × 210 mm
    // sheet checked below.
    dial.Width = 3200; // 320 mm
    dial.Height = 2100;

    // One case per format; the upper-case DXF name shows the extension is matched whatever its
    // case.
    const struct {
        const char* name;
        const char* head; // what the file's first bytes hold
    } cases[] = {
        {"dial.svg", "<?xml"}, {"dial.pdf", "%PDF-"}, {"DIAL.DXF", "SECTION\n  2\nHEADER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        // Each export consumes one queued save file, so exactly one dialog is answered per case.
        ui.saveFiles.push_back(QString::fromStdString(path));
        form.FileExportScaleItemClick();
        const std::string bytes = test::ReadBytes(path);
        // find returns npos when the head is absent, which fails the bound; the format's marker
        // must start within the first 40 bytes.
        EXPECT_LT(bytes.find(c.head), 40u) << bytes.substr(0, 40);
        EXPECT_TRUE(ui.questions.empty());
    }
    // All three dialogs were opened; the first one's title repeats the item caption and its
    // default suffix is svg.
    ASSERT_EQ(ui.fileDialogs.size(), 3u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Exporter à l'échelle 1:1..."));
    EXPECT_EQ(ui.fileDialogs[0].filter,
              QStringLiteral("Dessins SVG (*.svg);;Documents PDF (*.pdf);;Dessins DXF (*.dxf)"));
    EXPECT_EQ(ui.fileDialogs[0].defaultSuffix, QStringLiteral("svg"));

    // The sheet is the dial, in millimetres.
    QXmlStreamReader svg(QByteArray::fromStdString(test::ReadBytes(dir / "dial.svg")));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    EXPECT_EQ(svg.attributes().value(QStringLiteral("viewBox")), QStringLiteral("0 0 320 210"));
    EXPECT_EQ(svg.attributes().value(QStringLiteral("width")), QStringLiteral("320mm"));
    EXPECT_EQ(svg.attributes().value(QStringLiteral("height")), QStringLiteral("210mm"));
    // 320 x 210 mm is 907.09 x 595.28 pt: the page, in whole points, is rounded up to hold it.
    EXPECT_EQ(test::PdfInfo(dir / "dial.pdf", "Page size").substr(0, 13), "908 x 596 pts");
    const std::string dxf = test::ReadBytes(dir / "DIAL.DXF");
    // Group code 70 with value 4 is the DXF header's setting for millimetre units; the
    // Arcs_diurnes name must also appear as a line of its own.
    EXPECT_NE(dxf.find("$INSUNITS\n 70\n4\n"), std::string::npos);
    EXPECT_NE(dxf.find("\nArcs_diurnes\n"), std::string::npos);
}

// The filter lists the drawings' formats in the interface's language, word for word.
TEST_F(PlotExportTest, TheFilterNamesTheFormatsInBothLanguages) {
    form.FileNewItemClick();
    const struct {
        bool english;
        QString filter;
    } cases[] = {
        {false, QStringLiteral("Dessins SVG (*.svg);;Documents PDF (*.pdf);;Dessins DXF (*.dxf)")},
        {true, QStringLiteral("SVG drawings (*.svg);;PDF documents (*.pdf);;DXF drawings (*.dxf)")},
    };
    // EnglishUI is switched before each export and no save file is queued, so each dialog is
    // cancelled after its filter is recorded: one dialog per language, two in all.
    for (const auto& c : cases) {
        EnglishUI = c.english;
        form.FileExportScaleItemClick(); // cancelled: no file given
        ASSERT_FALSE(ui.fileDialogs.empty());
        EXPECT_EQ(ui.fileDialogs.back().filter, c.filter);
    }
    EXPECT_EQ(ui.fileDialogs.size(), 2u);
}

TEST_F(PlotExportTest, AsksBeforeReplacingAFileAndKeepsItWhenTold) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    const std::string path = dir / "dial.dxf";
    test::WriteBytes(path, "old");

    ui.saveFiles.push_back(QString::fromStdString(path));
    // Answering No to the overwrite question leaves the file's bytes untouched; the question
    // carries the path as its caption and offers Yes and No.
    ui.answers.push_back(Answer::No);
    form.FileExportScaleItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, Text(UiText::OverwriteQuestion));
    EXPECT_EQ(ui.questions[0].caption, QString::fromStdString(path));
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNo);
    EXPECT_EQ(test::ReadBytes(path), "old");

    ui.saveFiles.push_back(QString::fromStdString(path));
    // With Yes the same path is written over with DXF content.
    ui.answers.push_back(Answer::Yes);
    form.FileExportScaleItemClick();
    EXPECT_NE(test::ReadBytes(path).find("$INSUNITS"), std::string::npos);
}

TEST_F(PlotExportTest, AnotherExtensionIsRefusedWithAMessageAndWritesNothing) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    const std::string path = dir / "dial.png";
    ui.saveFiles.push_back(QString::fromStdString(path));
    // A .png name is refused after the dialog: one exclamation box whose text names the accepted
    // extensions, one beep, and no file of any name left in the folder.
    form.FileExportScaleItemClick();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.startsWith(QStringLiteral("ENREGISTREMENT IMPOSSIBLE\n")));
    EXPECT_TRUE(ui.questions[0].text.contains(QStringLiteral(".dxf")));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(test::FolderNames(dir.path()).empty());
}

TEST_F(PlotExportTest, ACancelledDialogWritesNothing) {
    test::ScratchDir dir;
    form.FileNewItemClick();
    // With no save file queued the dialog still opens once, but nothing is asked and nothing is
    // written.
    form.FileExportScaleItemClick(); // no answer scripted: cancelled
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(test::FolderNames(dir.path()).empty());
}

} // namespace
} // namespace umbrak

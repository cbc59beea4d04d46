// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPrinter>

#include <string>

#include "output/printer.h"
#include "support/dialogwindow.h"
#include "support/testsupport.h"
#include "ui/dialwindow/photoviewer.h"

namespace umbrak {
namespace {

// A dial window with the program's dialogs, whose viewer sees it as the active window, and a
// folder of pictures.
class ViewerTest : public test::DialogWindowTest {
protected:
    ViewerTest() : viewer(dialogs.Viewer()) {
        viewer.SetActiveDialSource([this] { return &window; });
    }
    ~ViewerTest() override { viewer.hide(); }

    // A picture of one colour in the scratch folder; its path.
    std::string Picture(const char* name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = dir / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    void SetPhoto(const std::string& path) {
        ASSERT_TRUE(window.dial().PhotoFile.SetUtf8(path));
        window.grab(); // the menu follows the record at every paint
    }
    QAction* Item(QObject& owner, const char* name) {
        auto* action = owner.findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    QLabel& Image1() { return *viewer.findChild<QLabel*>(QStringLiteral("Image1")); }

    test::ScratchDir dir;
    PhotoViewer& viewer;
};

TEST_F(ViewerTest, ShowsThePhotographAtItsOwnSizeAndFitsItOnDemand) {
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Form"));
    EXPECT_EQ(viewer.size(), QSize(434, 260));
    QAction* photographie = Item(window, "Photographie1");
    EXPECT_FALSE(photographie->isEnabled());

    SetPhoto(Picture("cadran.bmp", 400, 200, Qt::red));
    ASSERT_TRUE(photographie->isEnabled());
    photographie->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("cadran.bmp  (400x200)"));
    EXPECT_EQ(viewer.size(), QSize(400, 200));
    EXPECT_EQ(Image1().geometry(), QRect(0, 0, 400, 200));

    // Ajuster, on and off again, in a larger window.
    viewer.resize(600, 300);
    QAction* ajuster = Item(viewer, "Ajuster1");
    struct Step {
        bool fitted;
        QRect image;
        QColor corner; // at the bottom right of the window
    };
    const QColor background = viewer.grab().toImage().pixelColor(590, 290);
    ASSERT_NE(background, QColor(Qt::red));
    for (const Step& step : {Step{true, QRect(0, 0, 600, 300), Qt::red},
                             Step{false, QRect(0, 0, 400, 200), background}}) {
        ajuster->trigger();
        EXPECT_EQ(ajuster->isChecked(), step.fitted);
        EXPECT_EQ(Image1().geometry(), step.image);
        EXPECT_EQ(Image1().hasScaledContents(), step.fitted);
        EXPECT_EQ(viewer.grab().toImage().pixelColor(590, 290), step.corner);
    }

    // Without a photograph the viewer keeps what it showed; Fermer hides it.
    ASSERT_TRUE(window.dial().PhotoFile.SetUtf8(""));
    viewer.FormActivate();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("cadran.bmp  (400x200)"));
    Item(viewer, "Fermer1")->trigger();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ViewerTest, APhotographThatCannotBeReadIsSaidInTheViewer) {
    const std::string broken = dir / "abime.jpg";
    test::WriteBytes(broken, "not a picture");
    SetPhoto(broken);
    Item(window, "Photographie1")->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("abime.jpg"));
    EXPECT_TRUE(Image1().pixmap().isNull());
    EXPECT_TRUE(Image1().text().contains(QStringLiteral("abime.jpg")))
        << Image1().text().toStdString();
    EXPECT_TRUE(ui.questions.empty()); // nothing to answer
    viewer.grab();

    // Still usable: the next photograph shows.
    SetPhoto(Picture("cadran.bmp", 300, 100, Qt::blue));
    Item(window, "Photographie1")->trigger();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("cadran.bmp  (300x100)"));
    EXPECT_EQ(Image1().geometry(), QRect(0, 0, 300, 100));
    EXPECT_EQ(Image1().text(), QString());
}

// A photograph gone opens no viewer: a box says so, in the interface's language, and the
// record keeps the name.
TEST_F(ViewerTest, AMissingPhotographOpensNothingAndIsToldInABox) {
    const std::string gone = dir / "parti.jpg";
    SetPhoto(gone);
    for (const bool english : {false, true}) {
        const ScopedEnglishUI language(english);
        ui.questions.clear();
        Item(window, "Photographie1")->trigger();
        EXPECT_FALSE(viewer.isVisible());
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, QString::fromStdString(gone));
        EXPECT_EQ(ui.questions[0].caption, english ? QStringLiteral("Photograph not found")
                                                   : QStringLiteral("Photographie introuvable"));
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(window.dial().PhotoFile.Utf8(), gone);
    }
}

TEST_F(ViewerTest, ImprimerPrintsTheWindowsImageWithoutADialog) {
    SetPhoto(Picture("cadran.bmp", 400, 200, Qt::red));
    Item(window, "Photographie1")->trigger();

    ProgramPrinter printer;
    const std::string pdf = dir / "page.pdf";
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString(pdf));
    Item(viewer, "Imprimer1")->trigger(); // no printer given: nothing
    EXPECT_FALSE(std::filesystem::exists(pdf));

    viewer.SetPrinterSource([&printer] { return &printer; });
    ui.saveFiles = {QString::fromStdString(pdf)}; // printing to a file asks which one
    Item(viewer, "Imprimer1")->trigger();
    const std::string bytes = test::ReadBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Image"), std::string::npos);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(ui.dialogRuns.empty());
    viewer.SetPrinterSource(nullptr);
}

} // namespace
} // namespace umbrak

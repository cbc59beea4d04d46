// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMarginsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "astro/datetime.h"
#include "astro/sunposition.h"
#include "model/sundialfile.h"
#include "output/dialview.h"
#include "output/pages.h"
#include "output/picture.h"
#include "output/printer.h"
#include "support/metafilerecords.h"
#include "support/scriptedui.h"
#include "support/stubhost.h"
#include "support/testsupport.h"
#include "trace/basicsurface.h"
#include "trace/tracedial.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"

namespace umbrak {
namespace {

// A dial window with a stub host and scripted dialogs; the program-wide values the window sets
// are put back afterwards.
class DialWindowTest : public ::testing::Test {
protected:
    DialWindowTest() : window(host) { window.resize(825, 400); }
    ~DialWindowTest() override {
        DialLogFont = savedFont_;
        ShadowSimulation = savedShadow_;
    }

    QAction* Item(const char* name) {
        auto* action = window.findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Where a dial point falls in the window's client area.
    QPoint DeviceOf(int x, int y) {
        NullSurface mapping;
        ViewMapping(mapping, window.dial(), {0, 0, window.width(), window.height()});
        const Point p = mapping.LogicalToDevice({x, y});
        return {p.x, p.y};
    }

    void MoveTo(QPoint pos) {
        QMouseEvent move(QEvent::MouseMove, pos, window.mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
    }

    // The reading the window put in its host's status line.
    QString Reading() {
        EXPECT_EQ(host.statusLine, window.StatusText());
        return window.StatusText();
    }

    test::ScriptedUi ui;
    test::StubHost host;
    DialWindow window;

private:
    LogFont savedFont_ = DialLogFont;
    bool savedShadow_ = ShadowSimulation;
};

TEST_F(DialWindowTest, MenusCarryTheirItemsInOrder) {
    const QList<QMenu*> menus = window.MergedMenus();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->objectName(), QStringLiteral("Edition1"));
    EXPECT_EQ(menus[1]->objectName(), QStringLiteral("Options1"));
    EXPECT_EQ(menus[2]->objectName(), QStringLiteral("Outils1"));
    EXPECT_EQ(menus[1]->title(), QStringLiteral("&Voir"));

    // Object names in menu order, "-" for a separator, ">" for the submenu.
    auto layout = [](const QMenu* menu) {
        QStringList names;
        for (const QAction* a : menu->actions()) {
            names << (a->isSeparator() ? QStringLiteral("-")
                      : a->menu()      ? QStringLiteral(">") + a->menu()->objectName()
                                       : a->objectName());
        }
        return names.join(QLatin1Char(' '));
    };
    EXPECT_EQ(layout(menus[0]),
              QStringLiteral("Annuler1 Retablir1 - Copier1 - Type1 Latitude1 Paramtrage1 "
                             "Commemtaires1 Photo1 - Policedecaractres1 "
                             "Couleursetpaisseurs1 >Papierpeint1"));
    EXPECT_EQ(layout(menus[1]), QStringLiteral("Zoom1 Devise1 Style1 - Photographie1 - Axes1 "
                                               "Pages1 SousStylaire1 Coordonnes1 - "
                                               "Ombredustyledroit1 Heureducadran1 Vue3D1"));
    EXPECT_EQ(layout(menus[2]),
              QStringLiteral("Fichetechnique1 Dclinaisondusupport1 "
                             "Mesuredumur1 Coordonnes2 Courbedelquationdutemps1 Analemna1"));
    const auto* papier = window.findChild<QMenu*>(QStringLiteral("Papierpeint1"));
    ASSERT_NE(papier, nullptr);
    EXPECT_EQ(layout(papier), QStringLiteral("Lecture1 Effacement1"));
    const auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(layout(popup), QStringLiteral("Paramtrer1 Commentaire1 Photog1"));

    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
        bool enabled;
    };
    const Row rows[] = {
        {"Copier1", "&Copier", "Copie dans le presse-papier", true},
        {"Paramtrage1", "Pa&ramètrage...", "Variables diverses...", true},
        {"Policedecaractres1", "P&olice de caractères...",
         "Choix de la taille et de la forme des caractères", true},
        {"Effacement1", "Effacement", "", false}, // no wallpaper yet
        {"Style1", "Position du &style droit", "Cliquer pour placer le style droit", true},
        {"Photographie1", "Photographie", "Affichage de l'image du cadran", false},
        {"Fichetechnique1", "&Fiche récapitulative...", "Résumé du paramètrage", true},
        {"Dclinaisondusupport1", "&Azimuth et hauteur....",
         "Détermination de l'azimuth du support et éphemeride sommaire.", true},
        {"Mesuredumur1", "Mesure du mur...",
         "Déclinaison et inclinaison du mur d'après les ombres d'un clou", true},
        {"Coordonnes2", "Fichier des coordonnées...",
         "Enregistrement des coordonnées de tracé dans un fichier", true},
        {"Courbedelquationdutemps1", "Equation du temps...", "", true},
        {"Analemna1", "Analemne...", "", true},
        {"Photog1", "Photo&graphie..", "", true},
    };
    for (const Row& row : rows) {
        const QAction* action = Item(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(row.hint)) << row.name;
        EXPECT_EQ(action->isEnabled(), row.enabled) << row.name;
    }
}

TEST_F(DialWindowTest, EnglishTextsReplaceTheFrenchOnesThatHaveOne) {
    const bool wasEnglish = EnglishUI;
    EnglishUI = true;
    DialWindow english(host);
    EnglishUI = wasEnglish;
    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {
        {"Effacement1", "Erase", "Erase then wall paper"},
        {"Devise1", "Mottoe", "Position of the Mottoe"},
        {"Ombredustyledroit1", "Ombre du style", "Simulation en temps réel"}, // none in English
        {"Analemna1", "Analemne...", ""},
        {"Mesuredumur1", "Wall measurement...",
         "The wall's declination and inclination from the shadows of a nail"},
    };
    for (const Row& row : rows) {
        const auto* action = english.findChild<QAction*>(QLatin1String(row.name));
        ASSERT_NE(action, nullptr) << row.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(row.hint)) << row.name;
    }
    EXPECT_EQ(english.MergedMenus()[1]->title(), QStringLiteral("View... "));
}

TEST_F(DialWindowTest, PlacingModesAreExclusiveWithTheirOwnCursors) {
    QAction* zoom = Item("Zoom1");
    QAction* motto = Item("Devise1");
    QAction* style = Item("Style1");
    struct Step {
        QAction* clicked;
        QAction* checked; // nullptr: no mode
        Qt::CursorShape cursor;
    };
    const Step steps[] = {
        {zoom, zoom, Qt::SizeAllCursor},        {motto, motto, Qt::PointingHandCursor},
        {style, style, Qt::CrossCursor},        {style, nullptr, Qt::ArrowCursor},
        {motto, motto, Qt::PointingHandCursor}, {zoom, zoom, Qt::SizeAllCursor},
        {zoom, nullptr, Qt::ArrowCursor},
    };
    EXPECT_TRUE(zoom->isEnabled());
    for (const Step& step : steps) {
        step.clicked->trigger(); // as the menu does
        for (QAction* mode : {zoom, motto, style}) {
            EXPECT_EQ(mode->isChecked(), mode == step.checked)
                << "after " << step.clicked->objectName().toStdString() << ": "
                << mode->objectName().toStdString();
        }
        EXPECT_EQ(window.cursor().shape(), step.cursor);
    }
}

TEST_F(DialWindowTest, MottoIsPlacedOnlyInsideTheDialStyleAnywhere) {
    // 825 × 440 pixels for a 750 × 500 mm dial: 12.5 units per pixel on both axes, so the
    // dial's edges fall on whole pixels: x = 412 ± 300, y = 220 ∓ 200.
    window.resize(825, 440);
    ASSERT_EQ(DeviceOf(3750, 2500), QPoint(712, 20));
    Sundial& dial = window.dial();

    window.ToggleMottoPlacing();
    struct Miss {
        QPoint device;
        const char* where;
    };
    const Miss misses[] = {
        {{712, 220}, "right edge"}, {{412, 20}, "top edge"},    {{112, 420}, "corner"},
        {{740, 220}, "margin"},     {{412, 5}, "margin above"},
    };
    for (const Miss& miss : misses) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, miss.device);
        EXPECT_EQ(dial.MottoX, -3000) << miss.where;
        EXPECT_EQ(dial.MottoY, -2000) << miss.where;
        EXPECT_FALSE(dial.Modified) << miss.where;
    }
    QTest::mouseClick(&window, Qt::LeftButton, {}, {711, 219}); // one pixel inside the corner
    EXPECT_EQ(dial.MottoX, 3738); // (711 - 412) × 12.5, halves away from zero
    EXPECT_EQ(dial.MottoY, 13);
    EXPECT_TRUE(dial.Modified);

    dial.Modified = false;
    window.ToggleStylePlacing();
    QTest::mouseClick(&window, Qt::LeftButton, {}, {740, 400}); // the margin is accepted
    EXPECT_EQ(dial.StyleFootX, 4100);
    EXPECT_EQ(dial.StyleFootY, -2250);
    EXPECT_EQ(dial.MottoX, 3738); // the motto mode is off
    EXPECT_TRUE(dial.Modified);

    // The right button places nothing and opens the pop-up menu.
    dial.Modified = false;
    const QPoint centre(412, 220);
    QTest::mousePress(&window, Qt::RightButton, {}, centre);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, centre, window.mapToGlobal(centre));
    QApplication::sendEvent(&window, &menuEvent);
    QTest::mouseRelease(&window, Qt::RightButton, {}, centre);
    EXPECT_EQ(dial.StyleFootX, 4100);
    EXPECT_FALSE(dial.Modified);
    auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // A dial without a straight style keeps its style foot, even in style mode.
    dial.DialType = kDialAnalemmatic;
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
    EXPECT_EQ(dial.StyleFootX, 4100);
    EXPECT_FALSE(dial.Modified);
}

TEST_F(DialWindowTest, MouseReadsWholeMillimetresTruncatedTowardZero) {
    // 825 × 400 pixels for the 750 × 500 mm dial: 13.75 units (1.375 mm) per pixel.
    MoveTo({412, 200});
    EXPECT_EQ(Reading(), QStringLiteral("0 , 0"));
    MoveTo({301, 136}); // (-1526.25, 880)
    EXPECT_EQ(Reading(), QStringLiteral("-152 , 88"));
    MoveTo({0, 399}); // in the margin, and beyond it
    EXPECT_EQ(Reading(), QStringLiteral("-566 , -273"));

    // A 75 × 50 mm dial: 1.37 units per pixel, so a point 0.8 mm left of the centre exists.
    window.dial().Width = 750;
    window.dial().Height = 500;
    MoveTo({406, 206}); // (-8.2, -8.25)
    EXPECT_EQ(Reading(), QStringLiteral("0 , 0"));
    MoveTo({405, 193}); // (-9.6, 9.6)
    EXPECT_EQ(Reading(), QStringLiteral("-1 , 1"));
}

TEST_F(DialWindowTest, DisplayTogglesUsedTwiceKeepTheFlagButModifyTheDial) {
    struct Row {
        const char* item;
        Flag Sundial::*flag;
        void (DialWindow::*click)();
    };
    const Row rows[] = {{"Axes1", &Sundial::ShowAxes, &DialWindow::ToggleAxes},
                        {"Pages1", &Sundial::ShowPages, &DialWindow::TogglePageGrid},
                        {"SousStylaire1", &Sundial::ShowSubstyle, &DialWindow::ToggleSubstyle},
                        {"Coordonnes1", &Sundial::ShowCoordinates, &DialWindow::ToggleCoordinates}};
    EXPECT_TRUE(Item("Pages1")->isEnabled());
    Sundial& dial = window.dial();
    (dial.*rows[0].flag).raw = 1; // any non-zero value counts as set
    for (const Row& row : rows) {
        dial.Modified = false;
        const std::int16_t before = (dial.*row.flag).raw;
        QAction* action = Item(row.item);
        const auto click = [&] {
            if (action->isEnabled()) {
                action->trigger();
            } else {
                (window.*row.click)();
            }
        };
        click();
        EXPECT_EQ((dial.*row.flag).raw, before == 0 ? -1 : 0) << row.item;
        EXPECT_EQ(action->isChecked(), before == 0) << row.item;
        click();
        EXPECT_EQ((dial.*row.flag).raw != 0, before != 0) << row.item;
        EXPECT_EQ(action->isChecked(), before != 0) << row.item;
        EXPECT_TRUE(dial.Modified) << row.item;
    }
}

TEST_F(DialWindowTest, ShadowItemSwitchesTheSimulation) {
    ShadowSimulation = false;
    QAction* shadow = Item("Ombredustyledroit1");
    shadow->trigger();
    EXPECT_TRUE(shadow->isChecked());
    EXPECT_TRUE(ShadowSimulation);
    shadow->trigger();
    EXPECT_FALSE(ShadowSimulation);

    EXPECT_EQ(host.timeTextUpdates, 2); // the host shows the instant, or clears it

    // Activation shows the program-wide state, which another window may have changed.
    ShadowSimulation = true;
    window.FormActivate();
    EXPECT_TRUE(shadow->isChecked());

    // The date and time dialog of the program's set shows without blocking.
    ProgramDialogs dialogs(nullptr);
    host.dialogs = &dialogs;
    Item("Heureducadran1")->trigger();
    SimulationTimeDialog& heure = dialogs.TimeDialog();
    EXPECT_TRUE(heure.isVisible());
    EXPECT_FALSE(heure.isModal());
    heure.hide();
    host.dialogs = nullptr;
}

TEST_F(DialWindowTest, AzimuthToolRunsModallyOnTheWindowsDial) {
    ProgramDialogs dialogs(nullptr);
    host.dialogs = &dialogs;
    ASSERT_TRUE(window.dial().Latitude.Set(-33.5));
    QString shownLatitude;
    ui.dialogScripts.push_back([&shownLatitude](QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("LatiText"))) {
            shownLatitude = label->text();
        }
    });
    Item("Dclinaisondusupport1")->trigger();
    EXPECT_EQ(ui.dialogRuns, std::vector<QString>{QStringLiteral("DecliSupport")});
    EXPECT_EQ(shownLatitude, QString::fromStdString(
                                 SunLatitudeText(-33.5, QLocale().decimalPoint().toStdString())));
    host.dialogs = nullptr;
}

TEST_F(DialWindowTest, CloseQuestionAnswers) {
    test::ScratchDir dir;
    const std::string file = dir / "cadran.sol";
    Sundial& dial = window.dial();
    ASSERT_TRUE(dial.FileName.SetUtf8(file));

    // The document window's close comes to the dial window, whose answer it obeys.
    QMdiArea area;
    auto* sub = area.addSubWindow(&window);
    dial.Modified = true;
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(sub->close());
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Enregistrer les modifications?"));
    EXPECT_EQ(ui.questions[0].caption, QString::fromStdString(file));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.questions[0].buttons, AskButtons::YesNoCancel);
    EXPECT_TRUE(dial.Modified);

    ui.answers = {Answer::No};
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_FALSE(dial.Modified);
    EXPECT_FALSE(std::filesystem::exists(file));

    // Not modified: no question.
    ui.questions.clear();
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_TRUE(ui.questions.empty());

    dial.Modified = true;
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_EQ(test::ReadBytes(file).size(), kSundialSize);
    EXPECT_FALSE(dial.Modified);

    // A save that fails keeps the window and its changes.
    ASSERT_TRUE(dial.FileName.SetUtf8(dir / "absent/cadran.sol"));
    dial.Modified = true;
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(dial.Modified);

    area.removeSubWindow(&window);
    window.setParent(nullptr);
}

TEST_F(DialWindowTest, CoordinateFileIsWrittenThenOpened) {
    test::ScratchDir dir;
    Sundial& dial = window.dial();
    ASSERT_TRUE(dial.FileName.SetUtf8(dir / "mon.cadran.sol"));
    const std::string listing = dir / "coordonnées.txt";

    ui.openFiles = {{}}; // cancelled: nothing
    window.WriteCoordinatesFile();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogOptions& options = ui.fileDialogs[0];
    EXPECT_EQ(options.title, QStringLiteral("Fichier des coordonnées"));
    EXPECT_EQ(options.filter, QStringLiteral("Fichier texte (*.txt);;CSV (*.csv)"));
    EXPECT_EQ(options.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(options.proposedName, QString::fromStdString(dir / "mon.cadran.txt"));
    EXPECT_TRUE(ui.openedTextFiles.empty());

    ui.openFiles = {{QString::fromStdString(listing)}};
    window.WriteCoordinatesFile();
    EXPECT_EQ(test::ReadBytes(listing).rfind("//  CADRAN : ", 0), 0u);
    ASSERT_EQ(ui.openedTextFiles.size(), 1u);
    EXPECT_EQ(ui.openedTextFiles[0], QString::fromStdString(listing));
    EXPECT_TRUE(ui.questions.empty());

    // A folder that cannot be written to.
    const std::string absent = dir / "absent";
    ui.openFiles = {{QString::fromStdString(absent + "/x.txt")}};
    window.WriteCoordinatesFile();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, QStringLiteral("Ecriture impossible dans l'unité: ") +
                                        QString::fromStdString(absent));
    EXPECT_EQ(ui.questions[0].caption, QStringLiteral("Fichier des coordonnées"));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.openedTextFiles.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(absent));

    // A name without an extension gets one.
    ASSERT_TRUE(dial.FileName.SetUtf8("SansNom"));
    window.WriteCoordinatesFile();
    EXPECT_EQ(ui.fileDialogs.back().proposedName, QStringLiteral("SansNom.txt"));
}

TEST_F(DialWindowTest, CoordinateFileIsCsvByItsTypeOrItsExtension) {
    test::ScratchDir dir;
    ASSERT_TRUE(window.dial().FileName.SetUtf8(dir / "cadran.sol"));
    struct Case {
        const char* name;
        QString filter; // the type picked in the dialog
        bool csv;
    };
    const QString text = QStringLiteral("Fichier texte (*.txt)");
    const QString csv = QStringLiteral("CSV (*.csv)");
    const Case cases[] = {
        {"a.txt", text, false}, {"b.csv", text, true}, {"c.CSV", text, true},
        {"d.txt", csv, false},  {"e.csv", csv, true},  {"f.dat", csv, true},
        {"g.dat", text, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir / c.name;
        ui.openFiles = {{QString::fromStdString(path)}};
        ui.chosenFilters = {c.filter};
        window.WriteCoordinatesFile();
        const std::string written = test::ReadBytes(path);
        EXPECT_EQ(written.rfind("family,line,x_mm,y_mm\r\n", 0) == 0, c.csv) << c.name;
        EXPECT_EQ(written.rfind("//  CADRAN : ", 0) == 0, !c.csv) << c.name;
    }
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(DialWindowTest, CoordinateFileFailuresAreToldAndKeepTheOldFile) {
    test::ScratchDir dir;
    ASSERT_TRUE(window.dial().FileName.SetUtf8(dir / "cadran.sol"));
    const std::string listing = dir / "cadran.txt";
    test::WriteBytes(listing, "old listing");
    std::filesystem::create_directory(dir / "folder.txt");
    const QString caption = QStringLiteral("Fichier des coordonnées");

    // Refused before the trace: a folder in the file's place, a path through a file.
    const std::string refused[] = {dir / "folder.txt", dir / "cadran.txt/x.txt"};
    for (const std::string& path : refused) {
        ui.questions.clear();
        ui.openFiles = {{QString::fromStdString(path)}};
        window.WriteCoordinatesFile();
        ASSERT_EQ(ui.questions.size(), 1u) << path;
        EXPECT_EQ(ui.questions[0].text, QStringLiteral("Ecriture impossible dans l'unité: ") +
                                            QFileInfo(QString::fromStdString(path)).absolutePath());
        EXPECT_EQ(ui.questions[0].caption, caption);
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    }

    // The disk refuses the listing halfway: told as an input/output error, the old file kept,
    // nothing left beside it.
    const std::vector<std::string> names = test::FolderNames(dir.path());
    ui.questions.clear();
    ui.openFiles = {{QString::fromStdString(listing)}};
    {
        const test::FileSizeLimit limit(512);
        window.WriteCoordinatesFile();
    }
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.startsWith(QStringLiteral("Erreur d'entrée/sortie: ") +
                                                QString::fromStdString(listing) +
                                                QStringLiteral("\n")))
        << ui.questions[0].text.toStdString();
    EXPECT_TRUE(ui.questions[0].text.contains(QStringLiteral("File too large")));
    EXPECT_EQ(ui.questions[0].caption, caption);
    EXPECT_EQ(test::ReadBytes(listing), "old listing");
    EXPECT_EQ(test::FolderNames(dir.path()), names);
    EXPECT_TRUE(ui.openedTextFiles.empty());

    // Then written whole over it.
    ui.questions.clear();
    ui.openFiles = {{QString::fromStdString(listing)}};
    window.WriteCoordinatesFile();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(test::ReadBytes(listing).rfind("//  CADRAN : " + (dir / "cadran.sol") + "\r\n", 0),
              0u);
    EXPECT_EQ(test::FolderNames(dir.path()), names);

    // The dial's own file, chosen by mistake, is not replaced by its listing.
    window.SetHasFile(true);
    ASSERT_TRUE(window.SaveDial());
    const std::string sol = test::ReadBytes(dir / "cadran.sol");
    ui.questions.clear();
    ui.openFiles = {{QString::fromStdString(dir / "cadran.sol")}};
    window.WriteCoordinatesFile();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.startsWith(QStringLiteral("Ce fichier est celui du cadran")));
    EXPECT_EQ(test::ReadBytes(dir / "cadran.sol"), sol);
}

TEST_F(DialWindowTest, WhenNoEditorOpensTheCoordinateFileItsPlaceIsTold) {
    test::ScratchDir dir;
    ASSERT_TRUE(window.dial().FileName.SetUtf8(dir / "cadran.sol"));
    const bool savedEnglish = EnglishUI;
    struct Case {
        bool english;
        QString caption;
        QString text;
    };
    const Case cases[] = {
        {false, QStringLiteral("Fichier des coordonnées"),
         QStringLiteral("Le fichier des coordonnées est enregistré ici :\n")},
        {true, QStringLiteral("TextFile of coordinates"),
         QStringLiteral("The coordinates file was written here:\n")},
    };
    ui.textEditorStarts = false;
    for (const Case& c : cases) {
        EnglishUI = c.english;
        const QString path = QString::fromStdString(dir / (c.english ? "en.txt" : "fr.txt"));
        ui.questions.clear();
        ui.openFiles = {{path}};
        window.WriteCoordinatesFile();
        EXPECT_TRUE(std::filesystem::exists(path.toStdString()));
        ASSERT_EQ(ui.openedTextFiles.size(), c.english ? 2u : 1u);
        ASSERT_EQ(ui.questions.size(), 1u) << c.english;
        EXPECT_EQ(ui.questions[0].text, c.text + path);
        EXPECT_EQ(ui.questions[0].caption, c.caption);
        EXPECT_EQ(ui.questions[0].icon, MessageIcon::Information);
        EXPECT_EQ(ui.questions[0].buttons, AskButtons::Ok);
    }
    EnglishUI = savedEnglish;
}

TEST_F(DialWindowTest, PictureFilesAreKeptWhenTheRecordCanHoldThem) {
    Sundial& dial = window.dial();
    QAction* erase = Item("Effacement1");

    const QString wallpaper = QStringLiteral("/images/mur é.jpg");
    ui.openFiles = {{wallpaper}};
    EXPECT_TRUE(Item("Lecture1")->isEnabled());
    window.ChooseWallpaper();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, QStringLiteral("Papier peint"));
    EXPECT_TRUE(ui.fileDialogs[0].filter.startsWith(
        QStringLiteral("Tout fichier:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg (*.bmp *.emf")));
    EXPECT_EQ(QString::fromStdString(dial.WallpaperFile.Utf8()), wallpaper);
    EXPECT_TRUE(dial.Modified);
    EXPECT_TRUE(erase->isEnabled());

    // A path is cut to 255 characters; one with a character the record cannot hold is refused.
    dial.Modified = false;
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('a'));
    const QString greek = QStringLiteral("/images/Ωmega.jpg");
    ui.openFiles = {{longPath}, {greek}};
    Item("Photog1")->trigger();
    EXPECT_EQ(ui.fileDialogs.back().title, QStringLiteral("Photographie du cadran"));
    EXPECT_EQ(QString::fromStdString(dial.PhotoFile.Utf8()), longPath.left(255));
    EXPECT_TRUE(dial.Modified);
    window.ChoosePhotograph();
    EXPECT_EQ(ui.fileDialogs.back().proposedName, longPath.left(255));
    EXPECT_EQ(QString::fromStdString(dial.PhotoFile.Utf8()), longPath.left(255));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(ui.questions[0].text.endsWith(greek));

    dial.Modified = false;
    erase->trigger();
    EXPECT_TRUE(dial.WallpaperFile.empty());
    EXPECT_TRUE(dial.Modified);
    EXPECT_FALSE(erase->isEnabled());
}

// The wallpaper chosen is drawn over the dial. When its file is gone, the window says so once
// for that file, in the interface's language, and the record keeps the name; another file, or
// another window, says so again. The file put back is drawn again.
TEST_F(DialWindowTest, AWallpaperGoneIsToldOncePerWindowAndFileAndKept) {
    test::ScratchDir dir;
    const QString path = QString::fromStdString(dir / "mur.JPG");
    QImage quarters(100, 50, QImage::Format_RGB32);
    quarters.fill(Qt::red);
    for (int y = 0; y < 50; ++y) {
        for (int x = 50; x < 100; ++x) {
            quarters.setPixelColor(x, y, y < 25 ? Qt::green : Qt::blue);
        }
    }
    ASSERT_TRUE(quarters.save(path, "JPEG", 95));
    Sundial& dial = window.dial();
    ui.openFiles = {{path}};
    window.ChooseWallpaper();
    ASSERT_EQ(QString::fromStdString(dial.WallpaperFile.Utf8()), path);

    // Stretched over the dial: red on the left, green top right, blue bottom right.
    const QPoint centre = DeviceOf(0, 0);
    const auto drawn = [&](const QImage& image) {
        const auto near = [](QColor got, QColor want) {
            return std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                       std::abs(got.blue() - want.blue()) <
                   90;
        };
        return near(image.pixelColor(centre + QPoint(-200, 150)), Qt::red) &&
               near(image.pixelColor(centre + QPoint(200, -150)), Qt::green) &&
               near(image.pixelColor(centre + QPoint(200, 150)), Qt::blue);
    };
    EXPECT_TRUE(drawn(window.grab().toImage()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.questions.empty());

    ASSERT_TRUE(std::filesystem::remove(path.toStdString()));
    dial.Modified = false;
    const QImage without = window.grab().toImage();
    // The box waits for the end of the paint: it runs an event loop of its own.
    EXPECT_TRUE(ui.questions.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, path);
    EXPECT_EQ(ui.questions[0].caption, QStringLiteral("Papier peint introuvable"));
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(QString::fromStdString(dial.WallpaperFile.Utf8()), path);
    EXPECT_FALSE(dial.Modified);
    EXPECT_TRUE(Item("Effacement1")->isEnabled());
    EXPECT_EQ(without.pixelColor(centre + QPoint(-200, 150)), QColor(Qt::white));
    // Painted again, at another size too: nothing more is said of that file.
    EXPECT_EQ(window.grab().toImage(), without);
    window.resize(800, 420);
    window.grab();
    window.resize(825, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.questions.size(), 1u);

    // Another file gone is told; so is the first in another window, in its language.
    const QString other = QString::fromStdString(dir / "autre.bmp");
    ASSERT_TRUE(dial.WallpaperFile.SetUtf8(other.toStdString()));
    window.grab();
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[1].text, other);
    DialWindow second(host);
    second.resize(825, 400);
    ASSERT_TRUE(second.dial().WallpaperFile.SetUtf8(path.toStdString()));
    {
        const ScopedEnglishUI english(true);
        second.grab();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.questions.size(), 3u);
    EXPECT_EQ(ui.questions[2].text, path);
    EXPECT_EQ(ui.questions[2].caption, QStringLiteral("Wallpaper not found"));

    // Put back, the picture is drawn again by the next paint, without a word.
    ASSERT_TRUE(dial.WallpaperFile.SetUtf8(path.toStdString()));
    ASSERT_TRUE(quarters.save(path, "JPEG", 95));
    EXPECT_TRUE(drawn(window.grab().toImage()));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.questions.size(), 3u);
}

TEST_F(DialWindowTest, CopyPutsAMetafileSvgAndAnImageOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    window.CopyDialPicture();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The enhanced metafile of the view over the window's outer size.
    const QByteArray emf = data->data(QStringLiteral("image/x-emf"));
    const test::Metafile metafile = test::ReadEmf(emf.toStdString());
    ASSERT_EQ(metafile.failure, "");
    EXPECT_EQ(metafile.emf.bounds, (Rect{0, 0, 824, 399}));
    EXPECT_FALSE(metafile.Of(test::Kind::Text).empty());
    EXPECT_FALSE(metafile.Of(test::Kind::Polyline).empty());
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 825 400\""));
    ASSERT_TRUE(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(825, 400));
    // No background: outside the dial the picture is clear, inside it is the dial colour.
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    EXPECT_EQ(image.pixelColor(300, 60), QColor(Qt::white));
}

// Programs that paste the first format they know get a drawing: LibreOffice reads the
// enhanced metafile under its own name, and the bitmap is the last choice of all.
TEST_F(DialWindowTest, CopyOffersTheDrawingsBeforeTheBitmap) {
    QGuiApplication::clipboard()->clear();
    window.CopyDialPicture();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString libreOfficeEmf =
        QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"");
    const QStringList formats = data->formats();
    ASSERT_FALSE(formats.isEmpty());
    EXPECT_EQ(formats.first().toStdString(), libreOfficeEmf.toStdString());
    EXPECT_EQ(formats.last().toStdString(), "application/x-qt-image");
    const QByteArray emf = data->data(libreOfficeEmf);
    const test::Metafile metafile = test::ReadEmf(emf.toStdString());
    ASSERT_EQ(metafile.failure, "");
    EXPECT_FALSE(metafile.Of(test::Kind::Polyline).empty());
    EXPECT_EQ(emf, data->data(QStringLiteral("image/x-emf")));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(svg.isValid());
    EXPECT_LT(formats.indexOf(QStringLiteral("image/svg+xml")), formats.size() - 1);
    EXPECT_TRUE(data->hasImage());
}

// The window keeps the dial it drew: an unchanged view is not traced again, while a change of
// the record, of the window's size or of a display option is; the shadow's ticks trace nothing.
TEST_F(DialWindowTest, RepaintsTraceTheDialOnlyWhenWhatItShowsHasChanged) {
    ShadowSimulation = false;
    Sundial& dial = window.dial();
    dial.ShowCoordinates = true;
    const QImage first = window.grab().toImage();
    unsigned long traces = TraceDialCount;
    EXPECT_EQ(window.grab().toImage(), first);
    EXPECT_EQ(TraceDialCount, traces);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a field of the record", [&] { dial.Width = 6000; }},
        {"a colour", [&] { dial.LineColors[kLineOutline] = 0x0000FF; }},
        {"the window's size", [&] { window.resize(700, 420); }},
        {"a display option", [&] { window.ToggleAxes(); }},
        {"the dial's font", [&] { dial.DialFont.lfHeight = -300; }},
        {"the small font", [&] { SmallLogFont.lfHeight = 60; }},
    };
    const LogFont savedSmall = SmallLogFont;
    QImage before = first;
    for (const Change& change : changes) {
        change.make();
        traces = TraceDialCount;
        const QImage after = window.grab().toImage();
        EXPECT_EQ(TraceDialCount, traces + 1) << change.what;
        EXPECT_NE(after, before) << change.what;
        EXPECT_EQ(window.grab().toImage(), after) << change.what;
        EXPECT_EQ(TraceDialCount, traces + 1) << change.what;
        before = after;
    }
    SmallLogFont = savedSmall;

    // The shadow moves over the kept dial.
    const DateTimeValue savedTime = SimulationTime;
    dial.ShowCoordinates = false;
    dial.StyleFootY = -1500;
    dial.ShowSubstyle = true;
    window.grab();
    ShadowSimulation = true;
    SimulationTime = EncodeDateTime({2026, 6, 21, 9, 0, 0, 0});
    const QImage nine = window.grab().toImage();
    traces = TraceDialCount;
    SimulationTime = EncodeDateTime({2026, 6, 21, 9, 1, 0, 0});
    const QImage minuteLater = window.grab().toImage();
    SimulationTime = EncodeDateTime({2026, 6, 21, 15, 0, 0, 0});
    const QImage afternoon = window.grab().toImage();
    EXPECT_EQ(TraceDialCount, traces);
    EXPECT_NE(minuteLater, nine);
    EXPECT_NE(afternoon, minuteLater);
    ShadowSimulation = false;
    EXPECT_NE(window.grab().toImage(), afternoon);
    EXPECT_EQ(TraceDialCount, traces);
    SimulationTime = savedTime;
}

TEST_F(DialWindowTest, PaintingFitsTheDialInItsOwnFont) {
    Sundial& dial = window.dial();
    dial.BackgroundColor = 0x00FF00; // green
    dial.DialColor = 0xFFFFFF;
    dial.LineColors[kLineOutline] = 0x0000FF; // red: the trace draws the outline over the view's
    dial.DialFont.lfHeight = -200;
    dial.DialType = kDialAnalemmatic;

    // The window letters its dial in the dial's font, whatever font another window made the
    // program's: the same picture with another program font, another with another dial font.
    DialLogFont.lfHeight = -99;
    const QImage image = window.grab().toImage();
    DialLogFont.lfHeight = -500;
    EXPECT_EQ(window.grab().toImage(), image);
    dial.DialFont.lfHeight = -400;
    EXPECT_NE(window.grab().toImage(), image);
    dial.DialFont.lfHeight = -200;

    // The 750 × 500 mm dial spans about 545 × 364 pixels, centred in 825 × 400.
    const QPoint topLeft = DeviceOf(-3750, 2500);
    const QPoint bottomRight = DeviceOf(3750, -2500);
    EXPECT_NEAR(bottomRight.x() - topLeft.x(), 545, 1);
    EXPECT_NEAR(bottomRight.y() - topLeft.y(), 364, 1);
    EXPECT_EQ(topLeft.x() + bottomRight.x(), 824);
    const int y = 200 - 100; // along the left edge, clear of the lines
    EXPECT_EQ(image.pixelColor(topLeft.x(), y), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(topLeft.x() - 3, y), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(topLeft.x() + 3, y), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::green));

    // The menu follows the record on every paint.
    EXPECT_FALSE(Item("Style1")->isEnabled());
    EXPECT_FALSE(Item("SousStylaire1")->isVisible());
    dial.DialType = kDialBifilar;
    window.grab();
    EXPECT_TRUE(Item("Style1")->isEnabled());
    EXPECT_FALSE(Item("SousStylaire1")->isVisible());
}

} // namespace
} // namespace umbrak

namespace umbrak {
namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// With the program's tracing away from the windows, a dense dial's window shows its dial
// without lines at once, is called to paint again when the lines are done, and then shows
// what a window tracing while it paints shows. Closing a window while it traces is safe.
TEST(FormUmbrakBackground, ADenseDialIsPaintedWholeOnceItsLinesAreDone) {
    test::StubHost host;
    const int savedWait = TraceWaitMs;
    const auto dense = [](Sundial& dial) {
        dial.ShowCoordinates = true;
        dial.ArcStep = 1;
        dial.ShowSinuousHours = dial.ShowLegalHours = dial.ShowSolstices = true;
        dial.StyleFootY = -1500;
    };
    TraceWaitMs = -1;
    DialWindow straight(host);
    straight.resize(600, 400);
    dense(straight.dial());
    const QImage whole = straight.grab().toImage();

    TraceWaitMs = 0;
    DialWindow window(host);
    window.resize(600, 400);
    dense(window.dial());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents(); // the paints the showing asked for
    const QImage first = window.grab().toImage();
    EXPECT_NE(first, whole);
    PaintCounter counter;
    window.installEventFilter(&counter);
    // The lines are done within the time of a trace: the window is asked to paint again.
    for (int i = 0; i < 6000 && counter.paints == 0; ++i) {
        QTest::qWait(5);
    }
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(window.grab().toImage(), whole);

    // Resized, the window shows the dial without its lines until its size has settled, then
    // the whole dial at the new size.
    straight.resize(640, 420);
    const QImage wholeLarger = straight.grab().toImage();
    window.resize(640, 420);
    QCoreApplication::processEvents();
    EXPECT_NE(window.grab().toImage(), wholeLarger);
    QImage shown;
    for (int i = 0; i < 6000 && shown != wholeLarger; ++i) {
        QTest::qWait(5);
        shown = window.grab().toImage();
    }
    EXPECT_EQ(shown, wholeLarger);

    {
        DialWindow closing(host);
        closing.resize(600, 400);
        dense(closing.dial());
        closing.grab();
    } // gone while tracing: it stops and waits for its thread
    TraceWaitMs = savedWait;
}

// A window reads its wallpaper away from its paint: a picture whose helper has not answered
// yet leaves the paint to draw the dial without it, and the window paints again, with it, once
// it is read. A metafile is rendered once, into an image that later paints draw.
TEST(FormUmbrakPictures, APaintDoesNotWaitForASlowPictureWhichFollowsOnceRead) {
    test::ScriptedUi ui;
    test::StubHost host;
    test::ScratchDir dir;
    // The helper waits for the test's word, then writes a drawing: red left, blue right.
    const std::string go = dir / "go";
    test::WriteBytes(dir / "drawing.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
                     "viewBox=\"0 0 200 100\"><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" "
                     "fill=\"#ff0000\"/><rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" "
                     "fill=\"#0000ff\"/></svg>\n");
    const std::string helper = dir / "helper.sh";
    test::WriteBytes(helper, "#!/bin/sh\nwhile [ ! -e '" + go +
                                 "' ]; do sleep 0.02; done\nexec cat '" + (dir / "drawing.svg") +
                                 "'\n");
    std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
    const MetafileDecoder savedDecoder = CurrentMetafileDecoder();
    SetMetafileDecoder({helper, 60000, std::int64_t{1} << 20});
    DrawnPictures().Clear();
    test::WriteBytes(dir / "mur.emf", "the helper reads nothing of it");
    const int savedWait = PictureWaitMs;
    PictureWaitMs = 0;

    {
        DialWindow window(host);
        window.resize(825, 400);
        ASSERT_TRUE(window.dial().WallpaperFile.SetUtf8(dir / "mur.emf"));
        // The colour a paint gives 3 pixels in from the dial's top left or top right corner,
        // clear of the lines.
        const auto colourAt = [&window](bool left) {
            const Sundial& dial = window.dial();
            NullSurface mapping;
            ViewMapping(mapping, dial, {0, 0, window.width(), window.height()});
            const Point p =
                mapping.LogicalToDevice({(left ? -1 : 1) * dial.Width / 2, dial.Height / 2});
            return window.grab().toImage().pixelColor(p.x + (left ? 3 : -4), p.y + 3);
        };

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The helper waits: the paint is over all the same, the dial drawn without the picture.
        EXPECT_EQ(colourAt(true), QColor(Qt::white));
        PaintCounter counter;
        window.installEventFilter(&counter);
        const std::int64_t rendersBefore = VectorRenderCount();

        test::WriteBytes(go, "");
        for (int i = 0; i < 6000 && counter.paints == 0; ++i) {
            QTest::qWait(5);
        }
        EXPECT_EQ(counter.paints, 1); // the window was asked to paint again
        window.removeEventFilter(&counter);
        EXPECT_EQ(colourAt(true), QColor(Qt::red));
        EXPECT_EQ(colourAt(false), QColor(Qt::blue));
        EXPECT_EQ(VectorRenderCount(), rendersBefore + 1); // into its image, once

        // The dial drawn again (another size, another record) draws the picture from its image.
        window.resize(700, 380);
        EXPECT_EQ(colourAt(true), QColor(Qt::red));
        window.dial().Width = 6000;
        EXPECT_EQ(colourAt(false), QColor(Qt::blue));
        EXPECT_EQ(VectorRenderCount(), rendersBefore + 1);
        EXPECT_TRUE(ui.questions.empty());
    }
    PictureWaitMs = savedWait;
    SetMetafileDecoder(savedDecoder);
    DrawnPictures().Clear();
}

// The parameters and colours dialogs edit the record while they are open; cancelling them
// must give back every byte, including what they changed meanwhile. The parameters dialog
// repaints after a cancel, the colours dialog does not.
TEST(FormUmbrakSnapshot, CancelPutsBackEveryByteOkMarksTheDialChanged) {
    test::StubHost host;
    DialWindow window(host);
    window.resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.dial().Modified = false;
    const Sundial before = window.dial();
    const auto editAndAnswer = [](bool ok) {
        return [ok](Sundial& dial) {
            dial.Width = 1234;
            (void)dial.Motto.SetUtf8("changed while open");
            dial.Reserved2190[5] = 9;
            return ok;
        };
    };
    EXPECT_FALSE(window.EditWithSnapshot(editAndAnswer(false), DialWindow::AfterCancel::Repaint));
    EXPECT_EQ(std::memcmp(&window.dial(), &before, sizeof(Sundial)), 0);
    EXPECT_EQ(counter.paints, 1);
    EXPECT_FALSE(window.EditWithSnapshot(editAndAnswer(false), DialWindow::AfterCancel::Leave));
    EXPECT_EQ(std::memcmp(&window.dial(), &before, sizeof(Sundial)), 0);
    EXPECT_EQ(counter.paints, 1) << "a cancelled colours dialog repainted";

    EXPECT_TRUE(window.EditWithSnapshot(editAndAnswer(true), DialWindow::AfterCancel::Leave));
    EXPECT_EQ(window.dial().Width, 1234);
    EXPECT_TRUE(window.dial().Modified);
    EXPECT_EQ(counter.paints, 2);
    window.removeEventFilter(&counter);
}

} // namespace
} // namespace umbrak

namespace umbrak {
namespace {

// The page grid over the view: shown with ShowPages, cut to the printer's paper as it is at
// each paint, each page labelled in grey (127, 127, 127) at its centre.
TEST_F(DialWindowTest, PageGridShowsThePrintersPagesOverTheDial) {
    ProgramPrinter printer;
    QPrinter& device = printer.printer();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    ASSERT_TRUE(device.setPageSize(QPageSize(QPageSize::A4)));
    Sundial& dial = window.dial();
    dial.Width = 7500;
    dial.Height = 5000;

    // How many labels of `grid` the window shows where they belong: the 16-pixel square right
    // of and below each label's point (its top-left corner) holds the strokes of a grey "P"
    // and digit, more grey pixels than the edge of an anti-aliased black line can give.
    const auto labelsShown = [&](const PageGrid& grid) {
        const QImage image = window.grab().toImage();
        int shown = 0;
        for (int n = 1; n <= grid.count(); ++n) {
            const PagePoint label = GridPageAt(grid, n).labelPoint;
            const QPoint at = DeviceOf(label.x, label.y);
            int grey = 0;
            for (int y = at.y(); y < at.y() + 16; ++y) {
                for (int x = at.x(); x < at.x() + 16; ++x) {
                    grey += image.pixel(x, y) == qRgb(127, 127, 127);
                }
            }
            shown += grey >= 10;
        }
        return shown;
    };
    const PageGrid a4 = MakePageGrid(dial.Width, dial.Height, {2000, 2870});
    const PageGrid a3 = MakePageGrid(dial.Width, dial.Height, {2870, 4100});
    ASSERT_EQ(a4.count(), 8); // 4 x 2 pages
    ASSERT_EQ(a3.count(), 6); // 3 x 2 pages

    dial.ShowPages = true;
    EXPECT_EQ(labelsShown(a4), 0) << "no printer, no grid";
    host.printer = &printer;
    dial.ShowPages = false;
    EXPECT_EQ(labelsShown(a4), 0);
    dial.ShowPages = true;
    EXPECT_EQ(labelsShown(a4), 8);
    // Another paper in the printer set-up: the next paint shows its pages.
    ASSERT_TRUE(device.setPageSize(QPageSize(QPageSize::A3)));
    EXPECT_EQ(labelsShown(a3), 6);
    EXPECT_EQ(labelsShown(a4), 0);
}

} // namespace
} // namespace umbrak

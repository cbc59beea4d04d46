// SPDX-License-Identifier: GPL-3.0-or-later
// Dials designed only through the window's editing dialogs, as a user does, then saved: each
// file must hold exactly what the command-line tool makes from the same values.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fields.h"
#include "model/sundialfile.h"
#include "support/dialogwindow.h"
#include "support/testsupport.h"
#include "ui/dialogs/positiondialog.h"

namespace umbrak {
namespace {

using Script = std::function<void(QDialog&)>;

using test::Click;
using test::Control;

void Spin(QDialog& d, const char* name, int value) {
    if (QSpinBox* box = Control<QSpinBox>(d, name)) {
        box->setValue(value);
    }
}

// A check box or radio button brought to `on` by the user's click.
void Check(QDialog& d, const char* name, bool on) {
    if (QAbstractButton* button = Control<QAbstractButton>(d, name);
        button && button->isChecked() != on) {
        button->click();
    }
}

// A decimal box of the position dialog, typed as the user would (in the locale's notation).
void Type(QDialog& d, const char* name, const QString& text) {
    if (auto* box = Control<QAbstractSpinBox>(d, name)) {
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, text);
    }
}

// Leaving a field, as when the user tabs out of it.
void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

// The dump of a record as the command-line tool writes it, one "Field=value" per field, less
// what is not the user's design: the file's name, the unsaved-changes flag, and the points a
// drawing leaves in the record.
std::map<std::string, std::string> DesignOf(const Sundial& dial) {
    std::map<std::string, std::string> design;
    for (const FieldInfo& field : SundialFields()) {
        if (field.name == "FileName" || field.name == "Modified" || field.name == "PoleX" ||
            field.name == "PoleY" || field.name == "AltitudeStyleLength") {
            continue;
        }
        design[field.name] = FormatField(dial, field);
    }
    return design;
}

class DialogDesignTest : public test::DialogWindowTest {
protected:
    // Saves the designed dial and reads the file back.
    Sundial SavedAndReloaded() {
        const std::string path = (dir.path() / "design.sol").string();
        EXPECT_TRUE(window.dial().FileName.SetUtf8(path));
        EXPECT_TRUE(window.SaveDial());
        Sundial loaded{};
        EXPECT_TRUE(LoadSundial(loaded, path));
        return loaded;
    }

    // The record `umbrak-cli new` makes from `fields`.
    std::map<std::string, std::string> CliDesign(const std::vector<std::string>& fields) {
        const std::string path = (dir.path() / "cli.sol").string();
        std::vector<std::string> args{"new", path};
        args.insert(args.end(), fields.begin(), fields.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), kExitOk) << err.str();
        Sundial dial{};
        EXPECT_TRUE(LoadSundial(dial, path));
        return DesignOf(dial);
    }

    void ExpectSameDesign(const std::vector<std::string>& fields) {
        const std::map<std::string, std::string> expected = CliDesign(fields);
        const std::map<std::string, std::string> designed = DesignOf(SavedAndReloaded());
        for (const auto& [name, value] : expected) {
            EXPECT_EQ(designed.at(name), value) << name;
        }
        EXPECT_TRUE(window.dial().Modified == 0); // saved
    }

    test::ScratchDir dir;
};

// A horizontal dial at a place picked on the map, with legal hours, the zodiac dates and a
// motto from the list.
TEST_F(DialogDesignTest, HorizontalDialAtAPlacePickedOnTheMap) {
    int pickedLatitude = 0;
    int pickedLongitude = 0;
    Command("Latitude1", [&](QDialog& d) {
        QWidget* map = Control<QWidget>(d, "Image1");
        ASSERT_NE(map, nullptr);
        // A point a little east of Greenwich and well north of the equator.
        const int w = map->width();
        const int h = map->height();
        const QPoint p(w / 2 + w / 180, h / 2 - h * 49 / 180);
        QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, p);
        pickedLatitude =
            Control<QDoubleSpinBox>(d, "LatiDegreEdit") != nullptr
                ? static_cast<int>(Control<QDoubleSpinBox>(d, "LatiDegreEdit")->value())
                : Control<QLineEdit>(d, "LatiDegreEdit")->text().toInt();
        pickedLongitude =
            Control<QDoubleSpinBox>(d, "LongiDegreEdit") != nullptr
                ? static_cast<int>(Control<QDoubleSpinBox>(d, "LongiDegreEdit")->value())
                : Control<QLineEdit>(d, "LongiDegreEdit")->text().toInt();
        EXPECT_TRUE(Control<QAbstractButton>(d, "RadioNord")->isChecked());
        EXPECT_TRUE(Control<QAbstractButton>(d, "RadEst")->isChecked());
        Click(d, "BitBtn1");
    });
    EXPECT_NEAR(pickedLatitude, 49, 1);
    EXPECT_NEAR(pickedLongitude, 2, 1);

    Command("Paramtrage1", [](QDialog& d) {
        Spin(d, "LargeurEdit", 400);
        Spin(d, "HauteurEdit", 300);
        Click(d, "Horizontal0Btn");
        Click(d, "PleinSudBtn");
        Spin(d, "gEdit", 60);
        Spin(d, "gxEdit", 0);
        Spin(d, "gyEdit", -50);
        Check(d, "HLegaleCB", true);
        Check(d, "DemiHeureCB", true);
        Check(d, "ZodiaqueCB", true);
        Control<QComboBox>(d, "DeviseBox")->setCurrentText(QStringLiteral("CARPE DIEM"));
        Spin(d, "DevxEdit", 0);
        Spin(d, "DevyEdit", -120);
        Click(d, "BitBtn1");
    });
    EXPECT_TRUE(window.dial().Modified != 0);

    ExpectSameDesign({"DialType=1",
                      "Latitude=" + std::to_string(pickedLatitude),
                      "Longitude=" + std::to_string(-pickedLongitude),
                      "TimeZoneHours=0",
                      "Width=4000",
                      "Height=3000",
                      "Inclination=0",
                      "Declination=0",
                      "StyleLength=600",
                      "StyleFootX=0",
                      "StyleFootY=-500",
                      "ShowLegalHours=true",
                      "ShowHalfHours=true",
                      "ShowSolstices=true",
                      "Arcs[13]=21/1",
                      "Arcs[14]=21/2",
                      "Arcs[15]=21/4",
                      "Arcs[16]=21/5",
                      "Motto=CARPE DIEM",
                      "MottoX=0",
                      "MottoY=-1200"});
}

// A vertical wall declining west, with its place typed in degrees, minutes and seconds, a
// comment and its own colours.
TEST_F(DialogDesignTest, DecliningWallWithCommentAndColours) {
    Command("Latitude1", [](QDialog& d) {
        Type(d, "LatiDegreEdit", QStringLiteral("45"));
        Spin(d, "LatiMinEdit", 30);
        Spin(d, "LatiSecEdit", 36);
        Check(d, "RadioNord", true);
        Type(d, "LongiDegreEdit", QLocale().toString(4.5, 'f', 1));
        Check(d, "RadOuest", true);
        Spin(d, "GMTEdit", 1);
        Click(d, "BitBtn1");
    });
    Command("Paramtrage1", [](QDialog& d) {
        Spin(d, "LargeurEdit", 800);
        Spin(d, "HauteurEdit", 600);
        Click(d, "VerticalBtn");
        Spin(d, "DecliEdit", 23);
        Spin(d, "DecliMinEdit", 15);
        Check(d, "DecliOuestRB", true);
        Spin(d, "gEdit", 100);
        Spin(d, "gyEdit", 150);
        Spin(d, "IntervalleEdit", 15);
        Check(d, "EqTempsHiverCB", true);
        Check(d, "HSinCB", true);
        Spin(d, "RHsinEdit", 40);
        Click(d, "BitBtn1");
    });
    Command("Commemtaires1", [](QDialog& d) {
        auto* memo = Control<QPlainTextEdit>(d, "Memo1");
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Mur du jardin"));
        Click(d, "BitBtn1");
    });
    ui.colourAnswers = {true};
    ui.chosenColour = QColor(0x20, 0x40, 0x60);
    Command("Couleursetpaisseurs1", [](QDialog& d) {
        Click(d, "LigneHorBtn");
        Spin(d, "DemiHEdit", 5);
        Click(d, "OKBtn");
    });

    ExpectSameDesign({"DialType=1", "Latitude=45.51", "Longitude=4.5", "TimeZoneHours=1",
                      "Width=8000", "Height=6000", "Inclination=90", "Declination=-23.25",
                      "StyleLength=1000", "StyleFootX=0", "StyleFootY=1500", "HourInterval=15",
                      "ShowEotWinter=true", "ShowSinuousHours=true", "SecondLength=400",
                      "Comment=Mur du jardin", "LineColors[0]=00604020", "LineWidths[4]=5"});
}

// An analemmatic dial with the zodiac dates and one more date chosen in the date dialog.
TEST_F(DialogDesignTest, AnalemmaticDialWithZodiacDates) {
    Command("Type1", [](QDialog& d) {
        Click(d, "AnalemBtn");
        Click(d, "OKBtn");
    });
    EXPECT_EQ(window.dial().DialType, kDialAnalemmatic);
    Command("Paramtrage1", [this](QDialog& d) {
        Spin(d, "LargeurEdit", 3000);
        Spin(d, "HauteurEdit", 2000);
        Check(d, "ZodiaqueCB", true);
        // The first row, then 1 May through the date dialog.
        ui.dialogScripts.push_back([](QDialog& date) {
            Spin(date, "MoisEdit", 5);
            Spin(date, "JourEdit", 1);
            Click(date, "BitBtn1");
        });
        Click(d, "AjouterBtn");
        Click(d, "BitBtn1");
    });
    ExpectSameDesign({"DialType=5", "Width=30000", "Height=20000", "ShowSolstices=true",
                      "Arcs[1]=1/5", "Arcs[13]=21/1", "Arcs[14]=21/2", "Arcs[15]=21/4",
                      "Arcs[16]=21/5"});
}

// An altitude dial sized by its diameter.
TEST_F(DialogDesignTest, AltitudeDialSizedByItsDiameter) {
    Command("Type1", [](QDialog& d) {
        Click(d, "HauteurBtn");
        Click(d, "OKBtn");
    });
    Command("Paramtrage1", [](QDialog& d) {
        auto* diameter = Control<QSpinBox>(d, "DiametreEdit");
        ASSERT_TRUE(diameter->isVisibleTo(&d));
        diameter->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(diameter, QStringLiteral("100"));
        Leave(diameter); // leaving the diameter sets the width: round(100 pi) = 314 mm
        EXPECT_EQ(Control<QSpinBox>(d, "LargeurEdit")->value(), 314);
        Spin(d, "HauteurEdit", 200);
        Click(d, "BitBtn1");
    });
    ExpectSameDesign({"DialType=6", "Width=3140", "Height=2000"});
}

// A bifilar dial with its wires placed by Auto.
TEST_F(DialogDesignTest, BifilarDialWithAutomaticWires) {
    Command("Type1", [](QDialog& d) {
        Click(d, "BifilBtn");
        Click(d, "OKBtn");
    });
    Command("Paramtrage1", [](QDialog& d) {
        Click(d, "AutoFilsButton"); // from the stored height 5000: 50, 60, 0, 100 mm
        Spin(d, "DecliEdit", 10);
        Check(d, "DecliEstRB", true);
        Click(d, "BitBtn1");
    });
    ExpectSameDesign({"DialType=7", "StyleLength=500", "SecondLength=600", "StyleFootX=0",
                      "StyleFootY=1000", "Declination=10", "Inclination=90"});
}

} // namespace
} // namespace umbrak

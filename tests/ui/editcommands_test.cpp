// SPDX-License-Identifier: GPL-3.0-or-later
// The sundial window's editing commands: what each leaves in the record, the Modified flag,
// the menu and the main window's status bar, whatever way its dialog is left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QSpinBox>

#include <cstring>
#include <functional>

#include "support/dialogwindow.h"

namespace umbrak {
namespace {

using test::Click;
using test::Control;

bool SameBytes(const Sundial& a, const Sundial& b) {
    return std::memcmp(&a, &b, sizeof(Sundial)) == 0;
}

using EditCommandsTest = test::DialogWindowTest;

// Appliquer writes the record and the window shows it; Annuler, the close box, and edits of
// the date list all leave the record byte for byte as it was before the dialog opened.
TEST_F(EditCommandsTest, ParametersAreUndoneByEveryWayOutButOk) {
    const Sundial before = window.dial();
    for (const bool closeBox : {false, true}) {
        Command("Paramtrage1", [&](QDialog& d) {
            Control<QSpinBox>(d, "LargeurEdit")->setValue(900);
            Click(d, "AppliquerBtn");
            EXPECT_EQ(window.dial().Width, 9000); // applied at once
            // The preset box keeps its state between openings: make it checked by a click.
            auto* zodiac = Control<QAbstractButton>(d, "ZodiaqueCB");
            if (zodiac->isChecked()) {
                zodiac->click();
            }
            zodiac->click(); // the date slots change at once
            EXPECT_EQ(window.dial().Arcs[12].day, 21);
            if (closeBox) {
                d.close();
            } else {
                Click(d, "BtnAnnul");
            }
        });
        EXPECT_TRUE(SameBytes(window.dial(), before)) << (closeBox ? "close box" : "Annuler");
    }

    // The popup's item opens the same dialog; OK keeps the edits and marks the dial.
    Command("Paramtrer1", [&](QDialog& d) {
        Control<QSpinBox>(d, "HauteurEdit")->setValue(450);
        Click(d, "BitBtn1");
    });
    EXPECT_EQ(window.dial().Height, 4500);
    EXPECT_TRUE(window.dial().Modified != 0);
}

// What the parameters dialog applies shows at once, though the window keeps its last picture.
TEST_F(EditCommandsTest, AppliedParametersShowThroughTheKeptPicture) {
    const QImage before = window.grab().toImage();
    QImage applied;
    Command("Paramtrage1", [&](QDialog& d) {
        Control<QSpinBox>(d, "LargeurEdit")->setValue(500);
        Click(d, "AppliquerBtn");
        applied = window.grab().toImage();
        Click(d, "BtnAnnul");
    });
    EXPECT_NE(applied, before);
    EXPECT_EQ(window.grab().toImage(), before); // Annuler put the record back
}

TEST_F(EditCommandsTest, TypeChangeMarksTheDialAndHidesTheSubstyleItem) {
    QAction* substyle = window.findChild<QAction*>(QStringLiteral("SousStylaire1"));
    ASSERT_TRUE(substyle->isVisible());
    Command("Type1", [&](QDialog& d) { Click(d, "OKBtn"); }); // same type
    EXPECT_TRUE(window.dial().Modified == 0);

    Command("Type1", [&](QDialog& d) {
        Click(d, "BifilBtn");
        Click(d, "OKBtn");
    });
    EXPECT_EQ(window.dial().DialType, kDialBifilar);
    EXPECT_TRUE(window.dial().Modified != 0);
    EXPECT_FALSE(substyle->isVisible());
}

TEST_F(EditCommandsTest, PositionAndCommentRefreshTheStatusBar) {
    const int updates = host.statusBarUpdates;
    Command("Latitude1", [&](QDialog& d) { Click(d, "BitBtn2"); }); // Cancel
    EXPECT_EQ(host.statusBarUpdates, updates);
    EXPECT_TRUE(window.dial().Modified == 0);

    Command("Latitude1", [&](QDialog& d) {
        Click(d, "RadioSud");
        Click(d, "BitBtn1");
    });
    EXPECT_DOUBLE_EQ(window.dial().Latitude.Value(), -43.0);
    EXPECT_TRUE(window.dial().Modified != 0);
    EXPECT_EQ(host.statusBarUpdates, updates + 1);

    Command("Commentaire1", [&](QDialog& d) { Click(d, "BitBtn1"); }); // unchanged text
    EXPECT_EQ(host.statusBarUpdates, updates + 1);
}

TEST_F(EditCommandsTest, ColoursChosenThenCancelledAreUndone) {
    const Sundial before = window.dial();
    ui.colourAnswers = {true, true};
    ui.chosenColour = QColor(Qt::green);
    Command("Couleursetpaisseurs1", [&](QDialog& d) {
        Click(d, "ArcBtn");
        Click(d, "CadranButton");
        EXPECT_NE(window.dial().LineColors[5], before.LineColors[5]); // written at once
        Control<QSpinBox>(d, "ArcEdit")->setValue(7);
        Click(d, "CancelBtn");
    });
    EXPECT_TRUE(SameBytes(window.dial(), before));
}

} // namespace
} // namespace umbrak

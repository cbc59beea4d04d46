// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "model/sundial.h"
#include "support/scriptedui.h"
#include "ui/dialogs/dialtypedialog.h"

namespace umbrak {
namespace {

// The buttons of the kinds of dial, the code each gives and the picture it shows (none for
// the undetermined type).
struct TypeCase {
    // The value RunDialTypeDialog stores in Sundial::DialType when this row's button is chosen;
    // the tests narrow it to std::uint8_t before storing.
    int code;
    // Object name of the row's radio button in the dialog.
    const char* button;
    // Object name of the QLabel that should be the only one visible while this row's type is
    // selected; nullptr for kDialOther, where ShownPictures must return an empty string.
    const char* picture;
};
// Rows in the order the tests walk them; the checked-button test compares the row's and the other
// row's button pointers, so each row needs its own literal.
constexpr std::array<TypeCase, 5> kTypes{{
    {kDialOther, "SansTypeBtn", nullptr},
    {kDialPolarStyle, "VertBtn", "Image1"},
    {kDialAnalemmatic, "AnalemBtn", "Image2"},
    {kDialAltitude, "HauteurBtn", "Image3"},
    {kDialBifilar, "BifilBtn", "Image4"},
}};
// Every picture label ShownPictures checks, in the order their names are joined, so a result of
// "Image4" means only the bifilar picture is visible.
constexpr std::array<const char*, 4> kImages{"Image1", "Image2", "Image3", "Image4"};

// Each test gets a fresh scripted UI, dialog and default dial; the dialog is reused across several
// runs inside one test, so each run must show the dial's type again rather than the last click.
class DialTypeDialogTest : public ::testing::Test {
protected:
    // InitSundial gives the polar style type, which the later tests assert; Modified is cleared so
    // any change a run makes can be seen in the flag.
    DialTypeDialogTest() {
        InitSundial(dial);
        dial.Modified = false;
    }

    // Uses EXPECT rather than ASSERT so it can return a value; callers that go on to use the
    // pointer assert it again or rely on the name existing.
    QRadioButton* Button(QDialog& d, const char* name) {
        auto* button = d.findChild<QRadioButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Static and void so that ASSERT_NE can return early inside the dialog scripts when the push
    // button is missing.
    static void Press(QDialog& d, const char* name) {
        auto* button = d.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The pictures shown in the dialog, as a string of their names.
    static std::string ShownPictures(QDialog& d) {
        std::string shown;
        for (const char* name : kImages) {
            // Assumes every name in kImages exists as a QLabel child; a missing label would be
            // dereferenced as null.
            if (d.findChild<QLabel*>(QLatin1String(name))->isVisible()) {
                shown += name;
            }
        }
        return shown;
    }

    // Declared before the dialog, so its scripted answers are in place when the dialog is built
    // and runs.
    test::ScriptedUi ui;
    DialTypeDialog dialog;
    Sundial dial{};
};

// Checks the dialog's static form: name, title, fixed size, button captions and hints, tab order,
// default button, and the English texts.
TEST_F(DialTypeDialogTest, Form) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TypeCadDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Type de cadran"));
    EXPECT_EQ(dialog.size(), QSize(391, 440));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    const struct {
        const char* name;
        QString caption;
        QString hint;
    } buttons[] = {
        {"VertBtn", QStringLiteral("Cadran à style polaire"),
         QStringLiteral("Cest le type le plus courant.  Le style est fixe. Le cadran peut être "
                        "vertical, horizontal, déclinant, incliné...")},
        {"AnalemBtn", QStringLiteral("Cadran analemmatique"),
         QStringLiteral("Horizontal, style mobile en fonction de la date.")},
        {"BifilBtn", QStringLiteral("Cadran vertical bifilaire"),
         QStringLiteral("L'heure (et la date) est donnée au croisement des  ombres de deux fils.")},
        {"HauteurBtn", QStringLiteral("Cadran de hauteur"),
         QStringLiteral("Cadran solaire portatif, le style doit être tourné vers le soleil.")},
        {"SansTypeBtn", QStringLiteral("Autre type?"),
         QStringLiteral("Type non déterminé. Ne pas utiliser.")},
    };
    // Tab order as listed, from one button to the next.
    QWidget* previous = nullptr;
    // The rows are in tab order, so each button must follow the previous one directly in the focus
    // chain.
    for (const auto& b : buttons) {
        QRadioButton* button = Button(dialog, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.caption) << b.name;
        EXPECT_EQ(button->toolTip(), b.hint) << b.name;
        if (previous) {
            EXPECT_EQ(previous->nextInFocusChain(), button) << b.name;
        }
        previous = button;
    }
    QRadioButton* other = Button(dialog, "SansTypeBtn");
    // The undetermined type is shown in italics and cannot be picked by the user, although a dial
    // may still hold it.
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(other->font().italic());
    EXPECT_FALSE(Button(dialog, "VertBtn")->font().italic());

    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    ASSERT_NE(dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn")), nullptr);

    // Built while the interface is in English, it speaks English.
    const ScopedEnglishUI english(true);
    // Texts are fixed when the dialog is built, so a new dialog must be built inside the English
    // scope; the fixture's French dialog keeps its texts.
    DialTypeDialog englishDialog;
    EXPECT_EQ(englishDialog.windowTitle(), QStringLiteral("Type of sundial"));
    EXPECT_EQ(Button(englishDialog, "VertBtn")->text(),
              QStringLiteral("Sundial with a polar style"));
    EXPECT_EQ(Button(englishDialog, "SansTypeBtn")->toolTip(),
              QStringLiteral("Type not determined. Do not use."));
    EXPECT_EQ(englishDialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text(),
              QStringLiteral("Cancel"));
}

TEST_F(DialTypeDialogTest, PicturesAtTheirPlacesAboveTheButtons) {
    const struct {
        const char* name;
        QRect place;
    } pictures[] = {
        {"Image1", {9, 1, 360, 288}},
        {"Image2", {16, 16, 353, 241}},
        {"Image3", {56, 17, 265, 248}},
        {"Image4", {16, 48, 273, 177}},
    };
    // Shown first so the layout has run and mapTo gives the real positions.
    dialog.show();
    const int buttonsTop = Button(dialog, "VertBtn")->mapTo(&dialog, QPoint(0, 0)).y();
    for (const auto& p : pictures) {
        auto* image = dialog.findChild<QLabel*>(QLatin1String(p.name));
        ASSERT_NE(image, nullptr) << p.name;
        EXPECT_EQ(QRect(image->mapTo(&dialog, QPoint(0, 0)), image->size()), p.place) << p.name;
        // Each picture must end above the first button so the two never overlap.
        EXPECT_LT(p.place.bottom(), buttonsTop) << p.name;
        // The drawing is there: a picture that failed to load would be all clear.
        const QImage drawn = image->pixmap().toImage();
        ASSERT_FALSE(drawn.isNull()) << p.name;
        // Samples one pixel in every 4×4 block. For Image1 (360×288) that is 90 × 72 = 6480
        // samples, and more than 360·288/16/10 = 648 of them, about a tenth, must be opaque.
        int inked = 0;
        for (int y = 0; y < drawn.height(); y += 4) {
            for (int x = 0; x < drawn.width(); x += 4) {
                inked += qAlpha(drawn.pixel(x, y)) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, drawn.width() * drawn.height() / 16 / 10) << p.name;
    }
}

TEST_F(DialTypeDialogTest, DialTypeSelectsItsButtonAndShowsOnlyItsPicture) {
    for (const TypeCase& t : kTypes) {
        // Sets the dial's type before each run, so the dialog must pick it up from the record when
        // it opens.
        dial.DialType = static_cast<std::uint8_t>(t.code);
        bool seen = false;
        ui.dialogScripts.push_back([&](QDialog& d) {
            seen = true;
            for (const TypeCase& other : kTypes) {
                // Only the row's own button is checked; the pointer comparison works because both
                // entries come from kTypes.
                EXPECT_EQ(Button(d, other.button)->isChecked(), other.button == t.button)
                    << t.code << " " << other.button;
            }
            EXPECT_EQ(ShownPictures(d), t.picture ? t.picture : "") << t.code;
            Press(d, "CancelBtn");
        });
        // Cancel returns false and leaves the dial unchanged; one script is used up per run.
        EXPECT_FALSE(RunDialTypeDialog(dialog, dial));
        EXPECT_TRUE(seen);
    }
    // Each type opened the dialog once, under the object name TypeCadDlg.
    EXPECT_EQ(ui.dialogRuns.size(), kTypes.size());
    EXPECT_EQ(ui.dialogRuns.front(), QStringLiteral("TypeCadDlg"));
}

TEST_F(DialTypeDialogTest, ChoosingTheBifilarDialChangesTheType) {
    ASSERT_EQ(dial.DialType, kDialPolarStyle);
    ui.dialogScripts.push_back([&](QDialog& d) {
        Button(d, "BifilBtn")->click();
        EXPECT_EQ(ShownPictures(d), "Image4");
        Press(d, "OKBtn");
    });
    // True only when OK stores a different type; Modified is then set on the record.
    EXPECT_TRUE(RunDialTypeDialog(dialog, dial));
    EXPECT_EQ(dial.DialType, kDialBifilar);
    EXPECT_TRUE(dial.Modified);
}

TEST_F(DialTypeDialogTest, OkOnTheSameTypeChangesNothing) {
    ui.dialogScripts.push_back([&](QDialog& d) {
        Button(d, "AnalemBtn")->click();
        Button(d, "VertBtn")->click();
        Press(d, "OKBtn");
    });
    // Clicking away and back to the current type, then OK, gives false and leaves Modified clear:
    // only the final selection is compared with the record.
    EXPECT_FALSE(RunDialTypeDialog(dialog, dial));
    EXPECT_EQ(dial.DialType, kDialPolarStyle);
    EXPECT_FALSE(dial.Modified);
}

TEST_F(DialTypeDialogTest, CancelKeepsTheTypeAndTheNextUseShowsItAgain) {
    ui.dialogScripts.push_back([&](QDialog& d) {
        Button(d, "HauteurBtn")->click();
        EXPECT_EQ(ShownPictures(d), "Image3");
        Press(d, "CancelBtn");
    });
    // Cancel after a click keeps the old type.
    EXPECT_FALSE(RunDialTypeDialog(dialog, dial));
    EXPECT_EQ(dial.DialType, kDialPolarStyle);
    EXPECT_FALSE(dial.Modified);

    // Closed by its close box after a change: the same.
    ui.dialogScripts.push_back([&](QDialog& d) {
        EXPECT_TRUE(Button(d, "VertBtn")->isChecked());
        EXPECT_EQ(ShownPictures(d), "Image1");
        Button(d, "AnalemBtn")->click();
    });
    // The script presses no button, so the dialog ends without OK and the click is dropped.
    EXPECT_FALSE(RunDialTypeDialog(dialog, dial));
    EXPECT_EQ(dial.DialType, kDialPolarStyle);

    // The third run shows the stored polar type again, not the analemmatic button clicked in the
    // run before; OK with no change returns false.
    ui.dialogScripts.push_back([&](QDialog& d) {
        EXPECT_TRUE(Button(d, "VertBtn")->isChecked());
        EXPECT_FALSE(Button(d, "AnalemBtn")->isChecked());
        EXPECT_EQ(ShownPictures(d), "Image1");
        Press(d, "OKBtn");
    });
    EXPECT_FALSE(RunDialTypeDialog(dialog, dial));
    EXPECT_FALSE(dial.Modified);
}

} // namespace
} // namespace umbrak

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>

#include "model/sundial.h"
#include "output/colours.h"
#include "support/scriptedui.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/spinedit.h"

namespace umbrak {
namespace {

// The rows from top to bottom, with the colour a new dial gives their family.
struct RowCase {
    // The object names of the row's colour button, width edit and swatch. The caption keeps its &
    // mnemonic.
    const char* button;
    const char* caption;
    const char* edit;
    const char* bar;
    // The index into the dial's LineWidths and LineColors arrays. It differs from the row's
    // position.
    int family;
    QRgb newDialColour;
};
// The rows are in screen order, but their families are not. For example, row 1 (half hours) writes
// family 4.
constexpr RowCase kRows[] = {
    {"LigneHorBtn", "Droites &Horaires", "LigneHorEdit", "LigneHorShp", 0, qRgb(0, 0, 0)},
    {"DemiHBtn", "&Demi-heures et graduations", "DemiHEdit", "DemiHShp", 4, qRgb(0, 0, 255)},
    {"HItBtn", "Heures &italiques", "HItEdit", "HitShp", 3, qRgb(128, 0, 0)},
    {"HBabBtn", "Heures &babyloniques", "HBabEdit", "HBabShp", 2, qRgb(128, 128, 0)},
    {"ArcBtn", "&Arcs diurnes", "ArcEdit", "ArcShp", 5, qRgb(0, 0, 128)},
    {"MeriBtn", "Lignes avec &Equation du Temps", "MeriEdit", "MeriShp", 6, qRgb(255, 0, 0)},
    {"AxesBtn", "Contour et sous stylaire", "AxesEdit", "AxesShp", 1, qRgb(128, 0, 128)},
};
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// A colour of its own for each row.
QColor RowColour(int row) {
    // Row 0 gives (20,200,90) and row 6 gives (200,50,192), so every row's channels stay within
    // 0–255.
    return QColor(20 + 30 * row, 200 - 25 * row, 90 + 17 * row);
}

template <class T> T* Child(const QObject& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The colour painted at a point of a widget, in the widget's coordinates.
QRgb PaintedAt(QWidget& widget, QPoint at) {
    // Renders the widget to an image and reads one pixel, so the test sees what is drawn, not just
    // what is set.
    return widget.grab().toImage().pixel(at);
}

class ColoursDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives dial_ its new-dial defaults. The dialog holds a pointer to dial_ and writes into
        // it directly. dial_ is declared before dlg_, so it outlives the dialog.
        InitSundial(dial_);
        dlg_.SetDial(&dial_);
    }

    // Runs the dialog modally, as the sundial window does, with `script` acting on it.
    int Run(std::function<void(QDialog&)> script) {
        // The script is queued before ExecDialog so it acts on the dialog while it runs modally.
        // ExecDialog's result is the dialog's result.
        ui_.dialogScripts.push_back(std::move(script));
        return Ui().ExecDialog(dlg_);
    }

    test::ScriptedUi ui_;
    Sundial dial_{};
    ColoursDialog dlg_;
};

TEST_F(ColoursDialogTest, ControlsAndTexts) {
    EXPECT_EQ(dlg_.objectName(), QStringLiteral("CouleursDlg"));
    EXPECT_EQ(dlg_.windowTitle(), QStringLiteral("Couleurs et épaisseurs"));
    for (const RowCase& row : kRows) {
        auto* button = Child<QPushButton>(dlg_, row.button);
        auto* edit = Child<TSpinEdit>(dlg_, row.edit);
        ASSERT_TRUE(button && edit && Child<ColourSwatch>(dlg_, row.bar)) << row.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
        // Widths range from 0 to 100 tenths of a millimetre.
        EXPECT_EQ(edit->minimum(), 0);
        EXPECT_EQ(edit->maximum(), 100);
        EXPECT_EQ(edit->toolTip(), QStringLiteral("Epaisseur en 1/10 de mm"));
    }
    struct Named {
        const char* name;
        const char* text;
        const char* hint;
    };
    const Named buttons[] = {
        {"CadranButton", "Surface du cadran", "Couleur de la surface du cadran"},
        {"FondButton", "Fond", "Couleur du fond de la fenêtre"},
        {"OKBtn", "OK", ""},
        {"CancelBtn", "Annuler", ""},
    };
    for (const Named& n : buttons) {
        auto* button = Child<QPushButton>(dlg_, n.name);
        ASSERT_NE(button, nullptr) << n.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(n.text));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(n.hint));
    }
    auto* unit = Child<QLabel>(dlg_, "Label1");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QStringLiteral("(1/10 de mm)"));
    // The unit label fills its own white background.
    EXPECT_TRUE(unit->autoFillBackground());
    EXPECT_EQ(unit->palette().color(QPalette::Window).rgb(), qRgb(255, 255, 255));
    EXPECT_NE(Child<QWidget>(dlg_, "Image1"), nullptr);
}

TEST_F(ColoursDialogTest, NewDialShowsTheFamilyColoursOnePixelWide) {
    Run([&](QDialog& d) {
        int previousTop = -1;
        for (const RowCase& row : kRows) {
            auto* button = Child<QPushButton>(d, row.button);
            auto* edit = Child<TSpinEdit>(d, row.edit);
            auto* bar = Child<ColourSwatch>(d, row.bar);
            // Each button's top must lie below the previous one, so the table order matches the
            // layout.
            const int top = button->mapTo(&d, QPoint(0, 0)).y();
            EXPECT_GT(top, previousTop) << row.button << " is not below the row above";
            previousTop = top;
            EXPECT_EQ(edit->value(), 0) << row.edit;
            // A swatch is one pixel wider than its width value, so width 0 shows as 1 pixel.
            EXPECT_EQ(bar->width(), 1) << row.bar;
            EXPECT_EQ(bar->BrushColour().rgb(), row.newDialColour) << row.bar;
            EXPECT_EQ(bar->PenColour().rgb(), row.newDialColour) << row.bar;
            EXPECT_TRUE(bar->isVisible());
        }
        auto* shape1 = Child<ColourSwatch>(d, "Shape1");
        ASSERT_NE(shape1, nullptr);
        EXPECT_EQ(shape1->BrushColour().rgb(), qRgb(255, 255, 255));
        EXPECT_EQ(PaintedAt(*shape1, QPoint(4, 4)), qRgb(255, 255, 255));
        // The margin around the surface is the desktop colour of the dial's background.
        EXPECT_EQ(PaintedAt(d, QPoint(2, 2)), ResolveColour(0x80000001).rgb());
        Child<QPushButton>(d, "OKBtn")->click();
    });
    // Closing with OK and untouched edits leaves every family's width at 0.
    for (const std::int16_t width : dial_.LineWidths) {
        EXPECT_EQ(width, 0);
    }
}

TEST_F(ColoursDialogTest, EachShowingTakesTheDialItIsGiven) {
    Run([](QDialog& d) { Child<QPushButton>(d, "OKBtn")->click(); }); // once on a new dial

    Sundial other;
    InitSundial(other);
    for (int i = 0; i < kRowCount; ++i) {
        // Widths run 3, 14, … 69, so each swatch should be 11*i + 4 pixels, one more than its
        // width.
        other.LineWidths[kRows[i].family] = static_cast<std::int16_t>(11 * i + 3);
        other.LineColors[kRows[i].family] = ColourReference(RowColour(i));
    }
    // These colours are read back below as qRgb(E0,D0,C0) and qRgb(70,50,30): the reference's
    // lowest byte is red and its highest byte is blue.
    other.DialColor = 0xC0D0E0;
    other.BackgroundColor = 0x305070;
    // Handing the dialog another dial makes the next showing read from it, not from dial_.
    dlg_.SetDial(&other);
    Run([&](QDialog& d) {
        for (int i = 0; i < kRowCount; ++i) {
            const RowCase& row = kRows[i];
            EXPECT_EQ(Child<TSpinEdit>(d, row.edit)->value(), 11 * i + 3) << row.edit;
            auto* bar = Child<ColourSwatch>(d, row.bar);
            EXPECT_EQ(bar->width(), 11 * i + 4) << row.bar;
            EXPECT_EQ(bar->BrushColour().rgb(), RowColour(i).rgb()) << row.bar;
        }
        EXPECT_EQ(Child<ColourSwatch>(d, "Shape1")->BrushColour().rgb(), qRgb(0xE0, 0xD0, 0xC0));
        EXPECT_EQ(PaintedAt(d, QPoint(2, 2)), qRgb(0x70, 0x50, 0x30));
        Child<QPushButton>(d, "CancelBtn")->click();
    });
    // Cancel with unchanged edits leaves the other dial's widths as they were.
    for (int i = 0; i < kRowCount; ++i) {
        EXPECT_EQ(other.LineWidths[kRows[i].family], 11 * i + 3);
    }
}

TEST_F(ColoursDialogTest, WidthsMoveTheBarsAndGoIntoTheirFamiliesOnClosing) {
    // Row 2 (half hours) is family 4, not the second slot.
    const std::array<int, kRowCount> widths = {7, 5, 100, 0, 33, 12, 64};
    const int result = Run([&](QDialog& d) {
        for (int i = 0; i < kRowCount; ++i) {
            Child<TSpinEdit>(d, kRows[i].edit)->setValue(widths[i]);
            // Each bar follows its edit at once. For example, width 100 gives a 101-pixel bar and
            // width 0 gives 1 pixel.
            EXPECT_EQ(Child<ColourSwatch>(d, kRows[i].bar)->width(), widths[i] + 1) << kRows[i].bar;
        }
        // While the dialog is open, the widths stay only in the edits and are not yet written to
        // the dial.
        for (const std::int16_t width : dial_.LineWidths) {
            EXPECT_EQ(width, 0) << "written before closing";
        }
        Child<QPushButton>(d, "OKBtn")->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    for (int i = 0; i < kRowCount; ++i) {
        EXPECT_EQ(dial_.LineWidths[kRows[i].family], widths[i]) << kRows[i].edit;
    }
    EXPECT_EQ(dial_.LineWidths[4], 5);
}

TEST_F(ColoursDialogTest, AWidthStillBeingTypedIsBoundedOnClosing) {
    // The date-arc width starts at 40, so a 0 after closing proves that the emptied edit was
    // written.
    dial_.LineWidths[kLineDateArcs] = 40;
    Run([](QDialog& d) {
        const auto type = [&](const char* name, const QString& text) {
            // Typing into the spin box's line edit leaves text that has not yet been turned into a
            // value when OK is pressed.
            QLineEdit* line = Child<TSpinEdit>(d, name)->findChild<QLineEdit*>();
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, text);
        };
        type("AxesEdit", QStringLiteral("250"));
        type("ArcEdit", QString());
        Child<QPushButton>(d, "OKBtn")->click();
    });
    // "250" is bounded to the maximum of 100, and the empty text becomes 0.
    EXPECT_EQ(dial_.LineWidths[kLineOutline], 100);
    EXPECT_EQ(dial_.LineWidths[kLineDateArcs], 0);
}

TEST_F(ColoursDialogTest, EveryWayOfClosingWritesTheWidths) {
    struct Case {
        const char* how;
        std::function<void(QDialog&)> close;
        int result;
    };
    // Widths are written whether the dialog is accepted or rejected. Only the result differs
    // between these cases.
    const Case cases[] = {
        {"OK", [](QDialog& d) { Child<QPushButton>(d, "OKBtn")->click(); }, QDialog::Accepted},
        {"Cancel", [](QDialog& d) { Child<QPushButton>(d, "CancelBtn")->click(); },
         QDialog::Rejected},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box", [](QDialog&) {}, QDialog::Rejected}, // left open, closed by its box
    };
    for (const Case& c : cases) {
        // The dial is reset for each case so the 9 must come from this run.
        InitSundial(dial_);
        const int result = Run([&](QDialog& d) {
            Child<TSpinEdit>(d, "DemiHEdit")->setValue(9);
            c.close(d);
        });
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_FALSE(dlg_.isVisible()) << c.how;
        EXPECT_EQ(dial_.LineWidths[kLineHalfHours], 9) << c.how;
    }
}

TEST_F(ColoursDialogTest, AChosenColourGoesIntoTheDialAtOnce) {
    Colour expected[7];
    // The expected colours start as the dial's own colours. Each click changes only the clicked
    // row's family, and the inner loop checks all seven families.
    std::copy(std::begin(dial_.LineColors), std::end(dial_.LineColors), expected);
    Run([&](QDialog& d) {
        for (int i = 0; i < kRowCount; ++i) {
            const RowCase& row = kRows[i];
            ui_.colourAnswers.push_back(true);
            ui_.chosenColour = RowColour(i);
            Child<QPushButton>(d, row.button)->click();

            ASSERT_EQ(ui_.colourDialogStarts.size(), static_cast<std::size_t>(i + 1));
            // The chooser opens on the row's current colour, which is the new-dial default for its
            // family.
            EXPECT_EQ(ui_.colourDialogStarts.back().rgb(), row.newDialColour) << row.button;
            expected[row.family] = ColourReference(RowColour(i));
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(dial_.LineColors[k], expected[k]) << row.button << ", family " << k;
            }
            auto* bar = Child<ColourSwatch>(d, row.bar);
            EXPECT_EQ(bar->BrushColour().rgb(), RowColour(i).rgb()) << row.bar;
            EXPECT_EQ(bar->PenColour().rgb(), RowColour(i).rgb()) << row.bar;
        }
        Child<QPushButton>(d, "CancelBtn")->click();
    });
    // Cancel does not take them back: the caller's copy of the dial does.
    EXPECT_EQ(dial_.LineColors[kLineHalfHours], ColourReference(RowColour(1)));
}

TEST_F(ColoursDialogTest, CancellingTheChooserLeavesTheRow) {
    // The whole dial is copied so that its colours can be compared after the dialog closes.
    const Sundial before = dial_;
    Run([&](QDialog& d) {
        ui_.colourAnswers.push_back(false);
        ui_.chosenColour = QColor(1, 2, 3);
        Child<QPushButton>(d, "DemiHBtn")->click();
        // The chooser was opened once and cancelled. The swatch keeps its default blue and the
        // dial's colours stay as they were.
        EXPECT_EQ(ui_.colourDialogs, 1);
        EXPECT_EQ(Child<ColourSwatch>(d, "DemiHShp")->BrushColour().rgb(), qRgb(0, 0, 255));
        Child<QPushButton>(d, "OKBtn")->click();
    });
    EXPECT_TRUE(std::equal(std::begin(dial_.LineColors), std::end(dial_.LineColors),
                           std::begin(before.LineColors)));
}

TEST_F(ColoursDialogTest, SurfaceAndBackgroundButtons) {
    const QColor surface(250, 240, 200);
    const QColor background(40, 90, 60);
    Run([&](QDialog& d) {
        auto* shape1 = Child<ColourSwatch>(d, "Shape1");

        ui_.colourAnswers.push_back(true);
        ui_.chosenColour = surface;
        Child<QPushButton>(d, "CadranButton")->click();
        // The surface chooser opens on the new dial's white. The background chooser opens on the
        // background's resolved colour.
        EXPECT_EQ(ui_.colourDialogStarts.back().rgb(), qRgb(255, 255, 255));
        EXPECT_EQ(dial_.DialColor, ColourReference(surface));
        EXPECT_EQ(PaintedAt(*shape1, QPoint(4, 4)), surface.rgb());

        ui_.colourAnswers.push_back(true);
        ui_.chosenColour = background;
        Child<QPushButton>(d, "FondButton")->click();
        EXPECT_EQ(ui_.colourDialogStarts.back().rgb(), ResolveColour(0x80000001).rgb());
        EXPECT_EQ(dial_.BackgroundColor, ColourReference(background));
        EXPECT_EQ(PaintedAt(d, QPoint(2, 2)), background.rgb());

        // A cancelled chooser changes neither.
        ui_.colourAnswers.push_back(false);
        ui_.chosenColour = QColor(1, 2, 3);
        Child<QPushButton>(d, "FondButton")->click();
        ui_.colourAnswers.push_back(false);
        Child<QPushButton>(d, "CadranButton")->click();
        // Four choosers were opened: two accepted and two cancelled. The cancelled ones leave both
        // colours and the painted margin as they were.
        EXPECT_EQ(ui_.colourDialogs, 4);
        EXPECT_EQ(dial_.BackgroundColor, ColourReference(background));
        EXPECT_EQ(dial_.DialColor, ColourReference(surface));
        EXPECT_EQ(PaintedAt(d, QPoint(2, 2)), background.rgb());
    });
}

} // namespace
} // namespace umbrak

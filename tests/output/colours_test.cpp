// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/colours.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

namespace umbrak {
namespace {

// References keep red in the low byte and blue in the high byte, so 0x123456 is r=0x56, g=0x34,
// b=0x12. A top byte such as 0x02 does not change the colour.
TEST(ResolveColour, ColourReferencesAreBlueGreenRed) {
    struct Case {
        Colour reference;
        QRgb rgb;
    };
    const Case cases[] = {
        {0x000000, qRgb(0, 0, 0)},          {0xFFFFFF, qRgb(255, 255, 255)},
        {0x0000FF, qRgb(255, 0, 0)},        {0x800080, qRgb(128, 0, 128)},
        {0x123456, qRgb(0x56, 0x34, 0x12)}, {0x02123456, qRgb(0x56, 0x34, 0x12)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveColour(c.reference).rgb(), c.rgb) << std::hex << c.reference;
    }
}

// Gives every role of the application's palette its own colour for the test's duration.
class DistinctPalette {
public:
    // Red varies with the role and green with the group, so no two role and group pairs share a
    // colour. A resolved system colour then identifies exactly which entry it was read from.
    DistinctPalette() : saved_(QGuiApplication::palette()) {
        QPalette palette;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            for (int group = 0; group < QPalette::NColorGroups; ++group) {
                palette.setColor(static_cast<QPalette::ColorGroup>(group),
                                 static_cast<QPalette::ColorRole>(role),
                                 QColor(10 + role * 9, 5 + group * 70, 200 - role * 7));
            }
        }
        QGuiApplication::setPalette(palette);
    }
    // Restores the saved palette so later tests see the original. Copies are deleted because each
    // copy would restore again.
    ~DistinctPalette() { QGuiApplication::setPalette(saved_); }
    DistinctPalette(const DistinctPalette&) = delete;
    DistinctPalette& operator=(const DistinctPalette&) = delete;

private:
    QPalette saved_;
};

// A system colour is 0x80000000 plus an index, and each index reads one group and role of the
// application palette. A QGuiApplication must exist for the palette calls.
TEST(ResolveColour, SystemColoursComeFromTheDesktopPalette) {
    ASSERT_NE(qGuiApp, nullptr);
    DistinctPalette distinct;
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        int number;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    const Case cases[] = {
        {1, QPalette::Active, QPalette::Dark},       // desktop, behind a new dial
        {5, QPalette::Active, QPalette::Base},       // window
        {8, QPalette::Active, QPalette::Text},       // window text
        {13, QPalette::Active, QPalette::Highlight}, // highlight
        {14, QPalette::Active, QPalette::HighlightedText},
        {15, QPalette::Active, QPalette::Button}, // button face
        {16, QPalette::Active, QPalette::Dark},   // button shadow
        {17, QPalette::Disabled, QPalette::Text}, // grey text
        {18, QPalette::Active, QPalette::ButtonText},
        {20, QPalette::Active, QPalette::Light},       // button highlight
        {21, QPalette::Active, QPalette::Shadow},      // 3D dark shadow
        {23, QPalette::Active, QPalette::ToolTipText}, // info text
        {24, QPalette::Active, QPalette::ToolTipBase}, // info background
        {26, QPalette::Active, QPalette::Link},        // hot light
        {30, QPalette::Active, QPalette::Window},      // menu bar
    };
    for (const Case& c : cases) {
        // Comparing name() strings makes a failure print readable #rrggbb values.
        EXPECT_EQ(ResolveColour(0x80000000u + c.number).name().toStdString(),
                  palette.color(c.group, c.role).name().toStdString())
            << "system colour " << c.number;
    }
}

// Indices with no mapping, and values far past the table, all resolve to mid grey.
TEST(ResolveColour, UnknownSystemColoursAreNeutralGrey) {
    for (const Colour reference : {0x80000019u, 0x8000001Fu, 0x80000100u, 0x80FFFFFFu}) {
        EXPECT_EQ(ResolveColour(reference).rgb(), qRgb(128, 128, 128)) << std::hex << reference;
    }
}

// ColourReference is the inverse of ResolveColour and drops alpha. QColor::rgb() reports opaque
// alpha, so the round trip compares only the hue.
TEST(ColourReference, ColoursAreStoredBlueGreenRed) {
    struct Case {
        QColor colour;
        Colour reference;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), 0x000000},
        {QColor(255, 0, 0), 0x0000FF},
        {QColor(0x56, 0x34, 0x12), 0x123456},
        {QColor(0x56, 0x34, 0x12, 0x40), 0x123456}, // a translucent colour keeps its hue
        {QColor(255, 255, 255), 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourReference(c.colour), c.reference) << c.colour.name().toStdString();
        EXPECT_EQ(ResolveColour(ColourReference(c.colour)).rgb(), c.colour.rgb());
    }
}

} // namespace
} // namespace umbrak

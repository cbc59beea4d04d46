// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace umbrak {
namespace {

constexpr Colour kSystemColourFlag = 0x80000000;
constexpr QRgb kNeutralGrey = 0xFF808080;

// Where a system colour is found in a palette.
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colours 0 to 30 by number. The desktop has no role for the desktop background, the
// application workspace or captions; the nearest roles of a light palette stand in for them.
// Number 25 is not a system colour.
constexpr std::array<std::optional<PaletteSlot>, 31> kSystemColours = {{
    PaletteSlot{QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    PaletteSlot{QPalette::Active, QPalette::Dark},            // 1 desktop
    PaletteSlot{QPalette::Active, QPalette::Highlight},       // 2 active caption
    PaletteSlot{QPalette::Active, QPalette::Mid},             // 3 inactive caption
    PaletteSlot{QPalette::Active, QPalette::Window},          // 4 menu
    PaletteSlot{QPalette::Active, QPalette::Base},            // 5 window
    PaletteSlot{QPalette::Active, QPalette::Shadow},          // 6 window frame
    PaletteSlot{QPalette::Active, QPalette::WindowText},      // 7 menu text
    PaletteSlot{QPalette::Active, QPalette::Text},            // 8 window text
    PaletteSlot{QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    PaletteSlot{QPalette::Active, QPalette::Mid},             // 10 active border
    PaletteSlot{QPalette::Active, QPalette::Midlight},        // 11 inactive border
    PaletteSlot{QPalette::Active, QPalette::Dark},            // 12 application workspace
    PaletteSlot{QPalette::Active, QPalette::Highlight},       // 13 highlight
    PaletteSlot{QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    PaletteSlot{QPalette::Active, QPalette::Button},          // 15 button face
    PaletteSlot{QPalette::Active, QPalette::Dark},            // 16 button shadow
    PaletteSlot{QPalette::Disabled, QPalette::Text},          // 17 grey text
    PaletteSlot{QPalette::Active, QPalette::ButtonText},      // 18 button text
    PaletteSlot{QPalette::Disabled, QPalette::WindowText},    // 19 inactive caption text
    PaletteSlot{QPalette::Active, QPalette::Light},           // 20 button highlight
    PaletteSlot{QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    PaletteSlot{QPalette::Active, QPalette::Midlight},        // 22 3D light
    PaletteSlot{QPalette::Active, QPalette::ToolTipText},     // 23 info text
    PaletteSlot{QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    std::nullopt,                                             // 25
    PaletteSlot{QPalette::Active, QPalette::Link},            // 26 hot light
    PaletteSlot{QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    PaletteSlot{QPalette::Active, QPalette::Mid},             // 28 inactive caption gradient
    PaletteSlot{QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    PaletteSlot{QPalette::Active, QPalette::Window},          // 30 menu bar
}};

// A light desktop palette for when no application runs (the command-line tool before it needs
// fonts, tests of the core): the same colours as Qt's own default palette.
QRgb FixedPaletteColour(const PaletteSlot& slot) {
    if (slot.group == QPalette::Disabled) {
        return 0xFFBEBEBE; // disabled text
    }
    switch (slot.role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
    case QPalette::ToolTipText:
        return 0xFF000000;
    case QPalette::Button:
    case QPalette::Window:
        return 0xFFEFEFEF;
    case QPalette::Light:
    case QPalette::Base:
    case QPalette::HighlightedText:
        return 0xFFFFFFFF;
    case QPalette::Midlight:
        return 0xFFCACACA;
    case QPalette::Dark:
        return 0xFF9F9F9F;
    case QPalette::Mid:
        return 0xFFB8B8B8;
    case QPalette::Shadow:
        return 0xFF767676;
    case QPalette::Highlight:
        return 0xFF308CC6;
    case QPalette::Link:
        return 0xFF0000FF;
    case QPalette::ToolTipBase:
        return 0xFFFFFFDC;
    default:
        return kNeutralGrey;
    }
}

} // namespace

QColor ResolveColour(Colour colour) {
    if ((colour & 0xFF000000) == kSystemColourFlag) {
        const Colour number = colour & 0x00FFFFFF;
        if (number >= kSystemColours.size() || !kSystemColours[number]) {
            return QColor::fromRgb(kNeutralGrey);
        }
        const PaletteSlot slot = *kSystemColours[number];
        if (qGuiApp == nullptr) {
            return QColor::fromRgb(FixedPaletteColour(slot));
        }
        return QGuiApplication::palette().color(slot.group, slot.role);
    }
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    return QColor(red, green, blue);
}

Colour ColourReference(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    return static_cast<Colour>(qRed(rgb)) | static_cast<Colour>(qGreen(rgb)) << 8 |
           static_cast<Colour>(qBlue(rgb)) << 16;
}

} // namespace umbrak

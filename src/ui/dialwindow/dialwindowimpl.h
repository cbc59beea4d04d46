// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the dial window share: its items, its private parts and a few helpers. Only
// the dial window's own sources include it.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <cstddef>
#include <string>

#include "output/dialcache.h"
#include "output/wallpaper.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/dialwindow/photograph.h"
#include "ui/tools/view3d.h"
#include "ui/tools/wallmeasurementwindow.h"

namespace umbrak {

// The menu items of the window, its menus and its pop-up menu.
enum class DialWindow::Item : int {
    EditMenu,
    Undo,
    Redo,
    Copy,
    DialType,
    Position,
    Parameters,
    Comment,
    Photograph,
    Font,
    Colours,
    WallpaperMenu,
    ChooseWallpaper,
    RemoveWallpaper,
    ViewMenu,
    Magnifier,
    PlaceMotto,
    PlaceStyle,
    ShowPhotograph,
    Axes,
    Pages,
    Substyle,
    Coordinates,
    StyleShadow,
    SimulationTime,
    View3D,
    ToolsMenu,
    SummarySheet,
    SunAzimuth,
    WallMeasurement,
    CoordinatesFile,
    EquationOfTime,
    Analemma,
    PopupMenu,
    PopupParameters,
    PopupComment,
    PopupPhotograph,
    Count
};

inline constexpr auto kItemCount = static_cast<std::size_t>(DialWindow::Item::Count);

inline QString Utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}
inline QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

class DialWindow::Impl {
public:
    // Each item's action, and each menu row's menu, indexed by Item.
    std::array<QAction*, kItemCount> items{};
    std::array<QMenu*, kItemCount> menus{};
    QString statusText;
    // The photograph the slide show paints.
    PhotographCache slide;
    // The wallpaper the view draws, and the missing files told.
    WindowWallpaper wallpaper;
    // The dial as the last paint drew it.
    DialWindowCache picture;
    // Lets go of the picture's lines once the window's size has settled.
    QTimer* sizeSettled = nullptr;
    // The wall measurement tool of this dial, a child of the window.
    QPointer<WallMeasurementWindow> wallMeasurement;
    // The 3D view of this dial, a window of its own owned by the dial window.
    QPointer<View3DWindow> view3d;

    QAction* operator[](Item item) const { return items[static_cast<std::size_t>(item)]; }
    QMenu* Menu(Item item) const { return menus[static_cast<std::size_t>(item)]; }
};

} // namespace umbrak

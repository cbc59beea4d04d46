// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the main window share: its private parts and a few helpers. Only the main
// window's own sources include it.
#pragma once

#include <QAction>
#include <QChar>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "model/services.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/shell/mainform.h"
#include "ui/shell/recentfiles.h"

namespace umbrak {

inline constexpr int kTimerIntervalMs = 10000;
inline constexpr double kMsPerDay = 86400000.0;
inline constexpr int kDialWindowWidth = 587;
inline constexpr int kDialWindowHeight = 402;
inline constexpr int kIconSize = 24;

inline QString ShortHint(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0);
}
inline QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// The program's title, the caption of its own messages. The application's display name is not
// set, so that the toolkit adds nothing to the windows' titles.
inline QString Title() {
    return QString::fromStdString(ApplicationTitle());
}

inline constexpr const char* kGeometryKey = "MainWindow/Geometry";
inline constexpr const char* kStateKey = "MainWindow/State";
// The share of the screen a first start takes.
inline constexpr double kFirstStartShare = 0.8;

// |value| in the general format with 3 significant digits, the degree sign, and the letter of
// its side.
inline QString FormatAngle(double value, QChar positive, QChar negative) {
    return QLocale().toString(std::fabs(value), 'g', 3) + QChar(0x00B0) +
           (value >= 0 ? positive : negative);
}

class TMainForm::Impl {
public:
    QMenu* fileMenu = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;

    QAction* fileNewItem = nullptr;
    QAction* fileOpenItem = nullptr;
    QMenu* recentFiles = nullptr;
    QAction* wizardItem = nullptr;
    QAction* fileCloseItem = nullptr;
    QAction* closeAllItem = nullptr;
    QAction* fileSaveItem = nullptr;
    QAction* fileSaveAsItem = nullptr;
    QAction* saveAllItem = nullptr;
    QAction* printItem = nullptr;
    QAction* fileExportScaleItem = nullptr;
    QAction* fabricationItem = nullptr;
    QAction* printerSetupItem = nullptr;
    QAction* calibratePrinterItem = nullptr;
    QAction* fileExitItem = nullptr;

    QAction* toolBarItem = nullptr;
    QAction* statusBarItem = nullptr;
    QAction* slideShowItem = nullptr;
    QAction* windowCascadeItem = nullptr;
    QAction* windowTileItem = nullptr;
    QAction* windowMinimizeItem = nullptr;
    QAction* restoreAllItem = nullptr;
    QAction* windowCloseAllItem = nullptr;
    QAction* windowArrangeItem = nullptr;

    QAction* readMeItem = nullptr;
    QAction* indexItem = nullptr;
    QAction* webSiteItem = nullptr;
    QAction* helpAboutItem = nullptr;

    QToolBar* coolBar = nullptr;
    QToolBar* speedPanel = nullptr;
    QToolButton* exitBtn = nullptr;
    QToolButton* openBtn = nullptr;
    QToolButton* saveBtn = nullptr;
    QToolButton* printButton = nullptr;
    QLabel* timeText = nullptr;
    QToolButton* copyBtn = nullptr;
    QToolButton* fontBtn = nullptr;

    QStatusBar* commentLine = nullptr;
    QLabel* statusLine = nullptr;
    QLabel* longiPanel = nullptr;
    QLabel* latiPanel = nullptr;
    QLabel* commentPanel = nullptr;

    QTimer* timer = nullptr;

    // The window list at the end of Window1, and the menus merged from a dial window.
    QList<QAction*> windowList;
    QPointer<DialWindow> mergedFrom;
    QList<QPointer<QAction>> mergedActions;

    int activations = 0; // activations the document area reported
    bool firstActivation = true;
    bool shown = false;
    bool started = false; // FormShow has run
    bool destroying = false;
};

} // namespace umbrak

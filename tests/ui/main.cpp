// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests run in one QApplication, on the offscreen platform (set by CTest).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include "astro/ephemeris.h"

int main(int argc, char** argv) {
    // CTest sets the offscreen platform; the test listing at build time runs without it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's settings go to a folder of the run, never to the user's own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    umbrak::BuildSunTable();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

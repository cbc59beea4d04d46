// SPDX-License-Identifier: GPL-3.0-or-later
// The application the painting and printing benchmarks need for fonts, made once per run.
#pragma once

#include <QGuiApplication>

namespace umbrak::bench {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "umbrak_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives until the end of the run
    }
}

} // namespace umbrak::bench

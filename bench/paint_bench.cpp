// SPDX-License-Identifier: GPL-3.0-or-later
// A full repaint of a dial window of 1920 x 1200 pixels: background, dial view and every line,
// on a QImage through the QPainter surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "astro/ephemeris.h"
#include "output/dialview.h"
#include "output/qpaintersurface.h"
#include "trace/tracesettings.h"

#include "benchdials.h"

namespace {

using namespace umbrak;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "umbrak_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives until the end of the run
    }
}

void BM_RepaintWindow(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = bench::MakeDial(state.range(0));
    const TraceSettings settings = SettingsFor(dial);
    QImage image(1920, 1200, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterSurface surface(painter, 96 / 25.4);
        PaintDialWindow(dial, surface, image.width(), image.height(), settings);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(bench::DialName(state.range(0)));
}
BENCHMARK(BM_RepaintWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

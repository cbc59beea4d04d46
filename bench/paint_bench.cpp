// SPDX-License-Identifier: GPL-3.0-or-later
// A full repaint of a dial window of 1920 x 1200 pixels: background, dial view and every line,
// on a QImage through the QPainter surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "output/dialcache.h"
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

// A sundial window's paints through its kept picture, at 1920 x 1200 pixels and 96 dpi: the
// first paint (the picture drawn), a repaint of an unchanged view (the picture copied), and a
// tick of the shadow simulation (the picture copied, the shadow drawn over it). Compare the
// dense dial's first paint with the default dial's.
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1200;
constexpr double kPixelsPerMm = 96 / 25.4;

Sundial WindowDial(long which) {
    return which == 0 ? bench::DefaultDial() : bench::DenseLabelledDial();
}
const char* WindowDialName(long which) {
    return which == 0 ? "default" : "dense, coordinates shown";
}

TraceResult PaintThroughCache(DialWindowCache& cache, QImage& window, Sundial& dial,
                              const TraceSettings& settings) {
    QPainter painter(&window);
    return cache.Paint(painter, dial, window.size(), 1.0, kPixelsPerMm, kPixelsPerMm, settings,
                       {}, {});
}

void BM_WindowFirstPaint(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = WindowDial(state.range(0));
    const TraceSettings settings = SettingsFor(dial);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        DialWindowCache cache;
        PaintThroughCache(cache, window, dial, settings);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetLabel(WindowDialName(state.range(0)));
}
BENCHMARK(BM_WindowFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowRepaintUnchanged(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = WindowDial(state.range(0));
    const TraceSettings settings = SettingsFor(dial);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    DialWindowCache cache;
    PaintThroughCache(cache, window, dial, settings);
    for (auto _ : state) {
        PaintThroughCache(cache, window, dial, settings);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetLabel(WindowDialName(state.range(0)));
}
BENCHMARK(BM_WindowRepaintUnchanged)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowShadowTick(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = WindowDial(state.range(0));
    TraceSettings settings = SettingsFor(dial);
    settings.shadow = true;
    CivilDateTime when{2026, 6, 21, 8, 0, 0, 0};
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    DialWindowCache cache;
    PaintThroughCache(cache, window, dial, settings);
    for (auto _ : state) {
        // One simulated minute per tick, over the day's sunny hours.
        when.minute = (when.minute + 1) % 60;
        if (when.minute == 0) {
            when.hour = when.hour >= 16 ? 8 : when.hour + 1;
        }
        settings.shadowTime = EncodeDateTime(when);
        PaintThroughCache(cache, window, dial, settings);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetLabel(WindowDialName(state.range(0)));
}
BENCHMARK(BM_WindowShadowTick)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

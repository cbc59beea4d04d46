// SPDX-License-Identifier: GPL-3.0-or-later
// A full repaint of a dial window of 1920 x 1200 pixels: background, dial view and every line,
// on a QImage through the QPainter surface.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QPainter>

#include <chrono>
#include <memory>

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
// first paint, a repaint of an unchanged view (the picture copied), and a tick of the shadow
// simulation (the picture copied, the shadow drawn over it). The window traces a dial's lines
// on a thread of its own and waits for them as the program does (kTraceWait): its first paint
// is what holds the window up; the whole picture comes when the lines are done. Compare the
// dense dial's first paint with the default dial's, in wall time.
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1200;
constexpr double kPixelsPerMm = 96 / 25.4;
constexpr std::chrono::milliseconds kTraceWait(5); // as the program sets it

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

// The window's first paint: what it shows at once (the whole dial, or its base while the lines
// are traced).
void BM_WindowFirstPaint(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    const Sundial dial = WindowDial(state.range(0));
    const TraceSettings settings = SettingsFor(dial);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    QObject context;
    for (auto _ : state) {
        auto cache = std::make_unique<DialWindowCache>();
        cache->DrawInBackground(&context, [] {}, kTraceWait);
        Sundial record = dial;
        PaintThroughCache(*cache, window, record, settings);
        benchmark::DoNotOptimize(window.constBits());
        state.PauseTiming();
        cache.reset(); // lines still being traced are stopped
        state.ResumeTiming();
    }
    state.SetLabel(WindowDialName(state.range(0)));
}
BENCHMARK(BM_WindowFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the first paint to the whole dial in the window: the lines traced, then painted.
void BM_WindowWholePicture(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    const Sundial dial = WindowDial(state.range(0));
    const TraceSettings settings = SettingsFor(dial);
    QImage window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    QObject context;
    for (auto _ : state) {
        DialWindowCache cache;
        cache.DrawInBackground(&context, [] {}, kTraceWait);
        Sundial record = dial;
        PaintThroughCache(cache, window, record, settings);
        cache.WaitForLines();
        PaintThroughCache(cache, window, record, settings);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.SetLabel(WindowDialName(state.range(0)));
}
BENCHMARK(BM_WindowWholePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window that traces its dial while it paints: the first paint is the whole trace.
void BM_WindowTracedWhilePainting(benchmark::State& state) {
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
BENCHMARK(BM_WindowTracedWhilePainting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

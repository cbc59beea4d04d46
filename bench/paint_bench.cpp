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

#include "benchapp.h"
#include "benchdials.h"

namespace {

using namespace umbrak;

using bench::EnsureApplication;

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

// A window of kWindowWidth x kWindowHeight pixels showing the benchmark's dial (0: the default
// dial, 1: the dense one), its label set on the state.
struct WindowBench {
    explicit WindowBench(benchmark::State& state)
        : dial(state.range(0) == 0 ? bench::DefaultDial() : bench::DenseLabelledDial()),
          window(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied) {
        EnsureApplication();
        BuildSunTable();
        settings = SettingsFor(dial);
        state.SetLabel(state.range(0) == 0 ? "default" : "dense, coordinates shown");
    }

    // One paint of the window through `cache`, of `record` (the dial, or a copy of it).
    void Paint(DialWindowCache& cache, Sundial& record) {
        QPainter painter(&window);
        cache.Paint(painter, record, window.size(), 1.0, kPixelsPerMm, kPixelsPerMm, settings, {},
                    {});
        benchmark::DoNotOptimize(window.constBits());
    }
    // A cache that traces in the background as the program's windows do.
    void TraceInBackground(DialWindowCache& cache) {
        cache.DrawInBackground(
            &context, [] {}, kTraceWait);
    }

    Sundial dial;
    TraceSettings settings;
    QImage window;
    QObject context;
};

// The window's first paint: what it shows at once (the whole dial, or its base while the lines
// are traced).
void BM_WindowFirstPaint(benchmark::State& state) {
    WindowBench bench(state);
    for (auto _ : state) {
        auto cache = std::make_unique<DialWindowCache>();
        bench.TraceInBackground(*cache);
        Sundial record = bench.dial;
        bench.Paint(*cache, record);
        state.PauseTiming();
        cache.reset(); // lines still being traced are stopped
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the first paint to the whole dial in the window: the lines traced, then painted.
void BM_WindowWholePicture(benchmark::State& state) {
    WindowBench bench(state);
    for (auto _ : state) {
        DialWindowCache cache;
        bench.TraceInBackground(cache);
        Sundial record = bench.dial;
        bench.Paint(cache, record);
        cache.WaitForLines();
        bench.Paint(cache, record);
    }
}
BENCHMARK(BM_WindowWholePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window that traces its dial while it paints: the first paint is the whole trace.
void BM_WindowTracedWhilePainting(benchmark::State& state) {
    WindowBench bench(state);
    for (auto _ : state) {
        DialWindowCache cache;
        bench.Paint(cache, bench.dial);
    }
}
BENCHMARK(BM_WindowTracedWhilePainting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowRepaintUnchanged(benchmark::State& state) {
    WindowBench bench(state);
    DialWindowCache cache;
    bench.Paint(cache, bench.dial);
    for (auto _ : state) {
        bench.Paint(cache, bench.dial);
    }
}
BENCHMARK(BM_WindowRepaintUnchanged)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WindowShadowTick(benchmark::State& state) {
    WindowBench bench(state);
    bench.settings.shadow = true;
    CivilDateTime when{2026, 6, 21, 8, 0, 0, 0};
    DialWindowCache cache;
    bench.Paint(cache, bench.dial);
    for (auto _ : state) {
        // One simulated minute per tick, over the day's sunny hours.
        when.minute = (when.minute + 1) % 60;
        if (when.minute == 0) {
            when.hour = when.hour >= 16 ? 8 : when.hour + 1;
        }
        bench.settings.shadowTime = EncodeDateTime(when);
        bench.Paint(cache, bench.dial);
    }
}
BENCHMARK(BM_WindowShadowTick)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

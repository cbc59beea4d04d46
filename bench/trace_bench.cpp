// SPDX-License-Identifier: GPL-3.0-or-later
// What one trace of a dial costs: the projections it makes, one projection, a listing written
// to a file, and a trace onto a surface that draws nothing. The default dial is a new dial; the
// dense dial has every family on with the finest steps.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "trace/basicsurface.h"
#include "trace/geometry.h"
#include "trace/listing.h"
#include "trace/tracedial.h"
#include "trace/tracestate.h"

namespace {

using namespace umbrak;

Sundial DefaultDial() {
    Sundial d;
    InitSundial(d);
    d.DialFont = DefaultDialLogFont();
    return d;
}

Sundial DenseDial() {
    Sundial d = DefaultDial();
    (void)d.Latitude.Set(45.0);
    d.ShowSolstices = d.ShowHalfHours = d.ShowLegalHours = d.ShowEotSummer = true;
    d.ShowEotWinter = d.ShowItalic = d.ShowBabylonian = d.ShowAntiqueHours = true;
    d.ShowSinuousHours = true;
    d.StyleFootY = -1500; // the pole inside the dial, so that the sinuous lines are drawn
    d.HourLineStep = 1;
    d.ArcStep = 1;
    d.HourInterval = 15;
    for (int k = 0; k < 18; ++k) {
        d.Arcs[k] = {static_cast<std::int16_t>(1 + k % 28), static_cast<std::int16_t>(1 + k % 12)};
    }
    return d;
}

Sundial MakeDial(int which) {
    return which == 0 ? DefaultDial() : DenseDial();
}
const char* DialName(int which) {
    return which == 0 ? "default" : "dense";
}

void BM_ProjectionsPerTrace(benchmark::State& state) {
    BuildSunTable();
    Sundial dial = MakeDial(static_cast<int>(state.range(0)));
    NullSurface surface;
    unsigned long projections = 0;
    for (auto _ : state) {
        const unsigned long before = ProjectionCount;
        TraceDial(dial, surface, 0, 0);
        projections = ProjectionCount - before;
    }
    state.counters["projections"] = static_cast<double>(projections);
    state.SetLabel(DialName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ProjectionsPerTrace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ProjectSun(benchmark::State& state) {
    BuildSunTable();
    Sundial dial = DenseDial();
    const ProjectionContext context = MakeProjectionContext(dial);
    Point p;
    int day = 1;
    for (auto _ : state) {
        const long double ha = (day % 97) * kPi / 97 - kPi / 2;
        benchmark::DoNotOptimize(ProjectSun(dial, context, ha, SunTable[day].declination, p));
        day = day % 365 + 1;
    }
}
BENCHMARK(BM_ProjectSun);

void BM_ListingToFile(benchmark::State& state) {
    BuildSunTable();
    Sundial dial = MakeDial(static_cast<int>(state.range(0)));
    const std::tm now{};
    const char* path = "umbrak_bench_listing.txt";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        benchmark::DoNotOptimize(WriteListing(out, dial, false, now).ok());
    }
    std::remove(path);
    state.SetLabel(DialName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ListingToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What one trace of a dial costs: the projections it makes, one projection, a listing written
// to a file, and a trace onto a surface that draws nothing.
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
#include "trace/tracesettings.h"

#include "benchdials.h"

namespace {

using namespace umbrak;
using bench::DenseDial;
using bench::DialName;
using bench::MakeDial;

// Each iteration reads the global ProjectionCount before and after one trace, so the counter
// reports the projections of the last trace alone; range 0 traces the default dial, 1 the dense
// one.
void BM_ProjectionsPerTrace(benchmark::State& state) {
    BuildSunTable();
    Sundial dial = MakeDial(static_cast<int>(state.range(0)));
    NullSurface surface;
    const TraceSettings settings = SettingsFor(dial);
    unsigned long projections = 0;
    for (auto _ : state) {
        const unsigned long before = ProjectionCount;
        TraceDial(dial, surface, 0, 0, settings);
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
        // day % 97 runs 0..96, so the hour angle takes 97 values from -pi/2 up to just under pi/2;
        // day 1 gives pi/97 - pi/2.
        const long double ha = (day % 97) * kPi / 97 - kPi / 2;
        benchmark::DoNotOptimize(ProjectSun(dial, context, ha, SunTable[day].declination, p));
        // Cycles day through 1..365 (365 wraps to 1), so SunTable is read only at its filled
        // entries and never at index 0.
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
        // Truncated on each iteration, the file holds one listing, and opening it is part of the
        // timed work.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        benchmark::DoNotOptimize(WriteListing(out, dial, false, now, SettingsFor(dial)).ok());
    }
    std::remove(path);
    state.SetLabel(DialName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ListingToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a dense dial on A4 pages against drawing it once: every page is traced, but each
// is sent only what falls on it, so that printing all the pages costs about what one drawing
// of the dial does. Compare BM_PrintAllPagesA4 with BM_PlotPdf (the true-size plot of the
// whole dial in one PDF page), in wall time; the labels give the bytes of each document.
#include <benchmark/benchmark.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <sstream>
#include <string>

#include "astro/ephemeris.h"
#include "output/plot.h"
#include "output/printing.h"
#include "trace/tracesettings.h"

#include "benchapp.h"
#include "benchdials.h"

namespace {

using namespace umbrak;

using bench::EnsureApplication;

// The densest dial the program lets one make, 750 x 500 mm: 8 pages of A4.
Sundial PrintedDial() {
    Sundial dial = bench::DenseLabelledDial();
    dial.Width = 7500;
    dial.Height = 5000;
    return dial;
}

void BM_PlotPdf(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = PrintedDial();
    const TraceSettings settings = SettingsFor(dial);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        if (!WriteDialPlot(out, dial, PlotFormat::Pdf, settings)) {
            state.SkipWithError("the plot failed");
            return;
        }
        bytes = out.str().size();
    }
    state.SetLabel(std::to_string(bytes / 1000) + " kB");
}
BENCHMARK(BM_PlotPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintAllPagesA4(benchmark::State& state) {
    EnsureApplication();
    BuildSunTable();
    Sundial dial = PrintedDial();
    const TraceSettings settings = SettingsFor(dial);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                         QPageLayout::Millimeter);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        if (!WritePrintPdf(out, dial, a4, PrintChoice(1, 8, 1), settings)) {
            state.SkipWithError("the print failed");
            return;
        }
        bytes = out.str().size();
    }
    state.SetLabel(std::to_string(bytes / 1000) + " kB, 8 pages");
}
BENCHMARK(BM_PrintAllPagesA4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the sun computations: the start-up table and the per-point work of
// the shadow simulation (clock time to hour angle, then the sun's altitude).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "astro/ephemeris.h"
#include "astro/trigo.h"

namespace {

void BM_BuildSunTable(benchmark::State& state) {
    for (auto _ : state) {
        umbrak::BuildSunTable();
        benchmark::DoNotOptimize(umbrak::SunTable.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildSunTable);

// One sun position per quarter hour from 4 h to 20 h, for every day of the year, in Paris.
void BM_HourAngleAndAltitudeOverAYear(benchmark::State& state) {
    umbrak::BuildSunTable();
    const long double latitude = umbrak::DegToRad(48.85L);
    const long double longitudeDeg = -2.35L; // east of Greenwich
    constexpr int kZoneHours = 1;
    constexpr int kSteps = 64;
    for (auto _ : state) {
        long double sum = 0.0L;
        for (int day = 1; day <= umbrak::kDaysInYear; ++day) {
            const long double declination =
                umbrak::SunTable[static_cast<std::size_t>(day)].declination;
            for (int step = 0; step <= kSteps; ++step) {
                const long double legalHours = 4.0L + step * 0.25L;
                const long double h =
                    umbrak::HourAngleFromLegalTime(legalHours, day, longitudeDeg, kZoneHours, 0);
                sum += umbrak::SunAltitude(h, declination, latitude);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * umbrak::kDaysInYear * (kSteps + 1));
}
BENCHMARK(BM_HourAngleAndAltitudeOverAYear);

} // namespace

#include <benchmark/benchmark.h>

#include "engine_loader.h"

// A conversion in the largest table (density, every mass over every
// volume): the units are found by hash, so the last rows cost what the
// first do.
static void BM_Units_DensityConversionLastRows(benchmark::State& state) {
    auto evaluate = QX_BIND(DLL_FC_EquationProcess);
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluate("Density(1, slug/barrel [oil], ton [long]/fluid ounce [US])", 0));
}
BENCHMARK(BM_Units_DensityConversionLastRows);

static void BM_Units_DensityConversionFirstRows(benchmark::State& state) {
    auto evaluate = QX_BIND(DLL_FC_EquationProcess);
    for (auto _ : state) benchmark::DoNotOptimize(evaluate("Density(1, kg/m\xB3, g/cm\xB3)", 0));
}
BENCHMARK(BM_Units_DensityConversionFirstRows);

// A misspelt unit goes through the rewrites and the prefix scan.
static void BM_Units_LengthByRewriteAndPrefix(benchmark::State& state) {
    auto evaluate = QX_BIND(DLL_FC_EquationProcess);
    for (auto _ : state) benchmark::DoNotOptimize(evaluate("Length(1, kilometers, inchworm)", 0));
}
BENCHMARK(BM_Units_LengthByRewriteAndPrefix);

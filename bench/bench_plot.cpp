// A graph sheet replots on every keystroke: a full plot of 1,000 points.
#include <benchmark/benchmark.h>

#include "engine_loader.h"

namespace {

// Point callback: only the two y values are kept from being optimised away; the other arguments
// are ignored.
void countPoint(int32_t, double, double y1, double y2, const char*, const char*) {
    benchmark::DoNotOptimize(y1);
    benchmark::DoNotOptimize(y2);
}

// The range -10 to 10 in steps of 0.02 covers 1,000 steps.
void BM_Plot_1000Points_Function(benchmark::State& state) {
    auto plot = QX_BIND(DLL_FC_FunctionPlotValues);
    for (auto _ : state) benchmark::DoNotOptimize(plot(countPoint, "sin(x)*x^2/3", "", "x", -10, 10, 0.02, 0));
}
BENCHMARK(BM_Plot_1000Points_Function)->Unit(benchmark::kMillisecond);

// t runs from 0 to 62.7 in steps of 0.063, about 995 steps, along a spiral whose radius grows from
// 1 as t/10 is added.
void BM_Plot_1000Points_Parametric(benchmark::State& state) {
    auto plot = QX_BIND(DLL_FC_FunctionPlotValues);
    for (auto _ : state)
        benchmark::DoNotOptimize(plot(countPoint, "cos(t)*(1+t/10)", "sin(t)*(1+t/10)", "t", 0, 62.7, 0.063, 0));
}
BENCHMARK(BM_Plot_1000Points_Parametric)->Unit(benchmark::kMillisecond);

void BM_Tangent_Sine(benchmark::State& state) {
    auto tangent = QX_BIND(DLL_FC_CalcTangentAtPoint);
    for (auto _ : state) benchmark::DoNotOptimize(tangent("sin(x)", "", "x", 0, 0, 1, 0.9, 1.1, 0));
}
BENCHMARK(BM_Tangent_Sine)->Unit(benchmark::kMicrosecond);

}  // namespace

// Built-ins as a keystroke evaluates them: a formula calling a dozen common
// ones, and the prime tests near their upper limit.
#include <benchmark/benchmark.h>

#include "engine_loader.h"

namespace {

void evaluateLoop(benchmark::State& state, const char* formula, int angleUnit) {
    auto process = QX_BIND(DLL_FC_EquationProcess);
    for (auto _ : state) benchmark::DoNotOptimize(process(formula, angleUnit));
}

void BM_DozenBuiltins(benchmark::State& state) {
    evaluateLoop(state,
                 "sin 30 + cos(60) + sqrt(16) + abs(-3) + round(2.5) + ln(e) + log10(1000) + max(1, 2, 3) + "
                 "mod(-7, 3) + fact(5) + pow(2, 10) + ATan2(1, 1)",
                 1);
}
BENCHMARK(BM_DozenBuiltins);

// The largest prime a double holds exactly, 2^53 - 111.
void BM_IsPrimeNearTop(benchmark::State& state) { evaluateLoop(state, "IsPrime(9007199254740881)", 0); }
BENCHMARK(BM_IsPrimeNearTop);

void BM_IsPrimeNear1e16(benchmark::State& state) { evaluateLoop(state, "IsPrime(9999999999999998)", 0); }
BENCHMARK(BM_IsPrimeNear1e16);

void BM_PrevPrimeFromNear1e16(benchmark::State& state) { evaluateLoop(state, "PrevPrime(9999999999999998)", 0); }
BENCHMARK(BM_PrevPrimeFromNear1e16);

void BM_Series1000Terms(benchmark::State& state) { evaluateLoop(state, "series(x^2, x, +, 1, 1000, 1)", 0); }
BENCHMARK(BM_Series1000Terms);

void BM_MedianOfTwenty(benchmark::State& state) {
    evaluateLoop(state, "median(20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1)", 0);
}
BENCHMARK(BM_MedianOfTwenty);

}  // namespace

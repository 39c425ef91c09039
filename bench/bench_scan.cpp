// Syntax colouring scans the whole formula on every change.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_loader.h"

namespace {

// Name callback that keeps only each name's length from being optimised away and returns 1.
int16_t countName(int32_t, int32_t, int32_t length, const char*, const char*) {
    benchmark::DoNotOptimize(length);
    return 1;
}

void BM_Scan_32767Characters(benchmark::State& state) {
    auto scan = QX_BIND(DLL_FC_ParseFunctionStr);
    const std::string piece = "sin(x)*Length(3, mile, metre)+a1*exp(2)/#FF+";
    // The 44-character piece fits 744 times (32,736 characters) before another would reach 32,767,
    // so 31 '1's pad the text to exactly 32,767.
    std::string text;
    while (text.size() + piece.size() < 32767) text += piece;
    text.append(32767 - text.size(), '1');
    for (auto _ : state) benchmark::DoNotOptimize(scan(countName, text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32767);
}
BENCHMARK(BM_Scan_32767Characters)->Unit(benchmark::kMillisecond);

}  // namespace

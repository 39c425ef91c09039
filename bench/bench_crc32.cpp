/*
 * Measures the engine's CRC32 export over one 32,767-byte string of repeating lowercase letters a
 * to z, reported as bytes per second.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine_loader.h"

static void BM_Crc32_32767Bytes(benchmark::State& state) {
    auto crc = QX_BIND(DLL_FC_CRC32);
    std::string text(32767, 'x');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    for (auto _ : state) benchmark::DoNotOptimize(crc(text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32767);
}
BENCHMARK(BM_Crc32_32767Bytes);

// Formatting one value in each display format, straight through the
// formatter (no evaluation around it).
#include <benchmark/benchmark.h>

#include "engine_loader.h"
#include "format.h"

namespace {

const char* const kFormatNames[] = {"Decimal", "Fraction", "Octal",  "Hex",   "Binary", "Scientific",
                                    "Currency", "Number",  "DMS",    "Roman", "Words"};

void BM_FormatDisplayValue(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    qx::FormatEnvironment environment;
    environment.words = {true, true};
    qx::DisplayOptions options;
    options.displayFormat = format;
    options.decimalPlaces = 4;
    options.angleUnit = QX_ANGLE_DEGREES;
    // Values the format can show, varied so no single path is measured alone.
    const double values[] = {1234567.891, -2.2549, 0.1251, 359.9999, 3999, 42, -17, 65535.5};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qx::formatDisplayValue(values[i], options, environment));
        i = (i + 1) % (sizeof values / sizeof values[0]);
    }
    state.SetLabel(kFormatNames[format]);
}
BENCHMARK(BM_FormatDisplayValue)->DenseRange(0, 10);

void BM_FormatWordsLargest(benchmark::State& state) {
    qx::FormatEnvironment environment;
    qx::DisplayOptions options;
    options.displayFormat = QX_FORMAT_WORDS;
    options.decimalPlaces = 0;
    for (auto _ : state) benchmark::DoNotOptimize(qx::formatDisplayValue(1.7976931348623157e308, options, environment));
}
BENCHMARK(BM_FormatWordsLargest);

void BM_FormatDecimalTwentyPlaces(benchmark::State& state) {
    qx::FormatEnvironment environment;
    qx::DisplayOptions options;
    options.displayFormat = QX_FORMAT_DECIMAL;
    options.decimalPlaces = 20;
    for (auto _ : state) benchmark::DoNotOptimize(qx::formatDisplayValue(0.30000000000000004, options, environment));
}
BENCHMARK(BM_FormatDecimalTwentyPlaces);

void ignoreResult(const char*, int32_t) {}

// The live result as the program gets it: evaluation, formatting and the
// result callback, in each format.
void BM_FunctionStartTestInFormat(benchmark::State& state) {
    auto startTest = QX_BIND(DLL_FC_FunctionStartTest);
    const auto format = static_cast<int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(startTest(&ignoreResult, "1234.5678*3", nullptr, 4, 1, format));
    state.SetLabel(kFormatNames[format]);
}
BENCHMARK(BM_FunctionStartTestInFormat)->DenseRange(0, 10);

}  // namespace

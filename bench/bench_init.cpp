// Opening a collection: DLL_FC_Init reads the store, creates every record
// (announcing each), links and recomputes them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine_loader.h"
#include "numbered.h"

namespace {

// One store file per size and shape, written once through the exports: a
// chain v0 = 1, v(i) = v(i-1) + 1, or the same chain without its head v0.
const std::string& storeWith(int records, bool withHead = true) {
    static qxtest::TempDir dir{qxtest::Backing::kDisk};  // as the user's files are, on a disk
    static std::map<std::pair<int, bool>, std::string> paths;
    auto found = paths.find({records, withHead});
    if (found != paths.end()) return found->second;
    const std::string path =
        dir.file("init" + std::to_string(records) + (withHead ? "" : "headless") + ".QXC");
    QX_BIND(DLL_FC_Init)(path.c_str());
    for (int i = withHead ? 0 : 1; i < records; ++i) {
        const std::string name = qxtest::numbered("v", i);
        const std::string formula = i == 0 ? "1" : qxtest::numbered("v", i - 1) + "+1";
        QX_BIND(DLL_FC_NewRec)(name.c_str(), formula.c_str(), "bench", 4, 0, 0, 0);
    }
    QX_BIND(DLL_FC_Term)();
    return paths.emplace(std::make_pair(records, withHead), path).first->second;
}

void BM_InitStore(benchmark::State& state) {
    const std::string& path = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QX_BIND(DLL_FC_Init)(path.c_str());
        state.PauseTiming();
        QX_BIND(DLL_FC_Term)();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitStore)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A client that reads each record's display value as it is announced.
void readDisplayValue(const char* name, int32_t code) {
    if (code != 1 && code != 3) return;
    const char* description = nullptr;
    int16_t places = 0, kind = 0, unit = 0, format = 0, dependants = 0, status = 0;
    benchmark::DoNotOptimize(QX_BIND(DLL_FC_GetDisplayValue)(name, &description, &places, &kind, &unit, &format,
                                                             &dependants, &status));
}

// Arguments: the record count, and 1 for a chain with its head, 0 without.
void BM_InitStoreReadingValues(benchmark::State& state) {
    const std::string& path = storeWith(static_cast<int>(state.range(0)), state.range(1) != 0);
    QX_BIND(DLL_FC_SetCbFn)(readDisplayValue, nullptr);
    for (auto _ : state) {
        QX_BIND(DLL_FC_Init)(path.c_str());
        state.PauseTiming();
        QX_BIND(DLL_FC_Term)();
        state.ResumeTiming();
    }
    QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
}
BENCHMARK(BM_InitStoreReadingValues)
    ->Args({20000, 1})
    ->Args({50000, 1})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

// Opening a collection: DLL_FC_Init reads the store, creates every record
// (announcing each), links and recomputes them.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "engine_loader.h"

namespace {

// One store file per size, written once through the exports.
const std::string& storeWith(int records) {
    static qxtest::TempDir dir;
    static std::map<int, std::string> paths;
    auto found = paths.find(records);
    if (found != paths.end()) return found->second;
    const std::string path = dir.file("init" + std::to_string(records) + ".QXC");
    QX_BIND(DLL_FC_Init)(path.c_str());
    for (int i = 0; i < records; ++i) {
        const std::string name = "v" + std::to_string(i);
        const std::string formula = i == 0 ? "1" : "v" + std::to_string(i - 1) + "+1";
        QX_BIND(DLL_FC_NewRec)(name.c_str(), formula.c_str(), "bench", 4, 0, 0, 0);
    }
    QX_BIND(DLL_FC_Term)();
    return paths.emplace(records, path).first->second;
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

}  // namespace

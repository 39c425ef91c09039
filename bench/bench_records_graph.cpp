// Large collections through the exports: opening collections of 50,000
// records whatever the shape of their links, and changes to a long chain.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine_loader.h"

namespace {

constexpr int kRecords = 50000;

enum Shape { kOneVariable, kChain, kChainWithoutHead };

std::string linkName(int i) { return "v" + std::to_string(i); }

// One store file per shape, written once through the exports.
const std::string& storeOf(Shape shape) {
    static qxtest::TempDir dir;
    static std::map<Shape, std::string> paths;
    auto found = paths.find(shape);
    if (found != paths.end()) return found->second;
    const std::string path = dir.file("graph" + std::to_string(shape) + ".QXC");
    QX_BIND(DLL_FC_Init)(path.c_str());
    for (int i = 0; i < kRecords; ++i) {
        std::string formula;
        if (shape == kOneVariable)
            formula = i == 0 ? "1" : "v0+" + std::to_string(i);
        else
            formula = i == 0 ? "1" : linkName(i - 1) + "+1";
        QX_BIND(DLL_FC_NewRec)(linkName(i).c_str(), formula.c_str(), "bench", 4, 0, 0, 0);
    }
    if (shape == kChainWithoutHead) QX_BIND(DLL_FC_Remove)(linkName(0).c_str());
    QX_BIND(DLL_FC_Term)();
    return paths.emplace(shape, path).first->second;
}

void BM_InitShape(benchmark::State& state) {
    const std::string& path = storeOf(static_cast<Shape>(state.range(0)));
    for (auto _ : state) {
        QX_BIND(DLL_FC_Init)(path.c_str());
        state.PauseTiming();
        QX_BIND(DLL_FC_Term)();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitShape)
    ->ArgName("oneVariable0_chain1_headless2")
    ->Arg(kOneVariable)
    ->Arg(kChain)
    ->Arg(kChainWithoutHead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One change to a 50,000-record chain, on a fresh copy of the store each time.
template <typename Change>
void chainChange(benchmark::State& state, Change change) {
    static qxtest::TempDir dir;
    const std::string copy = dir.file("chain.QXC");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(storeOf(kChain), copy, std::filesystem::copy_options::overwrite_existing);
        QX_BIND(DLL_FC_Init)(copy.c_str());
        state.ResumeTiming();
        change();
        state.PauseTiming();
        QX_BIND(DLL_FC_Term)();
        state.ResumeTiming();
    }
}

void BM_ChainRenameHead(benchmark::State& state) {
    chainChange(state, [] { QX_BIND(DLL_FC_Rename)(linkName(0).c_str(), "head"); });
}
void BM_ChainRemoveMiddle(benchmark::State& state) {
    chainChange(state, [] { QX_BIND(DLL_FC_Remove)(linkName(kRecords / 2).c_str()); });
}
void BM_ChainCloseCycle(benchmark::State& state) {
    const std::string closing = linkName(kRecords - 1) + "+1";
    chainChange(state, [&] { QX_BIND(DLL_FC_UpdRec)(linkName(0).c_str(), closing.c_str(), "bench", 4, 0, 0, 0); });
}
BENCHMARK(BM_ChainRenameHead)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChainRemoveMiddle)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChainCloseCycle)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Large collections through the exports: opening collections of 50,000
// records whatever the shape of their links, reading every display value,
// closing them, and changes to a long chain.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine_loader.h"
#include "numbered.h"

namespace {

constexpr int kRecords = 50000;

enum Shape { kOneVariable, kChain, kChainWithoutHead, kMixed };

std::string linkName(int i) { return qxtest::numbered("v", i); }

// A collection as users build it: one variable with 20,000 dependants, a
// chain of 5,000, short chains of three, and independent records.
std::string mixedFormula(int i) {
    constexpr int kHubUsers = 20000;
    constexpr int kLongChain = 5000;
    if (i == 0) return "1";
    if (i <= kHubUsers) return "v0*" + std::to_string(i);
    if (i <= kHubUsers + kLongChain) return linkName(i - 1) + "+1";
    if (i % 3 != 0) return linkName(i - 1) + "*2";
    return std::to_string(i) + "/7";
}

std::string formulaOf(Shape shape, int i) {
    switch (shape) {
        case kOneVariable: return i == 0 ? "1" : "v0+" + std::to_string(i);
        case kMixed: return mixedFormula(i);
        default: return i == 0 ? "1" : linkName(i - 1) + "+1";
    }
}

// One store file per shape, written once through the exports.
const std::string& storeOf(Shape shape) {
    static qxtest::TempDir dir{qxtest::Backing::kDisk};  // as the user's files are, on a disk
    static std::map<Shape, std::string> paths;
    auto found = paths.find(shape);
    if (found != paths.end()) return found->second;
    const std::string path = dir.file("graph" + std::to_string(shape) + ".QXC");
    QX_BIND(DLL_FC_Init)(path.c_str());
    for (int i = 0; i < kRecords; ++i)
        QX_BIND(DLL_FC_NewRec)(linkName(i).c_str(), formulaOf(shape, i).c_str(), "bench", 4, 0, 0, 0);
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
    ->ArgName("oneVariable0_chain1_headless2_mixed3")
    ->Arg(kOneVariable)
    ->Arg(kChain)
    ->Arg(kChainWithoutHead)
    ->Arg(kMixed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// What the program reads at start-up: every record's display value.
void BM_EveryDisplayValue(benchmark::State& state) {
    const std::string& path = storeOf(static_cast<Shape>(state.range(0)));
    std::vector<std::string> names;
    for (int i = 0; i < kRecords; ++i) names.push_back(linkName(i));
    for (auto _ : state) {
        state.PauseTiming();
        QX_BIND(DLL_FC_Init)(path.c_str());
        state.ResumeTiming();
        for (const std::string& name : names) {
            const char* description = nullptr;
            int16_t places = 0, kind = 0, angle = 0, format = 0, dependants = 0, status = 0;
            benchmark::DoNotOptimize(QX_BIND(DLL_FC_GetDisplayValue)(name.c_str(), &description, &places, &kind,
                                                                     &angle, &format, &dependants, &status));
        }
        state.PauseTiming();
        QX_BIND(DLL_FC_Term)();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EveryDisplayValue)
    ->ArgName("oneVariable0_chain1_mixed3")
    ->Arg(kOneVariable)
    ->Arg(kChain)
    ->Arg(kMixed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_TermShape(benchmark::State& state) {
    const std::string& path = storeOf(static_cast<Shape>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QX_BIND(DLL_FC_Init)(path.c_str());
        state.ResumeTiming();
        QX_BIND(DLL_FC_Term)();
    }
}
BENCHMARK(BM_TermShape)
    ->ArgName("oneVariable0_chain1_mixed3")
    ->Arg(kOneVariable)
    ->Arg(kChain)
    ->Arg(kMixed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One change to a 50,000-record chain, on a fresh copy of the store each time.
template <typename Change>
void chainChange(benchmark::State& state, Change change) {
    static qxtest::TempDir dir{qxtest::Backing::kDisk};  // as the user's files are, on a disk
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

// The live evaluation's round trip and the record graph's costs, measured
// through the exports as the program calls them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_loader.h"

namespace {

// prefix + number, built by appending (g++ 12 warns falsely on "x" + std::string).
std::string numbered(const char* prefix, int64_t n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

void ignoreResult(const char*, int32_t) {}
void ignoreNotice(const char*, int32_t) {}

void startTestLoop(benchmark::State& state, const std::string& text) {
    auto startTest = QX_BIND(DLL_FC_FunctionStartTest);
    for (auto _ : state) startTest(&ignoreResult, text.c_str(), nullptr, 4, 0, 0);
}

// A started engine with memory-only records, ended with the benchmark.
class Collection {
public:
    Collection() {
        QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
        QX_BIND(DLL_FC_Init)(dir_.file("bench.QXC").c_str());
    }
    ~Collection() {
        QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
        QX_BIND(DLL_FC_Term)();
    }
    void add(const std::string& name, const std::string& formula) {
        QX_BIND(DLL_FC_NewRec)(name.c_str(), formula.c_str(), "", 4, 0, 0, 0);
    }

private:
    qxtest::TempDir dir_;
};

void BM_StartTest_Short(benchmark::State& state) { startTestLoop(state, "2+3*4"); }
BENCHMARK(BM_StartTest_Short);

// The length of "sin(0.5)+cos(0.25)^2*10/3", with operators only.
void BM_StartTest_Typical(benchmark::State& state) { startTestLoop(state, "(0.5+1.25)^2*10/3-4\\3+7%2"); }
BENCHMARK(BM_StartTest_Typical);

void BM_StartTest_32767CharacterSum(benchmark::State& state) {
    std::string sum = "1";
    while (sum.size() + 2 <= 32767) sum += "+1";
    startTestLoop(state, sum);
}
BENCHMARK(BM_StartTest_32767CharacterSum)->Unit(benchmark::kMicrosecond);

void BM_StartTest_500LocalsThenExpression(benchmark::State& state) {
    std::string text = "a1=1;";
    for (int i = 2; i <= 500; ++i) text += numbered("a", i) + numbered("=a", i - 1) + "+1;";
    text += "a500*2+a250";
    startTestLoop(state, text);
}
BENCHMARK(BM_StartTest_500LocalsThenExpression)->Unit(benchmark::kMicrosecond);

void BM_StartTest_RecordReference(benchmark::State& state) {
    Collection collection;
    for (int64_t i = 0; i < state.range(0); ++i) collection.add(numbered("r", i), std::to_string(i));
    startTestLoop(state, "r5*2+1");
}
BENCHMARK(BM_StartTest_RecordReference)->Arg(10)->Arg(50000)->Unit(benchmark::kNanosecond);

void BM_SetCbFn_Announcing(benchmark::State& state) {
    Collection collection;
    for (int64_t i = 0; i < state.range(0); ++i) collection.add(numbered("r", i), "1");
    auto setCallbacks = QX_BIND(DLL_FC_SetCbFn);
    for (auto _ : state) setCallbacks(&ignoreNotice, nullptr);
}
BENCHMARK(BM_SetCbFn_Announcing)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_UpdRec_HeadOfChain(benchmark::State& state) {
    Collection collection;
    collection.add("c0", "1");
    for (int64_t i = 1; i <= state.range(0); ++i)
        collection.add(numbered("c", i), numbered("c", i - 1) + "+1");
    auto update = QX_BIND(DLL_FC_UpdRec);
    int value = 0;
    for (auto _ : state) {
        const std::string formula = std::to_string(++value % 7);
        update("c0", formula.c_str(), "", 4, 0, 0, 0);
    }
}
BENCHMARK(BM_UpdRec_HeadOfChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

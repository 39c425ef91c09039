// The live evaluation's round trip and the record graph's costs, measured
// through the exports as the program calls them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_loader.h"

namespace {

// prefix + number, built by appending (g++ 12 warns falsely on "x" + std::string).
std::string numbered(const char* prefix, int64_t n) {
    // Appends the number to the prefix, so numbered("a", 7) gives "a7" and numbered("=a", 6) gives
    // "=a6".
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// Callbacks that do nothing, so each loop measures the engine's work and the call itself, with no
// host-side handling of results or notices.
void ignoreResult(const char*, int32_t) {}
void ignoreNotice(const char*, int32_t) {}

// The export is bound once, outside the timed loop; every iteration passes the same text with no
// extra pointer and the same fixed trailing arguments.
void startTestLoop(benchmark::State& state, const std::string& text) {
    auto startTest = QX_BIND(DLL_FC_FunctionStartTest);
    for (auto _ : state) startTest(&ignoreResult, text.c_str(), nullptr, 4, 0, 0);
}

// A started engine with memory-only records, ended with the benchmark.
class Collection {
public:
    // Both callbacks are cleared before Init opens bench.QXC in the temporary folder; the
    // collection stays open until the object is destroyed at the end of the benchmark function.
    Collection() {
        QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
        QX_BIND(DLL_FC_Init)(dir_.file("bench.QXC").c_str());
    }
    // Clearing the callbacks before Term means a callback that a benchmark installed, such as the
    // fan-out's displayOnNotice, does not stay in place after the collection is closed.
    ~Collection() {
        QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
        QX_BIND(DLL_FC_Term)();
    }
    // Every record gets an empty description and the same fixed trailing arguments.
    void add(const std::string& name, const std::string& formula) {
        QX_BIND(DLL_FC_NewRec)(name.c_str(), formula.c_str(), "", 4, 0, 0, 0);
    }

private:
    qxtest::TempDir dir_{qxtest::Backing::kDisk};  // as the user's files are, on a disk
};

void BM_StartTest_Short(benchmark::State& state) { startTestLoop(state, "2+3*4"); }
BENCHMARK(BM_StartTest_Short);

void BM_StartTest_Typical(benchmark::State& state) { startTestLoop(state, "sin(0.5)+cos(0.25)^2*10/3"); }
BENCHMARK(BM_StartTest_Typical);

// The same length with operators only: the built-ins' share of the above.
void BM_StartTest_TypicalOperatorsOnly(benchmark::State& state) {
    startTestLoop(state, "(0.5+1.25)^2*10/3-4\\3+7%2");
}
BENCHMARK(BM_StartTest_TypicalOperatorsOnly);

// "1" plus 16,383 appended "+1" pairs is exactly 32,767 characters; one more pair would make
// 32,769, so the loop stops there.
void BM_StartTest_32767CharacterSum(benchmark::State& state) {
    std::string sum = "1";
    while (sum.size() + 2 <= 32767) sum += "+1";
    startTestLoop(state, sum);
}
BENCHMARK(BM_StartTest_32767CharacterSum)->Unit(benchmark::kMicrosecond);

// Each local refers to the one before it: "a1=1;a2=a1+1;…;a500=a499+1;", and the final expression
// reads the last local and a middle one.
void BM_StartTest_500LocalsThenExpression(benchmark::State& state) {
    std::string text = "a1=1;";
    for (int i = 2; i <= 500; ++i) text += numbered("a", i) + numbered("=a", i - 1) + "+1;";
    text += "a500*2+a250";
    startTestLoop(state, text);
}
BENCHMARK(BM_StartTest_500LocalsThenExpression)->Unit(benchmark::kMicrosecond);

// Records r0 to r(n-1) each hold their own index, and the formula reads only r5, so the arguments
// 10 and 50,000 compare one reference in a small and a large collection.
void BM_StartTest_RecordReference(benchmark::State& state) {
    Collection collection;
    for (int64_t i = 0; i < state.range(0); ++i) collection.add(numbered("r", i), std::to_string(i));
    startTestLoop(state, "r5*2+1");
}
BENCHMARK(BM_StartTest_RecordReference)->Arg(10)->Arg(50000)->Unit(benchmark::kNanosecond);

// Each iteration sets the notice callback anew on an open collection of 10,000 records that all
// hold "1".
void BM_SetCbFn_Announcing(benchmark::State& state) {
    Collection collection;
    for (int64_t i = 0; i < state.range(0); ++i) collection.add(numbered("r", i), "1");
    auto setCallbacks = QX_BIND(DLL_FC_SetCbFn);
    for (auto _ : state) setCallbacks(&ignoreNotice, nullptr);
}
BENCHMARK(BM_SetCbFn_Announcing)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Chain c0 = 1, c1 = c0+1 … c(n). Each iteration gives c0 the formula (value mod 7), which cycles
// 1, 2 … 6, 0, 1, so no two updates in a row write the same formula.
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

namespace {

// Depth 1000 gives 1,000 opening brackets, "1" and 1,000 closing brackets, 2,001 characters in
// all.
void BM_StartTest_DeepNesting(benchmark::State& state) {
    const auto depth = static_cast<size_t>(state.range(0));
    startTestLoop(state, std::string(depth, '(') + "1" + std::string(depth, ')'));
}
BENCHMARK(BM_StartTest_DeepNesting)->Arg(1000)->Unit(benchmark::kMicrosecond);

// f1(x) = x*x+x, f(k)(x) = f(k-1)(x)+x: ten calls deep, each using its parameter twice.
void BM_StartTest_UserFunctionChain(benchmark::State& state) {
    // With x = 2, f1 gives 2*2+2 = 6 and each later level adds 2, so f10(2) is 6 + 9*2 = 24.
    Collection collection;
    collection.add("f1(x)", "x*x+x");
    for (int k = 2; k <= 10; ++k) collection.add(numbered("f", k) + "(x)", numbered("f", k - 1) + "(x)+x");
    startTestLoop(state, "f10(2)");
}
BENCHMARK(BM_StartTest_UserFunctionChain)->Unit(benchmark::kMicrosecond);

// Reacts only to notices with code 3, reading the named record's display value into locals that
// are then discarded.
void displayOnNotice(const char* name, int32_t code) {
    if (code != 3) return;
    const char* description = nullptr;
    int16_t a, b, c, d, e, status;
    QX_BIND(DLL_FC_GetDisplayValue)(name, &description, &a, &b, &c, &d, &e, &status);
}

// The root of a 100-wide fan-out; with argument 1 the notices run
// GetDisplayValue, as the program's formula list does.
void BM_UpdRec_FanOut(benchmark::State& state) {
    // Without the callback, argument 0 leaves the notices cleared by Collection; argument 1
    // installs displayOnNotice, which the Collection destructor clears again.
    Collection collection;
    collection.add("root", "1");
    for (int i = 0; i < 100; ++i) collection.add(numbered("leaf", i), "root*2");
    if (state.range(0) == 1) QX_BIND(DLL_FC_SetCbFn)(&displayOnNotice, nullptr);
    auto update = QX_BIND(DLL_FC_UpdRec);
    int value = 0;
    for (auto _ : state) update("root", std::to_string(++value % 7).c_str(), "", 4, 0, 0, 0);
}
BENCHMARK(BM_UpdRec_FanOut)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Record k(i) reads k((i+1) mod n), so with n = 100 k99 reads k0 and the records form one ring;
// each iteration writes k0 the formula it already has, "k1+1".
void BM_UpdRec_Cycle(benchmark::State& state) {
    Collection collection;
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) collection.add(numbered("k", i), numbered("k", (i + 1) % n) + "+1");
    auto update = QX_BIND(DLL_FC_UpdRec);
    for (auto _ : state) update("k0", "k1+1", "", 4, 0, 0, 0);
}
BENCHMARK(BM_UpdRec_Cycle)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

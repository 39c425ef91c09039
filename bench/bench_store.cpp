// The store file through its port: loading, the write-through of one record,
// and the history's push at its maximum.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine_loader.h"
#include "numbered.h"
#include "store_file.h"

namespace {

using qxtest::numbered;

// In-memory sink: add keeps records and positions in two parallel vectors, while nth and
// setPosition take 1-based indexes; nth fails for 0 or anything past the count, and setPosition
// expects n in 1..count.
class VectorSink : public qx::StoreLoadSink {
public:
    bool add(const qx::StoredRecord& record, uint32_t position) override {
        records.push_back(record);
        positions.push_back(position);
        return true;
    }
    size_t count() const override { return records.size(); }
    bool nth(size_t n, qx::StoredRecord& record) const override {
        if (n == 0 || n > records.size()) return false;
        record = records[n - 1];
        return true;
    }
    void setPosition(size_t n, uint32_t position) override { positions[n - 1] = position; }

    std::vector<qx::StoredRecord> records;
    std::vector<uint32_t> positions;
};

// Record i is named value_i with formula value_(i+1)*1.0001+(i mod 97), so i = 100 gives
// "value_101*1.0001+3"; kind alternates between 0 and 2.
qx::StoredRecord record(int i) {
    qx::StoredRecord r;
    r.name = numbered("value_", i);
    r.formula = numbered("value_", i + 1);
    r.formula += numbered("*1.0001+", i % 97);
    r.description = numbered("bench record ", i);
    r.kind = (i % 2) * 2;
    return r;
}

// A store of n records in a fresh folder.
struct StoreOnDisk {
    // The folder member is declared before path, so it already exists when path is built from it.
    // Each record is added with position 0 before writeAll; the update benchmarks later read
    // positions from this same sink.
    explicit StoreOnDisk(int n) : path(dir.file("bench.QXC")) {
        for (int i = 0; i < n; ++i) sink.add(record(i), 0);
        if (qx::FileRecordStore().writeAll(path, sink) != nullptr) throw std::runtime_error("write failed");
    }
    qxtest::TempDir dir{qxtest::Backing::kDisk};  // as the user's files are, on a disk
    std::string path;
    VectorSink sink;
};

// A fresh sink for each load keeps records from piling up across iterations; throughput is
// reported as records loaded per second.
void BM_StoreLoad(benchmark::State& state) {
    StoreOnDisk disk(static_cast<int>(state.range(0)));
    qx::FileRecordStore store;
    for (auto _ : state) {
        VectorSink sink;
        if (store.load(disk.path, sink) != nullptr) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(sink.records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreLoad)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The record in the middle of the store is rewritten in place.
void BM_StoreUpdateInPlace(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StoreOnDisk disk(n);
    qx::FileRecordStore store;
    qx::StoredRecord middle = disk.sink.records[static_cast<size_t>(n / 2)];
    uint32_t position = disk.sink.positions[static_cast<size_t>(n / 2)];
    int round = 0;
    for (auto _ : state) {
        middle.formula.back() = static_cast<char>('0' + (++round % 10));
        if (store.update(disk.path, middle, position) != nullptr) state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_StoreUpdateInPlace)->Arg(10)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The record changes size each time: the old copy is marked deleted and the
// new one appended.
void BM_StoreUpdateMoved(benchmark::State& state) {
    // Odd rounds append "+1" and even rounds cut it off again, so the formula alternates between
    // two lengths two characters apart.
    const int n = static_cast<int>(state.range(0));
    StoreOnDisk disk(n);
    qx::FileRecordStore store;
    qx::StoredRecord middle = disk.sink.records[static_cast<size_t>(n / 2)];
    uint32_t position = disk.sink.positions[static_cast<size_t>(n / 2)];
    int round = 0;
    for (auto _ : state) {
        middle.formula += (++round % 2) ? "+1" : "";
        if (round % 2 == 0) middle.formula.resize(middle.formula.size() - 2);
        if (store.update(disk.path, middle, position) != nullptr) state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_StoreUpdateMoved)->Arg(10)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The history is filled to its maximum with four rotating texts before timing, so every timed push
// happens with the history full; Hist_Term closes it after the loop.
void BM_HistoryPushAtMaximum(benchmark::State& state) {
    const int maximum = static_cast<int>(state.range(0));
    QX_BIND(DLL_FC_Hist_Init)(nullptr, maximum);
    auto push = QX_BIND(DLL_FC_Hist_Push);
    const std::vector<std::string> texts = {"1+1", "sin(x)*2", "12*3.5", "sqrt(2)"};
    for (int i = 0; i < maximum; ++i) push(texts[static_cast<size_t>(i) % texts.size()].c_str(), 4, 0, 0);
    size_t i = 0;
    for (auto _ : state) push(texts[i++ % texts.size()].c_str(), 4, 0, 0);
    QX_BIND(DLL_FC_Hist_Term)();
}
BENCHMARK(BM_HistoryPushAtMaximum)->Arg(50)->Arg(32767);

}  // namespace

// Clearing a collection in the program's formula bridge over the built
// engine: 2,500 records of which 1,000 form one chain, each using the one
// before. QX_BENCH_ENGINE_DIR points at another build of the engine.

#include "editor/editor_engine.h"
#include "collection/formula_bridge.h"
#include "collection/formula_engine.h"
#include "fake_services.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace qx;

// The list's rows without a widget, in the order they came.
struct Rows : IFormulaList {
    // Keys in insertion order; rowCount and rowNames follow it, while lookups go through cells.
    std::vector<QString> order;
    std::map<QString, std::map<int, QString>> cells;
    QString tags;

    bool hasRow(const QString& key) const override { return cells.count(key) != 0; }
    void addRow(const QString& key) override {
        order.push_back(key);
        // operator[] creates an empty row, which is what makes hasRow true for the key.
        cells[key];
    }
    void removeRow(const QString& key) override {
        // order is searched only when cells held the key, and addRow put each key into both.
        if (cells.erase(key)) order.erase(std::find(order.begin(), order.end(), key));
    }
    void setRowName(const QString& key, const QString& name) override { cells[key][0] = name; }
    QString cell(const QString& key, int column) const override {
        auto row = cells.find(key);
        if (row == cells.end()) return QString();
        auto it = row->second.find(column);
        return it == row->second.end() ? QString() : it->second;
    }
    void setCell(const QString& key, int column, const QString& text) override {
        // Writes to a missing row are dropped rather than creating the row, unlike setRowName.
        if (auto row = cells.find(key); row != cells.end()) row->second[column] = text;
    }
    QString tag(const QString&) const override { return QString(); }
    void setTag(const QString&, const QString&) override {}
    void setCellStyle(const QString&, int, uint32_t, bool) override {}
    int rowCount() const override { return static_cast<int>(order.size()); }
    QStringList rowNames() const override {
        QStringList names;
        for (const QString& key : order) names << cell(key, 0);
        return names;
    }
    QString selectedKey() const override { return QString(); }
    void selectRow(const QString&) override {}
};

struct Plain : IResultColors {
    ResultStyle element(int) const override { return {}; }
};

QString engineFolder() {
    const QString other = qEnvironmentVariable("QX_BENCH_ENGINE_DIR");
    // An empty or unset variable falls back to the folder of the engine library the build names.
    return other.isEmpty() ? QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath() : other;
}

// Zero-padded to four digits: 7 gives v0007 and 1234 gives v1234.
QString chainName(int i) { return QStringLiteral("v%1").arg(i, 4, 10, QChar(u'0')); }

void BM_ClearCollectionWithChain(benchmark::State& state) {
    app::EngineBinding engine(engineFolder());
    BindingFormulaEngine formulas(engine);
    BindingEditorEngine editor(engine);
    app::FakeServices fakes;
    AppState app;
    app.services = fakes.services();
    Plain plain;
    Rows rows;
    FormulaBridge bridge(app, formulas, editor, plain);
    bridge.setList(&rows);
    QTemporaryDir folder;
    const int chain = static_cast<int>(state.range(0));
    // Only clearCollection is timed; building the records, queuing the answer and the teardown run
    // with the timer paused.
    for (auto _ : state) {
        state.PauseTiming();
        formulas.open(folder.filePath(QStringLiteral("bench.QXC")));
        bridge.setDllCallbacks();
        // v0000 is 1, and each later vNNNN adds one to the one before it, so every chain record
        // but the last has a dependant.
        bridge.formulaNewRecord(chainName(0), QStringLiteral("1"), QString(), DisplayOptions{});
        for (int i = 1; i < chain; ++i)
            bridge.formulaNewRecord(chainName(i), chainName(i - 1) + QStringLiteral("+1"), QString(), DisplayOptions{});
        // Filler records w{chain} to w2499 bring the total to 2,500 whatever the chain length.
        for (int i = chain; i < 2500; ++i)
            bridge.formulaNewRecord(QStringLiteral("w%1").arg(i), QString::number(i), QString(), DisplayOptions{});
        // A Yes answer is queued in the fake message service before the timed clear.
        fakes.messages.answers = {app::MessageAnswer::Yes};
        state.ResumeTiming();
        bridge.clearCollection();
        state.PauseTiming();
        // A clear that leaves rows marks the run as failed instead of only reporting its time.
        if (rows.rowCount() != 0) state.SkipWithError("records left after the clear");
        bridge.clearDllCallbacks();
        // The collection is closed each round, so the next iteration opens the same path afresh.
        formulas.term();
        state.ResumeTiming();
    }
}
// Each chain length, 1000 and 200, runs three timed clears.
BENCHMARK(BM_ClearCollectionWithChain)->Arg(1000)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

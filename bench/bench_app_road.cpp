// The evaluation road of one keystroke, headless, with the built engine:
// from the change of the equation box to the result text in the result
// boxes, with the other two views mirrored. QX_BENCH_ENGINE_DIR points at
// another build of the engine.

#include "bench_app_formulas.h"
#include "editor/engine_evaluator.h"
#include "editor/evaluation_road.h"
#include "editor/last_equation_file.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qx;

struct Box : IEquationBox {
    QString value;
    QString text() const override { return value; }
    void setText(const QString& t) override {
        if (t != value) value = t;
    }
    int selStart() const override { return static_cast<int>(value.size()); }
    int selLength() const override { return 0; }
    void setSelection(int, int) override {}
    void replaceSelection(const QString&) override {}
};

struct Result : IResultBox {
    QString shown;
    QString text() const override { return shown; }
    void showStyled(const QString& t, const ResultStyle&) override { shown = t; }
};

struct Quiet : INotifier {
    void information(const QString&, const QString&) override {}
};

struct Plain : IResultColors {
    ResultStyle element(int) const override { return {}; }
};

QString engineFolder() {
    const QString other = qEnvironmentVariable("QX_BENCH_ENGINE_DIR");
    return other.isEmpty() ? QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath() : other;
}

// saveFile: the road also hands the last equation on, as the program's does.
void runRoad(benchmark::State& state, bool saveFile) {
    app::EngineBinding engine(engineFolder());
    EngineEvaluator evaluator(engine);
    AppState app;
    Quiet quiet;
    Plain plain;
    EvaluationRoad road(app, evaluator, quiet, plain);
    Box editor, mini, big;
    Result r1, r2, r3;
    road.attach(EditorView::Editor, &editor, &r1);
    road.attach(EditorView::MiniBar, &mini, &r2);
    road.attach(EditorView::BigMac, &big, &r3);
    QTemporaryDir folder;
    LastEquationFile last(folder.filePath(kLastEquationFileName));
    struct LastEquation : ILastEquationStore {
        LastEquationFile& file;
        explicit LastEquation(LastEquationFile& f) : file(f) {}
        // As the program's: marked at every evaluation, written once typing pauses.
        void saveLastEquation(const QString& text) override { file.ask(text); }
    } store(last);
    if (saveFile) road.peers().lastEquation = &store;
    const QString formula = qxbench::formulaOfLength(static_cast<int>(state.range(0)));
    const QString shorter = formula.left(formula.size() - 1);
    bool flip = false;
    for (auto _ : state) {
        // Alternate between two texts, as typing and deleting one character.
        editor.value = flip ? shorter : formula;
        flip = !flip;
        road.equationTextChanged(editor);
        benchmark::DoNotOptimize(r1.shown);
    }
    if (r1.shown.isEmpty()) state.SkipWithError("the engine showed no result");
}

void BM_KeystrokeToResult(benchmark::State& state) { runRoad(state, false); }
void BM_KeystrokeToResultAndLastEquationFile(benchmark::State& state) { runRoad(state, true); }

BENCHMARK(BM_KeystrokeToResult)->Arg(20)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeToResultAndLastEquationFile)->Arg(20)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

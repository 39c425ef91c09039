// The whole program over the built engine, its windows made by the forms
// layer on the offscreen platform: start-up and shutdown with large
// collections, record operations, opening a user menu, keystrokes into long
// formulas with the large-print view shown and coloured, and a burst of keys.
// Each measure ends at the first zero-timer after the work, when the event
// loop is idle. QX_BENCH_ENGINE_DIR points at another build of the engine.

#include "bench_app_formulas.h"
#include "editor/big_mac_window.h"
#include "collection/collection_area.h"
#include "editor/equation_editor_window.h"
#include "editor/menu_arrays.h"
#include "fake_services.h"
#include "shell/engine_binding.h"
#include "program/program.h"
#include "shell/settings_keys.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using namespace qx;

QApplication& application() {
    static int argc = 1;
    static char name[] = "quandrelix_app_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit it would outlive the Qt state its destructor needs.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

QString engineFolder() {
    const QString other = qEnvironmentVariable("QX_BENCH_ENGINE_DIR");
    return other.isEmpty() ? QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath() : other;
}

// Processes events until the first zero-timer fires. Not a nested event
// loop: the program's shutdown ends the event loop, after which a new one
// would return at once.
void untilIdle() {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    while (!fired) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The mixed collection of `n` records: one variable with 2/5 of them as
// dependants, one chain of a tenth, short chains of three, and independent
// records; each with a description.
void writeCollection(const QString& path, int n) {
    app::EngineBinding engine(engineFolder());
    engine.Init(path);
    int made = 0;
    auto add = [&](const QString& name, const QString& formula) {
        engine.NewRec(name, formula, QStringLiteral("about ") + name, 4, 0, 0, 0);
        ++made;
    };
    add(QStringLiteral("hub"), QStringLiteral("1"));
    for (int i = 0; i < n * 2 / 5; ++i) add(QStringLiteral("d%1").arg(i), QStringLiteral("hub+%1").arg(i));
    const int chain = n / 10;
    add(QStringLiteral("c0"), QStringLiteral("1"));
    for (int i = 1; i < chain; ++i) add(QStringLiteral("c%1").arg(i), QStringLiteral("c%1+1").arg(i - 1));
    for (int i = 0; made + 3 <= n / 2 + n * 2 / 5 + chain; ++i) {
        add(QStringLiteral("s%1a").arg(i), QString::number(i));
        add(QStringLiteral("s%1b").arg(i), QStringLiteral("s%1a*2").arg(i));
        add(QStringLiteral("s%1c").arg(i), QStringLiteral("s%1b+1").arg(i));
    }
    for (int i = 0; made < n; ++i) add(QStringLiteral("k%1").arg(i), QStringLiteral("%1*3").arg(i));
    engine.Term();
}

// A data folder holding the collection as the program's own, made once per size.
const QTemporaryDir& dataFolderWith(int records) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[records];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (records > 0) writeCollection(folder->filePath(QStringLiteral("Quandrelix.QXC")), records);
    }
    return *folder;
}

// One run of the program as main() would start it.
struct Run {
    explicit Run(const QTemporaryDir& folder) : engine(engineFolder()) {
        state.services = fakes.services();
        state.dataFolder = folder.path();
        state.executableFolder = folder.path();
        state.config.setIniFile(folder.filePath(QString::fromLatin1(app::kIniFileName)));
        state.config.setNumberTest([e = &engine](const QString& text) { return e->IsNumber(text); });
        program = std::make_unique<Program>(state, engine, [](QPoint) { return QRect(0, 0, 1600, 1000); });
        program->startup();
        untilIdle();
    }
    ~Run() { stop(); }
    void stop() {
        if (!program) return;
        program->appExit();
        program.reset();
        // The windows go with deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        untilIdle();
    }

    app::FakeServices fakes;
    app::EngineBinding engine;
    app::AppState state;
    std::unique_ptr<Program> program;
};

void BM_ProgramStartup(benchmark::State& state) {
    application();
    const QTemporaryDir& folder = dataFolderWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto run = std::make_unique<Run>(folder);
        if (!run->program->editor() || !run->program->editor()->isVisible()) state.SkipWithError("no editor shown");
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStartup)->ArgName("records")->Arg(0)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ProgramShutdown(benchmark::State& state) {
    application();
    const QTemporaryDir& folder = dataFolderWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Run run(folder);
        state.ResumeTiming();
        run.stop();
    }
}
BENCHMARK(BM_ProgramShutdown)->ArgName("records")->Arg(0)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Started programs kept for the benchmarks that work inside them, by the
// size of their collection; they share the one engine, so one runs at a time.
std::map<int, std::unique_ptr<Run>>& keptRuns() {
    static std::map<int, std::unique_ptr<Run>> runs;
    return runs;
}

Run& runningWith(int records) {
    application();
    auto& runs = keptRuns();
    if (runs.count(records) == 0) runs.clear();
    auto& run = runs[records];
    if (!run) {
        run = std::make_unique<Run>(dataFolderWith(records));
        // A kept run shuts down before the engine's own statics and the data
        // folders go at exit: registered after both, so it runs before them.
        // Again for every run, as the engine may have been loaded anew for it.
        std::atexit([] { keptRuns().clear(); });
    }
    return *run;
}

// Add, update, rename and remove one record through the program's record
// operations, each timed on its own (the store's writes included, and the
// flushes each waits for: one for an add, an update in place and a remove,
// two for a moved update and a rename).
void BM_RecordOperation(benchmark::State& state) {
    Run& run = runningWith(static_cast<int>(state.range(1)));
    FormulaBridge& bridge = run.program->collectionArea().bridge();
    const DisplayOptions options;
    const int which = static_cast<int>(state.range(0));
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = QStringLiteral("bench%1").arg(++serial);
        const QString renamed = name + QStringLiteral("r");
        if (which > 0) bridge.formulaNewRecord(name, QStringLiteral("hub*2"), QString(), options);
        if (which > 2) bridge.formulaRename(name, renamed);
        untilIdle();
        state.ResumeTiming();
        switch (which) {
            case 0: bridge.formulaNewRecord(name, QStringLiteral("hub*2"), QString(), options); break;
            case 1: bridge.formulaUpdateRecord(name, QStringLiteral("hub*3"), QStringLiteral("changed"), options); break;
            case 2: bridge.formulaRename(name, renamed); break;
            default: bridge.formulaRemove(renamed); break;
        }
        untilIdle();
        state.PauseTiming();
        if (which == 0 || which == 1) bridge.formulaRemove(name);
        if (which == 2) bridge.formulaRemove(renamed);
        untilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordOperation)
    ->ArgNames({"add0_update1_rename2_remove3", "records"})
    ->Args({0, 50000})
    ->Args({1, 50000})
    ->Args({2, 50000})
    ->Args({3, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// What one flush costs on the disk the collections lie on (the temporary
// folder): a record's bytes appended and flushed, as a record operation
// does. A record operation's figure less its flushes is the program's own
// cost.
void BM_DiskFlush(benchmark::State& state) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("flush.bin")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const std::string record(120, 'r');
    off_t end = 0;
    for (auto _ : state) {
        if (::pwrite(fd, record.data(), record.size(), end) != static_cast<ssize_t>(record.size()) ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("cannot write the file");
            break;
        }
        end += static_cast<off_t>(record.size());
    }
    ::close(fd);
}
BENCHMARK(BM_DiskFlush)->Unit(benchmark::kMillisecond)->Iterations(50);

// Opening the user-defined variables' menu (every record of the collection
// is a variable), as far as the menu shown: the first opening in a freshly
// started program, or a later one after a record changed the menu.
void BM_OpenUserMenu(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    const int records = static_cast<int>(state.range(1));
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (first) keptRuns().clear();
        Run& run = runningWith(records);
        QMenu* menu = menuOfArray(run.program->editor(), QStringLiteral("mnuUDVList"));
        if (!menu) {
            state.SkipWithError("no user menu");
            return;
        }
        if (!first) {
            run.program->collectionArea().bridge().formulaNewRecord(QStringLiteral("menu%1").arg(++serial),
                                                                    QStringLiteral("1"), QString(), DisplayOptions());
            untilIdle();
        }
        state.ResumeTiming();
        menu->popup(QPoint(10, 10));
        untilIdle();
        state.PauseTiming();
        menu->hide();
        untilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUserMenu)
    ->ArgNames({"first1_later0", "records"})
    ->Args({1, 50000})
    ->Args({0, 50000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void sendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The editor with the large-print view shown in its coloured box.
struct TypingRun {
    TypingRun() : run((keptRuns().clear(), dataFolderWith(0))) {
        run.program->windowModes().show(WindowId::BigMac, kModeShow);
        auto* view = static_cast<BigMacWindow*>(run.program->form(WindowId::BigMac));
        if (view)
            if (auto* colour = view->findChild<QAction*>(QStringLiteral("mnuBigMacNameHighlighting")))
                colour->trigger();
        edit = run.program->editor()->equationEdit();
        run.program->editor()->activateWindow();
        edit->setFocus();
        untilIdle();
        coloured = view && view->colouringShown();
    }
    void type(const QString& formula) {
        edit->setText(formula);
        edit->setCursorPosition(static_cast<int>(formula.size()));
        untilIdle();
    }
    Run run;
    QLineEdit* edit = nullptr;
    bool coloured = false;
};

// One key at the end of a long formula, typed then taken back.
void BM_KeystrokeLargePrintColoured(benchmark::State& state) {
    application();
    TypingRun typing;
    if (!typing.coloured) {
        state.SkipWithError("the large-print view is not coloured");
        return;
    }
    typing.type(qxbench::formulaOfLength(static_cast<int>(state.range(0))));
    state.SetLabel(QGuiApplication::platformName().toStdString());
    bool add = true;
    for (auto _ : state) {
        if (add)
            sendKey(typing.edit, Qt::Key_7, QStringLiteral("7"));
        else
            sendKey(typing.edit, Qt::Key_Backspace, QString());
        add = !add;
        untilIdle();
    }
}
BENCHMARK(BM_KeystrokeLargePrintColoured)->ArgName("chars")->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Iterations(6);

// 2,000 keys due one a millisecond into a formula of 2,000 characters: the
// figure is how long after the last key was due the program is idle.
void BM_KeyBurst(benchmark::State& state) {
    application();
    TypingRun typing;
    state.SetLabel(QGuiApplication::platformName().toStdString());
    constexpr int kKeys = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        typing.type(qxbench::formulaOfLength(2000));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        int sent = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // Keys whose time has come, however late the loop got to them.
            while (sent < kKeys && clock.elapsed() >= sent) {
                sendKey(typing.edit, sent % 2 == 0 ? Qt::Key_Plus : Qt::Key_1,
                        sent % 2 == 0 ? QStringLiteral("+") : QStringLiteral("1"));
                ++sent;
            }
            if (sent == kKeys) ticker.stop();
        });
        ticker.start(1);
        while (sent < kKeys) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        untilIdle();
        const double lag = static_cast<double>(clock.elapsed() - (kKeys - 1));
        state.SetIterationTime(std::max(lag, 0.0) / 1000.0);
        state.counters["lag_ms"] = lag;
    }
}
BENCHMARK(BM_KeyBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

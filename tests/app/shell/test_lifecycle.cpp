// Start-up and shutdown as ordered steps: a failing step is passed over, and
// shutdown runs once however often it is asked for, also from inside itself.

#include "shell/lifecycle.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace qx;

// Each test builds an AppState and a Lifecycle over it, registers named steps as lambdas, then
// drives startup or appExit and inspects what the lambdas recorded. Steps run in the order they
// were added, and a step that throws, whether a standard exception or a plain int, is skipped
// while later steps still run. appExit returns true only for the call that actually shuts down; a
// call made from inside a running step and any call after the end return false. state.exiting is
// true while the steps run and false afterwards, with shutdownDone set. Settings written during
// shutdown stay readable through the config but reach the ini file only after the last step,
// whereas a write outside shutdown lands at once.
TEST(Lifecycle, failing_step_is_passed_over) {
    AppState state;
    Lifecycle life(state);
    std::vector<int> ran;
    life.addStartupStep(QStringLiteral("one"), [&] { ran.push_back(1); });
    life.addStartupStep(QStringLiteral("two"), [&] { throw std::runtime_error("missing"); });
    life.addStartupStep(QStringLiteral("three"), [&] { ran.push_back(3); });
    life.startup();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(Lifecycle, shutdown_runs_once_even_when_asked_from_inside_it) {
    AppState state;
    Lifecycle life(state);
    int terms = 0;
    int nestedAnswers = 0;
    bool exitingDuring = false;
    life.addShutdownStep(QStringLiteral("EngineTerm"), [&] { ++terms; });
    // The editor's own unload comes back into the exit while it runs.
    life.addShutdownStep(QStringLiteral("UnloadEqEdit"), [&] {
        exitingDuring = state.exiting;
        if (!life.appExit()) ++nestedAnswers;
    });
    EXPECT_TRUE(life.appExit());
    EXPECT_FALSE(life.appExit());  // a late event after the end
    EXPECT_EQ(terms, 1);
    EXPECT_EQ(nestedAnswers, 1);
    EXPECT_TRUE(exitingDuring);
    EXPECT_FALSE(state.exiting);
    EXPECT_TRUE(state.shutdownDone);
}

TEST(Lifecycle, failing_shutdown_step_still_lets_the_rest_run) {
    AppState state;
    Lifecycle life(state);
    bool saved = false;
    life.addShutdownStep(QStringLiteral("EngineTerm"), [] { throw 1; });
    life.addShutdownStep(QStringLiteral("SaveSettings"), [&] { saved = true; });
    EXPECT_TRUE(life.appExit());
    EXPECT_TRUE(saved);
    EXPECT_FALSE(state.exiting);
}

TEST(Lifecycle, the_shutdowns_settings_are_written_in_one_rewrite) {
    qxtest::TempDir dir;
    const QString file = dir.file("Quandrelix.ini");
    AppState state;
    state.config.setIniFile(file);
    state.config.IniPutString(QStringLiteral("Single"), QStringLiteral("now"));
    EXPECT_TRUE(qxtest::readFile(file).contains("Single=now")) << "a single setting waits for nothing";
    Lifecycle life(state);
    QByteArray duringShutdown;
    life.addShutdownStep(QStringLiteral("one"), [&] { state.config.IniPutString(QStringLiteral("A"), QStringLiteral("1")); });
    life.addShutdownStep(QStringLiteral("two"), [&] {
        duringShutdown = qxtest::readFile(file);
        EXPECT_EQ(state.config.IniGetString(QStringLiteral("A"), QString()), QStringLiteral("1"));
        state.config.IniPutString(QStringLiteral("B"), QStringLiteral("2"));
    });
    life.appExit();
    EXPECT_FALSE(duringShutdown.contains("A=1"));
    const QByteArray after = qxtest::readFile(file);
    EXPECT_TRUE(after.contains("Single=now") && after.contains("A=1") && after.contains("B=2")) << after.toStdString();
}

}  // namespace

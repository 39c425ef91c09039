// The program's start-up and shutdown over a temporary data folder and the
// built engine: the order of the steps, what a first start shows, what
// shutdown writes, and what the next start restores.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace qx;

// QX_TEST_ENGINE_DIR runs these tests over another build of the engine.
QString engineFolder() {
    // An unset variable and one set to an empty string both read as empty here, so either way the
    // tests fall back to the engine built with them.
    const QString other = qEnvironmentVariable("QX_TEST_ENGINE_DIR");
    return other.isEmpty() ? qxtest::builtEngineFolder() : other;
}

// Each test starts its own program through start() rather than sharing one, so every test sees a
// fresh start-up over the data folder prepared for it.
class ProgramTest : public qxtest::StartedProgram {
protected:
    // A started program of the test's own, its steps recorded.
    std::unique_ptr<Program> start(const QString& engineDir = engineFolder(),
                                   const QString& commandText = QString()) {
        // The command text goes onto the shared state after prepare and before the program is made
        // and started, so start-up can read it; the history test passes "NoGhost History=abc" this
        // way.
        prepare(engineDir);
        state->commandText = commandText;
        auto started = newProgram();
        // The trace is attached before startup() is called, so the first step, AppTitle, is
        // already recorded; attaching it afterwards would leave the start-up list empty.
        started->lifecycle().trace = [this](const QString& step) { steps.push_back(step); };
        started->startup();
        return started;
    }

    // Steps pile up across start-up and shutdown; a test clears the list when it wants to look at
    // one phase alone.
    std::vector<QString> steps;
};

// Turns Latin-1 literals into a vector of QString, so a whole expected sequence can be compared
// against steps with a single EXPECT_EQ.
std::vector<QString> names(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* n : list) out.push_back(QString::fromLatin1(n));
    return out;
}

// The vectors are compared element by element, so a step that is added, dropped or moved fails the
// test, not just a missing one.
TEST_F(ProgramTest, start_up_and_shutdown_run_in_their_order) {
    auto program = start();
    EXPECT_EQ(steps, names({"AppTitle", "LoadSettings",
                            "LoadOnScreenFlags", "LoadingOn", "InitLocaleChars", "LoadEqEdit",
                            "LoadMiniBar", "LoadBigMac", "LoadFormList", "SetDllCallbacks", "RecentCollectionsInit",
                            "RepaintEditor", "OpenFormulaCollection", "HistoryName", "HistInit", "LoadConversion", "ColorsInit", "StayOnTopLoad",
                            "SysTrayLoad", "FunctionFeedbackLoad", "LoadingOff",
                            "ShowWindowsOnScreen", "PadDotCaption", "SetEditMode", "GhostInit",
                            "UpdateWindowMenus", "CommandLinkListen"}));
    // Clearing here leaves only the shutdown steps for the second comparison.
    steps.clear();
    EXPECT_TRUE(program->appExit());
    EXPECT_EQ(steps, names({"CommandLinkClose", "EngineTerm", "UnloadDialogs", "StayOnTopSave", "UnloadSecondaryWindows", "SysTrayRemove",
                            "FormulaCollectionTerm", "HistTerm", "SaveLastEquation", "SaveOnScreenFlags", "SaveSettings",
                            "UnloadConversion", "UnloadFormList", "UnloadBigMac", "UnloadMiniBar", "UnloadEqEdit"}));
}

TEST_F(ProgramTest, first_start_shows_the_editor_alone_with_defaults) {
    auto program = start();
    EquationEditorWindow* editor = program->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // After start-up the loading flag is false again, matching the LoadingOn and LoadingOff steps
    // that bracket the loading in the traced order.
    EXPECT_FALSE(program->state().loading);
    EXPECT_TRUE(program->windowModes().flag(WindowId::EqEdit));
    EXPECT_FALSE(program->windowModes().flag(WindowId::MiniBar));
    EXPECT_EQ(editor->equationEdit()->text(), QString());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quandrelix Equation edit"));
    // The decimal-point button's caption is checked against the state's own decimal point rather
    // than a literal, so the test holds under any locale.
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("cbPadDot"))->text(),
              QString(program->state().decimalPoint));
    EXPECT_EQ(editor->findChild<QAction*>(QStringLiteral("mnuEqEdit_MiniBar"))->text(),
              QStringLiteral("Show &MiniBar (F6)"));
    EXPECT_EQ(program->historyName(), QStringLiteral("QXHist"));
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(appTitle(), QStringLiteral("Quandrelix v2.5.0"));
}

TEST_F(ProgramTest, history_switch_names_the_history) {
    // NoGhost and History=abc arrive as one command text; only the history name is checked, and it
    // replaces the default QXHist.
    auto program = start(engineFolder(), QStringLiteral("NoGhost History=abc"));
    EXPECT_EQ(program->historyName(), QStringLiteral("abc"));
}

TEST_F(ProgramTest, shutdown_writes_and_the_next_start_restores) {
    {
        auto program = start();
        EquationEditorWindow* editor = program->editor();
        editor->move(120, 90);
        // Forty pixels over the minimum width gives a width the window will accept; the width read
        // back after the resize is the one expected in the file.
        editor->resize(editor->minimumWidth() + 40, editor->height());
        const int width = editor->width();
        QTest::keyClicks(editor->equationEdit(), QStringLiteral("12+3"));
        // A typed number of places is the one saved.
        auto* places = editor->findChild<QLineEdit*>(QStringLiteral("tbEqEditDecLen"));
        // Selecting everything first makes the typed 7 replace the places already shown (4 by
        // default) instead of being appended to them.
        places->selectAll();
        QTest::keyClicks(places, QStringLiteral("7"));
        EXPECT_TRUE(program->appExit());
        // The second call returns false, since shutdown runs only once per process.
        EXPECT_FALSE(program->appExit());  // once per process
        // The last equation is written with a CRLF line end, and the restore below must strip it.
        EXPECT_EQ(qxtest::readFile(data.file(QStringLiteral("QXLastEqn.qxs"))), QByteArray("12+3\r\n"));
        const QString written = ini();
        EXPECT_TRUE(written.contains(QStringLiteral("EqEdit_OnScreen=TRUE")));
        EXPECT_TRUE(written.contains(QStringLiteral("FormGraph_LogOnScreen=FALSE")));
        EXPECT_TRUE(written.contains(QStringLiteral("[frmFormEdit]")));
        EXPECT_TRUE(written.contains(QStringLiteral("LeftPos=120")));
        EXPECT_TRUE(written.contains(QStringLiteral("TopPos=90")));
        EXPECT_TRUE(written.contains(QStringLiteral("WidthPos=%1").arg(width)));
        EXPECT_TRUE(written.contains(QStringLiteral("AutoUpdateUDF=FALSE")));
        EXPECT_TRUE(written.contains(QStringLiteral("DefDecPlaces=7")));
        EXPECT_TRUE(written.contains(QStringLiteral("HistoryFileName=Quandrelix")));
        // Saved in this order.
        EXPECT_LT(written.indexOf(QStringLiteral("AutoUpdateUDF")), written.indexOf(QStringLiteral("DefDecPlaces")));
        EXPECT_LT(written.indexOf(QStringLiteral("DefDecPlaces")), written.indexOf(QStringLiteral("DefTrigUnits")));
        EXPECT_LT(written.indexOf(QStringLiteral("DefTrigUnits")), written.indexOf(QStringLiteral("DefDispFormat")));
        EXPECT_LT(written.indexOf(QStringLiteral("DefDispFormat")), written.indexOf(QStringLiteral("HistoryFileName")));
        // After exit the program no longer hands out an editor.
        EXPECT_EQ(program->editor(), nullptr);
    }
    // Runs the deletions the first program left pending, so none of its objects are still around
    // when the second program starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto again = start();
    ASSERT_NE(again->editor(), nullptr);
    // No trailing blank gained from the line end.
    EXPECT_EQ(again->editor()->equationEdit()->text(), QStringLiteral("12+3"));
    // The saved position 120,90 comes back on the next start.
    EXPECT_EQ(again->editor()->pos(), QPoint(120, 90));
}

TEST_F(ProgramTest, out_of_range_settings_are_clamped_before_use) {
    // Each value lies outside its range; the expected options show what each becomes: 50 places
    // drops to 14, while -3 and 99 land on the radians and words constants.
    writeIni("[General]\nDefDecPlaces=50\nDefTrigUnits=-3\nDefDispFormat=99\n");
    auto program = start();
    // Without the engine's number test every setting would read as 0.
    ASSERT_TRUE(engine->hasExport(app::EngineExport::DLL_FC_IsNumber));
    EXPECT_EQ(program->state().defDisplayOptions, (DisplayOptions{14, QX_ANGLE_RADIANS, QX_FORMAT_WORDS}));
    // The places field shows the clamped 14, not the 50 from the file.
    EXPECT_EQ(program->editor()->findChild<QLineEdit*>(QStringLiteral("tbEqEditDecLen"))->text(),
              QStringLiteral("14"));
}

TEST_F(ProgramTest, close_box_hides_and_another_close_ends_the_program) {
    auto program = start();
    QPointer<EquationEditorWindow> editor = program->editor();
    // The first close only hides the editor and clears its on-screen flag; the program keeps
    // running.
    editor->closeBoxClicked();
    EXPECT_FALSE(program->state().shutdownDone);
    EXPECT_FALSE(program->windowModes().flag(WindowId::EqEdit));
    // Without a tray icon the hidden window stays reachable, minimised.
    EXPECT_TRUE(editor->isMinimised());

    QCloseEvent unload;  // a close asked by the program, not by the close box
    QCoreApplication::sendEvent(editor, &unload);
    EXPECT_TRUE(program->state().shutdownDone);
    // Shutdown is done, yet the exiting flag stays false for a close the program asked for.
    EXPECT_FALSE(program->state().exiting);
    // Flushing the deferred deletions shows the editor was not queued for deletion inside its own
    // close event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor.isNull());  // not destroyed inside its own event
    EXPECT_FALSE(editor->isVisible());
    // The editor, hidden at the time of shutdown, is written as off-screen.
    EXPECT_TRUE(ini().contains(QStringLiteral("EqEdit_OnScreen=FALSE")));
    // The editor goes with the program that owns it, which the guarded pointer then shows as null.
    program.reset();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(ProgramTest, typed_formula_shows_the_engines_result_in_its_colours) {
    auto program = start();
    ASSERT_TRUE(engine->hasExport(app::EngineExport::DLL_FC_FunctionStartTest));
    QLineEdit* result = program->editor()->resultEdit();
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("12+3"));
    EXPECT_EQ(result->text(), QStringLiteral("15.0000"));  // four places by default
    EXPECT_TRUE(result->alignment() & Qt::AlignRight);
    // The expected colour comes from the factory colour record for positive results, turned into a
    // QColor against the result field's own palette.
    const app::ColorRecord positive = app::ColorScheme::factoryRecord(app::kResultPositive);
    EXPECT_EQ(result->palette().color(QPalette::Text), app::toQColor(positive.Fore, result->palette()));
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("-20"));
    EXPECT_EQ(result->text(), QStringLiteral("-5.0000"));
    const app::ColorRecord negative = app::ColorScheme::factoryRecord(app::kResultNegative);
    EXPECT_EQ(result->palette().color(QPalette::Text), app::toQColor(negative.Fore, result->palette()));
    // Appending "*(" leaves "12+3-20*(" unfinished; the result then starts with '#', the status is
    // 100 and the tip asks for the formula to be checked.
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("*("));
    EXPECT_TRUE(result->text().startsWith(u'#'));
    EXPECT_EQ(program->state().resultStatus, 100);
    EXPECT_EQ(result->toolTip(), QStringLiteral("Please check your Formula for error(s)"));
}

TEST_F(ProgramTest, exit_item_shuts_down_once_and_the_editor_goes_with_the_program) {
    auto program = start();
    QPointer<EquationEditorWindow> editor = program->editor();
    auto* exitItem = editor->findChild<QAction*>(QStringLiteral("mnuEqEdit_Exit"));
    ASSERT_NE(exitItem, nullptr);
    steps.clear();
    // Triggering Exit runs the whole shutdown, with EngineTerm appearing exactly once among the
    // recorded steps.
    exitItem->trigger();
    EXPECT_TRUE(program->state().shutdownDone);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), QStringLiteral("EngineTerm")), 1);
    // Once the Exit item has shut the program down, a later appExit does nothing and returns
    // false.
    EXPECT_FALSE(program->appExit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor.isNull());
    program.reset();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(ProgramTest, the_graph_button_loads_and_shows_the_sheet_then_hides_it) {
    auto program = start();
    // The graph button is found by its object name, Graph; the first trigger loads and shows the
    // graph window.
    auto* graphButton = program->editor()->findChild<QAction*>(QStringLiteral("Graph"));
    ASSERT_NE(graphButton, nullptr);
    graphButton->trigger();
    EXPECT_TRUE(program->windowModes().flag(WindowId::Graph));
    ASSERT_NE(program->graph().window(), nullptr);
    EXPECT_TRUE(program->graph().window()->isVisible());
    // The second trigger hides the graph window and leaves the editor on screen.
    graphButton->trigger();
    EXPECT_FALSE(program->windowModes().flag(WindowId::Graph));
    EXPECT_TRUE(program->editor()->isVisible());
}

TEST_F(ProgramTest, a_later_start_brings_the_hidden_editor_forward) {
    auto program = start();
    EquationEditorWindow* editor = program->editor();
    // bringForward undoes both a minimise and a hide.
    editor->minimise();
    program->bringForward();
    EXPECT_FALSE(editor->isMinimised());
    editor->hide();
    program->bringForward();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(ProgramTest, engine_with_missing_exports_still_starts_and_ends) {
    qxtest::TempDir partial;
    // The partial engine library is copied into a fresh folder under the file name the program
    // loads, so start() picks it up from there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QX_PARTIAL_ENGINE_LIBRARY), partial.file(QStringLiteral("libquandrelix.so"))));
    auto program = start(partial.path());
    ASSERT_NE(program->editor(), nullptr);
    EXPECT_TRUE(program->editor()->isVisible());
    EXPECT_TRUE(program->appExit());
}

TEST_F(ProgramTest, help_preference_switches_between_window_and_browser_and_is_stored) {
    auto program = start();
    // Selecting with false puts help in a window; setHelpPreference(true) switches it to the
    // browser and writes PreferWinHelp=TRUE to the settings.
    state->help.select(data.path(), false);
    EXPECT_EQ(state->help.viewer(), app::HelpViewer::Window);
    program->preferences().setHelpPreference(true);
    EXPECT_EQ(state->help.viewer(), app::HelpViewer::Browser);
    EXPECT_TRUE(ini().contains(QStringLiteral("PreferWinHelp=TRUE")));
    program->preferences().setHelpPreference(false);
    EXPECT_EQ(state->help.viewer(), app::HelpViewer::Window);
    EXPECT_TRUE(ini().contains(QStringLiteral("PreferWinHelp=FALSE")));
}

// From a fault: the desktop's request to save before a logout it may still
// cancel ran the whole shutdown.
TEST_F(ProgramTest, the_request_to_save_writes_the_settings_and_keeps_the_program_running) {
    auto program = start();
    steps.clear();
    // The save request must write the settings without tracing any shutdown step or marking
    // shutdown done.
    program->commitData();
    EXPECT_TRUE(steps.empty()) << "no shutdown step ran";
    EXPECT_FALSE(state->shutdownDone);
    ASSERT_NE(program->editor(), nullptr);
    EXPECT_TRUE(program->editor()->isVisible());
    EXPECT_TRUE(ini().contains(QStringLiteral("EqEdit_OnScreen=TRUE")));
    EXPECT_TRUE(ini().contains(QStringLiteral("DefDecPlaces=4")));
    // appExit still returns true here, showing the full shutdown had not run before.
    EXPECT_TRUE(program->appExit());
}

TEST_F(ProgramTest, word_options_are_stored) {
    auto program = start();
    // The first field drives WordCapitalize and the second CommaSeparate, as the stored values
    // show.
    program->preferences().saveWordOptions({true, false});
    EXPECT_TRUE(ini().contains(QStringLiteral("WordCapitalize=TRUE")));
    EXPECT_TRUE(ini().contains(QStringLiteral("CommaSeparate=FALSE")));
}

TEST_F(ProgramTest, screenshot_when_asked) {
    const QString folder = qEnvironmentVariable("QX_SCREENSHOT_DIR");
    // Without the variable the test is skipped rather than failed.
    if (folder.isEmpty()) GTEST_SKIP() << "set QX_SCREENSHOT_DIR to keep a picture of the editor";
    auto program = start();
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("(12+3)*4"));
    // The editor is rendered to a pixmap and saved as editor.png in the given folder; the test
    // fails if the save returns false.
    ASSERT_TRUE(program->editor()->grab().save(folder + QStringLiteral("/editor.png")));
}

}  // namespace

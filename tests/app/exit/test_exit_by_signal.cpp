// The program told to end while a pop-up menu, a message box or a dialog is
// open: it ends through its orderly shutdown, from its own event loop, with
// exit code 0 and its files written. The tests run the application's loop as
// main() does, open the window from inside it, and end it from there.
#include "kept_signal_dispositions.h"
#include "loop_against_hang.h"
#include "started_program.h"
#include "test_folders.h"

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "collection/formula_list_window.h"
#include "graph/graph_sheet_window.h"
#include "platform/qt_services.h"
#include "shell/settings_dialog.h"
#include "program/program_ending.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <functional>
#include <ostream>
#include <unistd.h>

namespace {

using namespace qx;
using qxtest::StartedProgram;

using qxtest::kHangMs;
using qxtest::kHungExitCode;

// A formula one character under the limit: one more keystroke trims it.
QString formulaAtTheLimit() { return QStringLiteral("1") + QStringLiteral("+1").repeated(16383); }

void sendKey(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

void sendRightButton(QWidget* target, QEvent::Type type) {
    const QPointF at(4, 4);
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::RightButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

bool settingsDialogOpen() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<SettingsDialog*>(window) && window->isVisible()) return true;
    return false;
}
bool popupOpen() { return QApplication::activePopupWidget() != nullptr; }
bool dialogOpen() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; }
bool messageBoxOpen() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }

class EndWhileOpen : public StartedProgram {
public:
    // For the table's rows.
    void startProgram() { start(); }
    // Started with real message boxes, so a question runs its own event loop.
    void startWithRealMessageBoxes() {
        prepare();
        state->services.messages = &realMessages;
        program = newProgram();
        program->startup();
    }

    EquationEditorWindow* editorWindow() const { return program->editor(); }
    QWidget* miniBarFormula() const {
        return program->form(WindowId::MiniBar)->findChild<QWidget*>(QStringLiteral("tbMiniFormula"));
    }

    // The graph sheet on screen; its menu item that opens the settings dialog.
    QAction* graphSettingsItem() {
        program->windowModes().show(WindowId::Graph, kModeShow);
        GraphSheetWindow* sheet = program->graph().window();
        return sheet ? sheet->findChild<QAction*>(QStringLiteral("mnuPlotProperties")) : nullptr;
    }

    // The large-print view on screen with a formula at the limit in its coloured box, the caret at its end.
    QTextEdit* bigMacAtTheLimit() {
        program->windowModes().show(WindowId::BigMac, kModeShow);
        auto* rich = program->form(WindowId::BigMac)->findChild<QTextEdit*>(QStringLiteral("rtbBigMacEdit"));
        if (!rich) return nullptr;
        rich->setPlainText(formulaAtTheLimit());
        rich->moveCursor(QTextCursor::End);
        rich->setFocus();
        return rich;
    }

protected:
    // Runs the application's loop as main() does: `open` is called from
    // inside it (and may itself run a nested loop); once `isOpen` holds,
    // `end` is called. The loop's exit code, or kHungExitCode.
    int runAndEnd(std::function<void()> open, std::function<bool()> isOpen, std::function<void()> end) {
        ProgramEnding ending(*qApp, *program);
        // A history is written only when it changed: give it a change for
        // the end to keep.
        program->history().push(QStringLiteral("2*3"), state->defDisplayOptions);
        program->lifecycle().trace = [this](const QString& step) {
            if (step == QLatin1String("CommandLinkClose")) shutdownLoopLevel = QThread::currentThread()->loopLevel();
        };
        QTimer::singleShot(0, qApp, open);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!isOpen()) return;
            poll.stop();
            end();
        });
        poll.start(10);
        const int code = qxtest::execAgainstHang();
        ending.finish();
        return code;
    }

    void expectFilesWritten() const {
        EXPECT_TRUE(state->shutdownDone);
        const QString written = ini();
        EXPECT_TRUE(written.contains(QStringLiteral("[frmFormEdit]"))) << written.toStdString();
        EXPECT_TRUE(written.contains(QStringLiteral("DefDecPlaces=4"))) << written.toStdString();
        EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("QXHist.QXH"))));
        // The last equation is written as it is typed, not at the end: a
        // program nobody typed into leaves it alone.
    }

    // The shutdown ran, and from the application's loop or after it, never inside a nested one.
    void expectShutdownOutsideNestedLoops() const {
        EXPECT_GE(shutdownLoopLevel, 0) << "the shutdown did not run";
        EXPECT_LE(shutdownLoopLevel, 1) << "the shutdown ran inside a nested event loop";
    }

    // The event loops running when the shutdown began: 1 is the application's own.
    int shutdownLoopLevel = -1;
    qxtest::KeptSignalDispositions keptSignals;
    qx::app::QtMessageService realMessages;
};

// ---- A termination signal while each is open

struct OpenCase {
    const char* name;
    void (*start)(EndWhileOpen&);
    std::function<void()> (*open)(EndWhileOpen&);
    bool (*isOpen)();
};

void PrintTo(const OpenCase& row, std::ostream* out) { *out << row.name; }

class SignalWhileOpen : public EndWhileOpen, public ::testing::WithParamInterface<OpenCase> {};

void startPlain(EndWhileOpen& t) { t.startProgram(); }
void startReal(EndWhileOpen& t) { t.startWithRealMessageBoxes(); }

// Each opener holds only a guarded pointer: the window may be gone when its loop returns.
std::function<void()> editorF2(EndWhileOpen& t) {
    QPointer<QWidget> edit = t.editorWindow()->equationEdit();
    return [edit] {
        if (edit) sendKey(edit, Qt::Key_F2);
    };
}
std::function<void()> editorRightClick(EndWhileOpen& t) {
    QPointer<QWidget> edit = t.editorWindow()->equationEdit();
    return [edit] {
        if (edit) sendRightButton(edit, QEvent::MouseButtonRelease);
    };
}
std::function<void()> miniBarRightClick(EndWhileOpen& t) {
    QPointer<QWidget> formula = t.miniBarFormula();
    return [formula] {
        if (formula) sendRightButton(formula, QEvent::MouseButtonPress);
    };
}
std::function<void()> resultRightClick(EndWhileOpen& t) {
    QPointer<QWidget> result = t.editorWindow()->resultEdit();
    return [result] {
        if (result) sendRightButton(result, QEvent::MouseButtonRelease);
    };
}
std::function<void()> bigMacTrimmed(EndWhileOpen& t) {
    QPointer<QTextEdit> rich = t.bigMacAtTheLimit();
    return [rich] {
        if (rich) rich->insertPlainText(QStringLiteral("2"));
    };
}

// The graph sheet's settings dialog, a modal dialog with its own loop.
std::function<void()> graphSettings(EndWhileOpen& t) {
    QPointer<QAction> properties = t.graphSettingsItem();
    return [properties] {
        if (properties) properties->trigger();
    };
}

TEST_P(SignalWhileOpen, ends_the_program_with_code_0_and_its_files_written) {
    GetParam().start(*this);
    ASSERT_NE(program, nullptr);
    const int code = runAndEnd(GetParam().open(*this), GetParam().isOpen, [] { ::raise(SIGTERM); });
    EXPECT_EQ(code, 0);
    expectShutdownOutsideNestedLoops();
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    expectFilesWritten();
}

// From faults: the shutdown ran inside the menu's or the box's own loop and
// the code waiting below it read freed memory or a cleared view.
INSTANTIATE_TEST_SUITE_P(
    Windows, SignalWhileOpen,
    ::testing::Values(OpenCase{"editor_equation_menu_by_f2", startPlain, editorF2, popupOpen},
                      OpenCase{"editor_equation_menu_by_right_click", startPlain, editorRightClick, popupOpen},
                      OpenCase{"one_line_bar_equation_menu", startPlain, miniBarRightClick, popupOpen},
                      OpenCase{"result_menu", startPlain, resultRightClick, popupOpen},
                      OpenCase{"large_print_trimmed_box", startReal, bigMacTrimmed, messageBoxOpen},
                      OpenCase{"graph_settings_dialog", startPlain, graphSettings, dialogOpen}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- An exit command while a menu or a box is open: the shutdown runs inside
// its loop, and the code below it touches nothing that went with the windows.

class ExitWhileOpen : public SignalWhileOpen {};

TEST_P(ExitWhileOpen, leaves_the_code_below_the_loop_nothing_freed_to_touch) {
    GetParam().start(*this);
    ASSERT_NE(program, nullptr);
    const int code = runAndEnd(GetParam().open(*this), GetParam().isOpen, [this] { program->appExit(); });
    EXPECT_EQ(code, 0);
    expectFilesWritten();
}

INSTANTIATE_TEST_SUITE_P(Menus, ExitWhileOpen,
                         ::testing::Values(OpenCase{"editor_equation_menu", startPlain, editorF2, popupOpen},
                                           OpenCase{"one_line_bar_equation_menu", startPlain, miniBarRightClick,
                                                    popupOpen},
                                           OpenCase{"result_menu", startPlain, resultRightClick, popupOpen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndWhileOpen, an_exit_while_the_trimmed_box_is_up_leaves_the_large_print_view_alone) {
    start();
    // A history is written only when it changed.
    program->history().push(QStringLiteral("2*3"), state->defDisplayOptions);
    fakes.messages.whileShown = [this] {
        fakes.messages.whileShown = nullptr;
        program->appExit();
    };
    QPointer<QTextEdit> rich = bigMacAtTheLimit();
    ASSERT_NE(rich, nullptr);
    rich->insertPlainText(QStringLiteral("2"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.startsWith(QStringLiteral("Equation has been trimmed")));
    expectFilesWritten();
}

// From a fault: the equation pop-up asked for again from inside its own
// loop ran the same menu a second time; the signal closed the inner one and
// the outer loop, its menu hidden, kept the program running for ever.
TEST_F(EndWhileOpen, a_signal_after_the_equation_menu_was_asked_for_again_from_inside_it_ends_the_program) {
    start();
    std::function<void()> pressF2 = editorF2(*this);
    QPointer<QMenu> bar = editorWindow()->findChild<QMenu*>(QStringLiteral("mnuFormulaEdit_menu"));
    ASSERT_NE(bar, nullptr);
    bool ownMenu = false;
    const int code = runAndEnd(pressF2, popupOpen, [pressF2, bar, &ownMenu] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The bar's menu stays the bar's: the pop-up is a menu of its own with the same items.
        ownMenu = shown && shown != bar && bar && shown->actions() == bar->actions();
        // The second F2 may run a loop of its own: the signal comes from inside it.
        QTimer::singleShot(0, qApp, [] { ::raise(SIGTERM); });
        pressF2();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ownMenu);
    expectShutdownOutsideNestedLoops();
    EXPECT_FALSE(popupOpen());
    expectFilesWritten();
}

// What a child process wrote to standard error, kept for the test to read.
class KeptText : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit KeptText(std::string& into) : into_(into) {}
    bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener*) const override {
        into_ = text;
        return true;
    }
    void DescribeTo(std::ostream* out) const override { *out << "any text"; }

private:
    std::string& into_;
};

// The text after `label` up to the end of its line in `text`.
QString lineAfter(const QString& text, const QString& label) {
    const qsizetype at = text.indexOf(label);
    if (at < 0) return {};
    const qsizetype from = at + label.size();
    return text.mid(from, text.indexOf(u'\n', from) - from);
}

qint64 monotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// From a fault: a loop the end could not reach kept the program for ever,
// its settings and history unwritten. The files are written at the signal,
// from inside that loop; the process leaves by itself 2 s later. The child
// is a fresh run of this test (the raster painter's threads do not survive
// a fork), in a data folder of its own that it names.
TEST_F(EndWhileOpen, a_loop_the_end_cannot_close_still_lets_the_files_be_written_and_the_process_end) {
    auto written = [](const QString& folder) {
        return qxtest::readFile(folder + QStringLiteral("/Quandrelix.ini")).contains("DefDecPlaces=4") &&
               QFileInfo::exists(folder + QStringLiteral("/QXHist.QXH"));
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string childLog;
    EXPECT_EXIT(
        {
            start();
            // A history is written only when it changed.
            program->history().push(QStringLiteral("2*3"), state->defDisplayOptions);
            ProgramEnding ending(*qApp, *program);
            const QString folder = data.path();
            QTimer::singleShot(0, qApp, [&written, folder] {
                // Started by the test itself: the program knows nothing of it.
                QEventLoop unreachable;
                QTimer::singleShot(0, &unreachable, [folder] {
                    std::fprintf(stderr, "data folder %s\nraised at %lld\n", qPrintable(folder),
                                 static_cast<long long>(monotonicMs()));
                    ::raise(SIGTERM);
                });
                QTimer::singleShot(200, &unreachable, [&written, folder] {
                    if (written(folder)) return;
                    std::fputs("not written within 0.2 s\n", stderr);
                    ::_exit(3);
                });
                unreachable.exec();
            });
            QTimer::singleShot(kHangMs, qApp, [] { ::_exit(kHungExitCode); });
            QCoreApplication::exec();
            ::_exit(4);
        },
        ::testing::ExitedWithCode(0), ::testing::MakeMatcher(new KeptText(childLog)));
    const qint64 ended = monotonicMs();
    const QString log = QString::fromStdString(childLog);
    EXPECT_TRUE(log.contains(QStringLiteral("did not get back to the event loop"))) << childLog;
    const qint64 raised = lineAfter(log, QStringLiteral("raised at ")).toLongLong();
    ASSERT_GT(raised, 0) << childLog;
    EXPECT_LT(ended - raised, 3000) << "the process ended this long after the signal";
    const QString folder = lineAfter(log, QStringLiteral("data folder "));
    // Only a folder the test support made is removed.
    const QString testFolders = QString::fromStdString(qxtest::testFolderRoot(qxtest::Backing::kMemory));
    ASSERT_TRUE(folder.startsWith(testFolders + QStringLiteral("/qxapptest-"))) << childLog;
    EXPECT_TRUE(written(folder)) << "read back after the process ended";
    QDir(folder).removeRecursively();
}

// The early save writes and closes nothing: the history stays open, and the
// teardown writes again what changed after it. Before start-up is over and
// once an exit runs, it is not the time.
TEST_F(EndWhileOpen, the_early_save_keeps_the_history_open_and_the_teardown_writes_what_changed_since) {
    prepare();
    program = newProgram();
    EXPECT_FALSE(program->saveEarly()) << "before start-up";
    program->startup();
    program->history().push(QStringLiteral("2*3"), state->defDisplayOptions);
    ASSERT_TRUE(program->saveEarly());
    EXPECT_TRUE(ini().contains(QStringLiteral("DefDecPlaces=4"))) << ini().toStdString();
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("QXHist.QXH"))));
    EXPECT_FALSE(state->shutdownDone);
    program->history().push(QStringLiteral("4*5"), state->defDisplayOptions);
    EXPECT_EQ(program->history().count(), 2) << "the history is still open";
    ASSERT_TRUE(program->appExit(ExitCause::Unattended));
    EXPECT_FALSE(program->saveEarly()) << "after the exit";
    program.reset();
    program = launch();
    EXPECT_EQ(program->history().count(), 2);
}

TEST_F(EndWhileOpen, the_sessions_end_while_a_menu_is_open_runs_the_shutdown_after_the_loops) {
    start();
    // The session manager quits the application: every loop returns.
    const int code = runAndEnd(editorF2(*this), popupOpen, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(code, 0);
    expectShutdownOutsideNestedLoops();
    EXPECT_FALSE(popupOpen());
    expectFilesWritten();
}

TEST_F(EndWhileOpen, a_signal_with_the_settings_dialog_open_closes_it_and_ends_the_program) {
    start();
    const int code = runAndEnd([this] { program->showSetupDialog(false); }, settingsDialogOpen,
                               [] { ::raise(SIGTERM); });
    EXPECT_EQ(code, 0);
    expectShutdownOutsideNestedLoops();
    EXPECT_FALSE(settingsDialogOpen());
    expectFilesWritten();
}

TEST_F(EndWhileOpen, a_signal_at_the_delete_confirmation_keeps_the_formula) {
    startWithRealMessageBoxes();
    ASSERT_EQ(engine->NewRec(QStringLiteral("kept"), QStringLiteral("5"), QString(), 4, 0, 0, 0), QString());
    program->windowModes().show(WindowId::FormList, kModeShow);
    QTreeWidget* list = program->collectionArea().window()->list();
    const QList<QTreeWidgetItem*> rows = list->findItems(QStringLiteral("kept"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    list->setCurrentItem(rows.front());
    int raised = 0;
    const int code = runAndEnd([this] { program->collectionArea().bridge().formListDeleteSelected(); },
                               messageBoxOpen, [&raised] {
                                   // A second signal while the end waits changes nothing.
                                   ::raise(SIGTERM);
                                   ::raise(SIGTERM);
                                   raised = 2;
                               });
    EXPECT_EQ(code, 0);
    expectShutdownOutsideNestedLoops();
    EXPECT_EQ(raised, 2);
    expectFilesWritten();
    // Read back by the next start, which takes a new engine binding.
    program.reset();
    program = launch();
    EXPECT_TRUE(program->collectionArea().bridge().formulaNames().contains(QStringLiteral("kept")));
}

}  // namespace

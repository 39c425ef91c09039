// The program's main road end to end: the equation boxes' adapters over real
// Qt widgets, the editor's keypad and toolbar, what a second start brings
// back of the first one's choices, and the built program answering a later
// start and ending the orderly way on SIGTERM.

#include "kept_signal_dispositions.h"
#include "started_program.h"

#include "editor/box_adapters.h"
#include "editor/equation_editor_window.h"
#include "editor/plain_text_box.h"
#include "platform/single_instance.h"
#include "platform/termination_signal.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "printed_cases.h"

namespace {

using namespace qx;

// ---- The equation boxes over Qt's widgets

class LineBox : public ::testing::Test {
protected:
    // The edit is prepared as the program prepares its equation line before any text is set.
    void SetUp() override {
        prepareEquationLineEdit(edit);
        edit.setText(QStringLiteral("12+345"));
    }
    QLineEdit edit;
    // Declared after edit, so the widget exists when the box is built on it.
    LineEditBox box{&edit};
};

// Writing the text the widget already holds is skipped, which is why the caret stays at 2 instead
// of moving to the end.
TEST_F(LineBox, writing_the_text_it_holds_fires_nothing_and_keeps_the_caret) {
    edit.setCursorPosition(2);
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    box.setText(QStringLiteral("12+345"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edit.cursorPosition(), 2) << "Qt's own write would put the caret at the end";
}

// On "12+3456" the selection 3,2 is kept as it was. On "1+2", which has 3 characters, a selection
// from 4 is cut to start 3 and length 0.
TEST_F(LineBox, another_text_keeps_the_selection_cut_to_the_new_text) {
    edit.setSelection(3, 2);
    box.setText(QStringLiteral("12+3456"));
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(box.selLength(), 2);
    edit.setSelection(4, 2);
    box.setText(QStringLiteral("1+2"));
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(box.selLength(), 0);
}

// Qt answers -1 when nothing is selected, and the box turns that into the caret position with
// length 0.
TEST_F(LineBox, with_nothing_selected_the_start_is_the_caret) {
    edit.setCursorPosition(4);
    ASSERT_EQ(edit.selectionStart(), -1);  // Qt's own answer
    EXPECT_EQ(box.selStart(), 4);
    EXPECT_EQ(box.selLength(), 0);
}

// 40000 nines are written whole, so QLineEdit's default limit of 32767 must be off; the road does
// its own cut.
TEST_F(LineBox, qts_own_length_limit_and_context_menu_are_off) {
    const QString longText(40000, u'9');
    box.setText(longText);
    EXPECT_EQ(edit.text().size(), 40000) << "the road makes the cut, with its message";
    EXPECT_EQ(edit.contextMenuPolicy(), Qt::PreventContextMenu);
}

// The widget is deleted before use. Reads then give empty text and start 0, and the writes are
// ignored instead of touching freed memory.
TEST_F(LineBox, a_gone_widget_reads_empty_and_takes_no_writes) {
    auto* owned = new QLineEdit;
    LineEditBox gone(owned);
    delete owned;
    EXPECT_EQ(gone.text(), QString());
    gone.setText(QStringLiteral("1"));
    gone.replaceSelection(QStringLiteral("2"));
    gone.setSelection(0, 1);
    EXPECT_EQ(gone.selStart(), 0);
}

// The plain box keeps the same rules: writing identical text is skipped, and a longer text keeps
// the 2,2 selection.
TEST(PlainBox, writing_the_text_it_holds_fires_nothing_and_a_new_one_keeps_the_selection) {
    QPlainTextEdit edit;
    preparePlainEquationBox(edit);
    PlainTextBox box(&edit);
    box.setText(QStringLiteral("1+\n2"));
    box.setSelection(2, 2);
    QSignalSpy changed(&edit, &QPlainTextEdit::textChanged);
    box.setText(QStringLiteral("1+\n2"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 2);
    box.setText(QStringLiteral("1+\n23"));
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 2);
    // preparePlainEquationBox turns off the widget's own undo and its context menu.
    EXPECT_FALSE(edit.isUndoRedoEnabled());
    EXPECT_EQ(edit.contextMenuPolicy(), Qt::PreventContextMenu);
}

// ---- What a second start brings back

class SecondStart : public qxtest::StartedProgram {
protected:
    EquationEditorWindow* editor() const { return program->editor(); }
    // Finds an option button on the editor by object name.
    QRadioButton* option(const char* name) const { return child<QRadioButton>(editor(), name); }
    QLineEdit* places() const { return child<QLineEdit>(editor(), "tbEqEditDecLen"); }
    // The first program must exit the orderly way so it writes its settings. Flushing deferred
    // deletes removes its widgets before the second start reads them back.
    void restart() {
        ASSERT_TRUE(program->appExit());
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        start();
        ASSERT_NE(editor(), nullptr);
    }
};

// The clicks choose degrees, thousands separators and 2 places. sin(30)*4000 in degrees is 2000,
// shown as "2,000.00" both before and after the restart.
TEST_F(SecondStart, brings_back_the_options_the_equation_its_result_and_the_editors_place) {
    start();
    ASSERT_NE(editor(), nullptr);
    // A first start: four places, radians, decimal.
    EXPECT_EQ(places()->text(), QStringLiteral("4"));
    EXPECT_TRUE(option("OptionTrig_0")->isChecked());
    EXPECT_TRUE(option("OptionDispAs_0")->isChecked());
    EXPECT_EQ(editor()->resultEdit()->text(), QString());

    QTest::mouseClick(option("OptionTrig_1"), Qt::LeftButton);     // degrees
    QTest::mouseClick(option("OptionDispAs_7"), Qt::LeftButton);   // thousands separated
    places()->selectAll();
    QTest::keyClicks(places(), QStringLiteral("2"));
    QTest::keyClicks(editor()->equationEdit(), QStringLiteral("sin(30)*4000"));
    ASSERT_EQ(editor()->resultEdit()->text(), QStringLiteral("2,000.00"));
    // The editor is moved and widened past its minimum so the restored place and size differ from
    // a first start.
    editor()->move(150, 110);
    editor()->resize(editor()->minimumWidth() + 60, editor()->height());
    const int width = editor()->width();
    const int height = editor()->height();

    restart();
    // The three choices made above come back as the default display options.
    EXPECT_EQ(state->defDisplayOptions, (DisplayOptions{2, 1, 7}));
    EXPECT_EQ(places()->text(), QStringLiteral("2"));
    EXPECT_TRUE(option("OptionTrig_1")->isChecked());
    EXPECT_TRUE(option("OptionDispAs_7")->isChecked());
    EXPECT_EQ(editor()->equationEdit()->text(), QStringLiteral("sin(30)*4000"));
    // The last equation is evaluated at once, in the options brought back.
    EXPECT_EQ(editor()->resultEdit()->text(), QStringLiteral("2,000.00"));
    EXPECT_EQ(editor()->pos(), QPoint(150, 110));
    EXPECT_EQ(editor()->size(), QSize(width, height));
}

// BigMac is left shown, so it comes back shown. MiniBar was shown and then hidden, so it stays
// hidden. The editor's own flag stays set.
TEST_F(SecondStart, a_window_left_shown_comes_back_shown_and_one_hidden_stays_hidden) {
    start();
    program->windowModes().show(WindowId::BigMac, kModeShow);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    program->windowModes().show(WindowId::MiniBar, kModeHide);
    restart();
    EXPECT_TRUE(program->windowModes().flag(WindowId::BigMac));
    EXPECT_TRUE(program->form(WindowId::BigMac)->isVisible());
    EXPECT_FALSE(program->windowModes().flag(WindowId::MiniBar));
    EXPECT_TRUE(program->windowModes().flag(WindowId::EqEdit));
    EXPECT_TRUE(editor()->isVisible());
}

// Typing and changing the trig option must not create the graph window or its form.
TEST_F(SecondStart, typing_and_choosing_options_never_load_the_graph_sheet) {
    start();
    QTest::keyClicks(editor()->equationEdit(), QStringLiteral("1+1"));
    QTest::mouseClick(option("OptionTrig_2"), Qt::LeftButton);
    EXPECT_EQ(program->graph().window(), nullptr);
    EXPECT_EQ(program->form(WindowId::Graph), nullptr);
}

// ---- The editor's keypad and toolbar inside the started program

class EditorPad : public qxtest::StartedEditor {};

// Each key is clicked with the caret after the 8 of "84". It must insert its character between the
// digits and move the caret to 2. A last run with multiply checks that 8*4 is evaluated at once
// and leaves busyCount at 0.
TEST_F(EditorPad, each_operator_key_inserts_its_character_at_the_caret_and_evaluates) {
    const std::pair<const char*, QChar> keys[] = {
        {"cbFormulaSubPct", u'#'}, {"cbFormulaRightBracket", u')'}, {"cbFormulaLeftBracket", u'('},
        {"cbFormulaDivide", u'/'}, {"cbFormulaMultiply", u'*'},     {"cbFormulaMinus", u'-'},
        {"cbFormulaPlus", u'+'},   {"cbFormulaPct", u'%'},          {"cbFormulaPow", u'^'},
        {"cbFormulaAddPct", u'@'}};
    for (const auto& [name, character] : keys) {
        // Each key starts from fresh text, so the insertions do not pile up.
        program->road().setEquationText(QStringLiteral("84"));
        edit->setCursorPosition(1);
        QTest::mouseClick(child<QPushButton>(program->editor(), name), Qt::LeftButton);
        EXPECT_EQ(edit->text(), QStringLiteral("8") + character + QStringLiteral("4")) << name;
        EXPECT_EQ(edit->cursorPosition(), 2) << name;
    }
    program->road().setEquationText(QStringLiteral("84"));
    edit->setCursorPosition(1);
    QTest::mouseClick(child<QPushButton>(program->editor(), "cbFormulaMultiply"), Qt::LeftButton);
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("32.0000")) << "evaluated at once";
    EXPECT_EQ(state->busyCount, 0);
}

// While busyCount is non-zero or loading is set, typing 9 in the places box leaves decimalPlaces
// at 4 and the result at 0.6667. Once both are cleared, 2 gives 0.67.
TEST_F(EditorPad, the_decimal_places_box_does_nothing_while_the_program_itself_writes) {
    QTest::keyClicks(edit, QStringLiteral("2/3"));
    ASSERT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("0.6667"));
    auto* places = child<QLineEdit>(program->editor(), "tbEqEditDecLen");
    auto typeNine = [&] {
        places->selectAll();
        QTest::keyClicks(places, QStringLiteral("9"));
        EXPECT_EQ(state->defDisplayOptions.decimalPlaces, 4);
        EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("0.6667"));
    };
    state->busyCount = 1;
    typeNine();
    state->busyCount = 0;
    state->loading = true;
    typeNine();
    state->loading = false;
    places->selectAll();
    QTest::keyClicks(places, QStringLiteral("2"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("0.67"));
}

// Each window button shows its window on the first trigger and hides it on the second. FOREX only
// shows Conversion: it shows it when hidden and leaves it shown when already shown.
TEST_F(EditorPad, the_toolbar_window_buttons_toggle_their_windows) {
    const std::pair<const char*, WindowId> buttons[] = {{"MiniBar", WindowId::MiniBar},
                                                        {"BigMac", WindowId::BigMac},
                                                        {"Convert", WindowId::Conversion},
                                                        {"View Details", WindowId::FormList}};
    for (const auto& [key, id] : buttons) {
        QAction* button = child<QAction>(program->editor(), key);
        ASSERT_NE(button, nullptr) << key;
        button->trigger();
        EXPECT_TRUE(program->windowModes().flag(id)) << key;
        ASSERT_NE(program->form(id), nullptr) << key;
        EXPECT_TRUE(program->form(id)->isVisible()) << key;
        button->trigger();
        EXPECT_FALSE(program->windowModes().flag(id)) << key;
    }
    program->windowModes().show(WindowId::Conversion, kModeHide);
    child<QAction>(program->editor(), "FOREX")->trigger();
    EXPECT_TRUE(program->windowModes().flag(WindowId::Conversion)) << "shown, whatever it toggled before";
    child<QAction>(program->editor(), "FOREX")->trigger();
    EXPECT_TRUE(program->windowModes().flag(WindowId::Conversion));
}

// ---- An orderly end on SIGTERM

TEST(Termination, sigterm_becomes_a_request_in_the_event_loop) {
    // Held for the whole test, around the SIGTERM raised below.
    const qxtest::KeptSignalDispositions kept;
    TerminationSignal termination;
    QSignalSpy asked(&termination, &TerminationSignal::terminationRequested);
    // raise delivers SIGTERM to this process. TerminationSignal must turn it into exactly one
    // terminationRequested emission, sent through the event loop.
    ASSERT_EQ(::raise(SIGTERM), 0);
    // Polled: an earlier program's end in this process leaves nested event loops unwilling to run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() > 0; }, 3000));
    EXPECT_EQ(asked.count(), 1);
}

// The built program itself, headless, in its own data and runtime folders.
class RunningProgram : public ::testing::Test {
protected:
    // Skips when the executable is missing. Otherwise it starts the program offscreen with its own
    // data and runtime folders, then waits for the command link file to exist.
    void SetUp() override {
        const QString program = qxtest::builtEngineFolder() + QStringLiteral("/quandrelix");
        if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "the program is not built";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUANDRELIX_DATA_DIR"), data.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        running.setProcessEnvironment(environment);
        running.start(program, {});
        ASSERT_TRUE(running.waitForStarted(10000));
        // The command link listens once start-up has ended; the signal and
        // the lock are taken long before.
        const QString link = runtime.path() + u'/' + SingleInstance::defaultKey() + QStringLiteral(".link/DDEQXOperation");
        // The link file is waited for because it is the last thing start-up creates, so signals
        // and later starts meet a program ready to answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(link); }, 20000));
    }
    // A program still running after the test is killed, so it cannot hold the temporary folders.
    void TearDown() override {
        if (running.state() == QProcess::NotRunning) return;
        running.kill();
        running.waitForFinished(5000);
    }
    // Hidden and system entries are listed too, so lock files and sockets are counted.
    QStringList runtimeEntries() const {
        return QDir(runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    qxtest::TempDir data{qxtest::Backing::kDisk};  // what a kill leaves written, on a real disk
    qxtest::TempDir runtime;  // its own lock and socket, apart from any other run
    QProcess running;
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class EndingSignal : public RunningProgram, public ::testing::WithParamInterface<SignalCase> {};

// Whichever signal is sent, the program must exit normally with code 0 after writing the editor's
// settings and place. It must not write a history file, since nothing changed the history.
TEST_P(EndingSignal, ends_it_with_its_settings_and_places_written) {
    // The signal goes to the child process's pid, not to this test process.
    ASSERT_EQ(::kill(static_cast<pid_t>(running.processId()), GetParam().signal), 0);
    ASSERT_TRUE(running.waitForFinished(20000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    const QString written = QString::fromUtf8(qxtest::readFile(data.file(QStringLiteral("Quandrelix.ini"))));
    EXPECT_TRUE(written.contains(QStringLiteral("EqEdit_OnScreen=TRUE"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("DefDecPlaces=4")));
    EXPECT_TRUE(written.contains(QStringLiteral("[frmFormEdit]")));
    EXPECT_TRUE(written.contains(QStringLiteral("WindowVisible=TRUE")));
    EXPECT_FALSE(QFileInfo::exists(data.file(QStringLiteral("QXHist.QXH")))) << "a history nobody changed is not written";
}

// From a fault: Ctrl+C in the terminal ended the program without writing anything.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"hup", SIGHUP},
                                           SignalCase{"interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second SingleInstance on the same runtime folder and key cannot take the lock but reaches the
// running program. It leaves the folder as it found it, and the program then ends on terminate
// with exit code 0.
TEST_F(RunningProgram, a_later_start_in_another_process_finds_it_and_is_answered) {
    const QStringList before = runtimeEntries();
    ASSERT_FALSE(before.isEmpty()) << "the running program holds its lock here";
    SingleInstance later(runtime.path(), SingleInstance::defaultKey());
    EXPECT_FALSE(later.acquire());
    EXPECT_TRUE(later.activateFirst(5000));
    EXPECT_EQ(runtimeEntries(), before) << "a later start leaves nothing behind";
    running.terminate();
    ASSERT_TRUE(running.waitForFinished(20000));
    EXPECT_EQ(running.exitCode(), 0);
}

}  // namespace

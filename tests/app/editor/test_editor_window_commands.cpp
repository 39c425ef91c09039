// The editor window with the editor logic behind it: keys typed into the
// equation box run each command once, and the controls show the refresh.

#include "editor/editor_window_views.h"
#include "editor/equation_editor_window.h"
#include "shell/checked_control.h"

#include "app_test_support.h"
#include "fake_editor_engine.h"
#include "fake_peers.h"
#include "editor_window_over_fakes.h"
#include "fake_services.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class EditorWindowCommands : public qxtest::EditorWindowOverFakes {
protected:
    void SetUp() override {
        openWindow();
        // The scripted answer for 7*2 feeds the status panel's selected-text readout ("[7*2] :
        // 14") in the caret test.
        evaluator.answers[QStringLiteral("7*2")] = {QStringLiteral("14"), 0};
        // The Enter test replaces the equation by this wrapper text, so it needs its own answer to
        // show XIV afterwards.
        evaluator.answers[QStringLiteral("Roman ( XIV )")] = {QStringLiteral("XIV"), 0};
    }
    // Finds a child of the window by object name; the type defaults to QWidget when only generic
    // properties are read.
    template <class T = QWidget>
    T* control(const char* name) {
        return childControl<T>(*window, QString::fromLatin1(name));
    }
};

TEST_F(EditorWindowCommands, ctrl_v_pastes_once_and_ctrl_shift_c_appends) {
    // The clipboard fake starts with "12"; one Ctrl+V must give "12", not "1212", which would mean
    // the command ran twice.
    clipboard.content = QStringLiteral("12");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    // Marks the first "1" so Ctrl+Shift+C appends it to the clipboard: "12" + "1" = "121".
    edit->setSelection(0, 1);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard.content, QStringLiteral("121"));
    // Ctrl+X then replaces the clipboard with the marked "1" and removes it from the box, leaving
    // "2".
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard.content, QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
}

TEST_F(EditorWindowCommands, enter_replaces_the_equation_by_its_roman_result) {
    // Format 9 is Roman, as OptionDispAs_9 in the window's control table shows.
    window->logic().setDisplayFormat(9);
    type(QStringLiteral("7*2"));
    // The result box is set by hand; Enter takes its text and wraps it as "Roman ( XIV )" instead
    // of putting the bare result into the equation.
    window->resultEdit()->setText(QStringLiteral("XIV"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("Roman ( XIV )"));
}

TEST_F(EditorWindowCommands, the_status_panel_and_clear_button_follow_the_caret) {
    type(QStringLiteral("7*2"));
    auto* panel = control<QLineEdit>("tbMainPanel");
    // With no selection the caret sits after the three typed characters: length 3, position 3.
    EXPECT_EQ(panel->text(), QStringLiteral("Length 3 Position 3"));
    // The clear button's tag is CT with nothing marked and CM with a mark, and the Copy item is
    // enabled only while text is marked.
    EXPECT_EQ(control("cbEqEditClear")->property("tag").toString(), QStringLiteral("CT"));
    EXPECT_FALSE(item("mnuFormulaEdit_Copy")->isEnabled());
    edit->setSelection(0, 3);
    // With the whole text marked from 0, the panel reports position 0 and appends the marked
    // text's answer, 14, from the scripted evaluator.
    EXPECT_EQ(panel->text(), QStringLiteral("Length 3 Position 0 Selected Text [7*2] : 14"));
    EXPECT_EQ(control("cbEqEditClear")->property("tag").toString(), QStringLiteral("CM"));
    EXPECT_TRUE(item("mnuFormulaEdit_Copy")->isEnabled());
    EXPECT_EQ(item("mnuFormulaEdit_Brackets")->text(), QStringLiteral("Enclose with (..) pair  (Ctrl+B)"));
}

TEST_F(EditorWindowCommands, the_clear_button_clears_only_the_marked_text) {
    type(QStringLiteral("7*2"));
    // Marks only the "*" at index 1, so the first click removes just that character and leaves
    // "72"; with nothing marked, the second click empties the box.
    edit->setSelection(1, 1);
    control<QPushButton>("cbEqEditClear")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("72"));
    control<QPushButton>("cbEqEditClear")->click();
    EXPECT_EQ(edit->text(), QString());
}

TEST_F(EditorWindowCommands, editing_a_stored_formula_shows_its_controls_and_update_returns) {
    // A stored record named rate whose equation text is 5/100; entering stored-formula mode loads
    // that text into the equation box.
    engine.records[QStringLiteral("rate")] = {QStringLiteral("5/100"), QStringLiteral("yearly"), {2, 0, 0}, {}};
    qxtest::FakeStoredFormulas formulas;
    services.modes().peers().formulas = &formulas;
    // A reference to the fake's write list, so it shows whatever Return writes later.
    const std::vector<QString>& written = formulas.written;
    services.modes().setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix UDF update: rate"));
    EXPECT_FALSE(control("frameFormulaEdit")->isHidden());
    EXPECT_EQ(control<QPushButton>("cbFormulaSaveAs")->text(), QStringLiteral("&Update"));
    EXPECT_EQ(edit->text(), QStringLiteral("5/100"));
    // Return in stored-formula mode writes "name=text" exactly once, then goes back to plain
    // equation mode with its title, hidden frame and Save caption.
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], QStringLiteral("rate=5/100"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix Equation edit"));
    EXPECT_TRUE(control("frameFormulaEdit")->isHidden());
    EXPECT_EQ(control<QPushButton>("cbFormulaSaveAs")->text(), QStringLiteral("Save"));
}

TEST_F(EditorWindowCommands, function_keys_toggle_windows_through_the_program) {
    qxtest::FakeWindowCommands windows;
    services.keyPeers().windows = &windows;
    // Of the three keys, F6 toggles MiniBar and F11 toggles Graph; F4 adds no window call, so the
    // list holds exactly two entries.
    QTest::keyClick(edit, Qt::Key_F6);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_F11);
    // Unhooked before the local fake goes out of scope, so the key peers keep no pointer to it.
    services.keyPeers().windows = nullptr;
    EXPECT_EQ(windows.shown, (std::vector<std::pair<WindowId, int>>{{WindowId::MiniBar, kModeToggle},
                                                                    {WindowId::Graph, kModeToggle}}));
}

TEST_F(EditorWindowCommands, number_pad_plus_types_and_with_ctrl_nudges_instead) {
    type(QStringLiteral("12"));
    // Ctrl with keypad plus nudges the number instead of typing: 12 becomes 13, and two
    // Ctrl+keypad minus then give 11.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("13"));
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("11"));
    // Without Ctrl, keypad plus types a "+" at the caret.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("11+"));
}

// The logic outlives the window: whatever of the window it held must be let
// go with it, or the next refresh writes into freed memory.
TEST_F(EditorWindowCommands, a_gone_window_leaves_the_logic_without_a_view) {
    // All three links must be set while the window lives, or the checks after the reset prove
    // nothing.
    ASSERT_NE(services.editorState().view(), nullptr);
    ASSERT_NE(services.modes().view(), nullptr);
    ASSERT_NE(road.equationBox(EditorView::Editor), nullptr);
    // Destroying the window must clear every view pointer the logic, the road, the popup box and
    // the save command held.
    window.reset();
    EXPECT_EQ(services.editorState().view(), nullptr);
    EXPECT_EQ(services.modes().view(), nullptr);
    EXPECT_EQ(road.equationBox(EditorView::Editor), nullptr);
    EXPECT_EQ(road.resultBox(EditorView::Editor), nullptr);
    EXPECT_EQ(services.popupEquationBox(), nullptr);
    EXPECT_EQ(road.peers().saveCommand, nullptr);
    // With nothing to write into, the logic goes on without a window.
    road.setEquationText(QStringLiteral("7*2"));
    services.modes().setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    services.modes().setEditMode(kEditEquation, QStringLiteral("1"));
    EXPECT_EQ(services.modes().editUdfName(), QString());
}

}  // namespace

// The editor logic inside the started program over the built engine: the
// status line's sub-expression value, Enter, the clipboard keys and the
// stored function-feedback switch.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Drives the started editor's equation box with simulated keys and reads back the status panel,
// the result box, the tooltip, the undo service and the stored settings. The type helper sends
// Latin-1 text as key clicks without clearing the box first. Display formats are switched by
// number through the editor logic before typing, and the expected results show what each format
// produces.
class ProgramEditorLogic : public qxtest::StartedEditor {
protected:
    void type(const char* text) { QTest::keyClicks(edit, QString::fromLatin1(text)); }
};

TEST_F(ProgramEditorLogic, a_selected_part_shows_its_value_in_the_status_line) {
    type("12+3*4");
    edit->setCursorPosition(2);
    EXPECT_EQ(panel(), QStringLiteral("Length 6 Position 2"));
    // The selection starts at index 3 and spans three characters, so it covers "3*4" of "12+3*4";
    // its value 12 appears in both the panel and the tooltip.
    edit->setSelection(3, 3);
    // Shown with the editor's four decimal places.
    EXPECT_EQ(panel(), QStringLiteral("Length 6 Position 3 Selected Text [3*4] : 12.0000"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("12.0000"));
}

TEST_F(ProgramEditorLogic, enter_replaces_the_equation_by_its_shown_decimal_result) {
    type("7*2");
    ASSERT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("14.0000"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("14.0000"));
    EXPECT_EQ(edit->cursorPosition(), 7);
}

// The last keys of a burst into a long formula wait for the loop to be
// idle; Enter right after them takes their result, not an older one.
TEST_F(ProgramEditorLogic, enter_right_after_a_burst_into_a_long_formula_takes_the_last_keys_result) {
    // Starting from "1" and adding "+1" while the size is under 300 gives 301 characters, that is
    // 151 ones.
    QString formula = QStringLiteral("1");
    while (formula.size() < 300) formula += QStringLiteral("+1");
    program->road().setEquationText(formula);
    // Runs pending events so the set text is taken in before the keys arrive.
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, QStringLiteral("+1+1"));
    QTest::keyClick(edit, Qt::Key_Return);
    // 151 ones plus the two typed ones make 153, and 301 / 2 + 3 with integer division is also
    // 153.
    EXPECT_EQ(edit->text(), QStringLiteral("%1.0000").arg(formula.size() / 2 + 3));
}

// The state around the equation waits for the end of a burst too, but
// every key of it is still one undo step.
TEST_F(ProgramEditorLogic, every_key_of_a_burst_into_a_long_formula_is_an_undo_step_of_its_own) {
    QString formula = QStringLiteral("1");
    while (formula.size() < 300) formula += QStringLiteral("+1");
    program->road().setEquationText(formula);
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, QStringLiteral("+2+3"));
    // qWait(0) and processEvents let the state work that waits for the burst's end run before any
    // undo.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // Each undo step takes back one typed key, so the text after the formula goes from "+2+3" to
    // "+2+", then "+2", then "+".
    for (const QString& before : {QStringLiteral("+2+"), QStringLiteral("+2"), QStringLiteral("+")}) {
        program->editorServices().undo().UndoStep(*program->road().equationBox(EditorView::Editor));
        EXPECT_EQ(edit->text().mid(formula.size()).toStdString(), before.toStdString());
    }
}

TEST_F(ProgramEditorLogic, enter_takes_a_roman_result_over_and_it_reads_back_the_same) {
    // Format 9 shows results as Roman numerals, as the expected XIV for 14 shows.
    program->editor()->logic().setDisplayFormat(9);
    type("7*2");
    ASSERT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("XIV"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Enter wraps the shown text in a Roman call, which evaluates back to 14, so the result box
    // keeps showing XIV.
    EXPECT_EQ(edit->text(), QStringLiteral("Roman ( XIV )"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("XIV"));
}

TEST_F(ProgramEditorLogic, enter_takes_a_hex_result_over) {
    // Under format 3 only the ending FF of 255's result is checked; the whole shown text is then
    // expected inside the Hex call.
    program->editor()->logic().setDisplayFormat(3);
    type("255");
    const QString shown = program->editor()->resultEdit()->text();
    ASSERT_TRUE(shown.endsWith(QStringLiteral("FF"))) << shown.toStdString();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), QStringLiteral("Hex ( ") + shown + QStringLiteral(" )"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), shown) << "the call reads the shown text back to 255";
}

TEST_F(ProgramEditorLogic, ctrl_enter_goes_to_the_history_instead_of_taking_the_result_over) {
    type("7*2");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Enter empties the box and adds one history entry instead of writing the result into the
    // box.
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(program->history().count(), 1);
}

TEST_F(ProgramEditorLogic, enter_with_a_fraction_puts_the_decimal_value) {
    program->editor()->logic().setDisplayFormat(1);
    type("7/2");
    QTest::keyClick(edit, Qt::Key_Return);
    // Under format 1 the text Enter writes still parses as the double 3.5.
    EXPECT_EQ(edit->text().toDouble(), 3.5);
}

TEST_F(ProgramEditorLogic, clipboard_keys_reach_the_clipboard_service) {
    type("alpha+beta");
    edit->setSelection(0, 5);
    // Ctrl+C copies "alpha"; Ctrl+Shift+C on "beta", four characters from index 6, adds to it, so
    // the fake clipboard ends up holding "alphabeta".
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    edit->setSelection(6, 4);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fakes.clipboard.content, QStringLiteral("alphabeta"));
}

TEST_F(ProgramEditorLogic, function_feedback_names_the_built_in_under_the_caret_until_text_is_selected) {
    program->editorServices().editorState().setFunctionFeedback(true);
    type("Sqrt(16)");
    // Position 2 lies inside "Sqrt", so the panel names the built-in in lower case; only the part
    // before the value is compared.
    edit->setCursorPosition(2);
    EXPECT_TRUE(panel().startsWith(QStringLiteral("(BIF) sqrt (x) : "))) << panel().toStdString();
    // Selecting "16", two characters from index 5, replaces the function feedback with the usual
    // selection text.
    edit->setSelection(5, 2);
    EXPECT_EQ(panel(), QStringLiteral("Length 8 Position 5 Selected Text [16] : 16.0000"));
}

TEST_F(ProgramEditorLogic, function_feedback_switch_is_stored) {
    // Each toggle writes the switch to the config; it is read back with the opposite default, so a
    // key that was never written fails the check.
    program->editorServices().editorState().toggleFunctionFeedback();
    EXPECT_TRUE(state->config.IniGetBool(QLatin1String(app::keys::FunctionFeedback), false));
    program->editorServices().editorState().toggleFunctionFeedback();
    EXPECT_FALSE(state->config.IniGetBool(QLatin1String(app::keys::FunctionFeedback), true));
}

}  // namespace

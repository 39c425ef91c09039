// The refresh around the equation: status line, sub-expression tip, name
// hints in the feedback panels, the Clear button and the edit menus.

#include "editor/editor_state.h"

#include "app_test_support.h"
#include "shell/engine_binding.h"

#include "fake_editor_engine.h"
#include "fake_road.h"
#include "fake_equation_box.h"
#include "fake_services.h"
#include "shell/color_scheme.h"

#include "platform/qt_services.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// ---- Plain texts

struct StatusCase {
    // The label names the test case; caret and length cut the selected text out of text with mid,
    // so a length of 0 means a bare caret with nothing selected.
    const char* label;
    const char* text;
    int caret, length;
    const char* subExpr;
    const char* error;
    const char* status;
};

// googletest prints a parameter through a matching PrintTo overload, so failure messages show only
// the case's label instead of every field.
void PrintTo(const StatusCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class StatusLineText : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineText, reads) {
    const StatusCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    // For the selection_with_value case, mid(3, 3) of "12+3*4" gives "3*4", and with 6 characters,
    // caret 3 and value "12" the line reads "Length 6 Position 3 Selected Text [3*4] : 12".
    EXPECT_EQ(statusLineText(static_cast<int>(text.size()), c.caret, text.mid(c.caret, c.length),
                             QString::fromLatin1(c.subExpr), QString::fromLatin1(c.error)),
              QString::fromLatin1(c.status));
}

// An error replaces the position only when the length is 0: at caret 3 in "12+" it reads "Missing
// operand. Current @3", but a two-character selection keeps the normal line. Empty text gives an
// empty line. The last argument turns each label into the test's name, so labels must stay unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusLineText,
    ::testing::Values(
        StatusCase{"caret", "12+3*4", 2, 0, "", "", "Length 6 Position 2"},
        StatusCase{"selection_with_value", "12+3*4", 3, 3, "12", "", "Length 6 Position 3 Selected Text [3*4] : 12"},
        StatusCase{"selection_without_value", "12+3*", 3, 2, "", "", "Length 5 Position 3 Selected Text [3*]"},
        StatusCase{"error_replaces_position", "12+", 3, 0, "", "Missing operand", "Missing operand. Current @3"},
        StatusCase{"selection_wins_over_error", "12+", 0, 2, "12", "Missing operand",
                   "Length 3 Position 0 Selected Text [12] : 12"},
        StatusCase{"empty", "", 0, 0, "", "", ""}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.label); });

// The first argument passes through unchanged when the second is 0 or 1; at 2 the result is 0 for
// both 100 and 50.
TEST(FeedbackLevel, a_function_body_being_edited_shows_errors_plainly) {
    EXPECT_EQ(feedbackLevel(100, 0), 100);
    EXPECT_EQ(feedbackLevel(100, 1), 100);
    EXPECT_EQ(feedbackLevel(100, 2), 0);
    EXPECT_EQ(feedbackLevel(50, 2), 0);
}

TEST(TokenTypeShortName, names_each_kind) {
    // Kinds 0 to 7 map by index into this table; kinds 2 and 4 give the same name, and 7 gives an
    // empty string, as does the out-of-range -1.
    const char* expected[] = {"UDV", "UDF", "BIF", "CFN", "BIF", "LDV", "BIC", ""};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(tokenTypeShortName(kind), QString::fromLatin1(expected[kind])) << kind;
    EXPECT_EQ(tokenTypeShortName(-1), QString());
}

// status is the evaluation result code of value; 0 means the value evaluated, and hasText tells
// whether the equation holds any text.
struct TipCase {
    const char* label;
    const char* value;
    const char* hint;
    int status;
    bool hasText;
    const char* tip;
};

void PrintTo(const TipCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class SubExpressionTip : public ::testing::TestWithParam<TipCase> {};

// With status 0 a value wins over a hint, a nonzero status hands the tip to the hint, and with
// neither value nor hint the prompt depends on hasText.
TEST_P(SubExpressionTip, picks) {
    const TipCase& c = GetParam();
    EXPECT_EQ(subExpressionTip(QString::fromLatin1(c.value), QString::fromLatin1(c.hint), c.status, c.hasText),
              QString::fromLatin1(c.tip));
}

INSTANTIATE_TEST_SUITE_P(
    Tips, SubExpressionTip,
    ::testing::Values(TipCase{"value", "12", "", 0, true, "12"},
                      TipCase{"value_over_hint_when_fine", "12", "(BIF) Sin (x)", 0, true, "12"},
                      TipCase{"hint_over_failed_value", "#Bad", "(BIF) Sin (x)", 3, true, "(BIF) Sin (x)"},
                      TipCase{"hint_without_selection", "", "(UDV) rate", 0, true, "(UDV) rate"},
                      TipCase{"nothing_with_text", "", "", 0, true, "Please type or select a sub-expression"},
                      TipCase{"nothing_without_text", "", "", 0, false, "Please type"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.label); });

// engine.hint holds the name under the caret, its own wording and its kind. Kind 2 prints "(BIF)",
// the name, the arguments from engine.args and, after " : ", the own wording if it is not empty,
// or else the engine's description. Kind 0 shows the record's formula, and kind 7 shows only the
// name.
TEST(TokenToolTip, shows_kind_name_arguments_and_description) {
    qxtest::FakeEditorEngine engine;
    engine.args[QStringLiteral("Max")] = QStringLiteral("(x,y)");
    engine.descriptions[QStringLiteral("Max")] = QStringLiteral("larger of two");
    engine.records[QStringLiteral("rate")].formula = QStringLiteral("5/100");
    qxtest::FakeEquationBox box(QStringLiteral("Max(1,2)"), 4);

    engine.hint = {QStringLiteral("Max"), QString(), 2};
    EXPECT_EQ(tokenToolTip(engine, box), QStringLiteral("(BIF) Max (x,y) : larger of two"));
    engine.hint = {QStringLiteral("Max"), QStringLiteral("own words"), 2};
    EXPECT_EQ(tokenToolTip(engine, box), QStringLiteral("(BIF) Max (x,y) : own words"));
    engine.hint = {QStringLiteral("rate"), QString(), 0};
    EXPECT_EQ(tokenToolTip(engine, box), QStringLiteral("(UDV) rate : 5/100"));
    engine.hint = {QStringLiteral("q"), QString(), 7};
    EXPECT_EQ(tokenToolTip(engine, box), QStringLiteral("q"));
    // An empty hint yields no tooltip, and an empty box yields none even when a hint is set.
    engine.hint = {};
    EXPECT_EQ(tokenToolTip(engine, box), QString());
    qxtest::FakeEquationBox empty;
    engine.hint = {QStringLiteral("Max"), QString(), 2};
    EXPECT_EQ(tokenToolTip(engine, empty), QString());
}

// Function feedback over the real engine: the name at the caret, else the
// function whose brackets hold the caret.
struct FeedbackCase {
    const char* label;
    const char* text;
    int caret;
    const char* startsWith;  // "" when nothing of a function shows
};

void PrintTo(const FeedbackCase& c, std::ostream* os) { *os << c.label; }

// Each test builds a binding over the built engine folder. binding is declared before engine,
// which holds it, and members are built in declaration order, so this order must be kept.
class FunctionFeedback : public ::testing::TestWithParam<FeedbackCase> {
protected:
    app::EngineBinding binding{qxtest::builtEngineFolder()};
    BindingEditorEngine engine{binding};
};

TEST_P(FunctionFeedback, names_the_function_at_or_around_the_caret) {
    const FeedbackCase& c = GetParam();
    const qxtest::FakeEquationBox box(QString::fromLatin1(c.text), c.caret);
    const QString tip = tokenToolTip(engine, box);
    // An empty startsWith means no function may show; otherwise only the prefix is checked, so any
    // text after the arguments may vary.
    if (*c.startsWith)
        EXPECT_TRUE(tip.startsWith(QString::fromLatin1(c.startsWith))) << tip.toStdString();
    else
        EXPECT_EQ(tip, QString());
}

// The innermost open bracket decides the function. In "sin(max(1,2)+3)" caret 10 sits before the
// "2" inside max's brackets, so max shows. In "max(sin(1),2)" caret 11 is past sin's closed pair
// but still inside max. In "max(sin(1),2)+3" caret 14 is outside every pair, so nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Carets, FunctionFeedback,
    ::testing::Values(FeedbackCase{"on_the_name", "sin(30)", 2, "(BIF) Sin (x)"},
                      FeedbackCase{"inside_the_brackets", "sin(30)", 5, "(BIF) Sin (x)"},
                      FeedbackCase{"just_after_the_bracket", "sin(30)", 4, "(BIF) Sin (x)"},
                      FeedbackCase{"inside_nested_brackets", "sin(max(1,2)+3)", 10, "(BIF) max"},
                      FeedbackCase{"after_the_closing_bracket", "sin(30)+1", 9, ""},
                      FeedbackCase{"after_a_nested_call", "max(sin(1),2)", 11, "(BIF) max"},
                      FeedbackCase{"after_a_nested_call_and_an_operator", "sqrt(sin(30)+2)", 13, "(BIF) sqrt"},
                      FeedbackCase{"after_two_closed_pairs", "max((1+2)*(3),4)", 14, "(BIF) max"},
                      FeedbackCase{"after_a_nested_call_closed_whole", "max(sin(1),2)+3", 14, ""},
                      FeedbackCase{"no_function", "2*30", 3, ""}),
    [](const auto& info) { return std::string(info.param.label); });

struct BracketCase {
    const char* label;
    const char* selected;
    const char* caption;
};

void PrintTo(const BracketCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class BracketCaption : public ::testing::TestWithParam<BracketCase> {};

// The caption depends only on the selected text: empty inserts a pair, and one pair wrapping the
// whole selection is removed. "(a)+(b)" starts and ends with brackets, but they close different
// pairs, so it is enclosed.
TEST_P(BracketCaption, says_what_the_item_will_do) {
    EXPECT_EQ(bracketItemCaption(QString::fromLatin1(GetParam().selected)),
              QString::fromLatin1(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, BracketCaption,
    ::testing::Values(BracketCase{"nothing", "", "Insert () pair  (Ctrl+B)"},
                      BracketCase{"pair", "(a+b)", "Remove (..) pair  (Ctrl+B)"},
                      BracketCase{"plain", "a+b", "Enclose with (..) pair  (Ctrl+B)"},
                      BracketCase{"two_pairs", "(a)+(b)", "Enclose with (..) pair  (Ctrl+B)"}),
    [](const ::testing::TestParamInfo<BracketCase>& info) { return std::string(info.param.label); });

// The argument tells whether text is marked; it chooses both the key, which the view compares
// later, and the tooltip.
TEST(ClearButton, clears_marked_text_or_the_equation) {
    EXPECT_EQ(clearButtonFor(true).key, QStringLiteral("CM"));
    EXPECT_EQ(clearButtonFor(true).tip, QStringLiteral("Clear marked text"));
    EXPECT_EQ(clearButtonFor(false).key, QStringLiteral("CT"));
    EXPECT_EQ(clearButtonFor(false).tip, QStringLiteral("Clear Equation"));
}

// The arguments are the equation text, the selected text, the clipboard text and two history
// flags. With the fifth flag set, redo and clearUndoRedo turn on while the undo tip still says
// "<empty>". With only the fourth flag set, clearUndoRedo turns on too. selectAll needs non-empty
// text.
TEST(EditMenus, follow_selection_clipboard_and_history) {
    EditMenuState m = editMenuStateFor(QStringLiteral("1+2"), QString(), QString(), false, false);
    EXPECT_FALSE(m.cut || m.copy || m.cutAppend || m.copyAppend || m.paste || m.undo || m.redo);
    EXPECT_FALSE(m.clearUndoRedo || m.clearClipboard);
    EXPECT_TRUE(m.selectAll);
    EXPECT_EQ(m.undoTip, QStringLiteral("Undo (Ctrl+U) <empty>"));
    EXPECT_EQ(m.redoTip, QStringLiteral("Redo (Ctrl+R) <empty>"));
    EXPECT_EQ(m.pasteTip, QStringLiteral("Paste"));

    m = editMenuStateFor(QStringLiteral("1+2"), QStringLiteral("+"), QStringLiteral("3*4"), false, true);
    EXPECT_TRUE(m.cut && m.copy && m.cutAppend && m.copyAppend && m.paste && m.clearClipboard);
    EXPECT_TRUE(m.redo && m.clearUndoRedo);
    EXPECT_EQ(m.undoTip, QStringLiteral("Undo (Ctrl+U) <empty>"));
    EXPECT_EQ(m.redoTip, QStringLiteral("Redo (Ctrl+R)"));
    EXPECT_EQ(m.pasteTip, QStringLiteral("Paste:3*4"));
    EXPECT_EQ(m.clearClipboardCaption, QStringLiteral("Clear clipboard:  [3*4]"));

    m = editMenuStateFor(QString(), QString(), QString(), true, false);
    EXPECT_FALSE(m.selectAll);
    EXPECT_TRUE(m.clearUndoRedo);
}

// The Paste tip is cut like the Clear-clipboard caption: 20 characters.
TEST(EditMenus, the_paste_tip_shows_only_the_clipboards_start) {
    // A 40000-character clipboard shows its first 20 characters followed by " ...". A clipboard of
    // exactly 20 characters shows whole with no ellipsis, so the cut happens only past 20.
    const QString clip(40000, u'7');
    const EditMenuState m = editMenuStateFor(QStringLiteral("1"), QString(), clip, false, false);
    EXPECT_EQ(m.pasteTip, QStringLiteral("Paste:") + QString(20, u'7') + QStringLiteral(" ..."));
    const QString twenty(20, u'x');
    EXPECT_EQ(editMenuStateFor(QString(), QString(), twenty, false, false).pasteTip, QStringLiteral("Paste:") + twenty);
}

// ---- The selection mirrored between the views

struct SyncCase {
    // The source selection is mirrored onto the target, whose text may differ only in how line
    // breaks are written; wantStart and wantLength are the target's expected selection.
    const char* label;
    const char* sourceText;
    int sourceStart, sourceLength;
    const char* targetText;
    int targetStart, targetLength;
    int wantStart, wantLength;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.label; }

class SyncSelection : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncSelection, the_target_shows_the_sources_selection) {
    const SyncCase& c = GetParam();
    const qxtest::FakeEquationBox source(QString::fromLatin1(c.sourceText), c.sourceStart, c.sourceLength);
    qxtest::FakeEquationBox target(QString::fromLatin1(c.targetText), c.targetStart, c.targetLength);
    // The target comes first and is the only box changed.
    syncSelection(target, source);
    EXPECT_EQ(target.selStart(), c.wantStart);
    EXPECT_EQ(target.selLength(), c.wantLength);
    EXPECT_EQ(target.text(), QString::fromLatin1(c.targetText)) << "only the selection moves";
}

// In "a=2;\r\n\r\na*3" the four break characters sit at 4 to 7, so "a" at 8 maps to 5 in "a=2;
// a*3", where one blank stands for the run. With "\n\n", offset 6 maps to 5 and back again. A
// selection from 3 with length 4 covers ";", both breaks and "a", which becomes 3 characters on
// one line. The blank at 4 widens to both breaks, giving length 2.
INSTANTIATE_TEST_SUITE_P(
    Views, SyncSelection,
    ::testing::Values(
        SyncCase{"same_start_another_length", "abc+def", 0, 3, "abc+def", 0, 0, 0, 3},
        SyncCase{"same_start_shorter", "abc+def", 4, 1, "abc+def", 4, 3, 4, 1},
        SyncCase{"another_start", "abc+def", 4, 3, "abc+def", 0, 3, 4, 3},
        SyncCase{"already_equal", "abc+def", 2, 2, "abc+def", 2, 2, 2, 2},
        // The large-print text keeps line breaks the one-line views show as one blank.
        SyncCase{"line_breaks_before_the_selection_to_one_line", "a=2;\r\n\r\na*3", 8, 1, "a=2; a*3", 0, 0, 5, 1},
        SyncCase{"large_print_run_before_the_selection", "a=2;\n\na*3", 6, 3, "a=2; a*3", 0, 0, 5, 3},
        SyncCase{"one_line_into_large_print", "a=2; a*3", 5, 1, "a=2;\n\na*3", 0, 0, 6, 1},
        SyncCase{"selection_over_the_run", "a=2;\n\na*3", 3, 4, "a=2; a*3", 0, 0, 3, 3},
        SyncCase{"blank_over_the_run_into_large_print", "a=2; a*3", 4, 1, "a=2;\n\na*3", 0, 0, 4, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// The first flag turns function feedback on or off and the second says text is selected. The hint
// shows only when feedback is on, nothing is selected and the hint is not empty; otherwise the
// status shows, coloured by level. PlainColors yields 0x1000 plus the index for the foreground and
// 0x2000 plus the index for the background: 100 gives kResultError, 50 gives kResultWarning and 0
// gives kEquationEdit. The tooltip offers the opposite of the first flag.
TEST(FeedbackPanel, hint_in_blue_unless_off_or_selected) {
    qxtest::PlainColors colors;
    const QString hint = QStringLiteral("(BIF) Sin (x)");
    FeedbackPanelState p = feedbackPanelFor(true, false, hint, QStringLiteral("Length 3 Position 1"), 100, colors);
    EXPECT_EQ(p.text, hint);
    EXPECT_EQ(p.fore, 0x00FF0000u);
    EXPECT_EQ(p.back, app::systemColorValue(0));
    EXPECT_EQ(p.tooltip, QStringLiteral("Double click to disable function feedback"));

    p = feedbackPanelFor(true, true, hint, QStringLiteral("status"), 100, colors);
    EXPECT_EQ(p.text, QStringLiteral("status"));
    EXPECT_EQ(p.fore, 0x1000u + app::kResultError);
    EXPECT_EQ(p.back, 0x2000u + app::kResultError);

    p = feedbackPanelFor(false, false, hint, QStringLiteral("status"), 50, colors);
    EXPECT_EQ(p.text, QStringLiteral("status"));
    EXPECT_EQ(p.fore, 0x1000u + app::kResultWarning);
    EXPECT_EQ(p.tooltip, QStringLiteral("Double click to enable function feedback"));

    p = feedbackPanelFor(true, false, QString(), QStringLiteral("status"), 0, colors);
    EXPECT_EQ(p.text, QStringLiteral("status")) << "no hint: the status shows";
    EXPECT_EQ(p.fore, 0x1000u + app::kEquationEdit);
}

// The first call always reports a change. An identical repeat reports none, and changing the
// first, second or third argument each reports a change again.
TEST(MouseRepeatFilter, a_repeated_event_at_the_same_place_is_no_change) {
    MouseRepeatFilter f;
    EXPECT_TRUE(f.changed(1, 0, 10, 5));
    EXPECT_FALSE(f.changed(1, 0, 10, 5));
    EXPECT_TRUE(f.changed(1, 0, 11, 5));
    EXPECT_TRUE(f.changed(1, 1, 11, 5));
    EXPECT_TRUE(f.changed(0, 1, 11, 5));
}

// ---- The whole refresh

struct RecordingView : IEditorStateView {
    // The view records the last state it was given and counts clear-button writes and menu builds.
    // clearTag starts as "CM", so a refresh that wants "CT" must write it.
    bool textCommands = false;
    QString clearTag = QStringLiteral("CM");
    int clearWrites = 0;
    QString clearTip;
    bool push = false;
    QString boxTip;
    FeedbackPanelState panel;
    EditMenuState menus;
    bool functionMenus = true;
    int menuBuilds = 0;

    void setTextCommandsEnabled(bool on) override { textCommands = on; }
    QString clearButtonTag() const override { return clearTag; }
    // The written key is kept so that clearButtonTag returns it on the next refresh.
    void setClearButton(const ClearButtonState& s) override {
        clearTag = s.key;
        clearTip = s.tip;
        ++clearWrites;
    }
    void setPushEnabled(bool on) override { push = on; }
    void setBoxToolTip(IEquationBox&, const QString& tip) override { boxTip = tip; }
    void showFeedbackPanel(const FeedbackPanelState& s) override { panel = s; }
    void applyEditMenus(const EditMenuState& s) override {
        menus = s;
        ++menuBuilds;
    }
    void showFunctionMenus(bool on, const ConversionArgMenu&) override { functionMenus = on; }
};

// Members are built in declaration order: text needs engine and clipboard, and editorState needs
// text, so these lines must keep their order. The view is bound in SetUp, after construction.
class EditorStateTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        // Attaching the mini bar as a second view lets the tests check that the refresh mirrors
        // the editor's selection onto it.
        road.attach(EditorView::Editor, &editor, nullptr);
        road.attach(EditorView::MiniBar, &mini, nullptr);
        editorState.setView(&view);
        editorState.peers().undo = &undo;
        // The answer for "3*4" has status 0 and the answer for "3*" has status 100; the selection
        // tests rely on both.
        evaluator.answers[QStringLiteral("3*4")] = {QStringLiteral("12"), 0};
        evaluator.answers[QStringLiteral("3*")] = {QStringLiteral("#Missing operand"), 100};
    }

    qxtest::FakeEditorEngine engine;
    app::FakeClipboardService clipboard;
    TextCommands text{road, engine, clipboard, state};
    EditorState editorState{state, road, engine, colors, clipboard, text};
    RecordingView view;
    qxtest::FakeEquationBox editor{QStringLiteral("12+3*4"), 2};
    qxtest::FakeEquationBox mini{QStringLiteral("12+3*4"), 0};
    // The undo list, counting what is pushed onto it.
    struct UndoList : IUndoList {
        int pushes = 0;
        void push(IEquationBox&) override { ++pushes; }
        void clear(IEquationBox&) override {}
        bool canUndo() const override { return false; }
        bool canRedo() const override { return false; }
    } undo;
    // The reference is declared after undo, so it binds to a pushes member that already exists.
    int& undoPushes = undo.pushes;
};

// A single refresh pushes one undo entry and builds the menus once. With no selection the Clear
// button switches from "CM" to "CT", and the mini bar's caret moves from 0 to 2.
TEST_F(EditorStateTest, caret_only_shows_length_and_position) {
    editorState.updateEditorState(editor);
    EXPECT_EQ(view.panel.text, QStringLiteral("Length 6 Position 2"));
    EXPECT_EQ(view.boxTip, QStringLiteral("Please type or select a sub-expression"));
    EXPECT_TRUE(view.textCommands);
    EXPECT_TRUE(view.push);
    EXPECT_EQ(view.clearTag, QStringLiteral("CT"));
    EXPECT_EQ(view.clearTip, QStringLiteral("Clear Equation"));
    EXPECT_EQ(undoPushes, 1);
    EXPECT_EQ(view.menuBuilds, 1);
    EXPECT_EQ(mini.selStart(), 2) << "the one-line bar follows the caret";
}

// Selecting (3, 3) picks "3*4", which the evaluator answers with "12" at status 0. That value
// reaches the status line, the box tip and subExprValue, marks the Clear button "CM", enables Copy
// and selects the same text in the mini bar.
TEST_F(EditorStateTest, a_selection_shows_its_value_in_status_and_tip) {
    editor.setSelection(3, 3);
    editorState.updateEditorState(editor);
    EXPECT_EQ(view.panel.text, QStringLiteral("Length 6 Position 3 Selected Text [3*4] : 12"));
    EXPECT_EQ(view.boxTip, QStringLiteral("12"));
    EXPECT_EQ(editorState.subExprValue(), QStringLiteral("12"));
    EXPECT_EQ(view.clearTag, QStringLiteral("CM"));
    EXPECT_TRUE(view.menus.copy);
    EXPECT_EQ(mini.selectedText(), QStringLiteral("3*4"));
}

// "3*" answers with status 100, so no value is kept and the status line omits ": value". With no
// hint to take its place, the failed text becomes the tip.
TEST_F(EditorStateTest, a_failing_selection_has_no_value) {
    editor.setSelection(3, 2);
    editorState.updateEditorState(editor);
    EXPECT_EQ(editorState.subExprValue(), QString());
    EXPECT_EQ(view.panel.text, QStringLiteral("Length 6 Position 3 Selected Text [3*]"));
    EXPECT_EQ(view.boxTip, QStringLiteral("#Missing operand"));
}

// The view already holds "ct" and the refresh wants "CT"; since no write happens, the keys are
// compared without regard to case.
TEST_F(EditorStateTest, the_clear_button_is_rewritten_only_when_its_key_changes) {
    view.clearTag = QStringLiteral("ct");
    editorState.updateEditorState(editor);
    EXPECT_EQ(view.clearWrites, 0);
}

// While the guard holds state.busyCount, a refresh neither builds menus nor pushes undo entries.
TEST_F(EditorStateTest, nothing_while_busy) {
    BusyGuard busy(state.busyCount);
    editorState.updateEditorState(editor);
    EXPECT_EQ(view.menuBuilds, 0);
    EXPECT_EQ(undoPushes, 0);
}

// Text of blanks alone turns the text commands off but leaves Push enabled.
TEST_F(EditorStateTest, blanks_only_disable_the_text_commands_but_not_push) {
    editor.value = QStringLiteral("   ");
    editor.setSelection(1, 0);
    editorState.updateEditorState(editor);
    EXPECT_FALSE(view.textCommands);
    EXPECT_TRUE(view.push);
}

// With error code 100 and no selection, the status line reads the error plus "Current @2" from the
// caret, in the error colour. After setEditUdfKind(2) the level drops to 0, as feedbackLevel
// shows, and the edit colour is used.
TEST_F(EditorStateTest, an_error_shows_with_its_level_unless_a_function_is_edited) {
    state.parseErrorText = QStringLiteral("Unknown name");
    state.parseErrorCode = 100;
    editorState.updateStatusBar(editor);
    EXPECT_EQ(view.panel.text, QStringLiteral("Unknown name. Current @2"));
    EXPECT_EQ(view.panel.fore, 0x1000u + app::kResultError);
    editorState.setEditUdfKind(2);
    editorState.updateStatusBar(editor);
    EXPECT_EQ(view.panel.fore, 0x1000u + app::kEquationEdit);
}

// The first toggle stores true, so feedback starts off in this fixture. The second toggle stores
// false and refreshes the panel by itself, which brings back the caret's status without another
// updateStatusBar call.
TEST_F(EditorStateTest, function_feedback_shows_the_hint_until_toggled_off) {
    engine.hint = {QStringLiteral("Sin"), QStringLiteral("sine"), 2};
    engine.args[QStringLiteral("Sin")] = QStringLiteral("(x)");
    bool stored = false;
    editorState.hooks().storeFunctionFeedback = [&](bool on) { stored = on; };
    editorState.toggleFunctionFeedback();
    EXPECT_TRUE(stored);
    editorState.updateStatusBar(editor);
    EXPECT_EQ(view.panel.text, QStringLiteral("(BIF) Sin (x) : sine"));
    editorState.toggleFunctionFeedback();
    EXPECT_FALSE(stored);
    EXPECT_EQ(view.panel.text, QStringLiteral("Length 6 Position 2"));
}

// Level 0 selects the edit colour, and the same state reaches both the view's panel and the other
// panel through the hook.
TEST_F(EditorStateTest, record_errors_reach_both_panels_at_level_zero) {
    FeedbackPanelState other;
    editorState.hooks().otherFeedbackPanel = [&](const FeedbackPanelState& p) { other = p; };
    editorState.showFunctionFeedback(QStringLiteral("Name already in use"), 0);
    EXPECT_EQ(view.panel.text, QStringLiteral("Name already in use"));
    EXPECT_EQ(other.text, QStringLiteral("Name already in use"));
    EXPECT_EQ(other.fore, 0x1000u + app::kEquationEdit);
}

// A nearest name of kind 3 hides the function menus; clearing the name shows them again on the
// next build.
TEST_F(EditorStateTest, inside_a_conversion_call_only_its_units_are_offered) {
    engine.nearestName = QStringLiteral("Length");
    engine.nearestKind = 3;
    editorState.buildEditMenus(editor);
    EXPECT_FALSE(view.functionMenus);
    engine.nearestName.clear();
    editorState.buildEditMenus(editor);
    EXPECT_TRUE(view.functionMenus);
}

// The fake counts reads of the clipboard's owner in reads. Refreshes use the known text instead,
// so the count must stay 0 while Paste and its tip follow content.
TEST_F(EditorStateTest, the_paste_item_follows_the_clipboard_without_asking_it_on_a_key) {
    clipboard.content = QStringLiteral("3*4");
    editorState.updateEditorState(editor);
    EXPECT_TRUE(view.menus.paste);
    EXPECT_EQ(view.menus.pasteTip, QStringLiteral("Paste:3*4"));
    clipboard.content.clear();
    editorState.updateEditorState(editor);
    EXPECT_FALSE(view.menus.paste);
    EXPECT_EQ(view.menus.pasteTip, QStringLiteral("Paste"));
    EXPECT_EQ(clipboard.reads, 0) << "a keystroke asked the clipboard's owner";
}

// clipboardAboutToShow rebuilds the menus only when the fake reports an announced change; the new
// tip is then cut to 20 characters with " ...".
TEST_F(EditorStateTest, an_announced_change_reaches_the_paste_tip_when_it_is_about_to_show) {
    clipboard.content = QStringLiteral("2*3");
    editorState.updateEditorState(editor);
    ASSERT_EQ(view.menus.pasteTip, QStringLiteral("Paste:2*3"));
    const int builds = view.menuBuilds;
    editorState.clipboardAboutToShow(editor);
    EXPECT_EQ(view.menuBuilds, builds) << "nothing announced, nothing to rebuild";

    clipboard.content = QString(40000, u'x');
    clipboard.announced = true;
    editorState.clipboardAboutToShow(editor);
    EXPECT_EQ(view.menuBuilds, builds + 1);
    EXPECT_EQ(view.menus.pasteTip, QStringLiteral("Paste:xxxxxxxxxxxxxxxxxxxx ..."));
    EXPECT_TRUE(view.menus.paste);
    EXPECT_EQ(clipboard.reads, 0);
}

// The copy is read when it is about to show, never in the announcement:
// another program's text may take long to arrive.
TEST(QtClipboard, an_announced_change_marks_the_copy_stale_until_it_is_read_again) {
    // The test uses the real system clipboard, so it saves the current text first and puts it back
    // at the end.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString saved = clipboard->text();
    clipboard->setText(QStringLiteral("before"));
    app::QtClipboardService service;
    EXPECT_EQ(service.knownText(), QStringLiteral("before"));
    // refreshKnownText returns true only when it finds text different from the known copy. Text
    // set through the service updates the copy at once, and clearing the clipboard counts as a
    // change to an empty text.
    EXPECT_FALSE(service.refreshKnownText());
    clipboard->setText(QStringLiteral("from another program"));
    EXPECT_EQ(service.knownText(), QStringLiteral("before")) << "read inside the announcement";
    EXPECT_TRUE(service.refreshKnownText());
    EXPECT_EQ(service.knownText(), QStringLiteral("from another program"));
    EXPECT_FALSE(service.refreshKnownText());
    service.setText(QStringLiteral("2+2"));
    EXPECT_EQ(service.knownText(), QStringLiteral("2+2"));
    EXPECT_FALSE(service.refreshKnownText());
    clipboard->clear();
    EXPECT_TRUE(service.refreshKnownText());
    EXPECT_EQ(service.knownText(), QString());
    // Without this line the test would leave its own text on the user's clipboard.
    clipboard->setText(saved);
}

// With the first argument 1, only a new place triggers a refresh: the repeat at (4, 4) and the
// event with argument 2 at (8, 4) build nothing, while (9, 4) builds again.
TEST_F(EditorStateTest, mouse_refreshes_on_a_new_left_button_place_only) {
    editorState.mouseEvent(editor, 1, 0, 4, 4);
    editorState.mouseEvent(editor, 1, 0, 4, 4);
    EXPECT_EQ(view.menuBuilds, 1);
    editorState.mouseEvent(editor, 2, 0, 8, 4);
    EXPECT_EQ(view.menuBuilds, 1);
    editorState.mouseEvent(editor, 1, 0, 9, 4);
    EXPECT_EQ(view.menuBuilds, 2);
}

}  // namespace

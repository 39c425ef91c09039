// The shared key map: which command each key with its modifiers runs, and
// which keys are left to the window.

#include "editor/editor_keys.h"

#include "fake_equation_box.h"
#include "shell/key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;

// Implements every editor action as one named entry in `log`, so each case can check which single
// command a key ran. Actions that take a box also record which box they were handed.
struct RecordingActions : IEditorKeyActions {
    std::vector<std::string> log;
    bool editingUdf = false;
    IEquationBox* seenBox = nullptr;

    // Appends the name and keeps the last non-null box. Actions without a box leave `seenBox` as
    // it was, which in a fresh recorder is nullptr.
    void note(const std::string& s, IEquationBox* box = nullptr) {
        log.push_back(s);
        if (box) seenBox = box;
    }
    void showHelp() override { note("help"); }
    void popupForVisibleEditor() override { note("popup"); }
    void showReplaceDialog() override { note("replace"); }
    void toggleEditor() override { note("editor"); }
    void toggleMiniBar() override { note("minibar"); }
    void toggleBigMac() override { note("bigmac"); }
    void toggleConversion() override { note("conversion"); }
    void toggleFormList() override { note("formlist"); }
    void toggleGraph() override { note("graph"); }
    void toggleSelectAll(IEquationBox& b) override { note("selectall", &b); }
    void wrapSelectionInBrackets(IEquationBox& b) override { note("brackets", &b); }
    void saveAsNewUdf(IEquationBox& b) override { note("saveas", &b); }
    void undoStep(IEquationBox& b) override { note("undo", &b); }
    void redoStep(IEquationBox& b) override { note("redo", &b); }
    void paste(IEquationBox& b) override { note("paste", &b); }
    // The name is built from both flags. For example, copy=true and append=true give
    // "copy+append", the CtrlShiftC case; copy=false and append=false give "cut".
    void copySelection(IEquationBox& b, bool copy, bool append) override {
        note(std::string(copy ? "copy" : "cut") + (append ? "+append" : ""), &b);
    }
    // Returns the flag each case sets, which is what turns the Enter cases into "update" instead
    // of "result" or "push".
    bool editingStoredFormula() const override { return editingUdf; }
    void updateEditedUdf(IEquationBox& b) override { note("update", &b); }
    void historyPushAndClear(IEquationBox& b) override { note("push", &b); }
    void replaceByResult(IEquationBox& b) override { note("result", &b); }
    // Only the sign of `step` reaches the log, so the cases check the direction and not the size.
    void nudge(IEquationBox& b, int step) override { note(step > 0 ? "nudge+" : "nudge-", &b); }
    // As with nudge, only the direction of `d` is recorded: rotate+ for PageUp and rotate- for
    // PageDown in the table.
    void historyRotate(IEquationBox& b, int d) override { note(d > 0 ? "rotate+" : "rotate-", &b); }
};

// One row of the table. It holds the key code, modifier bits built from S, C and A, whether a
// stored formula is being edited, the action name expected in the log, and the value
// `editorKeyDown` must return.
struct KeyCase {
    const char* label;
    int key;
    int shift;
    bool editingUdf;
    const char* action;  // "" when the key runs nothing
    // Handling and running an action are checked separately. Digit, DecimalPoint and
    // PadPlusTypesSign are handled with nothing logged, while F4 and LetterA run nothing and
    // return false, leaving the key to the window.
    bool handled;
};

// Makes gtest print a failing case by its label alone, not by its raw fields.
void PrintTo(const KeyCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class EditorKeyMap : public ::testing::TestWithParam<KeyCase> {};

// Each case gets a fresh recorder and a fake box built from "1+2" and 3. The only requirement is
// that any box-taking action receives this very box.
TEST_P(EditorKeyMap, runs_the_command_of_the_key) {
    const KeyCase& c = GetParam();
    RecordingActions actions;
    actions.editingUdf = c.editingUdf;
    qxtest::FakeEquationBox box(QStringLiteral("1+2"), 3);
    // '.' is passed as the decimal character, which is why the DecimalPoint case counts as handled
    // here; the locale test below passes ',' instead.
    EXPECT_EQ(editorKeyDown(box, c.key, c.shift, u'.', actions), c.handled);
    // An empty action string means no action may run. Otherwise exactly one entry must be logged,
    // so a key that ran two commands also fails.
    if (*c.action) {
        ASSERT_EQ(actions.log.size(), 1u);
        EXPECT_EQ(actions.log[0], c.action);
        // `seenBox` stays null for actions without a box, so the identity check applies only to
        // the box-taking ones.
        if (actions.seenBox) {
            EXPECT_EQ(actions.seenBox, &box);
        }
    } else {
        // gtest evaluates the streamed message only when the check fails, that is when the log is
        // not empty, so `front()` is never reached on an empty vector.
        EXPECT_TRUE(actions.log.empty()) << actions.log.front();
    }
}

// Modifier masks combined with |, as in C | S for the CtrlShift cases and C | A for CtrlAltC.
constexpr int S = kShiftBit, C = kCtrlBit, A = kAltBit;

// Test names come from the labels, so each label must be unique and contain only letters, digits
// and underscores. The `_is_no_letter` cases use codes other than the upper-case letters the Ctrl
// cases use and expect nothing to run and the key to be left unhandled.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeyMap,
    ::testing::Values(
        KeyCase{"F1", 112, 0, false, "help", true},
        KeyCase{"F2", 113, 0, false, "popup", true},
        KeyCase{"F3", 114, 0, false, "replace", true},
        KeyCase{"F4", 115, 0, false, "", false},
        KeyCase{"F5", 116, 0, false, "editor", true},
        KeyCase{"F6", 117, 0, false, "minibar", true},
        KeyCase{"F7", 118, 0, false, "bigmac", true},
        KeyCase{"F8", 119, 0, false, "conversion", true},
        KeyCase{"F9", 120, 0, false, "formlist", true},
        KeyCase{"F10", 121, 0, false, "", false},
        KeyCase{"F11", 122, 0, false, "graph", true},
        KeyCase{"F12", 123, 0, false, "", false},
        KeyCase{"CtrlF5_still_toggles", 116, C, false, "editor", true},
        KeyCase{"CtrlA", 'A', C, false, "selectall", true},
        KeyCase{"CtrlS", 'S', C, false, "selectall", true},
        KeyCase{"CtrlB", 'B', C, false, "brackets", true},
        KeyCase{"CtrlE", 'E', C, false, "saveas", true},
        KeyCase{"CtrlR", 'R', C, false, "redo", true},
        KeyCase{"CtrlU", 'U', C, false, "undo", true},
        KeyCase{"CtrlV", 'V', C, false, "paste", true},
        // From a fault: the text box's own paste of an empty clipboard crashed.
        KeyCase{"ShiftInsert_pastes_as_CtrlV", 45, S, false, "paste", true},
        KeyCase{"Insert_alone_left_to_window", 45, 0, false, "", false},
        KeyCase{"CtrlInsert_left_to_window", 45, C, false, "", false},
        KeyCase{"CtrlC", 'C', C, false, "copy", true},
        KeyCase{"CtrlShiftC", 'C', C | S, false, "copy+append", true},
        KeyCase{"CtrlX", 'X', C, false, "cut", true},
        KeyCase{"CtrlShiftX", 'X', C | S, false, "cut+append", true},
        KeyCase{"CtrlAltC_is_still_copy", 'C', C | A, false, "copy", true},
        KeyCase{"CtrlZ_left_to_window", 'Z', C, false, "", false},
        KeyCase{"C_without_Ctrl_is_typed", 'C', 0, false, "", false},
        KeyCase{"CtrlF4_is_no_letter", 115, C, false, "", false},
        KeyCase{"CtrlNumpad1_is_no_letter", 97, C, false, "", false},
        KeyCase{"CtrlNumpad3_is_no_letter", 99, C, false, "", false},
        KeyCase{"Digit", '7', 0, false, "", true},
        KeyCase{"DecimalPoint", '.', 0, false, "", true},
        KeyCase{"Enter", 13, 0, false, "result", true},
        KeyCase{"CtrlEnter", 13, C, false, "push", true},
        KeyCase{"CtrlShiftEnter_is_no_push", 13, C | S, false, "result", true},
        KeyCase{"EnterWhileEditingUdf", 13, 0, true, "update", true},
        KeyCase{"CtrlEnterWhileEditingUdf", 13, C, true, "update", true},
        KeyCase{"CtrlPadPlus", 107, C, false, "nudge+", true},
        KeyCase{"CtrlPadMinus", 109, C, false, "nudge-", true},
        KeyCase{"PadPlusTypesSign", 107, 0, false, "", true},
        KeyCase{"CtrlShiftPadMinus", 109, C | S, false, "", true},
        KeyCase{"PageDown", 34, 0, false, "rotate-", true},
        KeyCase{"CtrlPageDown", 34, C, false, "push", true},
        KeyCase{"PageUp", 33, 0, false, "rotate+", true},
        KeyCase{"CtrlPageUp", 33, C, false, "rotate+", true},
        KeyCase{"LetterA", 'A', 0, false, "", false},
        KeyCase{"Escape", 27, 0, false, "", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

// With ',' as the decimal character, the ',' key is taken and the other code is refused. Neither
// key runs an action, so taking a key here only means typing it.
TEST(EditorKeyMapLocale, the_comma_decimal_key_is_taken_and_the_point_is_not) {
    RecordingActions actions;
    qxtest::FakeEquationBox box;
    EXPECT_TRUE(otherKeyDown(box, ',', 0, u',', actions));
    EXPECT_FALSE(otherKeyDown(box, 190, 0, u',', actions));
    EXPECT_TRUE(actions.log.empty());
}

// Serves windows without a box. 120 runs "formlist" as F9 does in the table, while 13, Enter in
// the table, returns false and logs nothing, so exactly one entry results.
TEST(EditorKeyMapFunctionKeys, windows_without_a_box_toggle_by_function_key_alone) {
    RecordingActions actions;
    EXPECT_TRUE(functionKeyDown(120, actions));
    EXPECT_FALSE(functionKeyDown(13, actions));
    ASSERT_EQ(actions.log.size(), 1u);
    EXPECT_EQ(actions.log[0], "formlist");
}

}  // namespace

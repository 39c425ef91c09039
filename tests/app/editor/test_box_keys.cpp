// The keys of the graph sheet's and the conversion window's boxes: window
// keys and the box's own editing keys act, and nothing there writes the
// equation, a stored formula or the editor's undo list.

#include "editor/box_keys.h"

#include "conversion/conversion_window.h"
#include "editor/equation_editor_window.h"
#include "fake_equation_box.h"
#include "fake_services.h"
#include "shell/key_map.h"
#include "started_program.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Records each window action by name, in order; the test joins the names with commas and compares
// them to the case's ran.
struct RecordingWindows : IFunctionKeyActions {
    QStringList ran;
    void popupForVisibleEditor() override { ran << QStringLiteral("popup"); }
    void showReplaceDialog() override { ran << QStringLiteral("replace"); }
    void toggleEditor() override { ran << QStringLiteral("editor"); }
    void toggleMiniBar() override { ran << QStringLiteral("bar"); }
    void toggleBigMac() override { ran << QStringLiteral("big"); }
    void toggleConversion() override { ran << QStringLiteral("conversion"); }
    void toggleFormList() override { ran << QStringLiteral("list"); }
    void toggleGraph() override { ran << QStringLiteral("graph"); }
    void showHelp() override { ran << QStringLiteral("help"); }
};

// keyCode is a virtual key code, either a vk constant or a raw character or number, and shift is a
// mask built from kCtrl and kShift.
struct BoxKeyCase {
    const char* label;
    int keyCode;
    int shift;
    const char* clipboardBefore;
    // The box holds "sin(x)+2" with "x)+" selected (3, 3) before the key.
    const char* textAfter;
    int selStartAfter, selLengthAfter;
    const char* clipboardAfter;
    const char* ran;  // window keys and nudges run, by name
    // taken is what boxKeyDown returns. When it is false the key is left to the box's own typing
    // and nothing is changed.
    bool taken;
};

// Gives gtest the case label to print in failure messages instead of the raw bytes of the struct.
void PrintTo(const BoxKeyCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class BoxKeys : public ::testing::TestWithParam<BoxKeyCase> {};

// Each case starts from a fresh box holding "sin(x)+2" with selection (4, 3), which covers "x)+".
// Nudges are recorded by their step. The test then checks the return value, text, selection,
// clipboard and actions.
TEST_P(BoxKeys, act_on_the_box_alone) {
    const BoxKeyCase& c = GetParam();
    qxtest::FakeEquationBox box;
    box.setText(QStringLiteral("sin(x)+2"));
    box.setSelection(4, 3);
    RecordingWindows windows;
    app::FakeClipboardService clipboard;
    clipboard.content = QString::fromLatin1(c.clipboardBefore);
    BoxKeyActions actions;
    actions.windows = &windows;
    actions.clipboard = &clipboard;
    actions.nudge = [&windows](IEquationBox&, int step) { windows.ran << QStringLiteral("nudge %1").arg(step); };
    EXPECT_EQ(boxKeyDown(box, c.keyCode, c.shift, actions), c.taken);
    EXPECT_EQ(box.text(), QString::fromLatin1(c.textAfter));
    EXPECT_EQ(box.selStart(), c.selStartAfter);
    EXPECT_EQ(box.selLength(), c.selLengthAfter);
    EXPECT_EQ(clipboard.content, QString::fromLatin1(c.clipboardAfter));
    EXPECT_EQ(windows.ran.join(u','), QString::fromLatin1(c.ran));
}

// Modifier masks combine with bitwise OR, so kCtrlShift has both bits set.
constexpr int kCtrl = kCtrlBit, kCtrlShift = kCtrlBit | kShiftBit, kShift = kShiftBit;

// Worked cases. Ctrl+B gives "sin(" + "(x)+)" + "2", with the new selection (4, 5) covering the
// wrapped part. Ctrl+X leaves "sin(2" with the caret at 4. Ctrl+V of "y" gives "sin(y2" with the
// caret at 4 + 1 = 5. Ctrl+Shift+C appends the selection to "old". An empty clipboard leaves
// everything as it was. Plain Add is typed, while Ctrl+Add nudges.
INSTANTIATE_TEST_SUITE_P(
    Keys, BoxKeys,
    ::testing::Values(
        // From a fault: these wrote the stored formula, the equation or the undo list.
        BoxKeyCase{"enter_does_nothing", vk::Return, 0, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_enter_does_nothing", vk::Return, kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_e_does_nothing", 'E', kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_u_does_nothing", 'U', kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_r_does_nothing", 'R', kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"page_up_does_nothing", vk::Prior, 0, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"page_down_does_nothing", vk::Next, 0, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_page_down_does_nothing", vk::Next, kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        // The window keys.
        BoxKeyCase{"f5_shows_the_editor", 116, 0, "", "sin(x)+2", 4, 3, "", "editor", true},
        BoxKeyCase{"f9_shows_the_list", 120, 0, "", "sin(x)+2", 4, 3, "", "list", true},
        BoxKeyCase{"f11_toggles_the_sheet", 122, 0, "", "sin(x)+2", 4, 3, "", "graph", true},
        // The box's own editing keys.
        BoxKeyCase{"ctrl_a_selects_all", 'A', kCtrl, "", "sin(x)+2", 8, 0, "", "", true},
        BoxKeyCase{"ctrl_b_wraps_the_selection", 'B', kCtrl, "", "sin((x)+)2", 4, 5, "", "", true},
        BoxKeyCase{"ctrl_c_copies", 'C', kCtrl, "old", "sin(x)+2", 4, 3, "x)+", "", true},
        BoxKeyCase{"ctrl_shift_c_appends", 'C', kCtrlShift, "old", "sin(x)+2", 4, 3, "oldx)+", "", true},
        BoxKeyCase{"ctrl_x_cuts", 'X', kCtrl, "", "sin(2", 4, 0, "x)+", "", true},
        BoxKeyCase{"ctrl_v_pastes", 'V', kCtrl, "y", "sin(y2", 5, 0, "y", "", true},
        BoxKeyCase{"ctrl_v_with_nothing_to_paste", 'V', kCtrl, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"shift_insert_pastes_as_ctrl_v", 45, kShift, "y", "sin(y2", 5, 0, "y", "", true},
        BoxKeyCase{"shift_insert_with_nothing_to_paste", 45, kShift, "", "sin(x)+2", 4, 3, "", "", true},
        BoxKeyCase{"ctrl_plus_nudges", vk::Add, kCtrl, "", "sin(x)+2", 4, 3, "", "nudge 1", true},
        BoxKeyCase{"ctrl_minus_nudges", vk::Subtract, kCtrl, "", "sin(x)+2", 4, 3, "", "nudge -1", true},
        // Typed as usual, by the box.
        BoxKeyCase{"plus_sign_is_typed", vk::Add, 0, "", "sin(x)+2", 4, 3, "", "", false},
        BoxKeyCase{"digit_is_typed", '7', 0, "", "sin(x)+2", 4, 3, "", "", false},
        BoxKeyCase{"other_ctrl_letters_are_the_boxs", 'Z', kCtrl, "", "sin(x)+2", 4, 3, "", "", false}),
    [](const ::testing::TestParamInfo<BoxKeyCase>& info) { return std::string(info.param.label); });

// ---- In the running program: the graph sheet's three formula boxes while a
// stored formula is open with auto-update on.

struct GraphKeyCase {
    // A Qt key with its modifiers, sent through QTest to real widgets in the running program.
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const GraphKeyCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class GraphBoxKeys : public qxtest::StartedEditor, public ::testing::WithParamInterface<GraphKeyCase> {};

// The setup opens the stored formula "six" = "2*3" with auto-update on and types "+1". The store
// file and undo count are snapshotted after that typing, so only the graph-box key is measured.
// Each of the three boxes must then leave its own text, the edit mode, the editor text, the undo
// count and the file bytes unchanged.
TEST_P(GraphBoxKeys, leave_the_record_the_equation_and_the_undo_list_alone) {
    const GraphKeyCase& c = GetParam();
    ASSERT_TRUE(program->collectionArea().bridge().formulaNewRecord(QStringLiteral("six"), QStringLiteral("2*3"),
                                                                   QString(), DisplayOptions{}));
    item(QStringLiteral("mnuEqEditAutoUpdateUDF"))->trigger();
    program->editorServices().modes().setEditMode(kEditStoredFormula, QStringLiteral("six"));
    QTest::keyClicks(edit, QStringLiteral("+1"));
    const QString store = data.file(QStringLiteral("Quandrelix.QXC"));
    const QByteArray storeBefore = qxtest::readFile(store);
    const int undoBefore = program->editorServices().undo().UndoCount();
    program->windowModes().show(WindowId::Graph, kModeShow);
    ASSERT_NE(program->graph().window(), nullptr);
    for (const char* name : {"tbPlotFormula", "tbPlotDualXAxis", "tbPlotDualYAxis"}) {
        // Names the current box in any failure inside this iteration.
        SCOPED_TRACE(name);
        auto* box = program->graph().window()->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("sin(x)"));
        box->setFocus();
        // Puts the caret at the end without selecting, so a key that typed would add to "sin(x)"
        // and show up as a change.
        box->end(false);
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_EQ(box->text(), QStringLiteral("sin(x)"));
        EXPECT_EQ(program->state().editMode, kEditStoredFormula);
        EXPECT_EQ(edit->text(), QStringLiteral("2*3+1"));
        EXPECT_EQ(program->editorServices().undo().UndoCount(), undoBefore);
        EXPECT_EQ(qxtest::readFile(store), storeBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GraphBoxKeys,
    ::testing::Values(GraphKeyCase{"enter", Qt::Key_Return, Qt::NoModifier},
                      GraphKeyCase{"ctrl_enter", Qt::Key_Return, Qt::ControlModifier},
                      GraphKeyCase{"ctrl_e", Qt::Key_E, Qt::ControlModifier},
                      GraphKeyCase{"ctrl_u", Qt::Key_U, Qt::ControlModifier},
                      GraphKeyCase{"ctrl_r", Qt::Key_R, Qt::ControlModifier},
                      GraphKeyCase{"page_up", Qt::Key_PageUp, Qt::NoModifier},
                      GraphKeyCase{"page_down", Qt::Key_PageDown, Qt::NoModifier}),
    [](const ::testing::TestParamInfo<GraphKeyCase>& info) { return std::string(info.param.label); });

// The same key list is used again on the conversion window's unit box. Neither "12" in that box
// nor "7*7" in the editor may change, and no undo step may be added.
TEST_P(GraphBoxKeys, in_the_conversion_window_leave_the_box_and_the_equation_alone) {
    const GraphKeyCase& c = GetParam();
    QTest::keyClicks(edit, QStringLiteral("7*7"));
    const int undoBefore = program->editorServices().undo().UndoCount();
    program->windowModes().show(WindowId::Conversion, kModeShow);
    ASSERT_NE(program->conversion().window(), nullptr);
    auto* box = program->conversion().window()->findChild<QLineEdit*>(QStringLiteral("tbConversionUnit"));
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("12"));
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, c.key, c.modifiers);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    EXPECT_EQ(edit->text(), QStringLiteral("7*7"));
    EXPECT_EQ(program->editorServices().undo().UndoCount(), undoBefore);
}

}  // namespace

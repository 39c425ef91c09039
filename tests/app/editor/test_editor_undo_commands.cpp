// Undo and redo in the editor window: typed keys are recorded by the
// refresh, Ctrl+U and Ctrl+R step, the menu clears, the tool buttons'
// drop-downs jump, and a restored format sets the option buttons back.

#include "editor/editor_window_views.h"
#include "editor/equation_editor_window.h"

#include "fake_editor_engine.h"
#include "editor_window_over_fakes.h"
#include "fake_services.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// SetUp clears the undo list after opening the window, so only keys typed by each test are
// counted.
class EditorUndoCommands : public qxtest::EditorWindowOverFakes {
protected:
    void SetUp() override {
        openWindow();
        services.undo().ClearUndoRedo(*road.equationBox(EditorView::Editor));
    }
    // The entries of a tool button's drop-down as it opens.
    QMenu* openDropDown(const char* key) {
        // Emitting aboutToShow fills the drop-down the way a real opening does before its entries
        // are read.
        QMenu* menu = item(key)->menu();
        emit menu->aboutToShow();
        return menu;
    }
};

// Each typed key is its own undo step, so two Ctrl+U presses remove "2" and then "*". Ctrl+R
// brings back "7*" and has it evaluated again.
TEST_F(EditorUndoCommands, ctrl_u_and_ctrl_r_step_through_typed_keys) {
    type(QStringLiteral("7*2"));
    EXPECT_TRUE(item("mnuFormulaEdit_Undo")->isEnabled());
    EXPECT_FALSE(item("mnuFormulaEdit_Redo")->isEnabled());
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("7*"));
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_TRUE(item("mnuFormulaEdit_Redo")->isEnabled());
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("7*"));
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("7*"));
}

// The first entry is a disabled caption that counts the other entries. The action named K_1 jumps
// straight to entry 1 and sets the position to 1; after the jump the Redo drop-down holds its
// caption plus every later entry, so it matches UndoCount.
TEST_F(EditorUndoCommands, the_drop_downs_list_and_jump) {
    type(QStringLiteral("123"));
    QMenu* back = openDropDown("Undo");
    const auto entries = back->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Undo history %1").arg(entries.size() - 1));
    EXPECT_FALSE(entries[0]->isEnabled());
    QAction* first = back->findChild<QAction*>(QStringLiteral("K_1"));
    ASSERT_NE(first, nullptr);
    first->trigger();
    EXPECT_EQ(edit->text(), services.undo().entry(1).ExpressionStr);
    EXPECT_EQ(services.undo().UndoPos(), 1);
    QMenu* ahead = openDropDown("Redo");
    EXPECT_EQ(ahead->actions().size(), services.undo().UndoCount());  // caption plus every later entry
}

// Clearing the history empties the list and disables both Undo and Clear itself.
TEST_F(EditorUndoCommands, clear_undo_redo_disables_both_commands) {
    type(QStringLiteral("12"));
    item("mnuFormulaEdit_ClearUndoRedo")->trigger();
    EXPECT_EQ(services.undo().UndoCount(), 0);
    EXPECT_FALSE(item("mnuFormulaEdit_Undo")->isEnabled());
    EXPECT_FALSE(item("mnuFormulaEdit_ClearUndoRedo")->isEnabled());
}

// Clicking the option sets displayFormat to 3. Undo restores 0 and unchecks the button while the
// text stays "255".
TEST_F(EditorUndoCommands, undoing_a_format_change_sets_the_option_back) {
    type(QStringLiteral("255"));
    auto* hex = window->findChild<QRadioButton*>(QStringLiteral("OptionDispAs_3"));
    ASSERT_NE(hex, nullptr);
    hex->click();
    EXPECT_EQ(state.defDisplayOptions.displayFormat, 3);
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(state.defDisplayOptions.displayFormat, 0);
    EXPECT_FALSE(hex->isChecked());
    EXPECT_EQ(edit->text(), QStringLiteral("255"));
}

// The caret is moved inside the busy guard so that no refresh records it. A key release with Ctrl
// held adds nothing, while a plain Left release records one entry whose SelStart is the caret at
// 0.
TEST_F(EditorUndoCommands, a_key_release_with_a_modifier_records_nothing) {
    type(QStringLiteral("12"));
    const int before = services.undo().UndoCount();
    {
        BusyGuard quiet(state.busyCount);  // the caret moves without a refresh
        edit->setCursorPosition(0);
    }
    EXPECT_EQ(services.undo().UndoCount(), before);
    QKeyEvent chord(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);  // Ctrl still held
    QApplication::sendEvent(edit, &chord);
    EXPECT_EQ(services.undo().UndoCount(), before);
    QTest::keyRelease(edit, Qt::Key_Left);
    EXPECT_EQ(services.undo().UndoCount(), before + 1);
    EXPECT_EQ(services.undo().entry(before + 1).SelStart, 0);
}

}  // namespace

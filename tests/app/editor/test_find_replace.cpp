// Replacing in the equation and finding in a list: the commands behind the
// replace dialog, both dialogs driven headless (they are modeless, so
// nothing blocks), and the search that walks on from the last hit.

#include "editor/equation_editor_window.h"
#include "editor/find_replace_dialogs.h"

#include "fake_editor_engine.h"
#include "editor_window_over_fakes.h"
#include "fake_road.h"
#include "fake_equation_box.h"
#include "fake_services.h"
#include "shell/list_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>


namespace {

using namespace qx;

// The road, its engine and the evaluator's record of asked texts come from the fake base; the box
// is attached with no result box, and showDialog only counts openings.
class ReplaceTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        road.attach(EditorView::Editor, &box, nullptr);
        commands.showDialog = [this] { ++shown; };
    }

    qxtest::FakeEquationBox box;
    ReplaceCommands commands{road};
    int shown = 0;
};

TEST_F(ReplaceTest, an_empty_equation_opens_nothing) {
    // An empty equation must neither open the dialog nor set a target box.
    commands.ShowReplaceDialog(box);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(commands.replaceTarget(), nullptr);
}

TEST_F(ReplaceTest, the_whole_equation_is_replaced_without_regard_to_case_and_evaluated) {
    // Start 2, length 1 selects "X"; the dialog gets the full text and that selection.
    box = qxtest::FakeEquationBox(QStringLiteral("x+X*max(x)"), 2, 1);
    commands.ShowReplaceDialog(box);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(commands.replaceText(), QStringLiteral("x+X*max(x)"));
    EXPECT_EQ(commands.replaceSelText(), QStringLiteral("X"));
    // true replaces over the full text; x and X both match, but the x inside "max" is left alone
    // because it is not a whole name.
    commands.accept(QStringLiteral("x"), QStringLiteral("y"), true);
    EXPECT_EQ(box.text(), QStringLiteral("y+y*max(y)")) << "a name is replaced only where it stands whole";
    ASSERT_FALSE(evaluator.asked.empty());
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("y+y*max(y)"));
}

TEST_F(ReplaceTest, the_selected_scope_changes_only_the_selection) {
    // Start 3, length 2 selects the middle "12"; replacing it with nothing gives "12++12", and the
    // caret stays at 3.
    box = qxtest::FakeEquationBox(QStringLiteral("12+12+12"), 3, 2);
    commands.ShowReplaceDialog(box);
    commands.accept(QStringLiteral("12"), QString(), false);
    EXPECT_EQ(box.text(), QStringLiteral("12++12"));
    EXPECT_EQ(box.selStart(), 3);
}

// The dialog is modeless: the user may select something else before Accept.
// The scope stays the text the dialog showed.
TEST_F(ReplaceTest, the_selected_scope_is_the_one_shown_when_the_dialog_opened) {
    // Start 6, length 3 selects "y*2"; the open dialog keeps that text as its scope, so later
    // selections do not change what is replaced.
    box = qxtest::FakeEquationBox(QStringLiteral("y=5;y+y*2"), 6, 3);  // "y*2"
    commands.ShowReplaceDialog(box);
    box.setSelection(0, 3);  // "y=5" selected afterwards
    EXPECT_TRUE(commands.accept(QStringLiteral("y"), QStringLiteral("z"), false));
    EXPECT_EQ(box.text(), QStringLiteral("y=5;y+z*2"));

    box = qxtest::FakeEquationBox(QStringLiteral("y=5;y+y*2"), 6, 3);
    commands.ShowReplaceDialog(box);
    box.setSelection(2, 0);  // only the caret moved
    EXPECT_TRUE(commands.accept(QStringLiteral("y"), QStringLiteral("z"), false));
    EXPECT_EQ(box.text(), QStringLiteral("y=5;y+z*2"));
}

TEST_F(ReplaceTest, a_scope_gone_from_the_equation_refuses_and_writes_nothing) {
    box = qxtest::FakeEquationBox(QStringLiteral("y=5;y+y*2"), 6, 3);
    commands.ShowReplaceDialog(box);
    // Written without firing, so the count below covers only what accept writes; "y*2" is no
    // longer in the text, so the selection scope must refuse.
    box.value = QStringLiteral("y=5;y+2");
    const int writes = box.writes;
    EXPECT_FALSE(commands.accept(QStringLiteral("y"), QStringLiteral("z"), false));
    EXPECT_EQ(box.text(), QStringLiteral("y=5;y+2"));
    EXPECT_EQ(box.writes, writes);
    // The full-text scope still applies: both names in "y=5;y+2" become z.
    EXPECT_TRUE(commands.accept(QStringLiteral("y"), QStringLiteral("z"), true)) << "the full text still holds";
    EXPECT_EQ(box.text(), QStringLiteral("z=5;z+2"));
}

TEST_F(ReplaceTest, an_empty_search_or_a_gone_box_changes_nothing) {
    box = qxtest::FakeEquationBox(QStringLiteral("1+1"), 0, 0);
    commands.ShowReplaceDialog(box);
    // An empty search text must write nothing.
    commands.accept(QString(), QStringLiteral("2"), true);
    EXPECT_EQ(box.writes, 0);
    // With the editor detached, accept has no box to write, so the text stays "1+1".
    road.attach(EditorView::Editor, nullptr, nullptr);  // its window unloaded
    commands.accept(QStringLiteral("1"), QStringLiteral("2"), true);
    EXPECT_EQ(box.text(), QStringLiteral("1+1"));
}

// ---- The dialog

class ReplaceDialogTest : public ReplaceTest {
protected:
    void SetUp() override {
        ReplaceTest::SetUp();
        // Opening now shows the real dialog instead of counting.
        commands.showDialog = [this] { dialogs.ShowReplaceDialog(); };
    }
    // Flushes objects queued for deferred deletion, so dialogs closed during a test are destroyed
    // before the next one.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class T>
    T* control(const char* name) {
        // Looks up the dialog's child control by its object name.
        return dialogs.replaceDialog()->control<T>(QString::fromLatin1(name));
    }

    FindReplaceDialogs dialogs{FormContext{}, commands};
};

TEST_F(ReplaceDialogTest, without_a_selection_only_the_full_text_shows) {
    // No selection: the full-text field shows the trimmed text "2*pi", the selection field and
    // both scope options stay hidden, and the full-text option is the checked one.
    box = qxtest::FakeEquationBox(QStringLiteral("  2*pi  "), 0, 0);
    commands.ShowReplaceDialog(box);
    ReplaceDialog* dialog = dialogs.replaceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isStayOnTop());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Replace"));
    EXPECT_EQ(control<QLineEdit>("tbConvertFullText_0")->text(), QStringLiteral("2*pi"));
    for (const char* hidden : {"tbConvertFullText_1", "OptionConvert_0", "OptionConvert_1"})
        EXPECT_TRUE(control<QWidget>(hidden)->isHidden()) << hidden;
    EXPECT_TRUE(control<QRadioButton>("OptionConvert_0")->isChecked());
}

TEST_F(ReplaceDialogTest, accept_waits_for_a_search_text_then_replaces_and_closes) {
    // Start 0, length 1 selects the first "3"; with the selection scope chosen, only that one
    // becomes 5.
    box = qxtest::FakeEquationBox(QStringLiteral("3+4+3"), 0, 1);
    commands.ShowReplaceDialog(box);
    EXPECT_FALSE(control<QWidget>("OptionConvert_1")->isHidden());
    EXPECT_EQ(control<QLineEdit>("tbConvertFullText_1")->text(), QStringLiteral("3"));
    auto* accept = control<QPushButton>("cbConvertAccept");
    // Accept stays disabled until the search field has text; the replacement field alone does not
    // enable it.
    EXPECT_FALSE(accept->isEnabled());
    control<QLineEdit>("tbConvertTo")->setText(QStringLiteral("5"));
    EXPECT_FALSE(accept->isEnabled());
    control<QLineEdit>("tbConvertFrom")->setText(QStringLiteral("3"));
    EXPECT_TRUE(accept->isEnabled());
    control<QRadioButton>("OptionConvert_1")->setChecked(true);  // the selection only
    accept->click();
    EXPECT_EQ(box.text(), QStringLiteral("5+4+3"));
    EXPECT_EQ(dialogs.replaceDialog(), nullptr);
}

TEST_F(ReplaceDialogTest, a_gone_scope_keeps_the_dialog_open_and_says_so) {
    box = qxtest::FakeEquationBox(QStringLiteral("y=5;y+y*2"), 6, 3);
    commands.ShowReplaceDialog(box);
    // The equation changes under the open dialog, so the remembered "y*2" is gone; the dialog must
    // stay open with kReplaceScopeGone in its label.
    box.value = QStringLiteral("1");
    control<QLineEdit>("tbConvertFrom")->setText(QStringLiteral("y"));
    control<QLineEdit>("tbConvertTo")->setText(QStringLiteral("z"));
    control<QRadioButton>("OptionConvert_1")->setChecked(true);
    control<QPushButton>("cbConvertAccept")->click();
    ASSERT_NE(dialogs.replaceDialog(), nullptr);
    EXPECT_EQ(control<QLabel>("lblExplain")->text(), kReplaceScopeGone);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
}

TEST_F(ReplaceDialogTest, escape_and_cancel_close_without_a_change) {
    box = qxtest::FakeEquationBox(QStringLiteral("1+1"), 0, 0);
    commands.ShowReplaceDialog(box);
    control<QLineEdit>("tbConvertFrom")->setText(QStringLiteral("1"));
    // Return in the search field must not accept; Escape and Cancel must each close with no
    // change.
    QTest::keyClick(control<QLineEdit>("tbConvertFrom"), Qt::Key_Return);
    EXPECT_NE(dialogs.replaceDialog(), nullptr);  // Enter is swallowed, not an accept
    QTest::keyClick(control<QLineEdit>("tbConvertFrom"), Qt::Key_Escape);
    EXPECT_EQ(dialogs.replaceDialog(), nullptr);
    commands.ShowReplaceDialog(box);
    control<QPushButton>("cbConvertCancel")->click();
    EXPECT_EQ(dialogs.replaceDialog(), nullptr);
    EXPECT_EQ(box.text(), QStringLiteral("1+1"));
}

// F3 in the editor window opens the dialog on the editor's equation.
class ReplaceFromEditorTest : public qxtest::EditorWindowOverFakes {
protected:
    void SetUp() override {
        // Opens the editor window on "2*x+x" and routes its replace commands' dialog request to
        // the real dialog.
        openWindow(QStringLiteral("2*x+x"));
        services.replace().showDialog = [this] { dialogs.ShowReplaceDialog(); };
    }
    void TearDown() override {
        // The dialogs are unloaded before the window is destroyed, then deferred deletions are
        // flushed.
        dialogs.unloadAll();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FindReplaceDialogs dialogs{FormContext{}, services.replace()};
};

TEST_F(ReplaceFromEditorTest, f3_opens_the_dialog_and_accept_rewrites_the_equation) {
    QTest::keyClick(window->equationEdit(), Qt::Key_F3);
    ReplaceDialog* dialog = dialogs.replaceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->control<QLineEdit>(QStringLiteral("tbConvertFullText_0"))->text(),
              QStringLiteral("2*x+x"));
    // Upper-case X still matches both x, giving "2*3+3", which the evaluator is then asked.
    dialog->control<QLineEdit>(QStringLiteral("tbConvertFrom"))->setText(QStringLiteral("X"));
    dialog->control<QLineEdit>(QStringLiteral("tbConvertTo"))->setText(QStringLiteral("3"));
    dialog->control<QPushButton>(QStringLiteral("cbConvertAccept"))->click();
    EXPECT_EQ(window->equationEdit()->text(), QStringLiteral("2*3+3"));
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("2*3+3"));
}

// ---- Find

class FindDialogTest : public ReplaceTest {
protected:
    void SetUp() override {
        ReplaceTest::SetUp();
        // Four rows in two columns; "rate" and "radius" at rows 1 and 2 contain "ra", while "area"
        // and "tax" do not.
        list.setColumnCount(2);
        for (const char* name : {"area", "rate", "radius", "tax"})
            new QTreeWidgetItem(&list, {QString::fromLatin1(name), QStringLiteral("1")});
        list.show();
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int selectedRow() { return list.indexOfTopLevelItem(list.currentItem()); }

    QTreeWidget list;
    FindReplaceDialogs dialogs{FormContext{}, commands};
};

TEST_F(FindDialogTest, enter_searches_on_from_the_selection_and_escape_closes) {
    dialogs.ShowFindDialog(list);
    FindDialog* dialog = dialogs.findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Find string"));
    EXPECT_FALSE(dialog->findButton()->isEnabled());  // the box starts empty
    // Typing enables the Find button, which starts disabled because the field is empty.
    dialog->findText()->setText(QStringLiteral("RA"));
    EXPECT_TRUE(dialog->findButton()->isEnabled());
    // With no current row the search starts at the top: the first hit is "rate" at 1, Return moves
    // on to "radius" at 2, and the next Return wraps round to 1.
    dialog->findButton()->click();
    EXPECT_EQ(selectedRow(), 1);
    QTest::keyClick(dialog->findText(), Qt::Key_Return);
    EXPECT_EQ(selectedRow(), 2);
    QTest::keyClick(dialog->findText(), Qt::Key_Return);
    EXPECT_EQ(selectedRow(), 1);  // past the last hit: round to the first
    dialog->findText()->setText(QStringLiteral("zzz"));
    QTest::keyClick(dialog->findText(), Qt::Key_Return);
    EXPECT_EQ(selectedRow(), 1);  // no hit at all: the selection stays
    QTest::keyClick(dialog->findText(), Qt::Key_Escape);
    EXPECT_EQ(dialogs.findDialog(), nullptr);
}

TEST_F(FindDialogTest, an_emptied_text_disables_the_button) {
    dialogs.ShowFindDialog(list);
    FindDialog* dialog = dialogs.findDialog();
    dialog->findText()->setText(QStringLiteral("a"));
    // Emptying the field must disable the button again.
    dialog->findText()->clear();
    EXPECT_FALSE(dialog->findButton()->isEnabled());
}

}  // namespace

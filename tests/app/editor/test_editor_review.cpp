// The editor's menus, undo history and large-print colouring in the started
// program: what each history and undo item does to the equation, the
// question before the history list is deleted, the equation coloured through
// the engine's scan in both directions, and the colouring switch that is
// stored only when the user sets it.

#include "started_program.h"

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "editor/printed_lists.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// ---- The large-print view's colouring in the running program

class LargePrintView : public qxtest::StartedProgram {
protected:
    // Assumes the BigMac form is a `BigMacWindow`; it is null when the form is not loaded.
    BigMacWindow* bigMac() const { return static_cast<BigMacWindow*>(program->form(WindowId::BigMac)); }
};

// The ini file may not exist yet. In that case the text is empty, and either way no BMSynHi key
// may appear while colouring is on by default.
TEST_F(LargePrintView, a_start_without_the_setting_colours_and_stores_nothing) {
    start();
    ASSERT_NE(bigMac(), nullptr);  // loaded at start-up
    EXPECT_TRUE(bigMac()->colouringShown());
    const QString written = QFile::exists(iniPath()) ? ini() : QString();
    EXPECT_FALSE(written.contains(QStringLiteral("BMSynHi"))) << written.toStdString();
}

// Choosing the classic item must both turn colouring off and write BMSynHi=FALSE. After a restart,
// the stored value must be read back into both the view and its two menu checks.
TEST_F(LargePrintView, the_users_choice_is_stored_and_the_next_start_keeps_it) {
    start();
    ASSERT_NE(bigMac(), nullptr);
    trigger(bigMac(), "mnuBigMacClassic");
    EXPECT_FALSE(bigMac()->colouringShown());
    EXPECT_TRUE(ini().contains(QStringLiteral("BMSynHi=FALSE"))) << ini().toStdString();
    stop();

    start();
    ASSERT_NE(bigMac(), nullptr);
    EXPECT_FALSE(bigMac()->colouringShown());
    EXPECT_TRUE(child(bigMac(), "mnuBigMacClassic")->isChecked());
    EXPECT_FALSE(child(bigMac(), "mnuBigMacNameHighlighting")->isChecked());
}

TEST_F(LargePrintView, the_editors_equation_reaches_the_coloured_box_in_its_groups_colours) {
    start();
    ASSERT_NE(bigMac(), nullptr);
    program->editor()->equationEdit()->setText(QStringLiteral("1+sin(2)"));
    QTextEdit* rich = bigMac()->richEdit();
    ASSERT_NE(rich, nullptr);
    // Not on screen, the coloured box waits; shown, it catches up.
    EXPECT_FALSE(bigMac()->isVisible());
    EXPECT_NE(rich->toPlainText(), QStringLiteral("1+sin(2)"));
    program->windowModes().show(WindowId::BigMac, kModeShow);
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("1+sin(2)"));
    auto colourAt = [rich](int position) {
        QTextCursor c(rich->document());
        // `charFormat` gives the format of the character before the cursor, hence position+1. In
        // "1+sin(2)", position 0 is "1", 2 and 4 are the "s" and "n" of sin, and 5 is "(".
        c.setPosition(position + 1);  // the format of the character before the cursor
        return c.charFormat().foreground().color();
    };
    EXPECT_EQ(colourAt(0), QColor(Qt::black));     // plain text
    EXPECT_EQ(colourAt(2), QColor(0, 255, 0));     // "sin": a built-in function
    EXPECT_EQ(colourAt(4), QColor(0, 255, 0));
    EXPECT_EQ(colourAt(5), QColor(Qt::black));     // "("
    EXPECT_EQ(rich->palette().color(QPalette::Base), QColor(0, 255, 255));  // cyan background
}

// The line break typed in the coloured box does not reach the editor: "a=2;\na*3" becomes
// "a=2;a*3", which evaluates to 6.
TEST_F(LargePrintView, typing_in_the_coloured_box_changes_the_editors_equation) {
    start();
    ASSERT_NE(bigMac(), nullptr);
    bigMac()->richEdit()->setPlainText(QStringLiteral("a=2;\na*3"));
    EXPECT_EQ(program->editor()->equationEdit()->text(), QStringLiteral("a=2;a*3"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("6.0000"));
}

TEST_F(LargePrintView, the_large_print_view_prints_the_equation_with_its_result) {
    start();
    ASSERT_NE(bigMac(), nullptr);
    program->windowModes().show(WindowId::BigMac, kModeShow);  // its menu is reached on screen
    program->editor()->equationEdit()->setText(QStringLiteral("6*7"));
    trigger(bigMac(), "mnuBigMacPrintEquation");
    const QStringList lines =
        QString::fromLatin1(qxtest::readFile(data.file(kEquationPrintFile))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(1), (QStringList{"", "Equation:", "6*7", "", "Result:", "42.0000", ""}));
    // Printing opens the written file through the shell once; the conversion list below makes it
    // twice.
    ASSERT_EQ(fakes.shell.opened.size(), 1u);

    // The editor's File menu prints the conversion list as its Conversion menu does.
    trigger(program->editor(), "mnuPrintConversionFunctions");
    EXPECT_TRUE(QFile::exists(data.file(kConversionListFile)));
    EXPECT_EQ(fakes.shell.opened.size(), 2u);
}

// ---- The Action menu's history and undo items

class EditorReview : public qxtest::StartedEditor {
protected:
    // Clears, then types key by key, so each character goes through the editor's key handling and
    // undo steps.
    void type(const char* text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Adds the typed equation to the history through the Action menu.
    void push(const char* text) {
        type(text);
        item(QStringLiteral("mnuEqEdit_HistoryAdd"))->trigger();
    }
    // The captions of the history list below its title.
    QStringList entries() const {
        QStringList out;
        for (int i = 1; QAction* a = item(QStringLiteral("mnuEqEdit_HistoryListAll_%1").arg(i)); ++i)
            out << a->text();
        return out;
    }
};

// Answers are queued before each trigger. No keeps both entries; Yes clears them and disables the
// item. The question text carries the count, 2.
TEST_F(EditorReview, deleting_the_history_asks_with_its_count_and_only_yes_clears) {
    push("1+1");
    push("2+2");
    fakes.messages.answers.push_back(app::MessageAnswer::No);
    item(QStringLiteral("mnuEqEdit_HistoryClearAll"))->trigger();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("Delete history list of 2"));
    EXPECT_EQ(fakes.messages.shown[0].buttons, app::MessageButtons::YesNo);
    EXPECT_EQ(entries().size(), 2);

    fakes.messages.answers.push_back(app::MessageAnswer::Yes);
    item(QStringLiteral("mnuEqEdit_HistoryClearAll"))->trigger();
    EXPECT_EQ(entries(), QStringList());
    EXPECT_FALSE(item(QStringLiteral("mnuEqEdit_HistoryClearAll"))->isEnabled());
    EXPECT_EQ(fakes.messages.unexpected, 0);
}

// The entry equal to the box's text is removed and the box is emptied. With no matching entry, the
// box is still emptied and the history stays as it was.
TEST_F(EditorReview, clear_from_history_removes_the_boxs_entry_and_empties_the_box) {
    push("3*3");
    push("4*4");
    type("3*3");
    item(QStringLiteral("mnuEqEdit_HistoryClearCurrent"))->trigger();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("4*4")});

    type("7-1");  // in no entry: the box is emptied all the same
    item(QStringLiteral("mnuEqEdit_HistoryClearCurrent"))->trigger();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("4*4")});
}

TEST_F(EditorReview, push_and_clear_keeps_the_equation_in_the_history) {
    type("5+6");
    // Pushes the equation to the history and then clears the box.
    item(QStringLiteral("mnuEqEdit_HistorySave"))->trigger();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("5+6")});
}

TEST_F(EditorReview, the_undo_items_step_back_and_forth_and_the_result_follows) {
    // Clearing first means only this typing is in the undo history.
    item(QStringLiteral("mnuFormulaEdit_ClearUndoRedo"))->trigger();
    type("2*3");
    // Each typed key is one step, so a single undo of "2*3" leaves "2*".
    item(QStringLiteral("mnuFormulaEdit_Undo"))->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("2*"));
    item(QStringLiteral("mnuFormulaEdit_Redo"))->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("2*3"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("6.0000"));

    // After clearing, Undo is disabled, and triggering it anyway leaves the equation as it is.
    item(QStringLiteral("mnuFormulaEdit_ClearUndoRedo"))->trigger();
    EXPECT_FALSE(item(QStringLiteral("mnuFormulaEdit_Undo"))->isEnabled());
    item(QStringLiteral("mnuFormulaEdit_Undo"))->trigger();  // nothing to go back to: the equation stays
    EXPECT_EQ(edit->text(), QStringLiteral("2*3"));
}

// Every "2" is replaced with "5", turning "2+2" into "5+5", and the result is evaluated again to
// 10.
TEST_F(EditorReview, replace_in_text_rewrites_the_equation_and_evaluates_it) {
    type("2+2");
    item(QStringLiteral("mnuEqEdit_Replace"))->trigger();
    ReplaceDialog* dialog = program->findReplace().replaceDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("tbConvertFrom"))->setText(QStringLiteral("2"));
    dialog->findChild<QLineEdit*>(QStringLiteral("tbConvertTo"))->setText(QStringLiteral("5"));
    dialog->findChild<QPushButton*>(QStringLiteral("cbConvertAccept"))->click();
    EXPECT_EQ(edit->text(), QStringLiteral("5+5"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("10.0000"));
}

TEST_F(EditorReview, the_undo_drop_down_shows_an_equations_ampersand_as_itself) {
    item(QStringLiteral("mnuFormulaEdit_ClearUndoRedo"))->trigger();
    type("3&4");
    QMenu* back = item(QStringLiteral("Undo"))->menu();
    ASSERT_NE(back, nullptr);
    // The drop-down is filled when it opens, as the user menus are.
    emit back->aboutToShow();
    QAction* entry = back->findChild<QAction*>(QStringLiteral("K_3"));  // "3&"
    ASSERT_NE(entry, nullptr);
    // Entry K_3 is the third step, "3&". Its caption is numbered "03:" and doubles the ampersand
    // so the menu shows one, and triggering it restores that text.
    EXPECT_TRUE(entry->text().startsWith(QStringLiteral("03:  3&& "))) << entry->text().toStdString();
    entry->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("3&"));
}

}  // namespace

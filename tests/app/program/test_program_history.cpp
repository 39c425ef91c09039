// The calculation history in the started program: the keys and menu items
// of the editor, its list and the "Pop" drop-down, and the history file
// written at shutdown and read at the next start.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Exercises the calculation history through the started editor. Ctrl+Enter and the HistoryAdd item
// push entries, the Page keys and the list items recall them, and the history file carries them
// over a stop and a restart. listCaptions reads the numbered list actions from index 0 up to the
// first index that has no action, so its first caption is the title item. type clears the box
// before typing.
class ProgramHistory : public qxtest::StartedEditor {
protected:
    QStringList listCaptions() const {
        QStringList out;
        for (int i = 0; QAction* a = item(QStringLiteral("mnuEqEdit_HistoryListAll_%1").arg(i)); ++i) out << a->text();
        return out;
    }
    void type(const char* text) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
};

TEST_F(ProgramHistory, starts_empty_with_its_items_off) {
    EXPECT_FALSE(item(QStringLiteral("mnuEqEdit_HistoryList"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("mnuEqEdit_HistoryClearAll"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("Pop"))->isEnabled());
    // With no entries only the title item exists, and it reads "History List".
    EXPECT_EQ(listCaptions(), QStringList{QStringLiteral("History List")});
}

TEST_F(ProgramHistory, ctrl_enter_pushes_and_clears_and_the_list_follows) {
    type("1+2");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString());
    type("3&4");
    // The menu item adds the entry but, unlike Ctrl+Enter, leaves the text in the box.
    item(QStringLiteral("mnuEqEdit_HistoryAdd"))->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("3&4"));
    EXPECT_TRUE(item(QStringLiteral("Pop"))->isEnabled());
    // The newest entry comes right after the count title; "&" is doubled in a Qt caption so it
    // shows as itself and not as a mnemonic marker.
    EXPECT_EQ(listCaptions(), (QStringList{QStringLiteral("Equation History (2)"), QStringLiteral("3&&4"),
                                           QStringLiteral("1+2")}));
    // The title item at index 0 is disabled, so only entries can be chosen.
    EXPECT_FALSE(item(QStringLiteral("mnuEqEdit_HistoryListAll_0"))->isEnabled());

    // Choosing entry 2 exchanges it with the box.
    type("5");
    // Entry 2 is "1+2"; the box's "5" takes its place in the list, so the entries become "5" and
    // then "3&4".
    item(QStringLiteral("mnuEqEdit_HistoryListAll_2"))->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("1+2"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("3.0000"));
    EXPECT_EQ(listCaptions().mid(1), (QStringList{QStringLiteral("5"), QStringLiteral("3&&4")}));
}

TEST_F(ProgramHistory, page_keys_step_through_and_back) {
    type("5*5");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    type("6*6");
    // PageUp recalls the older entry "5*5", and PageDown returns to the unsaved "6*6".
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), QStringLiteral("5*5"));
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), QStringLiteral("6*6"));
}

TEST_F(ProgramHistory, pop_drop_down_lists_the_entries_under_the_title) {
    type("7-1");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QMenu* menu = item(QStringLiteral("Pop"))->menu();
    ASSERT_NE(menu, nullptr);
    // The drop-down is filled on aboutToShow, so the signal is emitted by hand before the actions
    // are counted.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Equation History (1)"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    // Entry actions are named K_ followed by their number, starting at 1.
    EXPECT_EQ(menu->actions()[1]->objectName(), QStringLiteral("K_1"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("7-1"));
}

TEST_F(ProgramHistory, the_next_start_has_the_entries_of_the_last_one) {
    type("8/2");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // stop writes QXHist.QXH into the data folder, and startEditor reads it back in.
    stop();
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("QXHist.QXH"))).isFile());
    startEditor();
    EXPECT_EQ(program->history().count(), 1);
    EXPECT_EQ(listCaptions().value(1), QStringLiteral("8/2"));
}

TEST_F(ProgramHistory, history_switch_opens_a_history_of_that_name) {
    stop();
    // Removing the default file first gives meaning to the later check that it does not exist.
    QFile::remove(data.file(QStringLiteral("QXHist.QXH")));
    // The History=other switch makes the program write other.QXH in place of the default file.
    startEditor(QStringLiteral("History=other"));
    type("9+9");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    stop();
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("other.QXH"))).isFile());
    EXPECT_FALSE(QFileInfo(data.file(QStringLiteral("QXHist.QXH"))).exists());
}

}  // namespace

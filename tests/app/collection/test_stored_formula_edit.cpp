// A stored formula open for editing with auto-update on: only the editor's
// own typing reaches its record. Undo starts from the opened formula, and
// text from the command link or a collection load first ends the edit.

#include "editor/equation_editor_window.h"
#include "collection/formula_list_window.h"
#include "started_program.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

enum class Trigger { UndoRightAfterOpening, UndoAfterTyping, LinkSetFunction, LinkLoad, MenuLoad };

struct TriggerCase {
    const char* label;
    Trigger trigger;
    const char* typed;      // typed into the editor after the formula opened
    const char* rateInA;    // the record in the collection it came from
};

void PrintTo(const TriggerCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class StoredFormulaEdit : public qxtest::StartedEditor, public ::testing::WithParamInterface<TriggerCase> {
protected:
    // An empty collection at `name` holding `rate` as `formula`; it stays open.
    QString collectionWithRate(const char* name, const char* formula) {
        const QString path = data.file(QString::fromLatin1(name));
        fakes.fileDialogs.answers = {path};
        program->collectionArea().collection().saveCollectionAsDialog(true);
        EXPECT_TRUE(program->collectionArea().bridge().formulaNewRecord(
            QStringLiteral("rate"), QString::fromLatin1(formula), QString(), DisplayOptions{}));
        return path;
    }
    QString rate() {
        FormulaBridge& bridge = program->collectionArea().bridge();
        bridge.formListSelectByName(QStringLiteral("rate"));
        return bridge.formListSelectedFormula();
    }
    void poke(const char* item, const QString& value) {
        if (!link) link = program->collectionArea().newLinkItems();
        link->poke(QString::fromLatin1(item), value);
    }
    std::unique_ptr<DdeLinkItems> link;  // one client of the command link
    void ctrl(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) QTest::keyClick(edit, key, Qt::ControlModifier);
    }
};

TEST_P(StoredFormulaEdit, only_the_typed_text_reaches_the_record) {
    const TriggerCase& c = GetParam();
    const QString b = collectionWithRate("b.QXC", "7/100");
    const QString a = collectionWithRate("a.QXC", "5/100");
    edit->setText(QStringLiteral("9+9"));
    QTest::keyClicks(edit, QStringLiteral("*2"));
    item(QStringLiteral("mnuEqEditAutoUpdateUDF"))->trigger();
    ASSERT_TRUE(program->state().autoUpdateUdf);
    program->editorServices().modes().setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    ASSERT_EQ(edit->text(), QStringLiteral("5/100"));
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));

    switch (c.trigger) {
        case Trigger::UndoRightAfterOpening:
        case Trigger::UndoAfterTyping: ctrl(Qt::Key_U, 12); break;
        case Trigger::LinkSetFunction:
            poke("DDECode", QStringLiteral("846"));
            poke("DDEFunction", QStringLiteral("999*2"));
            poke("DDEActionCommand", QStringLiteral("SetFunction"));
            EXPECT_EQ(edit->text(), QStringLiteral("999*2"));
            EXPECT_EQ(program->state().editMode, kEditEquation);
            break;
        case Trigger::LinkLoad:
            poke("DDECode", QStringLiteral("846"));
            poke("DDEFnName", b);
            poke("DDEActionCommand", QStringLiteral("UDFLoad"));
            break;
        case Trigger::MenuLoad:
            fakes.fileDialogs.answers = {b};
            program->collectionArea().collection().loadCollectionDialog();
            break;
    }
    if (c.trigger == Trigger::LinkLoad || c.trigger == Trigger::MenuLoad) {
        EXPECT_EQ(program->collectionArea().collection().collectionFile(), b);
        EXPECT_EQ(program->state().editMode, kEditEquation);
        // Typing on now changes the plain equation, no record.
        QTest::keyClicks(edit, QStringLiteral("+3"));
        EXPECT_EQ(rate(), QStringLiteral("7/100"));
        ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(a));
    } else {
        EXPECT_EQ(rate(), QString::fromLatin1(c.rateInA));
        ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(b));
        EXPECT_EQ(rate(), QStringLiteral("7/100"));
        ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(a));
    }
    EXPECT_EQ(rate(), QString::fromLatin1(c.rateInA));
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, StoredFormulaEdit,
    ::testing::Values(
        // From a fault: undo stepped back into the equation typed before.
        TriggerCase{"undo_right_after_opening", Trigger::UndoRightAfterOpening, "", "5/100"},
        TriggerCase{"undo_after_typing_ends_at_the_opened_formula", Trigger::UndoAfterTyping, "+1", "5/100"},
        // From a fault: the link's text was written into the record.
        TriggerCase{"link_set_function", Trigger::LinkSetFunction, "+1", "5/100+1"},
        // From a fault: the other collection's record of the same name was rewritten.
        TriggerCase{"link_load", Trigger::LinkLoad, "+1", "5/100+1"},
        TriggerCase{"menu_load", Trigger::MenuLoad, "+1", "5/100+1"}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.label); });

class OpenedFormula : public qxtest::StartedEditor {};

TEST_F(OpenedFormula, starts_a_fresh_undo_list_with_the_formula_first) {
    ASSERT_TRUE(program->collectionArea().bridge().formulaNewRecord(QStringLiteral("six"), QStringLiteral("2*3"),
                                                                   QString(), DisplayOptions{}));
    QTest::keyClicks(edit, QStringLiteral("7*7"));
    program->editorServices().modes().setEditMode(kEditStoredFormula, QStringLiteral("six"));
    const UndoHistory& undo = program->editorServices().undo();
    ASSERT_EQ(undo.UndoCount(), 1);
    EXPECT_EQ(undo.entry(1).ExpressionStr, QStringLiteral("2*3"));
    EXPECT_FALSE(undo.CanUndo());
}

}  // namespace

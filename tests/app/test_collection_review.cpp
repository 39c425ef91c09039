// The formula list window's command items in the running program over the
// built engine: each command reaches the collection it names, and the items
// hold whatever the link can carry.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class CommandItems : public qxtest::StartedProgram {
protected:
    void SetUp() override { start(); }
    FormListWindow* window() const { return program->collectionArea().window(); }
    QStringList rows() const { return program->collectionArea().bridge().formulaNames(); }
    void poke(const char* item, const QString& value) const { window()->poke(QString::fromLatin1(item), value); }
    // Runs `command` with the access code; true when the command item was cleared.
    bool run(const char* command) const {
        // Both items go in on every run, the code first, then the command, which acts on whatever
        // items were poked before it.
        poke("DDECode", QStringLiteral("846"));
        poke("DDEActionCommand", QString::fromLatin1(command));
        return window()->request(QStringLiteral("DDEActionCommand")).isEmpty();
    }
    // The column's index comes from the bridge and not from a fixed number, and only the first row
    // is read; with no rows the cell is empty.
    QString cell(FormListColumn column) const {
        QTreeWidgetItem* row = window()->list()->topLevelItem(0);
        const int at = program->collectionArea().bridge().columnPosition(column);
        return row ? row->text(at) : QString();
    }
};

TEST_F(CommandItems, add_update_and_delete_reach_the_collection) {
    poke("DDEFnName", QStringLiteral("rate"));
    poke("DDEFunction", QStringLiteral("6*7"));
    poke("DDEDescription", QStringLiteral("first"));
    ASSERT_TRUE(run("UDFAdd"));
    ASSERT_EQ(rows(), QStringList{QStringLiteral("rate")});
    // 6*7 is evaluated on add, so the Result column shows 42; no DDETrigUnits was poked and the
    // row shows Rad.
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("42"));
    EXPECT_EQ(cell(FormListColumn::TrigUnits), QStringLiteral("Rad"));

    poke("DDEFunction", QStringLiteral("2+2"));
    poke("DDEDescription", QStringLiteral("second"));
    poke("DDETrigUnits", QStringLiteral("Grad"));
    // Update keeps the name rate and replaces the formula, the description and the units: 2+2
    // gives 4, and Grad replaces Rad.
    ASSERT_TRUE(run("UDFUpd"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("rate")});
    EXPECT_EQ(cell(FormListColumn::Formula), QStringLiteral("2+2"));
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("4"));
    EXPECT_EQ(cell(FormListColumn::Description), QStringLiteral("second"));
    EXPECT_EQ(cell(FormListColumn::TrigUnits), QStringLiteral("Grad"));

    ASSERT_TRUE(run("UDFDel"));
    EXPECT_TRUE(rows().isEmpty());
    // After the delete the window title counts zero formulas, and none of the three commands
    // needed a message box.
    EXPECT_TRUE(window()->windowTitle().endsWith(QStringLiteral(" has 0 user-defined formula")));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(CommandItems, load_switches_to_the_named_collection_and_a_missing_one_changes_nothing) {
    poke("DDEFnName", QStringLiteral("kept"));
    poke("DDEFunction", QStringLiteral("5"));
    ASSERT_TRUE(run("UDFAdd"));
    // The engine wrote the record through to the file it opened at start-up.
    const QString file = data.file(QStringLiteral("Quandrelix.QXC"));
    ASSERT_TRUE(QFileInfo::exists(file));

    // This path in the data folder does not exist: the load command still clears, but the list and
    // the open file are left alone.
    poke("DDEFnName", data.file(QStringLiteral("nowhere.QXC")));
    EXPECT_TRUE(run("UDFLoad"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(program->collectionArea().collection().collectionFile().isEmpty());

    // Loading the real file makes it the open collection and puts it first in the recent list.
    poke("DDEFnName", file);
    EXPECT_TRUE(run("UDFLoad"));
    EXPECT_EQ(program->collectionArea().collection().collectionFile(), file);
    ASSERT_FALSE(program->collectionArea().collection().recent().empty());
    EXPECT_EQ(program->collectionArea().collection().recent().front().path, file);
    // Its records were announced again from the file.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("5"));
}

TEST_F(CommandItems, a_new_collection_that_cannot_be_written_keeps_the_records_in_view) {
    poke("DDEFnName", QStringLiteral("kept"));
    poke("DDEFunction", QStringLiteral("5"));
    ASSERT_TRUE(run("UDFAdd"));
    // The fake file dialog answers New with a path inside a folder that does not exist, so the
    // file cannot be created.
    fakes.fileDialogs.answers = {data.file(QStringLiteral("no-such-folder/new.QXC"))};
    trigger(window(), "mnuFormListCollection_New");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(program->collectionArea().collection().collectionFile().isEmpty());
    EXPECT_TRUE(program->collectionArea().collection().recent().empty());
    // The records are still the engine's: a use of one finds it.
    poke("DDEFunction", QStringLiteral("kept*2"));
    poke("DDEFnName", QStringLiteral("twice"));
    // Adding a formula that uses kept succeeds only while the engine still has kept, which gives
    // two rows.
    ASSERT_TRUE(run("UDFAdd"));
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(CommandItems, hold_long_values_and_line_ends_whole) {
    // The value is 40000 characters and then a line end; both the length and the newline must come
    // back unchanged through poke and request.
    const QString description = QString(40000, u'd') + QStringLiteral("\nend");
    poke("DDEDescription", description);
    EXPECT_EQ(window()->request(QStringLiteral("DDEDescription")), description);
}

class ListCommands : public CommandItems {
protected:
    void add(const char* name, const char* formula) const {
        // Records go straight into the bridge, not through the link, with an empty description and
        // default display options.
        ASSERT_TRUE(program->collectionArea().bridge().formulaNewRecord(
            QString::fromLatin1(name), QString::fromLatin1(formula), QString(), DisplayOptions{}));
    }
    void select(const char* name) const {
        program->collectionArea().bridge().formListSelectByName(QString::fromLatin1(name));
    }
};

TEST_F(ListCommands, rename_from_the_menu_keeps_the_formula_under_the_new_name) {
    add("base", "6*7");
    select("base");
    // Rename opens the add window with a rename title; a new name in the combo box and a click on
    // the accept button close it and move the selection to the new name.
    trigger(window(), "mnuFormList_RenameForm");
    FormAddWindow* dialog = program->collectionArea().formAddWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Rename user-defined formula"));
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("cbFormulaName"));
    name->setEditText(QStringLiteral("renamed"));
    ASSERT_TRUE(accept->isEnabled());
    accept->click();
    EXPECT_EQ(program->collectionArea().formAddWindow(), nullptr);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("renamed")});
    EXPECT_EQ(program->collectionArea().bridge().formListSelectedName(), QStringLiteral("renamed"));
    // Stored with the editor's options, four places by default.
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("42.0000"));
    EXPECT_EQ(cell(FormListColumn::DisplayAs), QStringLiteral("Decimal 4 places"));
}

TEST_F(ListCommands, insert_puts_the_selected_name_into_the_editor) {
    add("rate", "6*7");
    trigger(window(), "mnuFormList_EqEditInsert");  // nothing selected
    EXPECT_FALSE(program->editor()->equationEdit()->text().contains(QStringLiteral("rate")));
    // Only after rate is selected does the same item put its name into the equation text.
    select("rate");
    trigger(window(), "mnuFormList_EqEditInsert");
    EXPECT_TRUE(program->editor()->equationEdit()->text().contains(QStringLiteral("rate")));
}

TEST_F(ListCommands, clearing_asks_with_the_count_and_empties_the_engine_too) {
    add("a", "1");
    add("b", "a+1");
    // The fake gives its answers in order: No to the first clear, which keeps both rows, and then
    // Yes to the second.
    fakes.messages.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    trigger(window(), "mnuFormListCollection_Clear");
    EXPECT_EQ(rows().size(), 2);
    trigger(window(), "mnuFormListCollection_Clear");
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    // Both clears asked; the second question names the count of 2.
    EXPECT_EQ(fakes.messages.shown[1].text, QStringLiteral("Clear the collection of 2 user-defined formula"));
    EXPECT_TRUE(rows().isEmpty());
    // The names are free again in the engine.
    add("a", "2");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("a")});
    // An empty collection is not asked about.
    program->collectionArea().bridge().formulaRemove(QStringLiteral("a"));
    trigger(window(), "mnuFormListCollection_Clear");
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
}

}  // namespace

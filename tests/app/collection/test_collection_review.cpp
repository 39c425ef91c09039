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

// Each test starts the program over the built engine and takes a fresh set of link items from its
// collection area. poke writes one item, and run issues a command through those items.
class CommandItems : public qxtest::StartedProgram {
protected:
    // start() must come first, because the link items come from the collection area of the program
    // it creates.
    void SetUp() override {
        start();
        client = program->collectionArea().newLinkItems();
    }
    FormListWindow* window() const { return program->collectionArea().window(); }
    // Tests compare this against ordered string lists, so they rely on the order in which the
    // bridge reports the names.
    QStringList rows() const { return program->collectionArea().bridge().formulaNames(); }
    void poke(const char* item, const QString& value) const { client->poke(QString::fromLatin1(item), value); }
    // Runs `command` with the access code; true when the command item was cleared.
    bool run(const char* command) const {
        poke("DDECode", QStringLiteral("846"));
        poke("DDEActionCommand", QString::fromLatin1(command));
        // Success is read back from the command item itself: an empty text means the program took
        // the command and cleared the item.
        return client->request(QStringLiteral("DDEActionCommand")).text.isEmpty();
    }
    std::unique_ptr<DdeLinkItems> client;

    // Reads only the first top-level row, and asks the bridge where the logical column currently
    // sits. With no rows it returns an empty string.
    QString cell(FormListColumn column) const {
        QTreeWidgetItem* row = window()->list()->topLevelItem(0);
        const int at = program->collectionArea().bridge().columnPosition(column);
        return row ? row->text(at) : QString();
    }
};

// Add evaluates 6*7 to 42 with the default Rad units. Update then replaces the formula,
// description and units under the same name. Delete leaves the title counting 0, with no message
// shown.
TEST_F(CommandItems, add_update_and_delete_reach_the_collection) {
    poke("DDEFnName", QStringLiteral("rate"));
    poke("DDEFunction", QStringLiteral("6*7"));
    poke("DDEDescription", QStringLiteral("first"));
    ASSERT_TRUE(run("UDFAdd"));
    ASSERT_EQ(rows(), QStringList{QStringLiteral("rate")});
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("42"));
    EXPECT_EQ(cell(FormListColumn::TrigUnits), QStringLiteral("Rad"));

    // DDEFnName still holds rate from the add, so the update goes to that record.
    poke("DDEFunction", QStringLiteral("2+2"));
    poke("DDEDescription", QStringLiteral("second"));
    poke("DDETrigUnits", QStringLiteral("Grad"));
    ASSERT_TRUE(run("UDFUpd"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("rate")});
    EXPECT_EQ(cell(FormListColumn::Formula), QStringLiteral("2+2"));
    EXPECT_EQ(cell(FormListColumn::Result), QStringLiteral("4"));
    EXPECT_EQ(cell(FormListColumn::Description), QStringLiteral("second"));
    EXPECT_EQ(cell(FormListColumn::TrigUnits), QStringLiteral("Grad"));

    ASSERT_TRUE(run("UDFDel"));
    EXPECT_TRUE(rows().isEmpty());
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

    // Loading a file that does not exist still clears the command item, but leaves the records and
    // the open collection file as they were.
    poke("DDEFnName", data.file(QStringLiteral("nowhere.QXC")));
    EXPECT_TRUE(run("UDFLoad"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(program->collectionArea().collection().collectionFile(), file);

    // Loading the open file again puts it first in the recent list and announces its records anew.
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
    // This folder does not exist, so saving there fails; the fake file dialog answers the New
    // command with this path.
    const QString target = data.file(QStringLiteral("no-such-folder/new.QXC"));
    fakes.fileDialogs.answers = {target};
    trigger(window(), "mnuFormListCollection_New");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(program->collectionArea().collection().collectionFile(), data.file(QStringLiteral("Quandrelix.QXC")));
    EXPECT_TRUE(program->collectionArea().collection().recent().empty());
    // The feedback panel names the file and why, in the error colours.
    const EditorState& feedback = program->editorServices().editorState();
    EXPECT_EQ(feedback.feedbackText(),
              QStringLiteral("Cannot save the collection as ") + target + QStringLiteral(": No such file or directory"));
    EXPECT_EQ(feedback.feedbackLevel(), kFeedbackErrorLevel);
    // The records are still the engine's: a use of one finds it.
    poke("DDEFunction", QStringLiteral("kept*2"));
    poke("DDEFnName", QStringLiteral("twice"));
    ASSERT_TRUE(run("UDFAdd"));
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(CommandItems, keep_values_up_to_the_editor_length_with_line_ends_and_refuse_longer_ones) {
    // Drives the line protocol directly: a CONNECT line, then POKE and REQUEST lines, each
    // answered with OK or ERR.
    CommandLinkSession session(kDdeTopic, program->collectionArea().newLinkItems());
    ASSERT_EQ(session.handleLine(QStringLiteral("CONNECT DDEQXOperation")).line, QStringLiteral("OK"));
    // Builds 32763 d characters followed by an escaped line end and the word end. The REQUEST
    // reply must return exactly what was poked.
    const QString longest = QString(32767 - 4, u'd') + QStringLiteral("\\nend");
    EXPECT_EQ(session.handleLine(QStringLiteral("POKE DDEDescription ") + longest).line, QStringLiteral("OK"));
    EXPECT_EQ(session.handleLine(QStringLiteral("REQUEST DDEDescription")).line, QStringLiteral("OK ") + longest);
    // 40000 characters is past the limit, so the poke is refused with ERR too long, the session
    // stays open, and the item keeps its previous value.
    const QString over = QString(40000, u'd');
    const LinkReply refused = session.handleLine(QStringLiteral("POKE DDEDescription ") + over);
    EXPECT_EQ(refused.line, QStringLiteral("ERR too long"));
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(session.handleLine(QStringLiteral("REQUEST DDEDescription")).line, QStringLiteral("OK ") + longest);
}

// Adds records straight through the bridge rather than the link items, so these tests start from a
// known list without command round trips.
class ListCommands : public CommandItems {
protected:
    void add(const char* name, const char* formula) const {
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
    trigger(window(), "mnuFormList_RenameForm");
    // The rename dialog is reachable through the collection area while it is open; once accepted,
    // the area returns null for it.
    FormAddWindow* dialog = program->collectionArea().formAddWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Rename user-defined formula"));
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("cbFormulaName"));
    // Setting the edit text has to enable the accept button before the click can take effect.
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
    select("rate");
    trigger(window(), "mnuFormList_EqEditInsert");
    EXPECT_TRUE(program->editor()->equationEdit()->text().contains(QStringLiteral("rate")));
}

TEST_F(ListCommands, clearing_asks_with_the_count_and_empties_the_engine_too) {
    add("a", "1");
    add("b", "a+1");
    // Answers are used in order, so the first clear is declined and both rows remain, while the
    // second clear is accepted.
    fakes.messages.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    trigger(window(), "mnuFormListCollection_Clear");
    EXPECT_EQ(rows().size(), 2);
    trigger(window(), "mnuFormListCollection_Clear");
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    // The confirmation text states the count of records, here 2.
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

TEST_F(ListCommands, clearing_a_large_collection_with_a_deep_chain_removes_each_record_once) {
    FormulaBridge& bridge = program->collectionArea().bridge();
    {
        // The batch groups all 2500 additions, and the rows are counted only after it closes at
        // the end of the block. Each v record names the one before it, v0001 being v0000+1, giving
        // a chain 1000 deep, and the 1500 w records stand alone.
        FormulaBridge::UserMenuBatch batch(bridge);
        add("v0000", "1");
        for (int i = 1; i < 1000; ++i)
            ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("v%1").arg(i, 4, 10, QChar(u'0')),
                                                QStringLiteral("v%1+1").arg(i - 1, 4, 10, QChar(u'0')), QString(),
                                                DisplayOptions{}));
        for (int i = 0; i < 1500; ++i)
            ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("w%1").arg(i), QStringLiteral("%1").arg(i), QString(),
                                                DisplayOptions{}));
    }
    ASSERT_EQ(rows().size(), 2500);
    fakes.messages.answers = {app::MessageAnswer::Yes};
    trigger(window(), "mnuFormListCollection_Clear");
    EXPECT_TRUE(rows().isEmpty());
    // The file holds none of them either.
    const QString file = program->collectionArea().collection().collectionFile();
    // Falls back to the start-up file name when no collection file is recorded, then reloads that
    // file to show the clear also emptied it on disk.
    const QString opened = file.isEmpty() ? data.file(QStringLiteral("Quandrelix.QXC")) : file;
    ASSERT_TRUE(program->collectionArea().collection().loadFormulaCollection(opened));
    EXPECT_TRUE(rows().isEmpty());
}

}  // namespace

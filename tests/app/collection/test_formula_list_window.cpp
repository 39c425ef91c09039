// The formula list window in the running program over the built engine:
// rows from the engine's notices, the command items another program pokes,
// deleting, dragging, the recent-collections menu and the start-up and
// shutdown of the collection.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QAction>
#include <QElapsedTimer>
#include <QBrush>
#include <QFont>
#include <QFileInfo>
#include <QLocalSocket>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class FormListTest : public qxtest::StartedProgram {
protected:
    // Starts a fresh program: prepare() runs before the command text is stored in the state, and
    // the link folder is set before startup(), so both are in place when startup reads them. It
    // also replaces the fixture's link client.
    std::unique_ptr<Program> start(const QString& commandText = QString(), const QString& linkFolder = QString()) {
        prepare();
        state->commandText = commandText;
        auto started = newProgram();
        started->setCommandLinkFolder(linkFolder);
        started->startup();
        // The client is made after startup() so that it talks to the collection area this start
        // built; any earlier client is dropped here.
        client = started->collectionArea().newLinkItems();
        return started;
    }
    static FormListWindow* window(Program& p) { return p.collectionArea().window(); }
    // Rows are read from the bridge's formula names, not from the tree widget, so they show what
    // the engine holds.
    static QStringList rows(Program& p) { return p.collectionArea().bridge().formulaNames(); }
    // One client of the link, for the program started last.
    void poke(Program&, const char* item, const QString& value) { client->poke(QString::fromLatin1(item), value); }
    // Only the text part of the reply is returned.
    QString request(const char* item) const { return client->request(QString::fromLatin1(item)).text; }
    // The action command is poked last because poking it is what runs the command; name, formula
    // and code must already be set. 846 is the code accepted when no access code is set in the
    // settings.
    void pokeAdd(Program& p, const QString& name, const QString& formula) {
        poke(p, "DDEFnName", name);
        poke(p, "DDEFunction", formula);
        poke(p, "DDECode", QStringLiteral("846"));
        poke(p, "DDEActionCommand", QStringLiteral("UDFAdd"));
    }

    // Replaced by every start(), so it always belongs to the program started last.
    std::unique_ptr<DdeLinkItems> client;
};

// With no command text, start() opens an empty fallback collection. The window exists but stays
// hidden, the engine bridge is registered, and no message box appears.
TEST_F(FormListTest, loads_hidden_with_its_columns_and_an_empty_fallback_collection) {
    auto program = start();
    FormListWindow* w = window(*program);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    QTreeWidget* list = w->list();
    EXPECT_EQ(list->objectName(), QStringLiteral("lvFormula"));
    QStringList headers;
    // The headers are read column by column, so their order is checked as well as their text.
    for (int c = 0; c < list->columnCount(); ++c) headers << list->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{QStringLiteral("UDF Name"), QStringLiteral("Formula"), QStringLiteral("Result"),
                                    QStringLiteral("Description"), QStringLiteral("Display as"),
                                    QStringLiteral("Trig. Units"), QStringLiteral("# used by"),
                                    QStringLiteral("Time")}));
    EXPECT_TRUE(program->collectionArea().bridge().registered());
    // With no rows there is nothing to delete or copy, so both buttons start disabled.
    EXPECT_FALSE(w->control(QStringLiteral("cbFormulaDelete"))->isEnabled());
    EXPECT_FALSE(w->control(QStringLiteral("cbFormulaCopy"))->isEnabled());
    auto* recent = w->findChild<QAction*>(QStringLiteral("mnuFormList_RecentList_0"));
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text(), QStringLiteral("Recent collections (0)"));
    // With no recent collections the recent submenu's own action is disabled, while its first
    // entry still shows the count of zero.
    EXPECT_FALSE(w->findChild<QMenu*>(QStringLiteral("mnuFormList_Recent_menu"))->menuAction()->isEnabled());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(FormListTest, a_poked_command_adds_a_row_and_is_cleared_so_it_can_run_again) {
    auto program = start();
    pokeAdd(*program, QStringLiteral("rate"), QStringLiteral("6*7"));
    EXPECT_EQ(rows(*program), QStringList{QStringLiteral("rate")});
    EXPECT_TRUE(window(*program)->control(QStringLiteral("cbFormulaDelete"))->isEnabled());
    // Reading the action command back as empty shows it was cleared after running; that clearing
    // is what lets the same "UDFAdd" poked again trigger again.
    EXPECT_EQ(request("DDEActionCommand"), QString());
    // The title counts the formulas; with one row it ends in "has 1 user-defined formula".
    EXPECT_TRUE(window(*program)->windowTitle().endsWith(QStringLiteral(" has 1 user-defined formula")));
    // The same command poked again runs again (and the engine refuses the
    // taken name in the editor's feedback panel, not in a message box).
    poke(*program, "DDEFnName", QStringLiteral("other"));
    // Formula and code keep their poked values, so only the name and the command are poked again,
    // and "6*7" is added a second time under "other".
    poke(*program, "DDEActionCommand", QStringLiteral("UDFAdd"));
    EXPECT_EQ(rows(*program).size(), 2);
    poke(*program, "DDEFunction", QStringLiteral("1+"));
    // SetFunction puts the poked text into the editor's line as it stands, even an unfinished
    // formula such as "1+".
    poke(*program, "DDEActionCommand", QStringLiteral("SetFunction"));
    EXPECT_EQ(program->editor()->equationEdit()->text(), QStringLiteral("1+"));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(FormListTest, another_program_adds_a_formula_through_the_link) {
    // A link folder under the test data gives the program a command link server; without one,
    // commandLink() could not be used here.
    auto program = start(QString(), data.file(QStringLiteral("link")));
    CommandLinkServer* link = program->collectionArea().commandLink();
    ASSERT_NE(link, nullptr);
    QLocalSocket client;
    client.connectToServer(link->socketPath());
    ASSERT_TRUE(client.waitForConnected(2000));
    // One command per line: CONNECT names the topic, POKE sets an item, REQUEST reads one back.
    // Each line gets one reply line.
    client.write("CONNECT DDEQXOperation\nPOKE DDEFnName linked\nPOKE DDEFunction 2^10\n"
                 "POKE DDECode 846\nPOKE DDEActionCommand UDFAdd\nREQUEST DDEActionCommand\n");
    client.flush();
    QElapsedTimer timer;
    timer.start();
    QByteArray replies;
    // Replies can arrive in pieces, so they are appended while polling every 5 ms, for at most 5
    // s, until six newlines have come.
    while (replies.count('\n') < 6 && timer.elapsed() < 5000) {
        QTest::qWait(5);
        replies += client.readAll();
    }
    // Five plain OKs answer CONNECT and the four POKEs; the REQUEST answers "OK " followed by the
    // item's value, which is empty because the command was cleared after running.
    EXPECT_EQ(replies, QByteArray("OK\nOK\nOK\nOK\nOK\nOK \n"));
    EXPECT_EQ(rows(*program), QStringList{QStringLiteral("linked")});
}

TEST_F(FormListTest, a_wrong_code_changes_nothing_and_leaves_the_command) {
    auto program = start();
    poke(*program, "DDEFnName", QStringLiteral("a"));
    poke(*program, "DDEFunction", QStringLiteral("1"));
    poke(*program, "DDECode", QStringLiteral("123"));
    poke(*program, "DDEActionCommand", QStringLiteral("UDFAdd"));
    // With code 123 the command does not run: no row is added and the action command still reads
    // "UDFAdd" instead of being cleared.
    EXPECT_TRUE(rows(*program).isEmpty());
    EXPECT_EQ(request("DDEActionCommand"), QStringLiteral("UDFAdd"));
    // With the code the same command, poked unchanged, runs.
    poke(*program, "DDECode", QStringLiteral("846"));
    // Poking the action command again runs it even though its value did not change.
    poke(*program, "DDEActionCommand", QStringLiteral("UDFAdd"));
    EXPECT_EQ(rows(*program), QStringList{QStringLiteral("a")});
}

TEST_F(FormListTest, the_access_code_is_a_setting) {
    // Once the settings hold an access code, the 846 that pokeAdd sends is refused.
    writeIni("[General]\nDDEAccessCode=s3cret\n");
    auto program = start();
    pokeAdd(*program, QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_TRUE(rows(*program).isEmpty());
    poke(*program, "DDECode", QStringLiteral("s3cret"));
    poke(*program, "DDEActionCommand", QStringLiteral("UDFAdd"));
    EXPECT_EQ(rows(*program), QStringList{QStringLiteral("a")});
}

TEST_F(FormListTest, delete_key_asks_only_with_a_selection_and_drag_carries_the_name) {
    auto program = start();
    pokeAdd(*program, QStringLiteral("gone"), QStringLiteral("2"));
    FormListWindow* w = window(*program);
    w->show();
    w->list()->setFocus();
    // With no current item, Delete asks nothing and shows no message box.
    w->list()->setCurrentItem(nullptr);
    QTest::keyClick(w->list(), Qt::Key_Delete);
    EXPECT_TRUE(fakes.messages.shown.empty());
    w->list()->setCurrentItem(w->list()->topLevelItem(0));
    // The model's mime data for the selected row is what a drag carries; its text is the formula
    // name.
    std::unique_ptr<QMimeData> mime(w->list()->model()->mimeData({w->list()->currentIndex()}));
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QStringLiteral("gone"));
    // The fake message box answers Yes to the next question, so the delete goes ahead.
    fakes.messages.answers = {app::MessageAnswer::Yes};
    QTest::keyClick(w->list(), Qt::Key_Delete);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("Are you sure you wish to delete formula: gone"));
    EXPECT_TRUE(rows(*program).isEmpty());
}

// What the list view draws, read from its own model: the name in bold, the
// result right-aligned in the fore colour and bold flag of its element of
// the colour scheme (0x00BBGGRR: 255 is red, 0xFF0000 blue).
TEST_F(FormListTest, rows_show_the_name_bold_and_the_result_right_aligned_in_its_colour) {
    // The settings lines end in CRLF. 255 gives red and 16711680 (0xFF0000) gives blue. The row
    // with result 42 is expected in element 1 (red, bold), the row with -5 in element 2 (blue, not
    // bold).
    writeIni("[General]\r\nForeStr1=255\r\nBoldStr1=TRUE\r\nForeStr2=16711680\r\nBoldStr2=FALSE\r\n");
    auto program = start();
    pokeAdd(*program, QStringLiteral("rate"), QStringLiteral("6*7"));
    pokeAdd(*program, QStringLiteral("loss"), QStringLiteral("0-5"));
    QTreeWidget* list = window(*program)->list();
    int resultColumn = -1;
    // The Result column is looked up by its header text rather than assumed at a fixed index.
    for (int c = 0; c < list->columnCount(); ++c)
        if (list->headerItem()->text(c) == QStringLiteral("Result")) resultColumn = c;
    ASSERT_GE(resultColumn, 0);
    struct Row {
        const char* name;
        const char* result;
        QColor colour;
        bool bold;
    };
    for (const Row& row : {Row{"rate", "42", QColor(255, 0, 0), true}, Row{"loss", "-5", QColor(0, 0, 255), false}}) {
        SCOPED_TRACE(row.name);
        // Rows are found by exact name in column 0; each name must match exactly one row.
        const QList<QTreeWidgetItem*> found = list->findItems(QString::fromLatin1(row.name), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        const int at = list->indexOfTopLevelItem(found[0]);
        const QModelIndex name = list->model()->index(at, 0);
        const QModelIndex result = list->model()->index(at, resultColumn);
        EXPECT_TRUE(name.data(Qt::FontRole).value<QFont>().bold());
        // Only the start of the result is compared because the shown text may carry more after the
        // number; the full text is printed on failure.
        EXPECT_TRUE(result.data().toString().startsWith(QString::fromLatin1(row.result))) << result.data().toString().toStdString();
        const QVariant alignment = result.data(Qt::TextAlignmentRole);
        // The alignment role may hold a Qt::Alignment or a plain int, so both forms are read
        // before testing the right flag.
        const Qt::Alignment flags = alignment.metaType() == QMetaType::fromType<Qt::Alignment>()
                                        ? alignment.value<Qt::Alignment>()
                                        : Qt::Alignment(alignment.toInt());
        EXPECT_TRUE(flags & Qt::AlignRight);
        EXPECT_EQ(result.data(Qt::ForegroundRole).value<QBrush>().color(), row.colour);
        EXPECT_EQ(result.data(Qt::FontRole).value<QFont>().bold(), row.bold);
    }
}

TEST_F(FormListTest, alt_p_prints_the_list_beside_the_collection) {
    auto program = start();
    pokeAdd(*program, QStringLiteral("printed"), QStringLiteral("3"));
    FormListWindow* w = window(*program);
    w->show();
    // The message box that Alt+P may show is answered Yes in advance.
    fakes.messages.answers = {app::MessageAnswer::Yes};
    QTest::keyClick(w->list(), Qt::Key_P, Qt::AltModifier);
    // No collection was named at this start: the printout goes beside the
    // fallback collection that is open.
    const QByteArray printed = qxtest::readFile(data.file(QStringLiteral("Quandrelix.Lst")));
    EXPECT_TRUE(printed.contains("printed"));
    // The printed list is handed to the shell and opened once.
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
}

TEST_F(FormListTest, close_box_hides_and_shutdown_stores_the_sort_and_the_collection) {
    auto program = start();
    pokeAdd(*program, QStringLiteral("kept"), QStringLiteral("5"));
    FormListWindow* w = window(*program);
    // Showing the window through the window modes sets its mode flag, which the close box must
    // clear.
    program->windowModes().show(WindowId::FormList, kModeShow);
    ASSERT_TRUE(w->isVisible());
    // The close box hides the window rather than destroying it: the flag is cleared but window()
    // still returns it.
    w->closeBoxClicked();
    // Without a tray icon a hidden window is minimised.
    EXPECT_TRUE(!w->isVisible() || w->isMinimised());
    EXPECT_FALSE(program->windowModes().flag(WindowId::FormList));
    EXPECT_NE(window(*program), nullptr);
    // Clicking header section 2 sorts by that column; appExit() must store it as SortColId=2.
    emit w->list()->header()->sectionClicked(2);
    // On exit the window section and the sort are written to the settings, the bridge is
    // unregistered, and the collection file is saved in the data folder.
    EXPECT_TRUE(program->appExit());
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("SortColId=2")));
    EXPECT_TRUE(written.contains(QStringLiteral("[frmFormList]")));
    EXPECT_FALSE(program->collectionArea().bridge().registered());
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("Quandrelix.QXC"))));
    // The first program is destroyed before the second starts, so the second reads only what the
    // first stored.
    program.reset();
    // The next start opens the same collection again.
    auto again = start();
    EXPECT_EQ(rows(*again), QStringList{QStringLiteral("kept")});
}

}  // namespace

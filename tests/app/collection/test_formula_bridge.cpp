// The bridge from the engine's record notices to the formula list, the
// user-defined menus and the status line; its record operations and their
// error texts. Notices from a table, and notices from the built engine.

#include "collection/formula_bridge.h"

#include "app_test_support.h"
#include "fake_editor_engine.h"
#include "fake_formula_list.h"
#include "fake_services.h"
#include "message_box_keys.h"
#include "platform/qt_services.h"
#include "shell/engine_binding.h"


#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::FakeFormulaList;

// A fixed clock for hooks().now, so the Time column has one known text.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 7, 2));

// What the bridge asked of the list window, the open collection, the editor
// and the feedback panel.
struct Recorded : IFormListOwner, IOpenCollection, IEquationEditor, IFunctionFeedback {
    // Each text the bridge sends, kept in the order it arrived.
    QStringList captions, status, feedback, inserted;
    // Parallel to feedback: levels[i] is the level that feedback[i] was shown at.
    std::vector<int> levels;
    // Counts calls to enableListCommands.
    int enabled = 0;
    std::vector<UserMenu> menus;
    // Each form request as {mode, name, formula, description}.
    std::vector<QStringList> opened;
    QString collection;
    // What generation() reports. A test raises it while a question is shown, to model a different
    // collection being loaded.
    int generationValue = 0;

    void setListCaption(const QString& t) override { captions << t; }
    void enableListCommands() override { ++enabled; }
    void showFormAdd(int mode, const QString& n, const QString& f, const QString& d) override {
        opened.push_back({QString::number(mode), n, f, d});
    }
    QString openFile() const override { return collection; }
    // A collection always counts as open here.
    bool noneOpen() const override { return false; }
    int generation() const override { return generationValue; }
    IEquationBox* equationBox() override { return nullptr; }
    void setStatusText(const QString& t) override { status << t; }
    void focusEquation() override {}
    QPoint dialogPosition() const override { return {}; }
    void setEquation(const QString&) override {}
    void reevaluateEquation() override {}
    // Recorded as "name/count/flag", and a true bracket flag prints as 1.
    void insertFunction(const QString& name, int count, bool inBrackets) override {
        inserted << QStringLiteral("%1/%2/%3").arg(name).arg(count).arg(inBrackets);
    }
    void showFunctionFeedback(const QString& t, int level) override {
        feedback << t;
        levels.push_back(level);
    }
};

// Points all four peers at one recorder and records each menu the bridge offers. It also fixes the
// clock at kNow.
void recordHooks(FormulaBridge& bridge, Recorded& r, const QString& collection) {
    r.collection = collection;
    bridge.peers() = {&r, &r, &r, &r};
    bridge.hooks().userMenuChanged = [&r](UserMenu m) { r.menus.push_back(m); };
    bridge.hooks().now = [] { return kNow; };
}

// ---- Notices from a table

class BridgeNotices : public ::testing::Test {
protected:
    BridgeNotices() : bridge(state, engine, editor, colors) {
        bridge.setList(&list);
        // The collection path gives the caption its base name, "/data/Quandrelix" once the
        // extension is dropped.
        recordHooks(bridge, recorded, QStringLiteral("/data/Quandrelix.QXC"));
        // The fake services supply the message boxes, whose answers a test scripts.
        state.services = fakes.services();
    }
    // Finds a row by formulaKey of the name; null when there is no row.
    const FakeFormulaList::Row* row(const char* name) { return list.find(formulaKey(QString::fromLatin1(name))); }

    app::AppState state;
    app::FakeServices fakes;
    qxtest::FakeFormulaEngine engine;
    qxtest::FakeEditorEngine editor;
    qxtest::PlainColors colors;
    FakeFormulaList list;
    Recorded recorded;
    FormulaBridge bridge;
};

// Code 1 adds a record. The row is bold with the name in cell 0, the status line and caption
// report it, and the list commands are enabled once. A "user-defined variable" type puts it in the
// Variables menu, after the header (2 items). Only that menu is offered.
TEST_F(BridgeNotices, an_added_record_gets_a_bold_row_a_menu_entry_and_a_status_line) {
    engine.records[QStringLiteral("rate")].type = QStringLiteral("user-defined variable");
    bridge.formulaChanged(QStringLiteral("rate"), 1);
    ASSERT_NE(row("rate"), nullptr);
    EXPECT_TRUE(row("rate")->bold);
    EXPECT_EQ(list.cell(QStringLiteral("K_rate"), 0), QStringLiteral("rate"));
    EXPECT_EQ(recorded.status, QStringList{QStringLiteral("Added rate")});
    EXPECT_EQ(recorded.captions.back(),
              QStringLiteral("Quandrelix UDF Collection : /data/Quandrelix has 1 user-defined formula"));
    EXPECT_EQ(recorded.enabled, 1);
    ASSERT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 2u);
    EXPECT_EQ(bridge.userMenu(UserMenu::Functions).items.size(), 0u);
    EXPECT_EQ(recorded.menus, std::vector<UserMenu>{UserMenu::Variables});
}

// Code 3 refills a row from the engine and the editor. The CR LF in the formula becomes one blank.
// Options {3, grads, scientific} read "Scientific 3 places" and "Grad". The used-by count is
// dependantCount, the time comes from the clock, and the tag holds status 100.
TEST_F(BridgeNotices, a_changed_notice_fills_the_cells_and_keeps_the_caption) {
    auto& v = engine.records[QStringLiteral("f(x)")].values;
    v.value = QStringLiteral("#D/Z (divide by zero)");
    v.description = QStringLiteral("slope");
    v.options = {3, QX_ANGLE_GRADS, QX_FORMAT_SCIENTIFIC};
    v.dependantCount = 2;
    v.status = 100;
    editor.records[QStringLiteral("f(x)")].formula = QStringLiteral("x/0\r\n+1");
    bridge.formulaChanged(QStringLiteral("f(x)"), 3);
    const QString key = QStringLiteral("K_f(x)");
    EXPECT_EQ(list.cell(key, 1), QStringLiteral("x/0 +1"));
    EXPECT_EQ(list.cell(key, 2), QStringLiteral("#D/Z (divide by zero)"));
    EXPECT_EQ(list.cell(key, 3), QStringLiteral("slope"));
    EXPECT_EQ(list.cell(key, 4), QStringLiteral("Scientific 3 places"));
    EXPECT_EQ(list.cell(key, 5), QStringLiteral("Grad"));
    EXPECT_EQ(list.cell(key, 6), QStringLiteral("2"));
    EXPECT_EQ(list.cell(key, 7), QStringLiteral("2026/03/05-09:07:02"));
    EXPECT_EQ(list.tag(key), QStringLiteral("100"));
    // "Result error" is element 5 of the scheme.
    EXPECT_EQ(list.find(key)->styles.at(2).first, 0x1005u);
    // A changed notice names no row and says nothing on the status line.
    EXPECT_EQ(list.cell(key, 0), QString());
    // A changed notice makes a row without a name and changes neither caption nor status. A later
    // code 1 for the same name fills the name into that row instead of adding another.
    EXPECT_TRUE(recorded.captions.isEmpty());
    EXPECT_TRUE(recorded.status.isEmpty());
    bridge.formulaChanged(QStringLiteral("f(x)"), 1);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(key, 0), QStringLiteral("f(x)"));
}

// Status -1 shows as tag "-1" and status 0 leaves the tag empty. The result colour follows the
// value's sign: "-4" and "4" get different scheme elements.
TEST_F(BridgeNotices, status_zero_leaves_the_tag_empty_and_colours_by_sign) {
    auto& v = engine.records[QStringLiteral("n")].values;
    v.value = QStringLiteral("-4");
    v.status = -1;
    bridge.formulaChanged(QStringLiteral("n"), 3);
    EXPECT_EQ(list.tag(QStringLiteral("K_n")), QStringLiteral("-1"));
    EXPECT_EQ(list.find(QStringLiteral("K_n"))->styles.at(2).first, 0x1002u);  // "Result negative"
    v.value = QStringLiteral("4");
    v.status = 0;
    bridge.formulaChanged(QStringLiteral("n"), 3);
    EXPECT_EQ(list.tag(QStringLiteral("K_n")), QString());
    EXPECT_EQ(list.find(QStringLiteral("K_n"))->styles.at(2).first, 0x1001u);  // "Result positive"
}

// Names are trimmed before keying, so "  a " finds a's row and " a" with code 2 removes it. The
// caption then counts 0.
TEST_F(BridgeNotices, names_differing_in_surrounding_blanks_share_one_row) {
    bridge.formulaChanged(QStringLiteral("a"), 1);
    bridge.formulaChanged(QStringLiteral("  a "), 1);
    EXPECT_EQ(list.rowCount(), 1);
    bridge.formulaChanged(QStringLiteral(" a"), 2);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(recorded.captions.back(),
              QStringLiteral("Quandrelix UDF Collection : /data/Quandrelix has 0 user-defined formula"));
}

// Cells compare without case, so "pi*2" does not replace "PI*2", and the row's write count stays
// the same.
TEST_F(BridgeNotices, a_cell_differing_only_in_case_is_not_rewritten) {
    editor.records[QStringLiteral("v")].formula = QStringLiteral("PI*2");
    bridge.formulaChanged(QStringLiteral("v"), 3);
    const int writes = list.find(QStringLiteral("K_v"))->cellWrites;
    editor.records[QStringLiteral("v")].formula = QStringLiteral("pi*2");
    bridge.formulaChanged(QStringLiteral("v"), 3);
    EXPECT_EQ(list.cell(QStringLiteral("K_v"), 1), QStringLiteral("PI*2"));
    EXPECT_EQ(list.find(QStringLiteral("K_v"))->cellWrites, writes);
}

// Code 9 is no known notice: it only enables the list commands, with no row, status or caption.
TEST_F(BridgeNotices, an_unknown_code_only_enables_the_commands) {
    bridge.formulaChanged(QStringLiteral("a"), 9);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(recorded.enabled, 1);
    EXPECT_TRUE(recorded.status.isEmpty());
    EXPECT_TRUE(recorded.captions.isEmpty());
}

// Batches nest. Menu contents change at once (header plus three), but no menu is offered until the
// outermost batch ends, and then each changed menu is offered once. Outside a batch, the removal
// of "a" offers Variables again at once.
TEST_F(BridgeNotices, a_batch_offers_each_changed_menu_once_when_it_ends) {
    for (const char* name : {"a", "b", "c"})
        engine.records[QString::fromLatin1(name)].type = QStringLiteral("user-defined variable");
    {
        FormulaBridge::UserMenuBatch outer(bridge);
        {
            FormulaBridge::UserMenuBatch inner(bridge);
            for (const char* name : {"a", "b", "c"}) bridge.formulaChanged(QString::fromLatin1(name), 1);
        }
        EXPECT_TRUE(recorded.menus.empty());
        EXPECT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 4u);  // the header and three
    }
    EXPECT_EQ(recorded.menus, std::vector<UserMenu>{UserMenu::Variables});
    bridge.formulaChanged(QStringLiteral("a"), 2);
    EXPECT_EQ(recorded.menus, (std::vector<UserMenu>{UserMenu::Variables, UserMenu::Variables}));
}

// Inside a batch no row, status or caption is produced. At its end the rows reflect the records as
// they then stand: b, added and removed, has no row, and a shows its last value "2". One caption
// is sent, the commands are enabled once, and the status holds only "Removed b".
TEST_F(BridgeNotices, a_batch_builds_the_rows_once_with_what_the_records_hold_at_its_end) {
    for (const char* name : {"a", "b", "c"})
        engine.records[QString::fromLatin1(name)].type = QStringLiteral("user-defined variable");
    {
        FormulaBridge::UserMenuBatch batch(bridge);
        for (const char* name : {"a", "b", "c"}) bridge.formulaChanged(QString::fromLatin1(name), 1);
        engine.records[QStringLiteral("a")].values.value = QStringLiteral("1");
        bridge.formulaChanged(QStringLiteral("a"), 3);
        bridge.formulaChanged(QStringLiteral("b"), 3);
        engine.records[QStringLiteral("a")].values.value = QStringLiteral("2");
        bridge.formulaChanged(QStringLiteral("a"), 3);
        bridge.formulaChanged(QStringLiteral("b"), 2);
        EXPECT_TRUE(recorded.status.isEmpty());
        EXPECT_TRUE(recorded.captions.isEmpty());
    }
    EXPECT_EQ(list.rowNames(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(list.cell(QStringLiteral("K_a"), bridge.columnPosition(FormListColumn::Result)), QStringLiteral("2"));
    EXPECT_EQ(recorded.status, QStringList{QStringLiteral("Removed b")});
    ASSERT_EQ(recorded.captions.size(), 1);
    EXPECT_TRUE(recorded.captions.front().endsWith(QStringLiteral("has 2 user-defined formula")))
        << recorded.captions.front().toStdString();
    EXPECT_EQ(recorded.enabled, 1);
    EXPECT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 3u);
}

// A removed and re-added in one batch moves to the end, after b. Its row is filled once, with the
// value it had at the end and a single clock read for the whole batch.
TEST_F(BridgeNotices, a_record_that_goes_and_comes_back_in_a_batch_gets_its_row_filled_once) {
    int clockReads = 0;
    bridge.hooks().now = [&clockReads] {
        ++clockReads;
        return kNow;
    };
    {
        FormulaBridge::UserMenuBatch batch(bridge);
        for (const char* name : {"a", "b"}) bridge.formulaChanged(QString::fromLatin1(name), 1);
        bridge.formulaChanged(QStringLiteral("a"), 3);
        bridge.formulaChanged(QStringLiteral("b"), 3);
        bridge.formulaChanged(QStringLiteral("a"), 2);
        engine.records[QStringLiteral("a")].values.value = QStringLiteral("7");
        bridge.formulaChanged(QStringLiteral("a"), 1);
        bridge.formulaChanged(QStringLiteral("a"), 3);
    }
    EXPECT_EQ(list.rowNames(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(list.cell(QStringLiteral("K_a"), bridge.columnPosition(FormListColumn::Result)), QStringLiteral("7"));
    EXPECT_EQ(list.cell(QStringLiteral("K_a"), bridge.columnPosition(FormListColumn::Time)),
              QStringLiteral("2026/03/05-09:07:02"));
    EXPECT_EQ(clockReads, 1) << "one time for the whole batch";
}

// The engine no longer knows "k" or its type, yet its Variables entry is still found and removed.
// The menu is back to its header, and its parent is disabled.
TEST_F(BridgeNotices, removal_finds_the_menu_entry_even_without_a_type) {
    engine.records[QStringLiteral("k")].type = QStringLiteral("user-defined variable");
    bridge.formulaChanged(QStringLiteral("k"), 1);
    engine.records.erase(QStringLiteral("k"));
    bridge.formulaChanged(QStringLiteral("k"), 2);
    EXPECT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 1u);
    EXPECT_FALSE(bridge.userMenu(UserMenu::Variables).parentEnabled);
}

// A parse error is kept only while state.editorEvaluating is set and state.muteParseErrors is not.
// It is stored as " message at pos N" with a leading blank, together with its code. A muted error
// leaves the earlier one in place.
TEST_F(BridgeNotices, errors_are_kept_only_from_the_editors_own_evaluation_unless_muted) {
    bridge.parseError(QStringLiteral("#A/M (args missing)"), 80, 0);  // another evaluation's
    EXPECT_TRUE(state.parseErrorText.isEmpty());
    EXPECT_EQ(state.parseErrorCode, 0);
    state.editorEvaluating = true;
    bridge.parseError(QStringLiteral("#B/M (bracket missing)"), 100, 7);
    EXPECT_EQ(state.parseErrorText, QStringLiteral(" #B/M (bracket missing) at pos 7"));
    EXPECT_EQ(state.parseErrorCode, 100);
    state.muteParseErrors = true;
    bridge.parseError(QStringLiteral("#D/Z (divide by zero)"), 50, 2);
    EXPECT_EQ(state.parseErrorText, QStringLiteral(" #B/M (bracket missing) at pos 7"));
    EXPECT_EQ(state.parseErrorCode, 100);
    state.editorEvaluating = false;
    state.muteParseErrors = false;
}

// Each record operation posts its result to the feedback panel: an empty text on success, the
// engine's error on failure. A rename instead returns its error through the pointer and posts
// nothing. No message box is used.
TEST_F(BridgeNotices, record_operations_show_their_error_text_and_answer_success) {
    const DisplayOptions o;
    EXPECT_TRUE(bridge.formulaNewRecord(QStringLiteral("a"), QStringLiteral("1"), QString(), o));
    engine.error = QStringLiteral("#N/V (name invalid)");
    EXPECT_FALSE(bridge.formulaUpdateRecord(QStringLiteral("a"), QStringLiteral("1"), QString(), o));
    EXPECT_EQ(recorded.feedback, (QStringList{QString(), QStringLiteral("#N/V (name invalid)")}));
    QString error;
    EXPECT_FALSE(bridge.formulaRename(QStringLiteral("a"), QStringLiteral("b"), &error));
    EXPECT_EQ(error, QStringLiteral("#N/V (name invalid)"));
    EXPECT_EQ(recorded.feedback.size(), 2);  // a rename leaves the text to its caller
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// An empty name is refused before the engine is called, and nothing is posted.
TEST_F(BridgeNotices, updating_with_an_empty_name_calls_nothing) {
    EXPECT_FALSE(bridge.formulaUpdateRecord(QString(), QStringLiteral("1"), QString(), DisplayOptions{}));
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_TRUE(recorded.feedback.isEmpty());
}

// With nothing selected, no question is asked. With dependantCount 2, the question names the
// count. The scripted "No" removes nothing, and the following "Yes" removes "a".
TEST_F(BridgeNotices, delete_asks_first_and_names_the_users) {
    bridge.formListDeleteSelected();  // nothing selected
    EXPECT_TRUE(fakes.messages.shown.empty());
    engine.records[QStringLiteral("a")].values.dependantCount = 2;
    bridge.formulaChanged(QStringLiteral("a"), 1);
    bridge.formulaChanged(QStringLiteral("a"), 3);
    list.selected = QStringLiteral("K_a");
    fakes.messages.answers = {app::MessageAnswer::No, app::MessageAnswer::Yes};
    bridge.formListDeleteSelected();
    EXPECT_TRUE(engine.calls.isEmpty());
    bridge.formListDeleteSelected();
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("remove a")});
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_EQ(fakes.messages.shown[0].text,
              QStringLiteral("There are 2 used by a. Are you sure you wish to delete formula: a"));
}

// From a fault: a stray Enter or Space answered the delete question and a
// formula was gone; the real box defaults to No.
struct StrayKeyCase {
    const char* label;
    bool clear;  // the "Clear the collection" question, else the delete one
    Qt::Key key;
};

// Printed by label only.
void PrintTo(const StrayKeyCase& c, std::ostream* os) { *os << c.label; }

class StrayKey : public BridgeNotices, public ::testing::WithParamInterface<StrayKeyCase> {};

TEST_P(StrayKey, on_the_real_question_keeps_the_formulas) {
    const StrayKeyCase& c = GetParam();
    app::QtMessageService real;
    state.services.messages = &real;
    bridge.formulaChanged(QStringLiteral("a"), 1);
    list.selected = QStringLiteral("K_a");
    qxtest::MessageBoxKey key(c.key);
    if (c.clear)
        EXPECT_FALSE(bridge.clearCollection());
    else
        bridge.formListDeleteSelected();
    ASSERT_TRUE(key.seen) << "no question was shown";
    EXPECT_EQ(key.defaultButton, QMessageBox::No);
    EXPECT_TRUE(engine.calls.isEmpty()) << engine.calls.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DeleteQuestions, StrayKey,
                         ::testing::Values(StrayKeyCase{"delete_enter", false, Qt::Key_Return},
                                           StrayKeyCase{"delete_space", false, Qt::Key_Space},
                                           StrayKeyCase{"clear_enter", true, Qt::Key_Return},
                                           StrayKeyCase{"clear_space", true, Qt::Key_Space}),
                         [](const auto& info) { return std::string(info.param.label); });

// With no selection nothing opens. Selecting " g " finds g's row after trimming. Mode 2 is passed
// through, with the formula from the editor engine and the description from the formula engine.
TEST_F(BridgeNotices, edit_selected_hands_the_row_to_the_dialog) {
    const std::vector<QStringList>& opened = recorded.opened;
    bridge.formListEditSelected(0);
    EXPECT_TRUE(opened.empty());
    engine.records[QStringLiteral("g")].values.description = QStringLiteral("gain");
    editor.records[QStringLiteral("g")].formula = QStringLiteral("3*4");
    bridge.formulaChanged(QStringLiteral("g"), 1);
    bridge.formulaChanged(QStringLiteral("g"), 3);
    bridge.formListSelectByName(QStringLiteral(" g "));
    bridge.formListEditSelected(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (QStringList{QStringLiteral("2"), QStringLiteral("g"), QStringLiteral("3*4"),
                                      QStringLiteral("gain")}));
}

// An empty collection returns false without a question. The fake engine removes nothing, yet each
// record is tried exactly once, the last row first. The question counts two formulas.
TEST_F(BridgeNotices, clearing_removes_each_record_once_the_last_row_first) {
    EXPECT_FALSE(bridge.clearCollection());  // empty: not even asked
    EXPECT_TRUE(fakes.messages.shown.empty());
    bridge.formulaChanged(QStringLiteral("a"), 1);
    bridge.formulaChanged(QStringLiteral("b"), 1);
    // The engine removes nothing: still one try for each record.
    fakes.messages.answers = {app::MessageAnswer::Yes};
    EXPECT_TRUE(bridge.clearCollection());
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("remove b"), QStringLiteral("remove a")}));
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("Clear the collection of 2 user-defined formula"));
}

// From a fault: a collection loaded while the question was open took the
// answer, and the delete hit a record of the same name there.
TEST_F(BridgeNotices, an_answer_about_a_collection_that_went_acts_on_nothing) {
    // The generation is read before the question and compared after it, so a change while the
    // question is open discards a Yes answer. That holds for both delete and clear, each posting
    // its reason at kRecordErrorLevel.
    int& generation = recorded.generationValue;
    generation = 1;
    bridge.formulaChanged(QStringLiteral("x"), 1);
    list.selected = QStringLiteral("K_x");
    // Runs while each question is shown, so the generation moves before the answer is read.
    fakes.messages.whileShown = [&generation] { ++generation; };
    fakes.messages.answers = {app::MessageAnswer::Yes, app::MessageAnswer::Yes};
    bridge.formListDeleteSelected();
    EXPECT_FALSE(bridge.clearCollection());
    EXPECT_TRUE(engine.calls.isEmpty());
    ASSERT_EQ(recorded.feedback.size(), 2);
    EXPECT_EQ(recorded.feedback[0], QStringLiteral("Formula x was not deleted: the collection changed while the question was open"));
    EXPECT_EQ(recorded.feedback[1], QStringLiteral("The collection was not cleared: the collection changed while the question was open"));
    EXPECT_EQ(recorded.levels.back(), kRecordErrorLevel);
    // The same collection after the question: the answer is taken.
    fakes.messages.whileShown = nullptr;
    fakes.messages.answers = {app::MessageAnswer::Yes};
    bridge.formListDeleteSelected();
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("remove x")});
}

// Record errors go to the feedback panel at the error level, never a box.
TEST_F(BridgeNotices, record_errors_show_at_the_error_level_and_success_clears) {
    engine.error = QStringLiteral("Cannot write Info to file");
    bridge.formulaNewRecord(QStringLiteral("a"), QStringLiteral("1"), QString(), DisplayOptions{});
    bridge.formulaUpdateRecord(QStringLiteral("a"), QStringLiteral("2"), QString(), DisplayOptions{});
    bridge.formulaRemove(QStringLiteral("a"));
    engine.error.clear();
    bridge.formulaRemove(QStringLiteral("a"));
    ASSERT_EQ(recorded.feedback.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorded.feedback[i], QStringLiteral("Cannot write Info to file"));
        EXPECT_EQ(recorded.levels[static_cast<size_t>(i)], 100);
    }
    EXPECT_EQ(recorded.feedback[3], QString());
    EXPECT_EQ(recorded.levels[3], 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

struct BaseNameCase {
    const char* path;
    const char* base;
};

void PrintTo(const BaseNameCase& c, std::ostream* os) { qxtest::printFields(os, c.path, c.base); }

class CollectionBaseName : public ::testing::TestWithParam<BaseNameCase> {};

// Only the last extension of the file's own name goes. "/my.dir/a" keeps its dotted folder, and
// the hidden ".local" folder is not mistaken for an extension. An empty path stays empty.
TEST_P(CollectionBaseName, drops_the_last_extension_of_the_file_name) {
    EXPECT_EQ(formCollectionBaseName(QString::fromLatin1(GetParam().path)), QString::fromLatin1(GetParam().base));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionBaseName,
    ::testing::Values(BaseNameCase{"/d/Quandrelix.QXC", "/d/Quandrelix"}, BaseNameCase{"/d/work.qxc", "/d/work"},
                      BaseNameCase{"/d/a.b.QXC", "/d/a.b"}, BaseNameCase{"/my.dir/a", "/my.dir/a"}, BaseNameCase{"/d/plain", "/d/plain"},
                      // A hidden data folder keeps its name.
                      BaseNameCase{"/home/u/.local/share/Quandrelix/Q.QXC", "/home/u/.local/share/Quandrelix/Q"},
                      BaseNameCase{"", ""}));

// With 1 the sentence is singular ("There is 1"). With 0 it starts directly with the question.
// Counts above 1 read "There are N".
TEST(DeletePrompt, one_user_is_singular_none_leaves_the_first_part_out) {
    EXPECT_EQ(deletePrompt(QStringLiteral("x"), 1),
              QStringLiteral("There is 1 used by x. Are you sure you wish to delete formula: x"));
    EXPECT_EQ(deletePrompt(QStringLiteral("x"), 0), QStringLiteral("Are you sure you wish to delete formula: x"));
}

// ---- Notices from the built engine

class BridgeEngine : public ::testing::Test {
protected:
    // A real engine from the built folder. The binding is declared before the wrappers and the
    // bridge that use it, so it is built first. Hooks are set before Init with the same file, so
    // captions name that collection.
    BridgeEngine()
        : binding(qxtest::builtEngineFolder()),
          formulas(binding),
          editor(binding),
          bridge(state, formulas, editor, colors) {
        bridge.setList(&list);
        recordHooks(bridge, recorded, data.file(QStringLiteral("c.QXC")));
        binding.Init(data.file(QStringLiteral("c.QXC")));
    }
    ~BridgeEngine() override {
        // Callbacks are cleared before Term. As the registering test shows, once they are cleared,
        // engine notices no longer reach the bridge, which is destroyed next.
        bridge.clearDllCallbacks();
        binding.Term();
    }
    // Reads a cell by column, using FormListColumn's value as the index.
    QString cell(const char* name, FormListColumn c) {
        return list.cell(formulaKey(QString::fromLatin1(name)), static_cast<int>(c));
    }

    qxtest::TempDir data;
    app::EngineBinding binding;
    BindingFormulaEngine formulas;
    BindingEditorEngine editor;
    app::AppState state;
    qxtest::PlainColors colors;
    FakeFormulaList list;
    Recorded recorded;
    FormulaBridge bridge;
};

// b depends on a, so a's used-by count is 1 and updating a to 4 re-evaluates b to 8.00. Angle unit
// 1 reads "Deg", and two places read "Decimal 2 places". Results are padded, hence trimmed. Only
// adds and removals reach the status line, and every feedback text is empty because all operations
// succeeded.
TEST_F(BridgeEngine, records_reach_the_list_and_their_dependants_follow) {
    bridge.setDllCallbacks();
    DisplayOptions o;
    o.decimalPlaces = 2;
    o.angleUnit = 1;
    ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("a"), QStringLiteral("2+3"), QStringLiteral("five"), o));
    ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("b"), QStringLiteral("a*2"), QString(), o));
    EXPECT_EQ(list.rowNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(cell("a", FormListColumn::Formula), QStringLiteral("2+3"));
    EXPECT_EQ(cell("a", FormListColumn::Description), QStringLiteral("five"));
    EXPECT_EQ(cell("a", FormListColumn::TrigUnits), QStringLiteral("Deg"));
    EXPECT_EQ(cell("a", FormListColumn::DisplayAs), QStringLiteral("Decimal 2 places"));
    EXPECT_EQ(cell("a", FormListColumn::UsedBy), QStringLiteral("1"));
    EXPECT_EQ(cell("b", FormListColumn::Result).trimmed(), QStringLiteral("10.00"));
    ASSERT_TRUE(bridge.formulaUpdateRecord(QStringLiteral("a"), QStringLiteral("4"), QString(), o));
    EXPECT_EQ(cell("b", FormListColumn::Result).trimmed(), QStringLiteral("8.00"));
    EXPECT_EQ(recorded.status, (QStringList{QStringLiteral("Added a"), QStringLiteral("Added b")}));
    EXPECT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 3u);
    bridge.formulaRemove(QStringLiteral("b"));
    EXPECT_EQ(list.rowNames(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(recorded.status.back(), QStringLiteral("Removed b"));
    for (const QString& f : recorded.feedback) EXPECT_TRUE(f.isEmpty()) << f.toStdString();
}

TEST_F(BridgeEngine, clearing_takes_every_row_and_entry_and_says_so_once) {
    app::FakeServices fakes;
    state.services = fakes.services();
    bridge.setDllCallbacks();
    const DisplayOptions o;
    ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("x1"), QStringLiteral("2"), QString(), o));
    ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("x2"), QStringLiteral("x1*2"), QString(), o));
    ASSERT_TRUE(bridge.formulaNewRecord(QStringLiteral("x3"), QStringLiteral("x2+x1"), QString(), o));
    // Cleared so that only what clearing produces is counted.
    recorded.captions.clear();
    recorded.status.clear();
    fakes.messages.answers = {app::MessageAnswer::Yes};
    // All three chained records go: no rows, no formulas left in the engine, and the menu is down
    // to its header. There is one caption, and one status line naming x1, which is removed last
    // because clearing starts from the last row.
    EXPECT_TRUE(bridge.clearCollection());
    EXPECT_EQ(list.rowCount(), 0);
    for (const char* name : {"x1", "x2", "x3"}) EXPECT_EQ(binding.GetFormula(QString::fromLatin1(name)), QString()) << name;
    EXPECT_EQ(bridge.userMenu(UserMenu::Variables).items.size(), 1u) << "the header alone";
    ASSERT_EQ(recorded.captions.size(), 1);
    EXPECT_TRUE(recorded.captions.front().endsWith(QStringLiteral("has 0 user-defined formula")));
    EXPECT_EQ(recorded.status, QStringList{QStringLiteral("Removed x1")});
}

// Records made before the callbacks are registered are announced by setDllCallbacks. After
// clearDllCallbacks, a new record reaches no row.
TEST_F(BridgeEngine, registering_announces_the_records_already_there) {
    binding.NewRec(QStringLiteral("x1"), QStringLiteral("1"), QString(), 0, 0, 0, 0);
    binding.NewRec(QStringLiteral("x2"), QStringLiteral("2"), QString(), 0, 0, 0, 0);
    EXPECT_EQ(list.rowCount(), 0);
    bridge.setDllCallbacks();
    EXPECT_EQ(list.rowCount(), 2);
    bridge.clearDllCallbacks();
    binding.NewRec(QStringLiteral("x3"), QStringLiteral("3"), QString(), 0, 0, 0, 0);
    EXPECT_EQ(list.rowCount(), 2);
}

TEST_F(BridgeEngine, an_engine_error_names_the_problem_and_a_bad_name_is_refused) {
    bridge.setDllCallbacks();
    // A name starting with a digit is refused: one non-empty feedback text and no row.
    EXPECT_FALSE(bridge.formulaNewRecord(QStringLiteral("1bad"), QStringLiteral("1"), QString(), DisplayOptions{}));
    ASSERT_EQ(recorded.feedback.size(), 1);
    EXPECT_FALSE(recorded.feedback[0].isEmpty());
    EXPECT_EQ(list.rowCount(), 0);
    {
        // The bridge keeps a parse error only while state.editorEvaluating is set, so the test
        // evaluation of "(1+2" runs inside this block.
        FlagGuard own(state.editorEvaluating);
        binding.FunctionStartTest([](const char*, int32_t) {}, QStringLiteral("(1+2"), QString(), 0, 0, 0);
    }
    EXPECT_TRUE(state.parseErrorText.startsWith(QStringLiteral(" #")));
    EXPECT_TRUE(state.parseErrorText.contains(QStringLiteral(" at pos ")));
}

// Ten menus. The first holds the "Conversion" header and its 30 tables. The rest each have an
// enabled header, and their entries after the headers total 128.
TEST_F(BridgeEngine, function_menus_hold_the_engines_thirty_tables_and_128_built_ins) {
    const std::vector<MenuArray> menus = bridge.buildFunctionMenus();
    ASSERT_EQ(menus.size(), 10u);
    EXPECT_EQ(menus[0].items.size(), 31u);  // "Conversion" and its 30 tables
    std::size_t builtIns = 0;
    for (std::size_t i = 1; i < menus.size(); ++i) {
        EXPECT_TRUE(menus[i].parentEnabled) << functionGroups()[i].group;
        builtIns += menus[i].items.size() - 1;
    }
    EXPECT_EQ(builtIns, 128u);
    // The sorted groups are in order of name.
    for (std::size_t i = 2; i < menus[1].items.size(); ++i)
        EXPECT_LE(menus[1].items[i - 1].tag.compare(menus[1].items[i].tag, Qt::CaseInsensitive), 0);
    const MenuArray specials = bridge.buildSpecialCharMenu();
    // The header's caption counts the special characters, excluding the header itself.
    EXPECT_EQ(specials.items[0].caption,
              QStringLiteral("Special characters (%1)").arg(specials.items.size() - 1));
}

// The editor's argument text for "max" yields the count 1, passed on with the bracket flag. An
// empty name inserts nothing.
TEST_F(BridgeNotices, a_function_menu_click_inserts_the_name_with_its_argument_count) {
    const QStringList& inserted = recorded.inserted;
    editor.args[QStringLiteral("max")] = QStringLiteral("(a,b)");
    bridge.insertFunctionFromMenu(QStringLiteral("max"), true);
    bridge.insertFunctionFromMenu(QString(), true);
    EXPECT_EQ(inserted, QStringList{QStringLiteral("max/1/1")});
}

}  // namespace

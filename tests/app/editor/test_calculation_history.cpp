// The calculation history over the built engine: pushing, stepping through,
// recalling, deleting and clearing entries in an equation box, the texts
// the menus show, and the history file kept between runs.

#include "editor/calculation_history.h"

#include "app_test_support.h"
#include "fake_equation_box.h"
#include "fake_services.h"

#include <QFile>
#include <QFileInfo>

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace qx;
using qxtest::FakeEquationBox;

// Answers every evaluation at once with "1", so nothing waits on a result.
struct QuietEvaluator : IEvaluator {
    void startTest(const QString&, const QString*, const DisplayOptions&, const ResultFn& onResult) override {
        onResult(QStringLiteral("1"), 0);
    }
};
struct NoNotifier : INotifier {
    void information(const QString&, const QString&) override {}
};
struct PlainColors : IResultColors {
    ResultStyle element(int) const override { return {}; }
};
// Keeps every menu state shown, with the latest at the back.
struct RecordingView : IHistoryView {
    std::vector<HistoryMenuState> shown;
    void showHistory(const HistoryMenuState& s) override { shown.push_back(s); }
};

// The view is set before init so the first menu state, which the empty-history test reads, is
// recorded. init and term bracket each test, and the destructor's term runs with whatever history
// is loaded at the end.
class HistoryTest : public ::testing::Test {
protected:
    HistoryTest() : engine(qxtest::builtEngineFolder()) {
        state.dataFolder = data.path();
        road.attach(EditorView::Editor, &box, nullptr);
        history.setView(&view);
        history.hooks().suppressUndo = [this](bool on) { suppressLog.push_back(on); };
        history.init(QStringLiteral("QXHist"));
    }
    ~HistoryTest() override { history.term(); }

    // Entries come newest first, so pushAll({"a", "b"}) reads as b, a.
    QStringList entries() { return history.menuState().entries; }
    void pushAll(std::initializer_list<const char*> list) {
        for (const char* e : list) history.push(QString::fromLatin1(e), state.defDisplayOptions);
    }

    qxtest::TempDir data;
    app::AppState state;
    QuietEvaluator evaluator;
    NoNotifier notifier;
    PlainColors colors;
    EvaluationRoad road{state, evaluator, notifier, colors};
    app::EngineBinding engine;
    BindingHistoryEngine historyEngine{engine};
    CalculationHistory history{state, road, historyEngine};
    RecordingView view;
    FakeEquationBox box;
    std::vector<bool> suppressLog;
};

TEST_F(HistoryTest, empty_history_disables_its_items_and_has_no_title) {
    ASSERT_FALSE(view.shown.empty());
    EXPECT_FALSE(view.shown.back().enabled);
    EXPECT_TRUE(view.shown.back().title.isEmpty());
    EXPECT_TRUE(view.shown.back().entries.isEmpty());
}

// The stored entry is trimmed, so "  1+2  " becomes "1+2". The box is emptied only when the flag
// is true. The title carries the entry count.
TEST_F(HistoryTest, push_takes_the_trimmed_text_and_clears_only_when_asked) {
    box.value = QStringLiteral("  1+2  ");
    history.pushTextBox(box, false);
    EXPECT_EQ(box.value, QStringLiteral("  1+2  "));
    box.value = QStringLiteral("3*4");
    history.pushTextBox(box, true);
    EXPECT_EQ(box.value, QString());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("3*4"), QStringLiteral("1+2")}));
    EXPECT_TRUE(view.shown.back().enabled);
    EXPECT_EQ(view.shown.back().title, QStringLiteral("Equation History (2)"));
}

// Text that is blank after trimming adds nothing and leaves the box as it was, even when clearing
// was asked for.
TEST_F(HistoryTest, blank_box_pushes_nothing_and_stays_as_it_is) {
    box.value = QStringLiteral("   ");
    history.pushTextBox(box, true);
    EXPECT_EQ(box.value, QStringLiteral("   "));
    EXPECT_EQ(history.count(), 0);
}

// Forty characters are kept whole; a forty-first cuts the text to the first forty plus "...". The
// run CR, LF, tab becomes a single space.
TEST(HistoryEntryText, is_cut_after_forty_characters) {
    const QString forty(40, u'7');
    EXPECT_EQ(historyEntryText(forty), forty);
    EXPECT_EQ(historyEntryText(forty + u'8'), forty + QStringLiteral("..."));
    EXPECT_EQ(historyEntryText(QStringLiteral("1+\r\n\t2")), QStringLiteral("1+ 2"));
}

// A bare name gets the data folder and ".QXH". A name that has an extension keeps it. An absolute
// path keeps its own folder but still gains ".QXH".
TEST(HistoryFilePath, adds_the_extension_and_the_data_folder) {
    EXPECT_EQ(historyFilePath(QStringLiteral("/d"), QStringLiteral("QXHist")), QStringLiteral("/d/QXHist.QXH"));
    EXPECT_EQ(historyFilePath(QStringLiteral("/d"), QStringLiteral("h.old")), QStringLiteral("/d/h.old"));
    EXPECT_EQ(historyFilePath(QStringLiteral("/d"), QStringLiteral("/e/mine")), QStringLiteral("/e/mine.QXH"));
}

// Rotating by +1 puts "a+1" and its options {2, 1, 3} in the box. Rotating by -1 brings back "b*2"
// and {6, 2, 0}. The box's own text is not added as an entry.
TEST_F(HistoryTest, page_up_then_page_down_returns_the_equation_with_its_options) {
    state.defDisplayOptions = {2, 1, 3};
    pushAll({"a+1"});
    state.defDisplayOptions = {6, 2, 0};
    box.value = QStringLiteral("b*2");
    history.rotateTextBox(box, +1);
    EXPECT_EQ(box.value, QStringLiteral("a+1"));
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{2, 1, 3}));
    history.rotateTextBox(box, -1);
    EXPECT_EQ(box.value, QStringLiteral("b*2"));
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{6, 2, 0}));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a+1")});
    // Each recall is written with the undo record held off.
    EXPECT_EQ(suppressLog, (std::vector<bool>{true, false, true, false}));
}

// n counts from 1 over newest-first entries c, b, a, so 2 picks b. "x" takes b's place at the
// front, and the caret sits at 1, the length of "b".
TEST_F(HistoryTest, pop_nth_exchanges_the_box_with_that_entry) {
    pushAll({"a", "b", "c"});  // entries c, b, a
    box.value = QStringLiteral("x");
    history.popNth(box, 2);
    EXPECT_EQ(box.value, QStringLiteral("b"));
    EXPECT_EQ(box.start, 1);  // caret at the end
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("a")}));
}

// Both 2, past the single entry, and 0 are ignored.
TEST_F(HistoryTest, pop_of_an_entry_no_longer_there_keeps_the_box) {
    pushAll({"a"});
    box.value = QStringLiteral("keep me");
    history.popNth(box, 2);
    history.popNth(box, 0);
    EXPECT_EQ(box.value, QStringLiteral("keep me"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a")});
}

// The cases run one after the other on the same history. "B " removes b, and then "zzz" matches
// nothing but still empties the box.
TEST_F(HistoryTest, clear_current_removes_the_entry_and_empties_the_box) {
    pushAll({"a", "b"});
    const struct {
        const char* boxText;
        QStringList left;
    } cases[] = {
        {"B ", {QStringLiteral("a")}},  // regardless of case and of the blanks a push drops
        {"zzz", {QStringLiteral("a")}},  // no such entry: the box is emptied all the same
    };
    for (const auto& c : cases) {
        box.value = QString::fromLatin1(c.boxText);
        history.clearCurrent(box);
        EXPECT_EQ(box.value, QString()) << c.boxText;
        EXPECT_EQ(entries(), c.left) << c.boxText;
        EXPECT_EQ(view.shown.back().entries, c.left) << c.boxText;
    }
}

// The question carries the entry count and defaults to No. Only a Yes answer empties the list and
// disables its items.
TEST_F(HistoryTest, delete_list_asks_and_only_yes_clears) {
    app::FakeMessageService messages;
    history.confirmClearAll(&messages, box);  // empty: nothing asked
    EXPECT_TRUE(messages.shown.empty());

    pushAll({"a", "b", "c"});
    messages.answers.push_back(app::MessageAnswer::No);
    history.confirmClearAll(&messages, box);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Delete history list of 3"));
    EXPECT_EQ(messages.shown[0].defaultButton, app::DefaultButton::No) << "a stray Enter keeps the list";
    EXPECT_EQ(history.count(), 3);

    messages.answers.push_back(app::MessageAnswer::Yes);
    history.confirmClearAll(&messages, box);
    EXPECT_EQ(history.count(), 0);
    EXPECT_FALSE(view.shown.back().enabled);
}

// term writes QXHist.QXH in the data folder, and init reads it back with the newest entry first
// and each entry's display options.
TEST_F(HistoryTest, the_file_keeps_the_entries_for_the_next_run) {
    state.defDisplayOptions = {3, 1, 5};
    pushAll({"1+1", "2+2"});
    history.term();
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("QXHist.QXH"))).isFile());
    history.init(QStringLiteral("QXHist"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("2+2"), QStringLiteral("1+1")}));
    state.defDisplayOptions = {};
    box.value = QString();
    history.popNth(box, 1);
    EXPECT_EQ(box.value, QStringLiteral("2+2"));
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{3, 1, 5}));
}

// 52 pushes into a capacity of 50 drop the two oldest, "1+0" and "2+0", leaving "52+0" first and
// "3+0" last.
TEST_F(HistoryTest, keeps_at_most_fifty_entries) {
    for (int i = 1; i <= 52; ++i) history.push(QStringLiteral("%1+0").arg(i), state.defDisplayOptions);
    EXPECT_EQ(history.count(), kHistoryCapacity);
    EXPECT_EQ(entries().front(), QStringLiteral("52+0"));
    EXPECT_EQ(entries().back(), QStringLiteral("3+0"));
}

// From a fault: on a full disk the history was rewritten at every end
// although nothing had changed, and its failure was told each time.
TEST_F(HistoryTest, an_end_without_a_change_writes_nothing) {
    // After the reload the file is deleted. A term with no change must not write it again. The
    // final init gives the destructor's term a loaded history.
    const QString file = data.file(QStringLiteral("QXHist.QXH"));
    pushAll({"12*7"});
    history.term();
    ASSERT_TRUE(QFileInfo(file).isFile());
    const QByteArray before = qxtest::readFile(file);
    ASSERT_TRUE(QFile::remove(file));
    qxtest::writeFile(file, before);
    history.init(QStringLiteral("QXHist"));
    ASSERT_EQ(entries(), QStringList{QStringLiteral("12*7")});
    ASSERT_TRUE(QFile::remove(file));
    history.term();
    EXPECT_FALSE(QFileInfo::exists(file)) << "read and left as it was";
    history.init(QStringLiteral("QXHist"));
}

// From a fault: the history's end saves without a word, so an unwritable
// history was lost on every run.
TEST_F(HistoryTest, a_history_that_cannot_be_saved_is_reported_once_with_its_file) {
    // A folder with content at the file's path makes the saves fail. Two failing ends, around a
    // reload and a new push, give exactly one report, and that report names the file.
    QStringList reports;
    history.hooks().reportSaveFailure = [&reports](const QString& m) { reports << m; };
    pushAll({"12*7"});
    const QString file = data.file(QStringLiteral("QXHist.QXH"));
    QDir().mkpath(file + QStringLiteral("/inside"));
    history.term();
    history.init(QStringLiteral("QXHist"));
    pushAll({"1+1"});
    history.term();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(file)) << reports[0].toStdString();
    history.init(QStringLiteral("QXHist"));
}

}  // namespace

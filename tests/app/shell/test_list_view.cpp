// The list helpers: column widths from the settings, sorting by clicks,
// finding a row by any text, the printout's lines, and Alt+P from the
// question to the opened file.

#include "shell/list_view.h"
#include "shell/list_view_widgets.h"
#include "shell/print_target.h"

#include "app_test_support.h"
#include "fake_services.h"
#include "shell/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>
#include "printed_cases.h"

namespace {

using namespace qx::app;

// Column widths are read and written through a Config on a temporary ini file, whose number check
// accepts plain numbers with a dot as separator. Sorting, searching and printing work either on a
// plain ListTable or on a live QTreeWidget. PrintListView ties the key check, a question through
// the fake message service, the file write and the shell open together, and reports one
// PrintOutcome. The ListTest fixture gives each test a fresh folder and reads the whole ini back
// as text, so assertions see exactly which keys were written. PrintTarget picks the printout name
// so that no file the program keeps is overwritten.
class ListTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    Config config{dir.file(QStringLiteral("Quandrelix.ini")), [](const QString& t) { return isPlainNumber(t, u'.'); }};
    QString ini() const { return QString::fromUtf8(qxtest::readFile(dir.file(QStringLiteral("Quandrelix.ini")))); }
};

// With no stored width the default is points times characters times twelve: 8 × 10 × 12 = 960.
TEST_F(ListTest, nothing_stored_gives_points_times_characters_times_twelve) {
    EXPECT_EQ(ListColumnWidth(config, QStringLiteral("lvFormulas"), QStringLiteral("Name"), 8, 10), 960);
    EXPECT_EQ(ini(), QString());  // a missing key is not written
}

// A width is looked up as the plain column key in the list's own section (Name under [lvFormulas])
// and as list name plus column in the current section (lvFormulasName under [General]); a valid
// value in the list's section wins, so 2000 beats 1500.
TEST_F(ListTest, the_list_section_wins_over_the_current_one) {
    qxtest::writeFile(dir.file(QStringLiteral("Quandrelix.ini")),
                      "[General]\r\nlvFormulasName=1500\r\nlvFormulasValue=\r\n[lvFormulas]\r\nName=2000\r\nValue=abc\r\n");
    EXPECT_EQ(ListColumnWidth(config, QStringLiteral("lvFormulas"), QStringLiteral("Name"), 8, 10), 2000);
    // Empty in the current section: the default is written back there; the
    // damaged value in the list's section is passed over and left alone.
    EXPECT_EQ(ListColumnWidth(config, QStringLiteral("lvFormulas"), QStringLiteral("Value"), 9, 5), 540);
    // The default here is 9 × 5 × 12 = 540, written under the combined key because that key
    // existed but was empty.
    EXPECT_TRUE(ini().contains(QStringLiteral("lvFormulasValue=540")));
    EXPECT_TRUE(ini().contains(QStringLiteral("Value=abc")));
}

// A saved width goes under the combined key lvPointsX, and a later read finds it there because the
// list's own section holds nothing.
TEST_F(ListTest, a_saved_width_reads_back) {
    ListViewSaveColumnWidth(config, QStringLiteral("lvPoints"), QStringLiteral("X"), 1234);
    EXPECT_TRUE(ini().contains(QStringLiteral("lvPointsX=1234")));
    EXPECT_EQ(ListColumnWidth(config, QStringLiteral("lvPoints"), QStringLiteral("X"), 8, 10), 1234);
}

// SortState pairs a column with a descending flag, written as {column, descending}.
struct ClickCase {
    const char* name;
    SortState before;
    int column;
    SortState after;
};

void PrintTo(const ClickCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Clicks : public ::testing::TestWithParam<ClickCase> {};

// Clicking the sorted column flips the direction; clicking another column moves the sort there and
// keeps the current direction.
TEST_P(Clicks, turn_or_move_the_sort) {
    EXPECT_EQ(ListViewColumnClick(GetParam().before, GetParam().column), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Sort, Clicks,
    ::testing::Values(ClickCase{"same_column_turns_round", {1, false}, 1, {1, true}},
                      ClickCase{"same_column_again_turns_back", {1, true}, 1, {1, false}},
                      ClickCase{"other_column_keeps_descending", {0, true}, 2, {2, true}},
                      ClickCase{"other_column_keeps_ascending", {2, false}, 0, {0, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared three-row table: the empty description in the last row tests padding of blank cells, and
// two formulas containing pi test that a search returns the first hit.
ListTable threeFormulas() {
    ListTable t;
    t.columns = {{"Name"}, {"Formula"}, {"Description"}};
    t.rows = {{"area", "pi*r^2", "Circle"}, {"vol", "4/3*pi*r^3", "Sphere volume"}, {"k", "1.5", ""}};
    return t;
}

// Matching is a case-insensitive substring search over every column of every row, returning the
// first row index or -1; an empty search text matches nothing rather than everything.
TEST(ListFind, matches_any_text_regardless_of_case) {
    const ListTable t = threeFormulas();
    EXPECT_EQ(ListViewFindRow(t, QStringLiteral("SPHERE")), 1);  // only a sub-item holds it
    EXPECT_EQ(ListViewFindRow(t, QStringLiteral("pi")), 0);       // the first of two
    EXPECT_EQ(ListViewFindRow(t, QStringLiteral("cube")), -1);
    EXPECT_EQ(ListViewFindRow(t, QString()), -1);
}

// Each call selects the next matching row after the current one and wraps to the top; pi is found
// in row 0 and, as PI, in row 2, so three calls land on 0, 2, 0, and a text with no hit leaves the
// selection where it was.
TEST(ListFind, each_search_goes_on_after_the_selected_row_and_wraps_round) {
    QTreeWidget list;
    list.setColumnCount(2);
    for (const auto& [name, formula] : {std::pair("area", "pi*r^2"), std::pair("k", "2"), std::pair("vol", "4/3*PI")})
        new QTreeWidgetItem(&list, QStringList{QString::fromLatin1(name), QString::fromLatin1(formula)});
    auto selected = [&list] { return list.indexOfTopLevelItem(list.currentItem()); };
    ListViewFindNext(list, QStringLiteral("pi"));
    EXPECT_EQ(selected(), 0);
    ListViewFindNext(list, QStringLiteral("pi"));
    EXPECT_EQ(selected(), 2);
    ListViewFindNext(list, QStringLiteral("pi"));
    EXPECT_EQ(selected(), 0);
    ListViewFindNext(list, QStringLiteral("none"));
    EXPECT_EQ(selected(), 0);
}

// current is the selected row index, -1 for none; row is the expected hit, -1 for none.
struct FindCase {
    const char* label;
    const char* text;
    int current;
    int row;
};

void PrintTo(const FindCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ListFindRow : public ::testing::TestWithParam<FindCase> {};

// The text ra sits in rate (row 1), Radius (row 2, in another case) and rate*3 (row 3), so the
// starting row alone decides which of them is found.
TEST_P(ListFindRow, finds) {
    ListTable table;
    table.columns = {{QStringLiteral("Name")}, {QStringLiteral("Formula")}};
    table.rows = {{QStringLiteral("area"), QStringLiteral("pi*r^2")},
                  {QStringLiteral("rate"), QStringLiteral("5/100")},
                  {QStringLiteral("Radius"), QStringLiteral("2")},
                  {QStringLiteral("tax"), QStringLiteral("rate*3")}};
    const FindCase& c = GetParam();
    EXPECT_EQ(ListViewFindRow(table, QString::fromLatin1(c.text), c.current), c.row);
}

// The search starts after current and wraps, returning current itself only when no other row
// matches: ra from row 3 wraps round to row 1, while tax from row 3 stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, ListFindRow,
    ::testing::Values(FindCase{"nothing_selected_starts_at_the_top", "ra", -1, 1},
                      FindCase{"goes_on_after_the_selected_row", "ra", 1, 2},
                      FindCase{"any_case_in_a_later_column", "RATE", 1, 3},
                      FindCase{"sub_item_text", "R^2", -1, 0},
                      FindCase{"wraps_to_a_hit_before_the_selection", "ra", 3, 1},
                      FindCase{"wraps_past_the_last_row", "area", 2, 0},
                      FindCase{"only_the_selected_row_holds_it_stays", "tax", 3, 3},
                      FindCase{"only_the_selected_first_row_holds_it", "pi", 0, 0},
                      FindCase{"no_hit_with_a_selection", "zzz", 2, -1},
                      FindCase{"no_hit", "zzz", -1, -1},
                      FindCase{"empty_text", "", -1, -1}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.label); });

// A fixed time keeps the header line comparable; it prints year first, zero-padded, with a dash
// before the time.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(9, 7, 2));

// The header line counts the rows (3 formula), then each cell is padded to the widest text of its
// column, header included, and followed by " | "; a dash rule as wide as each column ends the
// list. Example: the Formula column is 10 wide because 4/3*pi*r^3 has 10 characters, so Formula
// gets four trailing spaces.
TEST(ListPrint, lines_are_padded_to_the_widest_text_of_each_column) {
    const QStringList lines = ListPrintLines(threeFormulas(), QStringLiteral("Demo UDF Collection"), kWhen);
    EXPECT_EQ(lines, (QStringList{
                         "Demo UDF Collection : 3 formula on 2024/03/05-09:07:02",
                         "Name | Formula    | Description   | ",
                         "area | pi*r^2     | Circle        | ",
                         "vol  | 4/3*pi*r^3 | Sphere volume | ",
                         "k    | 1.5        |               | ",
                         "---- | ---------- | ------------- | ",
                     }));
}

// Hiding a column drops it from the header, every row and the rule, so lines[1] and lines[5] hold
// only two cells.
TEST(ListPrint, a_hidden_column_is_left_out_of_every_line) {
    ListTable t = threeFormulas();
    t.columns[1].hidden = true;
    const QStringList lines = ListPrintLines(t, QStringLiteral("L"), kWhen);
    EXPECT_EQ(lines[1], QStringLiteral("Name | Description   | "));
    EXPECT_EQ(lines[5], QStringLiteral("---- | ------------- | "));
}

// With no rows the count reads 0 and each column is as wide as its one-letter header, giving just
// the title, header and rule.
TEST(ListPrint, an_empty_list_has_its_header_and_rule) {
    ListTable t;
    t.columns = {{"X"}, {"Y"}};
    EXPECT_EQ(ListPrintLines(t, QStringLiteral("Graph point values for x^2"), kWhen),
              (QStringList{"Graph point values for x^2 : 0 formula on 2024/03/05-09:07:02", "X | Y | ", "- | - | "}));
}

// shift uses the bits 1, 2 and 4 for Shift, Ctrl and Alt; key is a virtual-key code, so 'P' is the
// letter key and 112 is F1.
struct KeyCase {
    const char* name;
    int key;
    int shift;
    bool prints;
};

void PrintTo(const KeyCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PrintKeys : public ::testing::TestWithParam<KeyCase> {};

// Only P with the Alt bit set prints: Alt with Shift (5) still counts, while no modifier or Ctrl
// alone does not.
TEST_P(PrintKeys, only_alt_p) { EXPECT_EQ(IsListPrintKey(GetParam().key, GetParam().shift), GetParam().prints); }

INSTANTIATE_TEST_SUITE_P(Keys, PrintKeys,
                         ::testing::Values(KeyCase{"alt_p", 'P', 4, true}, KeyCase{"alt_shift_p", 'P', 5, true},
                                           KeyCase{"plain_p", 'P', 0, false}, KeyCase{"ctrl_p", 'P', 2, false},
                                           KeyCase{"alt_f1_is_not_p", 112, 4, false},
                                           KeyCase{"alt_o", 'O', 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fakes record shown messages and opened URLs and hand back queued answers in order; the
// printout is named after the list, Demo.Lst in the given folder.
class PrintTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    FakeServices fakes;
    Services services = fakes.services();
    QString file() const { return dir.file(QStringLiteral("Demo.Lst")); }
};

// One Yes is queued for the question; when the file does not exist yet the question names it by
// its bare name, and the shell is asked to open the written file as a local-file URL.
TEST_F(PrintTest, alt_p_answered_yes_writes_the_table_and_opens_it) {
    fakes.messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("Demo UDF Collection"), QStringLiteral("Demo"), dir.path(),
                            'P', 4, services, kWhen),
              PrintOutcome::Viewed);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("Print (Demo.Lst) and View the list Demo UDF Collection"));
    // UTF-8 with CR LF line ends, byte for byte.
    EXPECT_EQ(qxtest::readFile(file()), QByteArray("Demo UDF Collection : 3 formula on 2024/03/05-09:07:02\r\n"
                                                   "Name | Formula    | Description   | \r\n"
                                                   "area | pi*r^2     | Circle        | \r\n"
                                                   "vol  | 4/3*pi*r^3 | Sphere volume | \r\n"
                                                   "k    | 1.5        |               | \r\n"
                                                   "---- | ---------- | ------------- | \r\n"));
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0], QUrl::fromLocalFile(file()));
}

// A No answer stops before writing, so neither the file nor an open request appears.
TEST_F(PrintTest, answered_no_writes_nothing) {
    fakes.messages.answers.push_back(MessageAnswer::No);
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.path(), 'P', 4, services),
              PrintOutcome::Declined);
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(fakes.shell.opened.empty());
}

// Shift bits 0 mean P without Alt, so no question is shown and no answer needs queueing.
TEST_F(PrintTest, another_key_asks_nothing) {
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.path(), 'P', 0, services),
              PrintOutcome::NotAsked);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(PrintTest, a_file_that_cannot_be_written_is_reported_and_the_old_one_not_opened) {
    // The folder does not exist, and an old printout stands where the
    // caller might look.
    fakes.messages.answers.push_back(MessageAnswer::Yes);
    // The folder passed lies under the temp dir but was never made, so the write fails; the second
    // message, after the question, reports it and nothing is opened.
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.file(QStringLiteral("gone")),
                            'P', 4, services),
              PrintOutcome::WriteFailed);
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_TRUE(fakes.messages.shown[1].text.startsWith(QStringLiteral("Cannot write ")));
    EXPECT_TRUE(fakes.shell.opened.empty());
}

// ViewTextFile reports a refusing shell with a message naming the file, titled with the program
// name, and returns false; for a file that does not exist it returns false without a message or an
// open request, so both counts stay at 1.
TEST_F(PrintTest, no_viewer_is_reported_and_a_missing_file_passed_over) {
    qxtest::writeFile(file(), "x\n");
    fakes.shell.succeed = false;
    EXPECT_FALSE(ViewTextFile(fakes.shell, fakes.messages, file()));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("Cannot find a suitable viewer for ") + file());
    EXPECT_EQ(fakes.messages.shown[0].title, QStringLiteral("Quandrelix"));
    EXPECT_FALSE(ViewTextFile(fakes.shell, fakes.messages, dir.file(QStringLiteral("none.Lst"))));
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.shell.opened.size(), 1u);
}

// When the list's own name is a kept file, the printout goes to Demo.Lst.Lst beside it, the kept
// file is left byte for byte, and both the question and the open name the new path in full.
TEST_F(PrintTest, a_kept_file_of_the_lists_name_stays_and_the_list_goes_beside_it) {
    qxtest::writeFile(file(), "a collection\n");
    fakes.kept.files = {file()};
    fakes.messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.path(), 'P', 4, services,
                            kWhen),
              PrintOutcome::Viewed);
    EXPECT_EQ(qxtest::readFile(file()), QByteArray("a collection\n"));
    const QString beside = dir.file(QStringLiteral("Demo.Lst.Lst"));
    EXPECT_TRUE(qxtest::readFile(beside).startsWith("L : 3 formula on 2024/03/05-09:07:02\r\n"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
              (QStringLiteral("Print (") + beside + QStringLiteral(") and View the list L")).toStdString());
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0], QUrl::fromLocalFile(beside));
}

// An existing file that is not kept makes the question add its absolute path and a warning that it
// will be replaced; declining leaves it untouched, and a later Yes overwrites it.
TEST_F(PrintTest, the_question_names_an_existing_file_that_will_be_replaced) {
    qxtest::writeFile(file(), "an older list\n");
    fakes.messages.answers.push_back(MessageAnswer::No);
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.path(), 'P', 4, services),
              PrintOutcome::Declined);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text.toStdString(),
              (QStringLiteral("Print (Demo.Lst) and View the list L\n\nThe file ") + QFileInfo(file()).absoluteFilePath() +
               QStringLiteral(" exists and will be replaced."))
                  .toStdString());
    EXPECT_EQ(qxtest::readFile(file()), QByteArray("an older list\n"));
    fakes.messages.answers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(PrintListView(threeFormulas(), QStringLiteral("L"), QStringLiteral("Demo"), dir.path(), 'P', 4, services),
              PrintOutcome::Viewed);
    EXPECT_TRUE(qxtest::readFile(file()).startsWith("L : 3 formula on "));
}

// Where a printout wanted at `wanted` goes when the program keeps the
// files `keep` makes.
struct TargetCase {
    // keep creates whatever the case needs in the test's folder and returns the kept paths; wanted
    // and target are relative to that same folder.
    const char* label;
    const char* wanted;
    std::function<QStringList(const qxtest::TempDir&)> keep;
    const char* target;
};

void PrintTo(const TargetCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class PrintTargets : public ::testing::TestWithParam<TargetCase> {};

// Each case gets a fresh folder, so links and files made by keep cannot reach other cases.
TEST_P(PrintTargets, never_a_kept_file) {
    qxtest::TempDir dir;
    const TargetCase& c = GetParam();
    const QStringList kept = c.keep(dir);
    EXPECT_EQ(PrintTarget(dir.file(QString::fromLatin1(c.wanted)), kept).toStdString(),
              dir.file(QString::fromLatin1(c.target)).toStdString());
}

// Writes a small file so that a kept path exists on disk, and returns its full path.
QString written(const qxtest::TempDir& dir, const char* name) {
    const QString path = dir.file(QString::fromLatin1(name));
    qxtest::writeFile(path, "kept\n");
    return path;
}

// A wanted path is moved aside when it names a kept file by any route: the same path, a path
// through .., a hard or symbolic link, or a kept path that does not exist yet reached through a
// linked folder. The new name appends .Lst to the kept file's own path (the history, the settings,
// the alias spelling) and repeats while that name is kept too, so mine.Lst becomes
// mine.Lst.Lst.Lst.
INSTANTIATE_TEST_SUITE_P(
    Files, PrintTargets,
    ::testing::Values(
        TargetCase{"none_of_the_kept_files", "mine.Lst",
                   [](const qxtest::TempDir& d) { return QStringList{written(d, "mine.QXC"), d.file("QXHist.QXH")}; },
                   "mine.Lst"},
        TargetCase{"the_kept_file_itself", "mine.Lst",
                   [](const qxtest::TempDir& d) { return QStringList{written(d, "mine.Lst")}; }, "mine.Lst.Lst"},
        TargetCase{"another_spelling_of_it", "sub/../mine.Lst",
                   [](const qxtest::TempDir& d) {
                       // The sub folder must exist for sub/.. to resolve back to the test folder.
                       QDir(d.path()).mkdir(QStringLiteral("sub"));
                       return QStringList{written(d, "mine.Lst")};
                   },
                   "mine.Lst.Lst"},
        TargetCase{"a_hard_link_to_the_history", "mine.Lst",
                   [](const qxtest::TempDir& d) {
                       // mine.Lst becomes a second name for the history file, so only comparing
                       // file identity can catch it; the list also holds a kept name that does not
                       // exist on disk.
                       const QString history = written(d, "QXHist.QXH");
                       ::link(QFile::encodeName(history).constData(), QFile::encodeName(d.file("mine.Lst")).constData());
                       return QStringList{d.file("Quandrelix.QXC"), history};
                   },
                   "QXHist.QXH.Lst"},
        TargetCase{"a_symbolic_link_to_the_settings", "mine.Lst",
                   [](const qxtest::TempDir& d) {
                       const QString settings = written(d, "Quandrelix.ini");
                       // mine.Lst is a symbolic link to the settings file, so it must be resolved
                       // before comparing.
                       QFile::link(settings, d.file("mine.Lst"));
                       return QStringList{settings};
                   },
                   "Quandrelix.ini.Lst"},
        TargetCase{"a_kept_file_not_written_yet", "hist.Lst",
                   [](const qxtest::TempDir& d) { return QStringList{d.file("hist.Lst")}; }, "hist.Lst.Lst"},
        TargetCase{"a_kept_file_not_written_yet_named_through_a_linked_folder", "real/hist.Lst",
                   [](const qxtest::TempDir& d) {
                       // hist.Lst exists under neither name, so the match must come from resolving
                       // the alias folder to real rather than from the file itself.
                       QDir(d.path()).mkdir(QStringLiteral("real"));
                       QFile::link(d.file("real"), d.file("alias"));
                       return QStringList{d.file("alias/hist.Lst")};
                   },
                   "alias/hist.Lst.Lst"},
        TargetCase{"the_name_beside_it_kept_too", "mine.Lst",
                   [](const qxtest::TempDir& d) {
                       // Both mine.Lst and its first aside name are kept, so one more .Lst is
                       // appended.
                       return QStringList{written(d, "mine.Lst.Lst"), written(d, "mine.Lst")};
                   },
                   "mine.Lst.Lst.Lst"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ListTest, a_tree_widget_takes_columns_sorts_finds_and_prints) {
    QTreeWidget list;
    list.setObjectName(QStringLiteral("lvFormulas"));
    QFont f = list.font();
    f.setPointSize(8);
    list.setFont(f);
    // AddListColumn returns the index of the new column, taking its stored width from the section
    // and key built from the widget's object name and the column title.
    EXPECT_EQ(AddListColumn(list, config, QStringLiteral("Name"), 10), 0);
    EXPECT_EQ(AddListColumn(list, config, QStringLiteral("Formula"), 20), 1);
    EXPECT_EQ(list.columnCount(), 2);
    // The default width 8 × 10 × 12 = 960 is turned into pixels by dividing by 15, giving 64.
    EXPECT_EQ(list.columnWidth(0), 960 / 15);
    for (const auto& [name, formula] : {std::pair("b", "2"), std::pair("a", "sqrt(9)"), std::pair("c", "3")})
        new QTreeWidgetItem(&list, QStringList{QString::fromLatin1(name), QString::fromLatin1(formula)});
    // {0, true} sorts column 0 descending, so c comes first, and the header's sort indicator must
    // show the same column and order.
    ListViewApplySort(list, {0, true});
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("c"));
    EXPECT_EQ(list.header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // The search ignores case and reads every column, so SQRT finds the formula sqrt(9) and
    // selects row a.
    ListViewFindNext(list, QStringLiteral("SQRT"));
    EXPECT_EQ(list.currentItem()->text(0), QStringLiteral("a"));
    list.setColumnWidth(0, 100);
    // Saving multiplies the pixel width back by 15: 100 × 15 = 1500 under lvFormulasName.
    ListViewSaveColumnWidth(list, config, 0);
    EXPECT_TRUE(ini().contains(QStringLiteral("lvFormulasName=1500")));
    list.setColumnHidden(1, true);
    // ListViewTable copies the hidden flag and every row, so a printout of the widget can leave
    // the hidden column out.
    const ListTable t = ListViewTable(list);
    EXPECT_TRUE(t.columns[1].hidden);
    EXPECT_EQ(t.rows.size(), 3u);
}

}  // namespace

// The formula list's rows over the list view: rows added and removed in a
// bulk reach the view at its end, in one pass, as if made one by one; the
// bridge's notices build the same rows either way.

#include "collection/formula_list_widget.h"

#include "fake_editor_engine.h"
#include "fake_formula_list.h"
#include "shell/color_scheme.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

class ListRows : public ::testing::Test {
protected:
    ListRows() : rows(view) {
        view.setColumnCount(2);
        view.sortItems(0, Qt::AscendingOrder);
    }
    void add(const char* name) {
        rows.addRow(key(name));
        rows.setRowName(key(name), QString::fromLatin1(name));
    }
    static QString key(const char* name) { return QStringLiteral("K_") + QString::fromLatin1(name); }
    QStringList shown() const {
        QStringList names;
        for (int i = 0; i < view.topLevelItemCount(); ++i) names << view.topLevelItem(i)->text(0);
        return names;
    }

    FormulaTreeWidget view;
    TreeFormulaList rows;
};

// Before the bulk the view shows m and x in ascending order. Inside the bulk z and a are added, x
// is removed, q is added, given a cell and removed again, and a's column 1 is set. The view still
// shows m and x, but hasRow already sees the new state. After endBulk the view shows a, m and z, q
// never appears, a keeps the cell set during the bulk, and m is still selected.
TEST_F(ListRows, a_bulk_reaches_the_view_at_its_end_sorted_with_the_current_row_kept) {
    add("x");
    add("m");
    rows.selectRow(key("m"));
    rows.beginBulk();
    add("z");
    add("a");
    rows.removeRow(key("x"));
    add("q");
    rows.setCell(key("q"), 1, QStringLiteral("5"));
    rows.removeRow(key("q"));
    rows.setCell(key("a"), 1, QStringLiteral("7"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("m"), QStringLiteral("x")}));
    EXPECT_TRUE(rows.hasRow(key("a")));
    EXPECT_FALSE(rows.hasRow(key("x")));
    rows.endBulk();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("z")}));
    EXPECT_EQ(rows.cell(key("a"), 1), QStringLiteral("7"));
    EXPECT_EQ(rows.selectedKey(), key("m"));
}

// Unlike the test above, this bulk only adds rows. The new rows q and a must fall around m and x,
// and the current item must still carry the selection flag, not just be the current one.
TEST_F(ListRows, rows_a_bulk_only_adds_sort_in_among_those_in_view_and_the_current_row_stays) {
    add("m");
    add("x");
    rows.selectRow(key("x"));
    rows.beginBulk();
    add("q");
    add("a");
    rows.endBulk();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("q"), QStringLiteral("x")}));
    EXPECT_EQ(rows.selectedKey(), key("x"));
    EXPECT_TRUE(view.currentItem()->isSelected());
}

// Sorting by column 1 in descending order gives c(9), x(7), k(5), with a, which never got column 1
// text, after them. Lowering c to 1 moves it behind k to index 2, still ahead of a, and the
// selection follows the moved row.
TEST_F(ListRows, a_row_goes_to_its_place_when_its_sorting_text_changes) {
    for (const char* name : {"k", "c", "x", "a"}) add(name);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("k"), QStringLiteral("x")}));
    rows.selectRow(key("c"));
    view.sortItems(1, Qt::DescendingOrder);
    rows.setCell(key("k"), 1, QStringLiteral("5"));
    rows.setCell(key("c"), 1, QStringLiteral("9"));
    rows.setCell(key("x"), 1, QStringLiteral("7"));
    EXPECT_EQ(shown().mid(0, 3), (QStringList{QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("k")}));
    rows.setCell(key("c"), 1, QStringLiteral("1"));
    EXPECT_EQ(shown().mid(0, 2), (QStringList{QStringLiteral("x"), QStringLiteral("k")}));
    EXPECT_EQ(shown().indexOf(QStringLiteral("c")), 2);
    EXPECT_EQ(rows.selectedKey(), key("c")) << "the moved row stays the current one";
}

// Names sort as people read them, without regard to case ("bad1" before
// "Tom"); names equal but for case keep a fixed order, capitals first. The
// same whether the rows come one at a time, in a bulk or from the view's
// own sort.
struct CaseOrder {
    const char* name;
    Qt::SortOrder order;
    QStringList expected;
};

// Prints only the case name, so gtest's output names the case instead of dumping the struct.
void PrintTo(const CaseOrder& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class NamesWithoutCase : public ListRows, public ::testing::WithParamInterface<CaseOrder> {
protected:
    // Runs after the ListRows constructor and replaces its ascending sort with the case's order.
    void SetUp() override { view.sortItems(0, GetParam().order); }
    // Alpha and alpha differ only in case, and b is a prefix of bad1, so both the case-tie rule
    // and prefix ordering are exercised.
    static constexpr const char* kNames[] = {"Tom", "bad1", "alpha", "Zed", "Alpha", "b"};
};

TEST_P(NamesWithoutCase, one_row_at_a_time) {
    for (const char* name : kNames) add(name);
    EXPECT_EQ(shown(), GetParam().expected);
}

// The view holds m before the bulk, and the bulk removes it, so endBulk must handle a removal and
// six additions together, leaving only kNames.
TEST_P(NamesWithoutCase, in_one_bulk) {
    add("m");
    rows.beginBulk();
    rows.removeRow(key("m"));
    for (const char* name : kNames) add(name);
    rows.endBulk();
    EXPECT_EQ(shown(), GetParam().expected);
}

// Sorting the other way first and then back makes the view's own sort, not insertion, decide the
// final order.
TEST_P(NamesWithoutCase, in_the_view_s_own_sort) {
    for (const char* name : kNames) add(name);
    view.sortItems(0, GetParam().order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    view.sortItems(0, GetParam().order);
    EXPECT_EQ(shown(), GetParam().expected);
}

// The descending list is the exact reverse of the ascending one, so alpha comes before Alpha
// there. The generator names each instance by its case name.
INSTANTIATE_TEST_SUITE_P(
    Orders, NamesWithoutCase,
    ::testing::Values(CaseOrder{"ascending", Qt::AscendingOrder, {"Alpha", "alpha", "b", "bad1", "Tom", "Zed"}},
                      CaseOrder{"descending", Qt::DescendingOrder, {"Zed", "Tom", "bad1", "b", "alpha", "Alpha"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner endBulk does not publish anything, so b's removal stays hidden and the count is still
// 2. Only the outer endBulk applies both removals. A later add then shows immediately again.
TEST_F(ListRows, nested_bulks_end_with_the_outer_one_and_emptying_leaves_nothing) {
    add("b");
    add("c");
    rows.beginBulk();
    rows.beginBulk();
    rows.removeRow(key("b"));
    rows.endBulk();
    EXPECT_EQ(view.topLevelItemCount(), 2);
    rows.removeRow(key("c"));
    rows.endBulk();
    EXPECT_EQ(view.topLevelItemCount(), 0);
    add("d");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("d")});
}

// The removals cover a row from before the bulk, the current row c, and n, which was added inside
// the same bulk. Afterwards the view has no current item, selectedKey is an empty QString, and a
// key can be reused.
TEST_F(ListRows, a_bulk_that_takes_every_row_also_the_current_and_new_ones_leaves_nothing_behind) {
    add("b");
    add("c");
    rows.selectRow(key("c"));
    rows.beginBulk();
    add("n");
    for (const char* name : {"b", "c", "n"}) rows.removeRow(key(name));
    rows.endBulk();
    EXPECT_EQ(view.topLevelItemCount(), 0);
    EXPECT_EQ(view.currentItem(), nullptr);
    EXPECT_EQ(rows.selectedKey(), QString());
    for (const char* name : {"b", "c", "n"}) EXPECT_FALSE(rows.hasRow(key(name))) << name;
    add("c");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("c")});
}

// A second list over the same view is destroyed with its bulk still open. Its pending row must not
// reach the view.
TEST_F(ListRows, rows_of_an_unfinished_bulk_go_with_the_list) {
    auto other = std::make_unique<TreeFormulaList>(view);
    other->beginBulk();
    other->addRow(key("lost"));
    other.reset();
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

// ---- The same records announced in one batch and one by one

// A colour per element; errors and negatives bold, so that weights differ.
struct ElementColors : IResultColors {
    uint32_t base = 0x100u;
    // The foreground is base plus the index, so with base 0x100 index 5 gives 0x105. Only indices
    // 2 and 5 are bold.
    ResultStyle element(int index) const override {
        ResultStyle s;
        s.fore = base + static_cast<uint32_t>(index);
        s.bold = index == 2 || index == 5;
        return s;
    }
};

// What the user sees of a list: each row in order with every cell's text
// (and whether it was ever written), its tag, the weights and colours.
std::vector<std::string> seen(const QTreeWidget& view) {
    std::vector<std::string> rows;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = view.topLevelItem(i);
        QStringList row;
        for (int c = 0; c < view.columnCount(); ++c)
            row << (item->data(c, Qt::DisplayRole).isValid() ? item->text(c) : QStringLiteral("<none>"));
        // The tag is read from UserRole + 1 of column 0.
        row << QStringLiteral("tag=") + item->data(0, Qt::UserRole + 1).toString();
        row << QStringLiteral("name bold=%1").arg(item->font(0).bold());
        const int result = static_cast<int>(FormListColumn::Result);
        row << QStringLiteral("result bold=%1").arg(item->font(result).bold());
        row << QStringLiteral("result colour=") + item->foreground(result).color().name();
        row << QStringLiteral("result aligned=%1").arg(item->textAlignment(result));
        rows.push_back(row.join(u'|').toStdString());
    }
    return rows;
}

struct SortCase {
    const char* name;
    FormListColumn column;
    Qt::SortOrder order;
};

void PrintTo(const SortCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RowsEitherWay : public ::testing::TestWithParam<SortCase> {
protected:
    RowsEitherWay() {
        // Ties, names differing only in case, empty descriptions (a cell
        // never written sorts after every written one), errors and negatives.
        struct Row {
            const char* name;
            const char* value;
            const char* description;
            int status;
        };
        // Ten rows, with repeated values 5 and -1, descriptions alpha and Alpha, and several empty
        // descriptions, so each sort column has ties to break.
        const Row table[] = {
            {"b", "5", "", 0},       {"B", "5", "alpha", 0},  {"a10", "-1", "Alpha", -1},
            {"a2", "#D/Z (divide by zero)", "", 100},       {"zed", "5", "alpha", 0},
            {"c", "", "", 0},        {"m", "12", "beta", 0},   {"k", "-1", "", -1},
            {"e", "5", "alpha", 0},  {"A", "0", "zulu", 0},
        };
        // Each name gets an engine record and an editor formula, such as "b*2". dependantCount is
        // the name's length, e.g. 3 for "a10".
        for (const Row& r : table) {
            const QString name = QString::fromLatin1(r.name);
            names << name;
            // operator[] creates the record for a new name before its fields are filled.
            auto& record = engine.records[name];
            record.type = QStringLiteral("user-defined variable");
            record.values.value = QString::fromLatin1(r.value);
            record.values.description = QString::fromLatin1(r.description);
            record.values.status = r.status;
            record.values.dependantCount = static_cast<int>(name.size());
            editor.records[name].formula = name + QStringLiteral("*2");
        }
    }

    // A list view sorted as the case says, its rows made by the bridge.
    struct Shown {
        // Both Shown objects in a test use the fixture's one state, engine, editor and colours.
        // This is why a change to colors.base reaches both bridges.
        explicit Shown(RowsEitherWay& t) : bridge(t.state, t.engine, t.editor, t.colors), rows(view) {
            view.setColumnCount(kFormListColumnCount);
            // GetParam is static, so the nested struct can read the current sort case.
            view.sortItems(static_cast<int>(GetParam().column), GetParam().order);
            // Links the bridge to this list so its notices build rows in this view.
            bridge.setList(&rows);
            // A fixed clock keeps any time-based text equal between the two lists being compared.
            bridge.hooks().now = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)); };
        }
        FormulaBridge bridge;
        FormulaTreeWidget view;
        TreeFormulaList rows;
    };

    // The batch object lives across both loops, so every name gets notice 1 before any gets notice
    // 3, and all of it falls inside one batch.
    void announceInOneBatch(FormulaBridge& bridge) {
        FormulaBridge::UserMenuBatch batch(bridge);
        for (const QString& name : names) bridge.formulaChanged(name, 1);
        for (const QString& name : names) bridge.formulaChanged(name, 3);
    }
    // Without a batch, each name gets both notices before the next name is handled.
    void announceOneByOne(FormulaBridge& bridge) {
        for (const QString& name : names) {
            bridge.formulaChanged(name, 1);
            bridge.formulaChanged(name, 3);
        }
    }

    QStringList names;
    app::AppState state;
    qxtest::FakeFormulaEngine engine;
    qxtest::FakeEditorEngine editor;
    ElementColors colors;
};

TEST_P(RowsEitherWay, one_batch_shows_the_rows_made_one_by_one_in_the_views_own_order) {
    // Two separate views over the same records, so only the way notices arrive differs.
    Shown batch(*this), single(*this);
    announceInOneBatch(batch.bridge);
    announceOneByOne(single.bridge);
    const std::vector<std::string> rows = seen(batch.view);
    // One row per name, so nothing was lost or doubled in the batch.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(names.size()));
    EXPECT_EQ(rows, seen(single.view));
    // The view's own sort of the same rows leaves them where they are.
    batch.view.sortItems(static_cast<int>(GetParam().column), GetParam().order);
    EXPECT_EQ(seen(batch.view), rows);
}

TEST_P(RowsEitherWay, a_new_colour_scheme_reaches_every_row_also_those_of_a_batch) {
    Shown batch(*this), single(*this);
    announceInOneBatch(batch.bridge);
    announceOneByOne(single.bridge);
    // The base changes only after both lists are built, so the new colours can arrive only through
    // formListUpdateResultCells.
    colors.base = 0x30000u;
    batch.bridge.formListUpdateResultCells();
    single.bridge.formListUpdateResultCells();
    const std::vector<std::string> rows = seen(batch.view);
    EXPECT_EQ(rows, seen(single.view));
    const int result = static_cast<int>(FormListColumn::Result);
    // Masking with 0xFFFF00 drops the low byte, which holds the element index, so each row's
    // colour must start from the new base 0x30000.
    for (int i = 0; i < batch.view.topLevelItemCount(); ++i)
        EXPECT_EQ(app::fromQColor(batch.view.topLevelItem(i)->foreground(result).color()) & 0xFFFF00u, 0x30000u)
            << rows[static_cast<std::size_t>(i)];
}

// Each RowsEitherWay test runs under five sorts, named by the case.
INSTANTIATE_TEST_SUITE_P(
    SortedBy, RowsEitherWay,
    ::testing::Values(SortCase{"name_ascending", FormListColumn::Name, Qt::AscendingOrder},
                      SortCase{"name_descending", FormListColumn::Name, Qt::DescendingOrder},
                      SortCase{"description_ascending", FormListColumn::Description, Qt::AscendingOrder},
                      SortCase{"description_descending", FormListColumn::Description, Qt::DescendingOrder},
                      SortCase{"result_descending", FormListColumn::Result, Qt::DescendingOrder}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

}  // namespace

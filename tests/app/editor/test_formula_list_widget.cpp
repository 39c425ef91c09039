// The formula list's rows over the list view: rows added and removed in a
// bulk reach the view at its end, in one pass, as if made one by one.

#include "editor/formula_list_widget.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class ListRows : public ::testing::Test {
protected:
    // The members are built in declaration order, so view exists before rows is built over it, and
    // rows is destroyed before view.
    ListRows() : rows(view) {
        view.setColumnCount(2);
        // Sorting on the name column makes shown() read names in alphabetical order; after adding
        // x then m, it reads m, x.
        view.sortItems(0, Qt::AscendingOrder);
    }
    // The row is added under its key and then named, so the view's text is the plain name while
    // the list knows the row only by its key.
    void add(const char* name) {
        rows.addRow(key(name));
        rows.setRowName(key(name), QString::fromLatin1(name));
    }
    // The K_ prefix keeps keys and names apart, so a test that confuses the two fails.
    static QString key(const char* name) { return QStringLiteral("K_") + QString::fromLatin1(name); }
    // Reads column 0 of the top-level items in the view's own order, so the result reflects
    // sorting and whatever the bulk has or has not yet passed on.
    QStringList shown() const {
        QStringList names;
        for (int i = 0; i < view.topLevelItemCount(); ++i) names << view.topLevelItem(i)->text(0);
        return names;
    }

    FormulaTreeWidget view;
    TreeFormulaList rows;
};

// During the bulk the view still reads m, x even though x is gone and a is present, while hasRow
// already answers from the list. q is added, given a cell and removed inside the bulk, so it never
// reaches the view. After endBulk the view reads a, m, z in one sorted pass, a keeps the 7 written
// before it was shown, and m stays selected.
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

// With sorting on column 1 descending, the cells 9, 7 and 5 put c, x and k first in that order.
// Changing c to 1 moves it from first to third, behind x and k, and it stays the current row.
TEST_F(ListRows, a_row_goes_to_its_place_when_its_sorting_text_changes) {
    // Added unsorted, the rows are still shown alphabetically because the fixture sorts on column
    // 0.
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

// Only the outer endBulk passes changes on. After the inner one the view still has two rows. After
// the outer one both removals apply and it has none, and a later add shows up straight away
// because no bulk is left open.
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

// A list destroyed with a bulk still open takes its pending rows with it, so the shared view never
// receives lost.
TEST_F(ListRows, rows_of_an_unfinished_bulk_go_with_the_list) {
    // Built on the fixture's view, which outlives it, so the view can still be read after reset.
    auto other = std::make_unique<TreeFormulaList>(view);
    other->beginBulk();
    other->addRow(key("lost"));
    other.reset();
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

}  // namespace

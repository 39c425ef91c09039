/*
 * Applies the list logic to a QTreeWidget used as a report list, with the widget's objectName as
 * the list's name in the settings. A dynamic property, "qxColumns", counts the columns added so
 * far, so the first AddListColumn reuses the widget's initial column. Find and print work on a
 * ListTable copied from the top-level items.
 */
#include "shell/list_view_widgets.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace qx::app {

bool ListRowItem::operator<(const QTreeWidgetItem& other) const {
    // An item not yet in a tree compares by column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return ListTextLess(text(column), other.text(column));
}

int AddListColumn(QTreeWidget& list, Config& config, const QString& caption, int chars) {
    // A new list already has one unnamed column: the first caption takes it.
    const int column = list.property("qxColumns").toInt();
    list.setProperty("qxColumns", column + 1);
    const int points = std::max(list.font().pointSize(), 1);
    const int twips = ListColumnWidth(config, list.objectName(), caption, points, chars);
    list.setColumnCount(column + 1);
    list.headerItem()->setText(column, caption);
    // Twips to pixels: a stored 2400 gives 160 pixels, and a negative stored width becomes 0.
    list.setColumnWidth(column, std::max(twips, 0) / kListTwipsPerPixel);
    return column;
}

void ListViewSaveColumnWidth(QTreeWidget& list, Config& config, int column) {
    // Capped at the int16 maximum before narrowing: a 3000-pixel column would be 45000 twips and
    // is stored as 32767.
    const int twips = std::min(list.columnWidth(column) * kListTwipsPerPixel, 32767);
    ListViewSaveColumnWidth(config, list.objectName(), list.headerItem()->text(column),
                            static_cast<int16_t>(twips));
}

void ListViewApplySort(QTreeWidget& list, const SortState& state) {
    list.header()->setSortIndicatorShown(true);
    // Rows that are ListRowItem are ordered by their operator<, that is by ListTextLess on the
    // sorted column.
    list.sortItems(state.column, state.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    list.header()->setSortIndicator(state.column, state.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (QTreeWidgetItem* current = list.currentItem()) list.scrollToItem(current);
}

void ListViewSelectAt(QTreeWidget& list, QPoint at) {
    if (QTreeWidgetItem* item = list.itemAt(at)) list.setCurrentItem(item);
}

void ListViewFindNext(QTreeWidget& list, const QString& text) {
    list.setFocus();
    // Only top-level rows are searched; a selected child gives -1 from indexOfTopLevelItem, so the
    // search starts at row 0.
    const int current = list.currentItem() ? list.indexOfTopLevelItem(list.currentItem()) : -1;
    const int row = ListViewFindRow(ListViewTable(list), text, current);
    if (row < 0) return;
    list.setCurrentItem(list.topLevelItem(row));
    list.scrollToItem(list.currentItem());
}

ListTable ListViewTable(const QTreeWidget& list) {
    ListTable table;
    const int columns = list.columnCount();
    for (int c = 0; c < columns; ++c)
        table.columns.push_back({list.headerItem()->text(c), list.isColumnHidden(c) || list.columnWidth(c) == 0});
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList row;
        const QTreeWidgetItem* item = list.topLevelItem(r);
        for (int c = 0; c < columns; ++c) row << item->text(c);
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace qx::app

#pragma once
// The list helpers applied to a report-style QTreeWidget: the widget's
// objectName is the list's name in the settings.

#include "shell/list_view.h"

#include <QPoint>
#include <QTreeWidgetItem>

namespace qx::app {

// A row of a report-style list: the list view's own sort orders it by the
// sorted column's text as ListTextLess does.
class ListRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// Adds a column with its stored or computed width; returns its index.
int AddListColumn(QTreeWidget& list, Config& config, const QString& caption, int chars);
void ListViewSaveColumnWidth(QTreeWidget& list, Config& config, int column);

// Sorts by the state's column and shows the arrow in that column's header;
// the selected row stays in view.
void ListViewApplySort(QTreeWidget& list, const SortState& state);
void ListViewSelectAt(QTreeWidget& list, QPoint at);
// The list takes the focus; the next row holding the text after the
// selected one (ListViewFindRow) is selected and scrolled into view.
void ListViewFindNext(QTreeWidget& list, const QString& text);
ListTable ListViewTable(const QTreeWidget& list);

}  // namespace qx::app

/*
 * Sets up a single-selection, drag-only tree widget whose drag carries the first column's text.
 * TreeFormulaList maps row keys to items and keeps rows in sort order one change at a time;
 * between a bulk start and endBulk, added and removed rows are only recorded, then applied in one
 * insertion and one sort. formListSetupColumns and formListSaveColumns read and write the columns
 * and the sort column and order in the settings.
 */
#include "editor/formula_list_widget.h"

#include "shell/color_scheme.h"
#include "shell/list_view_widgets.h"

#include <QHeaderView>
#include <QMimeData>

namespace qx {
namespace {

// A row's key sits in column 0's user role, its tag in the role after it.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

const QString kSortColumnKey = QStringLiteral("SortColId");
const QString kSortOrderKey = QStringLiteral("SortColOrder");

}  // namespace

FormulaTreeWidget::FormulaTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // names are never edited in place
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    // The rows keep their order one at a time (TreeFormulaList): Qt's own
    // sorting would sort the whole list again after every change of a row.
    // The window sorts on a click of a column's header.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
}

QStringList FormulaTreeWidget::mimeTypes() const { return {QStringLiteral("text/plain")}; }

// With single selection at most one item is dragged; its name goes out as plain text.
QMimeData* FormulaTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setText(items.front()->text(0));
    return data;
}

// Rows start without text, and cells are set later by key. During a bulk the item waits in added_
// and reaches the view only at endBulk.
void TreeFormulaList::addRow(const QString& key) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kKeyRole, key);
    item->setTextAlignment(static_cast<int>(FormListColumn::Result), Qt::AlignRight | Qt::AlignVCenter);
    rows_.insert(key, item);
    if (bulk_ > 0)
        added_.push_back(item);
    else
        view_.addTopLevelItem(item);
}

// An unknown key does nothing. During a bulk the item stays alive, since it may still be in the
// view or in added_, and it is deleted at endBulk.
void TreeFormulaList::removeRow(const QString& key) {
    QTreeWidgetItem* item = rows_.take(key);
    if (!item) return;
    if (bulk_ > 0)
        gone_.insert(item);
    else
        delete item;
}

// The rows that stay and the new ones go into the view in one insertion and
// one sort; a row taken out of a list of 50,000 one at a time would cost a
// search of the list each.
void TreeFormulaList::endBulk() {
    // Bulks nest: only the outermost end applies them, and a call with no bulk open does nothing.
    if (bulk_ == 0 || --bulk_ > 0) return;
    QTreeWidgetItem* current = view_.currentItem();
    // A current row that was removed is not made current again.
    if (current && gone_.contains(current)) current = nullptr;
    QList<QTreeWidgetItem*> rows;
    // Without removals the rows already in the view stay and only new ones are added. With
    // removals the view is emptied and the rows that stay are collected.
    if (!gone_.isEmpty())
        for (QTreeWidgetItem* item : view_.invisibleRootItem()->takeChildren())
            if (!gone_.contains(item)) rows.push_back(item);
    for (QTreeWidgetItem* item : added_)
        if (!gone_.contains(item)) rows.push_back(item);
    added_.clear();
    for (QTreeWidgetItem* item : std::as_const(gone_)) delete item;  // none is in the view now
    gone_.clear();
    // Nothing to insert means the view is empty or already in the order place kept.
    if (rows.isEmpty()) return;
    view_.addTopLevelItems(rows);
    view_.sortItems(view_.sortColumn(), view_.header()->sortIndicatorOrder());
    // Taking the rows out lost the current item, so it is set again after the sort.
    if (current) view_.setCurrentItem(current);
}

void TreeFormulaList::setRowName(const QString& key, const QString& name) {
    QTreeWidgetItem* item = find(key);
    if (!item) return;
    // A named row is shown bold; its position changes only when the list sorts on column 0.
    item->setText(0, name);
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    if (view_.sortColumn() == 0) place(item);
}

bool TreeFormulaList::before(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
    // QTreeWidgetItem's operator< compares the sort column's text; descending order swaps the
    // operands.
    return view_.header()->sortIndicatorOrder() == Qt::DescendingOrder ? b < a : a < b;
}

// A row whose sorting text changed moves to its place: a search of the
// rows' order, not a sort of them all.
void TreeFormulaList::place(QTreeWidgetItem* item) {
    // During a bulk the final sort orders the row; an item that is not in this view is left alone.
    if (bulk_ > 0 || item->treeWidget() != &view_) return;
    QTreeWidgetItem* root = view_.invisibleRootItem();
    const int count = root->childCount();
    const int at = root->indexOfChild(item);
    if (at < 0) return;
    const bool afterPrevious = at == 0 || !before(*item, *root->child(at - 1));
    const bool beforeNext = at + 1 >= count || !before(*root->child(at + 1), *item);
    if (afterPrevious && beforeNext) return;
    // The place among the other rows, after those that do not sort after it.
    auto other = [&](int k) { return root->child(k < at ? k : k + 1); };
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (before(*item, *other(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    // Taking the item out clears the current row, so it is restored after the move.
    const bool current = view_.currentItem() == item;
    root->takeChild(at);
    root->insertChild(low, item);
    if (current) view_.setCurrentItem(item);
}

// An unknown key gives an empty text.
QString TreeFormulaList::cell(const QString& key, int column) const {
    const QTreeWidgetItem* item = find(key);
    return item ? item->text(column) : QString();
}

void TreeFormulaList::setCell(const QString& key, int column, const QString& text) {
    QTreeWidgetItem* item = find(key);
    if (!item) return;
    item->setText(column, text);
    // Only a change in the sort column can move the row.
    if (view_.sortColumn() == column) place(item);
}

QString TreeFormulaList::tag(const QString& key) const {
    const QTreeWidgetItem* item = find(key);
    return item ? item->data(0, kTagRole).toString() : QString();
}

void TreeFormulaList::setTag(const QString& key, const QString& tag) {
    if (QTreeWidgetItem* item = find(key)) item->setData(0, kTagRole, tag);
}

void TreeFormulaList::setCellStyle(const QString& key, int column, uint32_t fore, bool bold) {
    QTreeWidgetItem* item = find(key);
    if (!item) return;
    item->setForeground(column, app::toQColor(fore, view_.palette()));
    QFont font = item->font(column);
    font.setBold(bold);
    item->setFont(column, font);
}

QStringList TreeFormulaList::rowNames() const {
    QStringList names;
    // Names come in view order, which is the sort order; rows waiting in a bulk are left out.
    for (int i = 0; i < view_.topLevelItemCount(); ++i) names << view_.topLevelItem(i)->text(0);
    return names;
}

QString TreeFormulaList::selectedKey() const {
    const QTreeWidgetItem* item = view_.currentItem();
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void TreeFormulaList::selectRow(const QString& key) {
    if (QTreeWidgetItem* item = find(key)) {
        view_.setCurrentItem(item);
        view_.scrollToItem(item);
    }
}

std::array<int, kFormListColumnCount> formListSetupColumns(QTreeWidget& view, app::Config& config,
                                                           app::SortState& sort) {
    // Rebuilds the columns from nothing: rows cleared, one column left and qxColumns reset before
    // AddListColumn adds each listed column.
    view.clear();
    view.setColumnCount(1);
    view.setProperty("qxColumns", 0);
    // Maps each FormListColumn to the view column that AddListColumn returned.
    std::array<int, kFormListColumnCount> positions{};
    for (const FormListColumnRow& row : formListColumns())
        positions[static_cast<std::size_t>(row.column)] =
            app::AddListColumn(view, config, QString::fromLatin1(row.caption), row.chars);
    view.headerItem()->setTextAlignment(positions[static_cast<std::size_t>(FormListColumn::Result)],
                                        Qt::AlignRight | Qt::AlignVCenter);
    const int column = config.IniGetInt(kSortColumnKey, 0);
    const int order = config.IniGetInt(kSortOrderKey, 0);
    // A stored column outside 0 to kFormListColumnCount - 1 falls back to 0, and any nonzero order
    // means descending.
    sort.column = column >= 0 && column < kFormListColumnCount ? column : 0;
    sort.descending = order != 0;
    app::ListViewApplySort(view, sort);
    return positions;
}

void formListSaveColumns(QTreeWidget& view, app::Config& config, const app::SortState& sort) {
    app::ConfigBatch batch(config);
    config.IniPutInt(kSortOrderKey, sort.descending ? 1 : 0);
    config.IniPutInt(kSortColumnKey, static_cast<int16_t>(sort.column));
    // Every column's width is saved, not just the listed ones.
    for (int c = 0; c < view.columnCount(); ++c) app::ListViewSaveColumnWidth(view, config, c);
}

}  // namespace qx

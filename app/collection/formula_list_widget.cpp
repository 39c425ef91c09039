#include "collection/formula_list_widget.h"

#include "shell/color_scheme.h"
#include "shell/list_view_widgets.h"

#include <QHeaderView>
#include <QMimeData>

#include <algorithm>

namespace qx {
namespace {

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

QMimeData* FormulaTreeWidget::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setText(items.front()->text(0));
    return data;
}

FormulaRowItem* TreeFormulaList::find(const QString& key) const {
    if (lastItem_ && key == lastKey_) return lastItem_;
    FormulaRowItem* item = rows_.value(key, nullptr);
    if (item) {
        lastKey_ = key;
        lastItem_ = item;
    }
    return item;
}

void TreeFormulaList::addRow(const QString& key) {
    auto* item = new FormulaRowItem(key, view_.columnCount(), static_cast<int>(FormListColumn::Result));
    rows_.insert(key, item);
    lastKey_ = key;
    lastItem_ = item;
    if (bulk_ > 0) {
        added_.push_back(item);
        return;
    }
    view_.addTopLevelItem(item);
    place(item);
}

void TreeFormulaList::removeRow(const QString& key) {
    FormulaRowItem* item = rows_.take(key);
    if (!item) return;
    if (item == lastItem_) lastItem_ = nullptr;
    if (bulk_ == 0) {
        delete item;
        return;
    }
    item->gone = true;
    ++gone_;
}

void TreeFormulaList::takeStyles() {
    // Only the weight is ever set: the rest comes from the view's font.
    plainFont_ = QFont();
    plainFont_.setBold(false);
    boldFont_ = QFont();
    boldFont_.setBold(true);
    bulkBrushes_.clear();
}

QBrush TreeFormulaList::brushIn(std::map<uint32_t, QBrush>& brushes, uint32_t fore) const {
    auto at = brushes.find(fore);
    if (at == brushes.end()) at = brushes.emplace(fore, app::toQColor(fore, view_.palette())).first;
    return at->second;
}

QBrush TreeFormulaList::brushFor(uint32_t fore) {
    return bulk_ == 0 ? QBrush(app::toQColor(fore, view_.palette())) : brushIn(bulkBrushes_, fore);
}

void TreeFormulaList::beginBulk() {
    if (bulk_++ == 0) takeStyles();
}

namespace {

// A row and its text in the sorting column, read once.
struct SortEntry {
    QTreeWidgetItem* item;
    QString text;
};

// As the list view's own rows compare (a cell never written as an empty
// text).
bool sortsBefore(const SortEntry& a, const SortEntry& b) { return app::ListTextLess(a.text, b.text); }

}  // namespace

// The order the list view's own sort gives (stable, descending by the
// reversed comparison), with each row's text read once instead of in each
// of the sort's comparisons.
void TreeFormulaList::sortRows(QList<QTreeWidgetItem*>& rows) const {
    const int column = view_.sortColumn();
    if (column < 0 || column >= view_.columnCount()) return;
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<std::size_t>(rows.size()));
    for (QTreeWidgetItem* item : std::as_const(rows)) entries.push_back({item, item->text(column)});
    if (view_.header()->sortIndicatorOrder() == Qt::DescendingOrder)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const SortEntry& a, const SortEntry& b) { return sortsBefore(b, a); });
    else
        std::stable_sort(entries.begin(), entries.end(), sortsBefore);
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = entries[static_cast<std::size_t>(i)].item;
}

// The rows that stay and the new ones go into the view in one insertion,
// already in order; a row taken out of a list of 50,000 one at a time would
// cost a search of the list each.
void TreeFormulaList::endBulk() {
    if (bulk_ == 0 || --bulk_ > 0) return;
    bulkBrushes_.clear();
    if (added_.empty() && gone_ == 0) return;
    if (gone_ == 0 && view_.topLevelItemCount() > 0) {
        // Rows only joining those in view: the view sorts them in and keeps
        // its place and selection.
        view_.addTopLevelItems(QList<QTreeWidgetItem*>(added_.begin(), added_.end()));
        added_.clear();
        view_.sortItems(view_.sortColumn(), view_.header()->sortIndicatorOrder());
        return;
    }
    const bool addedAllGone = std::all_of(added_.begin(), added_.end(), [](const FormulaRowItem* r) { return r->gone; });
    if (addedAllGone && gone_ == view_.topLevelItemCount() + static_cast<qsizetype>(added_.size())) {
        // Every row goes (the collection closes): freed in one pass.
        view_.clear();
        qDeleteAll(added_);
        added_.clear();
        gone_ = 0;
        return;
    }
    auto* current = dynamic_cast<FormulaRowItem*>(view_.currentItem());
    if (current && current->gone) current = nullptr;
    QList<QTreeWidgetItem*> rows;
    auto keepOrFree = [&rows](QTreeWidgetItem* item) {
        auto* row = dynamic_cast<FormulaRowItem*>(item);
        if (row && row->gone)
            delete row;  // none is in the view now
        else
            rows.push_back(item);
    };
    for (QTreeWidgetItem* item : view_.invisibleRootItem()->takeChildren()) keepOrFree(item);
    for (FormulaRowItem* item : added_) keepOrFree(item);
    added_.clear();
    gone_ = 0;
    if (rows.isEmpty()) return;
    sortRows(rows);
    view_.addTopLevelItems(rows);
    if (current) view_.setCurrentItem(current);
}

void TreeFormulaList::setRowName(const QString& key, const QString& name) {
    FormulaRowItem* item = find(key);
    if (!item) return;
    item->setText(0, name);
    item->setNameFont(boldFont_);
    if (view_.sortColumn() == 0) place(item);
}

bool TreeFormulaList::before(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
    return view_.header()->sortIndicatorOrder() == Qt::DescendingOrder ? b < a : a < b;
}

// A row whose sorting text changed moves to its place: a search of the
// rows' order, not a sort of them all.
void TreeFormulaList::place(QTreeWidgetItem* item) {
    if (bulk_ > 0 || item->treeWidget() != &view_) return;
    QTreeWidgetItem* root = view_.invisibleRootItem();
    const int count = root->childCount();
    const int at = root->indexOfChild(item);
    if (at < 0) return;
    const bool afterPrevious = at == 0 || !before(*item, *root->child(at - 1));
    // A row equal to the next goes after it, as the newest of equals goes
    // in the view's own (stable) sort.
    const bool beforeNext = at + 1 >= count || before(*item, *root->child(at + 1));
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
    const bool current = view_.currentItem() == item;
    root->takeChild(at);
    root->insertChild(low, item);
    if (current) view_.setCurrentItem(item);
}

QString TreeFormulaList::cell(const QString& key, int column) const {
    const QTreeWidgetItem* item = find(key);
    return item ? item->text(column) : QString();
}

void TreeFormulaList::setCell(const QString& key, int column, const QString& text) {
    QTreeWidgetItem* item = find(key);
    if (!item) return;
    item->setText(column, text);
    if (view_.sortColumn() == column) place(item);
}

QString TreeFormulaList::tag(const QString& key) const {
    const FormulaRowItem* item = find(key);
    return item ? item->tag() : QString();
}

void TreeFormulaList::setTag(const QString& key, const QString& tag) {
    if (FormulaRowItem* item = find(key)) item->setTag(tag);
}

void TreeFormulaList::setStyle(FormulaRowItem& item, int column, const QBrush& fore, bool bold) {
    if (column == item.resultColumn()) {
        item.setResultStyle(fore, fontFor(bold));
        return;
    }
    item.setForeground(column, fore);
    item.setFont(column, fontFor(bold));
}

void TreeFormulaList::setCellStyle(const QString& key, int column, uint32_t fore, bool bold) {
    if (FormulaRowItem* item = find(key)) setStyle(*item, column, brushFor(fore), bold);
}

// Each row where it is, without looking it up by its key; the rows share
// the few brushes.
void TreeFormulaList::restyleColumn(int column, const CellStyler& style) {
    std::map<uint32_t, QBrush> brushes;
    for (FormulaRowItem* item : std::as_const(rows_)) {
        const auto [fore, bold] = style(item->text(column), item->tag());
        setStyle(*item, column, brushIn(brushes, fore), bold);
    }
}

QStringList TreeFormulaList::rowNames() const {
    QStringList names;
    for (int i = 0; i < view_.topLevelItemCount(); ++i) names << view_.topLevelItem(i)->text(0);
    return names;
}

QString TreeFormulaList::selectedKey() const {
    const QTreeWidgetItem* item = view_.currentItem();
    return item ? item->data(0, FormulaRowItem::kKeyRole).toString() : QString();
}

void TreeFormulaList::selectRow(const QString& key) {
    if (QTreeWidgetItem* item = find(key)) {
        view_.setCurrentItem(item);
        view_.scrollToItem(item);
    }
}

std::array<int, kFormListColumnCount> formListSetupColumns(QTreeWidget& view, app::Config& config,
                                                           app::SortState& sort) {
    view.clear();
    view.setColumnCount(1);
    view.setProperty("qxColumns", 0);
    std::array<int, kFormListColumnCount> positions{};
    for (const FormListColumnRow& row : formListColumns())
        positions[static_cast<std::size_t>(row.column)] =
            app::AddListColumn(view, config, QString::fromLatin1(row.caption), row.chars);
    view.headerItem()->setTextAlignment(positions[static_cast<std::size_t>(FormListColumn::Result)],
                                        Qt::AlignRight | Qt::AlignVCenter);
    const int column = config.IniGetInt(kSortColumnKey, 0);
    const int order = config.IniGetInt(kSortOrderKey, 0);
    sort.column = column >= 0 && column < kFormListColumnCount ? column : 0;
    sort.descending = order != 0;
    app::ListViewApplySort(view, sort);
    return positions;
}

void formListSaveColumns(QTreeWidget& view, app::Config& config, const app::SortState& sort) {
    app::ConfigBatch batch(config);
    config.IniPutInt(kSortOrderKey, sort.descending ? 1 : 0);
    config.IniPutInt(kSortColumnKey, static_cast<int16_t>(sort.column));
    for (int c = 0; c < view.columnCount(); ++c) app::ListViewSaveColumnWidth(view, config, c);
}

}  // namespace qx

#pragma once
// The formula list's rows over the report-style list view `lvFormula`:
// each row keeps its key and its tag beside its texts. The list's columns
// are made here from the bridge's column table, with their stored widths
// and the stored sort.

#include "collection/formula_bridge.h"
#include "collection/formula_row_item.h"
#include "shell/config.h"
#include "shell/list_view.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QTreeWidget>

#include <map>

namespace qx {

// The list view itself: a dragged row carries its name as plain text.
class FormulaTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit FormulaTreeWidget(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::IgnoreAction; }
};

class TreeFormulaList : public IFormulaList {
public:
    explicit TreeFormulaList(QTreeWidget& view) : view_(view) { takeStyles(); }
    // Rows made during an unfinished bulk never reached the view.
    ~TreeFormulaList() override { qDeleteAll(added_); }
    TreeFormulaList(const TreeFormulaList&) = delete;
    TreeFormulaList& operator=(const TreeFormulaList&) = delete;

    bool hasRow(const QString& key) const override { return find(key) != nullptr; }
    void addRow(const QString& key) override;
    void removeRow(const QString& key) override;
    void setRowName(const QString& key, const QString& name) override;
    QString cell(const QString& key, int column) const override;
    void setCell(const QString& key, int column, const QString& text) override;
    QString tag(const QString& key) const override;
    void setTag(const QString& key, const QString& tag) override;
    void setCellStyle(const QString& key, int column, uint32_t fore, bool bold) override;
    int rowCount() const override { return view_.topLevelItemCount(); }
    QStringList rowNames() const override;
    QString selectedKey() const override;
    void selectRow(const QString& key) override;
    void beginBulk() override;
    void endBulk() override;
    void restyleColumn(int column, const CellStyler& style) override;

private:
    FormulaRowItem* find(const QString& key) const;
    bool before(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const;
    void place(QTreeWidgetItem* item);
    void sortRows(QList<QTreeWidgetItem*>& rows) const;
    const QFont& fontFor(bool bold) const { return bold ? boldFont_ : plainFont_; }
    // The brush for `fore`, made once for each colour kept in `brushes`.
    QBrush brushIn(std::map<uint32_t, QBrush>& brushes, uint32_t fore) const;
    QBrush brushFor(uint32_t fore);
    void setStyle(FormulaRowItem& item, int column, const QBrush& fore, bool bold);
    void takeStyles();
    QTreeWidget& view_;
    // Every notice looks its row up many times; a walk over the list would
    // make opening a collection take time with the square of its size.
    QHash<QString, FormulaRowItem*> rows_;
    // A notice asks about one row many times in a row: the last one found.
    mutable QString lastKey_;
    mutable FormulaRowItem* lastItem_ = nullptr;
    // Rows share their few fonts and, during a bulk, their brushes instead
    // of each making its own; taken anew when a bulk begins.
    QFont plainFont_;
    QFont boldFont_;
    std::map<uint32_t, QBrush> bulkBrushes_;
    // During a bulk: rows made but not yet in the view, and how many rows
    // were taken out of the index, to leave the view at the end (kept alive
    // till then).
    int bulk_ = 0;
    std::vector<FormulaRowItem*> added_;
    int gone_ = 0;
};

// The columns as the bridge knows them, their stored widths and the sort
// from "SortColId" and "SortColOrder" in the current section.
std::array<int, kFormListColumnCount> formListSetupColumns(QTreeWidget& view, app::Config& config,
                                                           app::SortState& sort);
void formListSaveColumns(QTreeWidget& view, app::Config& config, const app::SortState& sort);

}  // namespace qx

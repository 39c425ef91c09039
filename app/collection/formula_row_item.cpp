#include "collection/formula_row_item.h"

namespace qx {

FormulaRowItem::FormulaRowItem(const QString& key, int columns, int resultColumn)
    : key_(key), resultColumn_(resultColumn) {
    // Room for every column's text at once instead of growing with each cell
    // written; a cell not written yet stays without a text.
    if (columns > 1) setData(columns - 1, Qt::DisplayRole, QVariant());
}

void FormulaRowItem::setNameFont(const QFont& font) {
    if (named_ && nameFont_ == font) return;
    named_ = true;
    nameFont_ = font;
    emitDataChanged();
}

void FormulaRowItem::setResultStyle(const QBrush& fore, const QFont& font) {
    if (styled_ && resultFore_ == fore && resultFont_ == font) return;
    styled_ = true;
    resultFore_ = fore;
    resultFont_ = font;
    emitDataChanged();
}

QVariant FormulaRowItem::data(int column, int role) const {
    if (column == 0 && role == kKeyRole) return key_;
    if (column == 0 && role == kTagRole) return tag_;
    if (column == 0 && role == Qt::FontRole && named_) return nameFont_;
    if (column == resultColumn_) {
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::FontRole && styled_) return resultFont_;
        if (role == Qt::ForegroundRole && styled_) return resultFore_;
    }
    return QTreeWidgetItem::data(column, role);
}

}  // namespace qx

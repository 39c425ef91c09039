#pragma once
// The point list of the graph sheet as plain data: its columns, and per row
// the cells and the key that ties a drawn point to its row. The window's
// list shows it.

#include <QStringList>

#include <vector>

namespace qx {

struct PlotRow {
    QStringList cells;  // the row text first, one per column
    QString key;        // "K_" and the drawn point's number; empty when not drawn
};

struct PlotTable {
    QStringList columns;
    std::vector<PlotRow> rows;
    int selected = -1;  // 0-based, -1 for none

    int column(const QString& caption) const { return static_cast<int>(columns.indexOf(caption)); }
    // The cell of a 0-based row under a column caption; empty when either is missing.
    QString cell(int row, const QString& caption) const {
        const int c = column(caption);
        if (row < 0 || row >= static_cast<int>(rows.size()) || c < 0) return {};
        return rows[static_cast<size_t>(row)].cells.value(c);
    }
    int rowByKey(const QString& key) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace qx

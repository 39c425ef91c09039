#pragma once
// One row of the formula list. A collection of 50,000 rows is built when
// the program starts and freed when it ends: the row's key, tag, bold name
// and result style live in the row itself instead of as an item datum each,
// every one of them a separate allocation. The list view reads them through
// `data` as it reads any other datum.

#include "shell/list_view_widgets.h"

#include <QBrush>
#include <QFont>

namespace qx {

class FormulaRowItem : public app::ListRowItem {
public:
    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kTagRole = Qt::UserRole + 1;

    // `columns` cells, none written yet; the result column right-aligned.
    FormulaRowItem(const QString& key, int columns, int resultColumn);

    const QString& key() const { return key_; }
    const QString& tag() const { return tag_; }
    int resultColumn() const { return resultColumn_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // Shows the name column in `font`.
    void setNameFont(const QFont& font);
    // Shows the result column in `fore` and `font`.
    void setResultStyle(const QBrush& fore, const QFont& font);

    // Taken out of the list during a bulk; it leaves the view when the bulk
    // ends.
    bool gone = false;

    QVariant data(int column, int role) const override;

private:
    QString key_;
    QString tag_;
    int resultColumn_;
    bool named_ = false;
    bool styled_ = false;
    QFont nameFont_;
    QFont resultFont_;
    QBrush resultFore_;
};

}  // namespace qx

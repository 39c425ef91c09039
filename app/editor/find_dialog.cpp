#include "editor/find_dialog.h"

#include "shell/list_view_widgets.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qx {

int findRowAfter(const app::ListTable& table, const QString& text, int current) {
    if (text.isEmpty()) return -1;
    const int rows = static_cast<int>(table.rows.size());
    // From the row after the selected one round to the selected row itself.
    const int first = std::clamp(current + 1, 0, rows);
    for (int n = 0; n < rows; ++n) {
        const int i = (first + n) % rows;
        for (const QString& cell : table.rows[static_cast<size_t>(i)])
            if (cell.contains(text, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

FindDialog::FindDialog(FormContext context)
    : QxForm(kFindDialogName, RestoreMode::PositionOnly, false, std::move(context)) {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    setCentralWidget(central);
    auto* label = new QLabel(QStringLiteral("Find text:"), central);
    label->setObjectName(QStringLiteral("SkinLabelFindText"));
    text_ = new QLineEdit(QStringLiteral("Text1"), central);
    text_->setObjectName(QStringLiteral("tbFindText"));
    button_ = new QPushButton(QStringLiteral("Find.."), central);
    button_->setObjectName(QStringLiteral("cbFindText"));
    button_->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(text_, 1);
    row->addWidget(button_);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& t) {
        button_->setEnabled(false);
        if (!t.isEmpty()) button_->setEnabled(true);
    });
    connect(button_, &QPushButton::clicked, this, [this] { findClicked(); });
    setFocusControl(text_);
    setCloseBoxHandler([this] { unload(); });
    setUnloadHandler([this] { unload(); });
    setKeyDownHandler([this](int& keyCode, int) {
        if (keyCode == 13) {
            keyCode = 0;
            findClicked();
        } else if (keyCode == 27) {
            keyCode = 0;
            unload();
        }
    });
    installKeyPreview();
}

void FindDialog::load() {
    formOpenRestore();
    button_->setEnabled(!text_->text().isEmpty());
    setStayOnTop(true);
    setWindowTitle(QStringLiteral("Quandrelix Find string"));
}

void FindDialog::findClicked() {
    // Enter reaches here as well as the button: an empty text finds nothing.
    if (unloaded_ || text_->text().isEmpty() || !list_) return;
    list_->setFocus();
    const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    const int row = findRowAfter(app::ListViewTable(*list_), text_->text(), current);
    if (row < 0) return;
    list_->setCurrentItem(list_->topLevelItem(row));
    list_->scrollToItem(list_->currentItem());
}

void FindDialog::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    dismiss();
}

}  // namespace qx

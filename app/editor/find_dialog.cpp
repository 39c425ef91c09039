/*
 * A small find window whose text field and button search the list view in list_ for the next match
 * of the text. Key preview catches Enter to find and Escape to close; closing runs through unload,
 * which the unloaded_ flag lets act only once and which also stops later finds.
 */
#include "editor/find_dialog.h"

#include "shell/list_view_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace qx {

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
    // The button is enabled only while the field holds text.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& t) {
        button_->setEnabled(false);
        if (!t.isEmpty()) button_->setEnabled(true);
    });
    connect(button_, &QPushButton::clicked, this, [this] { findClicked(); });
    setFocusControl(text_);
    setCloseBoxHandler([this] { unload(); });
    setUnloadHandler([this] { unload(); });
    // Key code 13 finds and 27 closes; setting keyCode to 0 consumes the key.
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
    // The initial text raised no textChanged, so the button state is set here from the field.
    button_->setEnabled(!text_->text().isEmpty());
    setStayOnTop(true);
    setWindowTitle(QStringLiteral("Quandrelix Find string"));
}

void FindDialog::findClicked() {
    // Enter reaches here as well as the button: an empty text finds nothing.
    if (unloaded_ || text_->text().isEmpty() || !list_) return;
    app::ListViewFindNext(*list_, text_->text());
}

void FindDialog::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    dismiss();
}

}  // namespace qx

#pragma once
// frmFindStr: searches a list view for a text, one hit per click, from the
// item after the selected one. Modeless and kept on top while open; it goes
// on Esc or the close box.

#include "shell/forms.h"

#include <QPointer>
#include <QTreeWidget>

class QLineEdit;
class QPushButton;

namespace qx {

namespace app {
struct ListTable;
}

// The first row after `current` (-1: none selected) with a cell that holds
// the text, without regard to case, going round past the last row to the
// first and on to `current` itself; -1 when no row holds it. Each search
// goes on from the last hit, so repeated clicks walk round the hits.
int findRowAfter(const app::ListTable& table, const QString& text, int current);

inline const QString kFindDialogName = QStringLiteral("frmFindStr");

class FindDialog : public QxForm {
    Q_OBJECT
public:
    explicit FindDialog(FormContext context);

    void load();
    void unload();
    bool unloaded() const { return unloaded_; }
    // The list searched; a list that goes while the dialog is open is no
    // longer searched.
    void setList(QTreeWidget* list) { list_ = list; }
    QTreeWidget* list() const { return list_; }
    QLineEdit* findText() const { return text_; }
    QPushButton* findButton() const { return button_; }
    void findClicked();

private:
    QLineEdit* text_ = nullptr;
    QPushButton* button_ = nullptr;
    QPointer<QTreeWidget> list_;
    bool unloaded_ = false;
};

}  // namespace qx

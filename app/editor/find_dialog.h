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

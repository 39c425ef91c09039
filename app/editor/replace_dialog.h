#pragma once
// frmReplace: shows the equation and its selected text and asks what to
// replace by what; the replacement itself is ReplaceCommands'. Modeless and
// kept on top while open; it goes when accepted, cancelled or closed.

#include "editor/replace_commands.h"
#include "shell/forms.h"


class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qx {

inline const QString kReplaceDialogName = QStringLiteral("frmReplace");

class ReplaceDialog : public QxForm {
    Q_OBJECT
public:
    ReplaceDialog(FormContext context, ReplaceCommands& commands);

    // The load steps: placement, the texts from the commands, the options.
    void load();
    // Placement saved, stay-on-top off; the window is destroyed later.
    void unload();
    bool unloaded() const { return unloaded_; }

    void acceptClicked();
    void UpdateAcceptButton();

private:
    void buildControls();

    ReplaceCommands& commands_;
    QRadioButton* fullOption_ = nullptr;
    QRadioButton* selectedOption_ = nullptr;
    QLineEdit* fullText_ = nullptr;
    QLineEdit* selectedText_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QPushButton* accept_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace qx

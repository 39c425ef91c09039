#pragma once
// The find and replace dialogs of the program: each is created when it is
// shown and destroyed when it closes. The replace dialog opens through
// ReplaceCommands::showDialog; the find dialog from a list window.

#include "editor/find_dialog.h"
#include "editor/replace_dialog.h"

namespace qx {

class FindReplaceDialogs {
public:
    FindReplaceDialogs(FormContext context, ReplaceCommands& commands);
    ~FindReplaceDialogs();

    // Shows the replace dialog filled from the commands; one already open
    // is filled again.
    void ShowReplaceDialog();
    // Shows the find dialog over the list's window, searching that list.
    void ShowFindDialog(QTreeWidget& list);
    // Both dialogs go, their placement saved (at shutdown).
    void unloadAll();

    ReplaceDialog* replaceDialog() const { return replace_ && !replace_->unloaded() ? replace_.data() : nullptr; }
    FindDialog* findDialog() const { return find_ && !find_->unloaded() ? find_.data() : nullptr; }

private:
    FormContext context_;
    ReplaceCommands& commands_;
    QPointer<ReplaceDialog> replace_;
    QPointer<FindDialog> find_;
};

}  // namespace qx

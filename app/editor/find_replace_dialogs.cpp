/*
 * Builds each dialog on first show and brings it forward. A dialog that has unloaded counts as
 * absent through replaceDialog and findDialog, so the next show builds a new one.
 */
#include "editor/find_replace_dialogs.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace qx {

FindReplaceDialogs::FindReplaceDialogs(FormContext context, ReplaceCommands& commands)
    : context_(std::move(context)), commands_(commands) {}

// QPointer::data is null for a dialog already deleted elsewhere, and deleting a null pointer does
// nothing.
FindReplaceDialogs::~FindReplaceDialogs() {
    delete replace_.data();
    delete find_.data();
}

void FindReplaceDialogs::ShowReplaceDialog() {
    if (!replaceDialog()) replace_ = new ReplaceDialog(context_, commands_);
    replace_->load();
    replace_->show();
    replace_->raise();
    replace_->activateWindow();
    replace_->control(QStringLiteral("tbConvertFrom"))->setFocus();
}

void FindReplaceDialogs::ShowFindDialog(QTreeWidget& list) {
    // Only a newly built dialog is loaded; an open one just takes the new list, keeps its text and
    // moves over the list's window.
    const bool fresh = !findDialog();
    if (fresh) find_ = new FindDialog(context_);
    find_->setList(&list);
    if (fresh) find_->load();
    find_->move(list.window()->geometry().topLeft());
    find_->show();
    find_->raise();
    find_->activateWindow();
    find_->findText()->setFocus();
}

void FindReplaceDialogs::unloadAll() {
    if (ReplaceDialog* d = replaceDialog()) d->unload();
    if (FindDialog* d = findDialog()) d->unload();
}

}  // namespace qx

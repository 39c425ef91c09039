// Dialogs whose own event loop may outlive their parent window.
#pragma once

#include "platform/nested_loops.h"

#include <QDialog>
#include <QPointer>

namespace qx {

// Runs a dialog made on the heap with a parent window in a loop of its own
// (runDialogLoop): the parent may go while the dialog's loop runs and take
// the dialog with it, so the dialog is reached afterwards only when it still
// stands; `read` takes what an accepted one chose. The loop's result;
// Rejected when the dialog went.
template <class Dialog, class Read>
int runGuarded(Dialog* made, Read read) {
    const QPointer<Dialog> dialog(made);
    const int result = runDialogLoop(*dialog);
    if (!dialog) return QDialog::Rejected;
    if (result == QDialog::Accepted) read(*dialog);
    delete dialog.data();
    return result;
}

}  // namespace qx

#include "shell/deferred_exit.h"

#include "platform/nested_loops.h"
#include "platform/termination_signal.h"
#include "shell/shutdown_messages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace qx {
namespace {

// QCoreApplication::exec's own loop; every loop above it is nested.
constexpr int kApplicationLoopLevel = 1;
// While a nested loop is still winding down, look again this often.
constexpr int kRetryMs = 20;
// More windows stacked on each other than any dialog opens.
constexpr int kMostStacked = 64;

void closePopup(QWidget& popup) {
    popup.close();
    if (QApplication::activePopupWidget() == &popup) popup.hide();
}

// Escape first, so a message box answers with its escape button; a dialog
// that ignores the key is rejected, and one that still stands is hidden,
// which ends its loop as well.
void turnDownModal(QWidget& modal) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&modal, &press);
    if (QApplication::activeModalWidget() != &modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
    if (QApplication::activeModalWidget() == &modal) modal.hide();
}

}  // namespace

DeferredExit::DeferredExit(std::function<void()> shutdown, std::function<bool()> saveEarly, QObject* parent)
    : QObject(parent), shutdown_(std::move(shutdown)), saveEarly_(std::move(saveEarly)) {}

void DeferredExit::closeNestedWindows() {
    for (int i = 0; i < kMostStacked; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        closePopup(*popup);
        if (QApplication::activePopupWidget() == popup) break;
    }
    for (int i = 0; i < kMostStacked; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) break;
        turnDownModal(*modal);
        if (QApplication::activeModalWidget() == modal) break;
    }
    // A loop whose window is already hidden is neither of the above.
    endNestedLoops();
}

void DeferredExit::request() {
    if (requested_) return;
    requested_ = true;
    if (saveEarly_ && saveEarly_()) sinceSave_.start();
    closeNestedWindows();
    QTimer::singleShot(0, this, &DeferredExit::runWhenOutermost);
}

void DeferredExit::runWhenOutermost() {
    if (done_) return;
    if (QThread::currentThread()->loopLevel() != kApplicationLoopLevel) {
        // Input that came with the signal may have opened a menu or a box since.
        closeNestedWindows();
        if (sinceSave_.isValid() && sinceSave_.hasExpired(kLastResortMs)) giveUp();
        QTimer::singleShot(kRetryMs, this, &DeferredExit::runWhenOutermost);
        return;
    }
    done_ = true;
    if (shutdown_) shutdown_();
}

void DeferredExit::giveUp() {
    // The files were written by the early save; the next start copes with
    // what is left: a stale lock, the sockets, the store's lock goes with the process.
    logToStandardError(
        QStringLiteral("the end did not get back to the event loop within %1 s; leaving without tearing down")
            .arg(kLastResortMs / 1000));
    endProcessAtOnce();
}

void DeferredExit::finishPending() {
    if (!pending()) return;
    done_ = true;
    if (shutdown_) shutdown_();
}

}  // namespace qx

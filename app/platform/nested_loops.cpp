#include "platform/nested_loops.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace qx {
namespace {

struct Nested {
    QEventLoop& loop;
    QPointer<QMenu> menu;
    QPointer<QDialog> dialog;
};

// Innermost last. Each entry lives on the stack of the call that runs its loop.
std::vector<Nested*>& running() {
    static std::vector<Nested*> loops;
    return loops;
}

class Registered {
public:
    explicit Registered(Nested& nested) : nested_(nested) { running().push_back(&nested_); }
    ~Registered() {
        auto& loops = running();
        loops.erase(std::remove(loops.begin(), loops.end(), &nested_), loops.end());
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    Nested& nested_;
};

bool stillRunning(const Nested* nested) {
    const auto& loops = running();
    return std::find(loops.begin(), loops.end(), nested) != loops.end();
}

// Escape first, so a message box answers with its escape button; a dialog
// that ignores the key is rejected.
void turnDown(QDialog& dialog) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    if (dialog.isVisible()) dialog.reject();
    if (dialog.isVisible()) dialog.hide();
}

}  // namespace

void runMenuLoop(QMenu& menu, const QPoint& at) {
    QEventLoop loop;
    Nested nested{loop, &menu, nullptr};
    const Registered registered(nested);
    QObject::connect(&menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit);
    QObject::connect(&menu, &QObject::destroyed, &loop, &QEventLoop::quit);
    menu.popup(at);
    if (menu.isVisible()) loop.exec();
}

int runDialogLoop(QDialog& dialog) {
    QEventLoop loop;
    Nested nested{loop, nullptr, &dialog};
    const Registered registered(nested);
    int result = QDialog::Rejected;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&loop, &result](int code) {
        result = code;
        loop.quit();
    });
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    const QPointer<QDialog> alive(&dialog);
    // Shown as open() shows it, but modal to the whole program as exec()
    // made it: open() would block only the parent's window, and the other
    // main windows would take input while a question waits.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setResult(0);
    dialog.show();
    if (alive && alive->isVisible()) loop.exec();
    return alive ? result : int(QDialog::Rejected);
}

bool menuLoopRuns(const QMenu& menu) {
    const auto& loops = running();
    return std::any_of(loops.begin(), loops.end(), [&menu](const Nested* n) { return n->menu.data() == &menu; });
}

void endNestedLoops() {
    // A copy: turning a window down runs code of its own, so each entry is
    // looked up again before it is touched.
    const std::vector<Nested*> loops = running();
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        Nested* nested = *it;
        if (!stillRunning(nested)) continue;
        if (nested->menu) nested->menu->hide();
        if (nested->dialog) turnDown(*nested->dialog);
        if (stillRunning(nested)) nested->loop.exit(0);
    }
}

}  // namespace qx

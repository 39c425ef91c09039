#pragma once
// An end asked for from outside the program (a termination signal, the
// session's end) never runs inside a nested event loop: the code waiting
// below a pop-up menu's or a message box's loop would wake up to windows
// the shutdown has deleted. Open pop-up menus close and open modal dialogs
// are turned down first, as Escape would; the shutdown then runs from the
// application's own loop once every nested loop has returned.

#include <QObject>

#include <functional>

namespace qx {

class DeferredExit : public QObject {
    Q_OBJECT
public:
    explicit DeferredExit(std::function<void()> shutdown, QObject* parent = nullptr);

    // The first request closes what is open and waits, closing what opens
    // meanwhile; later requests change nothing.
    void request();
    // After the application's loop has returned: a shutdown still waiting runs now.
    void finishPending();
    bool pending() const { return requested_ && !done_; }

    // Closes every open pop-up menu and turns down every open modal dialog
    // and message box, so their loops return.
    static void closeNestedWindows();

private:
    void runWhenOutermost();

    std::function<void()> shutdown_;
    bool requested_ = false;
    bool done_ = false;
};

}  // namespace qx

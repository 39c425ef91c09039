#pragma once
// An end asked for from outside the program (a termination signal, the
// session's end) never tears down inside a nested event loop: the code
// waiting below a pop-up menu's or a message box's loop would wake up to
// windows the shutdown has deleted. What the end would write is written at
// once (the early save); then open pop-up menus close, open dialogs are
// turned down as Escape would and every loop the program started is ended,
// and the shutdown runs from the application's own loop once every nested
// loop has returned. A loop the end cannot reach does not keep the process
// for ever: 2 s after the early save it ends without tearing down.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

namespace qx {

class DeferredExit : public QObject {
    Q_OBJECT
public:
    // `saveEarly` writes what the end would write and says whether it did
    // (not during start-up, nor once an exit runs); `shutdown` tears down.
    DeferredExit(std::function<void()> shutdown, std::function<bool()> saveEarly = {}, QObject* parent = nullptr);

    // The first request saves, closes what is open and waits, closing what
    // opens meanwhile; later requests change nothing.
    void request();
    // After the application's loop has returned: a shutdown still waiting runs now.
    void finishPending();
    bool pending() const { return requested_ && !done_; }

    // Closes every open pop-up menu, turns down every open modal dialog and
    // message box, and ends every loop the program started, so they return.
    static void closeNestedWindows();

    // How long the end waits for the application's loop after the early save.
    static constexpr int kLastResortMs = 2000;

private:
    void runWhenOutermost();
    // The end never came back to the application's loop: it is left, saved but not torn down.
    [[noreturn]] void giveUp();

    std::function<void()> shutdown_;
    std::function<bool()> saveEarly_;
    QElapsedTimer sinceSave_;  // valid once the early save ran
    bool requested_ = false;
    bool done_ = false;
};

}  // namespace qx

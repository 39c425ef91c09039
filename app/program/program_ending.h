#pragma once
// The ends the running program is told of from outside: a termination
// signal (a logout, `kill`, Ctrl+C) and the session's end. Both wait until
// no pop-up menu or modal window is open (DeferredExit).

#include "platform/termination_signal.h"
#include "shell/deferred_exit.h"

class QCoreApplication;

namespace qx {

class Program;

class ProgramEnding {
public:
    ProgramEnding(QCoreApplication& application, Program& program);
    // After the application's loop has returned: a shutdown asked for while
    // it was ending runs now.
    void finish() { exit_.finishPending(); }

private:
    TerminationSignal termination_;
    DeferredExit exit_;
};

}  // namespace qx

#include "program/program_ending.h"

#include "program/program.h"

#include <QCoreApplication>

namespace qx {

ProgramEnding::ProgramEnding(QCoreApplication& application, Program& program)
    : exit_([&program] { program.appExit(); }) {
    QObject::connect(&termination_, &TerminationSignal::terminationRequested, &exit_, &DeferredExit::request);
    // The session's end quits the application: its loop returns and the
    // shutdown runs after it (finish), unless an exit command ran it already.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &exit_, [this, &program] {
        if (!program.state().shutdownDone) exit_.request();
    });
}

}  // namespace qx

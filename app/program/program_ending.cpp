#include "program/program_ending.h"

#include "program/program.h"

#include <QCoreApplication>

namespace qx {

ProgramEnding::ProgramEnding(QCoreApplication& application, Program& program)
    // Nobody watches an end by signal or by the session: its failed saves go
    // to standard error instead of a box that would wait.
    : exit_([&program] { program.appExit(ExitCause::Unattended); }, [&program] { return program.saveEarly(); }) {
    QObject::connect(&termination_, &TerminationSignal::terminationRequested, &exit_, &DeferredExit::request);
    // The session's end quits the application: its loop returns and the
    // shutdown runs after it (finish), unless an exit command ran it already.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &exit_, [this, &program] {
        if (!program.state().shutdownDone) exit_.request();
    });
}

}  // namespace qx

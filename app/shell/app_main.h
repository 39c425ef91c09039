// The program's start, called by main() once QApplication stands.
#pragma once

#include <QStringList>

class QApplication;

namespace qx::app {

struct AppState;

// The steps before any window: the data folder (made current), the
// configuration file in it, the engine's version check, the command-line
// switches and the help file. False when the program must end; the user has
// been told why.
bool prepareProgram(AppState& state, const QString& executableFolder, const QStringList& arguments);

int runProgram(QApplication& application);

}  // namespace qx::app

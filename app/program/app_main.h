// The program's start, called by main() once QApplication stands.
#pragma once

#include <QStringList>

class QApplication;

namespace qx {
class SingleInstance;
}

namespace qx::app {

class MessageService;
class EngineBinding;

struct AppState;

// The steps before any window: the configuration file's path, the engine's
// version check, then the data folder (made current), the command-line
// switches and the help. False when the program must end; the user has been
// told why. `engine`: the binding to check, the state's own when null.
bool prepareProgram(AppState& state, const QString& executableFolder, const QStringList& arguments,
                    EngineBinding* engine = nullptr);

// A later start of the program: the user is told, the running one is asked
// forward, and this one ends writing nothing. False for the first start,
// which then holds the lock.
bool deferToRunningInstance(qx::SingleInstance& instance, MessageService& messages);

// Before QApplication: the platform the windows need.
void preferX11Platform();

int runProgram(QApplication& application);

}  // namespace qx::app

/*
 * Prepares the program state before any window opens and starts the run. runProgram puts the Qt
 * services into the one AppState and hands it to prepareProgram, whose steps run in a fixed order
 * because each later step reads what an earlier one set.
 */
#include "shell/app_main.h"

#include <QApplication>
#include <QProcessEnvironment>

#include "platform/data_folder.h"
#include "platform/qt_services.h"
#include "shell/app_state.h"
#include "shell/command_line.h"
#include "shell/settings_keys.h"

namespace qx::app {

bool prepareProgram(AppState& state, const QString& executableFolder, const QStringList& arguments) {
    state.executableFolder = executableFolder;
    state.dataFolder = chooseDataFolder(executableFolder, QProcessEnvironment::systemEnvironment());
    QString error;
    // The data folder is made current before the configuration file is named inside it. On failure
    // the error text is shown and start-up stops.
    if (!enterDataFolder(state.dataFolder, &error)) {
        state.services.messages->critical(error);
        return false;
    }
    state.config.setIniFile(AppFilePath(state.dataFolder, QString::fromLatin1(kIniFileName)));
    if (!CheckDllVersion(state.engine, *state.services.messages)) return false;

    state.commandText = CommandLineText(arguments);
    // GetCommandLineSwitch also hands back a value; these three switches take none, so it is
    // dropped.
    QString unused;
    state.noMouseWheel = GetCommandLineSwitch(state.commandText, QStringLiteral("NoMouseWheel"), unused);
    state.noStayOnTop = GetCommandLineSwitch(state.commandText, QStringLiteral("NoStayOnTop"), unused);
    state.noGhost = GetCommandLineSwitch(state.commandText, QStringLiteral("NoGhost"), unused);
    // This needs the configuration file set above, because the help choice reads PreferWinHelp
    // from it.
    state.help.select(executableFolder, state.config.IniGetBool(QLatin1String(keys::PreferWinHelp), false));
    return true;
}

int runProgram(QApplication& application) {
    // Hidden windows and the tray keep the program alive; only the exit
    // commands end it, through the orderly shutdown.
    application.setQuitOnLastWindowClosed(false);
    AppState& state = appState();
    // The services go in first, because prepareProgram reports its failures through
    // state.services.messages.
    state.services = qtServices();
    if (!prepareProgram(state, QCoreApplication::applicationDirPath(), QCoreApplication::arguments())) return 1;
    // The windows start here once they exist.
    return 0;
}

}  // namespace qx::app

#include "program/app_main.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <clocale>

#include "platform/data_folder.h"
#include "platform/qt_services.h"
#include "platform/single_instance.h"
#include "shell/app_state.h"
#include "shell/command_line.h"
#include "shell/help_window.h"
#include "program/program.h"
#include "program/program_ending.h"
#include "shell/settings_keys.h"

namespace qx::app {

void preferX11Platform() {
    // Placement, stay-on-top and opacity need X11: in a Wayland session ask
    // for XWayland, unless the user chose a platform.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (qgetenv("XDG_SESSION_TYPE") != "wayland" || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

bool prepareProgram(AppState& state, const QString& executableFolder, const QStringList& arguments,
                    EngineBinding* engine) {
    state.executableFolder = executableFolder;
    state.dataFolder = chooseDataFolder(executableFolder, QProcessEnvironment::systemEnvironment());
    // Only the settings file's path is fixed before the engine check: a
    // program that cannot run leaves nothing behind.
    state.config.setIniFile(AppFilePath(state.dataFolder, QString::fromLatin1(kIniFileName)));
    if (!CheckDllVersion(engine != nullptr ? *engine : state.engine, *state.services.messages)) return false;
    QString error;
    if (!enterDataFolder(state.dataFolder, &error)) {
        state.services.messages->critical(error);
        return false;
    }

    state.commandText = CommandLineText(arguments);
    QString unused;
    state.noMouseWheel = GetCommandLineSwitch(state.commandText, QStringLiteral("NoMouseWheel"), unused);
    state.noStayOnTop = GetCommandLineSwitch(state.commandText, QStringLiteral("NoStayOnTop"), unused);
    state.noGhost = GetCommandLineSwitch(state.commandText, QStringLiteral("NoGhost"), unused);
    state.help.select(executableFolder, state.config.IniGetBool(QLatin1String(keys::PreferWinHelp), false));
    return true;
}

bool deferToRunningInstance(qx::SingleInstance& instance, MessageService& messages) {
    if (instance.acquire()) return false;
    messages.critical(qx::kOtherInstanceMessage);
    instance.activateFirst();
    return true;
}

int runProgram(QApplication& application) {
    // Hidden windows and the tray keep the program alive; only the exit
    // commands end it, through the orderly shutdown.
    application.setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    AppState& state = appState();
    state.services = qtServices();
    qx::QtHelpViewService helpView;
    state.services.helpView = &helpView;

    qx::SingleInstance instance(qx::SingleInstance::defaultFolder(), qx::SingleInstance::defaultKey());
    if (deferToRunningInstance(instance, *state.services.messages)) return 0;
    if (!prepareProgram(state, QCoreApplication::applicationDirPath(), QCoreApplication::arguments()))
        return 1;

    qx::Program program(state, state.engine);
    helpView.setFormContext(program.formContext());
    program.setCommandLinkFolder(qx::CommandLinkServer::defaultFolder());
    QObject::connect(&instance, &qx::SingleInstance::activationRequested, &program,
                     [&program] { program.bringForward(); });
    // The desktop asks programs to save before a logout it may still cancel:
    // the program keeps running; the shutdown comes with the session's end or SIGTERM.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager&) { program.commitData(); });
    qx::ProgramEnding ending(application, program);

    program.startup();
    if (state.shutdownDone) return 0;
    const int code = application.exec();
    ending.finish();
    return code;
}

}  // namespace qx::app

#include "shell/app_main.h"

#include <QApplication>
#include <QGuiApplication>

#include <clocale>

#include "platform/data_folder.h"
#include "platform/qt_services.h"
#include "platform/single_instance.h"
#include "platform/termination_signal.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace qx::app {

void preferX11Platform() {
    // Placement, stay-on-top and opacity need X11: in a Wayland session ask
    // for XWayland, unless the user chose a platform.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (qgetenv("XDG_SESSION_TYPE") != "wayland" || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    qputenv("QT_QPA_PLATFORM", "xcb");
}

int runProgram(QApplication& application) {
    // Hidden windows and the tray keep the program alive; only the exit
    // commands end it, through the orderly shutdown.
    application.setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    Services services = qtServices();
    QString error;
    const QString folder =
        chooseDataFolder(QCoreApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment());
    if (!enterDataFolder(folder, &error)) {
        services.messages->critical(error);
        return 1;
    }

    SingleInstance instance(SingleInstance::defaultFolder(), SingleInstance::defaultKey());
    if (!instance.acquire()) {
        services.messages->critical(qx::kOtherInstanceMessage);
        instance.activateFirst();
        return 0;
    }

    EngineBinding engine;
    if (!qx::checkEngineVersion(engine, *services.messages)) {
        services.messages->show(qx::kCannotRunMessage, MessageIcon::None, MessageButtons::Ok,
                                QString::fromLatin1(kAppTitle));
        return 1;
    }

    qx::ProgramSetup setup;
    setup.dataFolder = folder;
    setup.programFolder = QCoreApplication::applicationDirPath();
    setup.commandText = CommandLineText(QCoreApplication::arguments().mid(1));
    setup.services = services;
    qx::Program program(setup, engine);

    QObject::connect(&instance, &SingleInstance::activationRequested, &program,
                     [&program] { program.bringForward(); });
    qx::TerminationSignal termination;
    QObject::connect(&termination, &qx::TerminationSignal::terminationRequested, &program,
                     [&program] { program.appExit(); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &program,
                     [&program](QSessionManager&) { program.appExit(); });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &program,
                     [&program] { program.appExit(); });

    program.startup();
    if (program.state().shutdownDone) return 0;
    return application.exec();
}

}  // namespace qx::app

#include "shell/app_main.h"

#include <QApplication>

#include "platform/data_folder.h"
#include "platform/qt_services.h"

namespace qx::app {

int runProgram(QApplication& application) {
    // Hidden windows and the tray keep the program alive; only the exit
    // commands end it, through the orderly shutdown.
    application.setQuitOnLastWindowClosed(false);
    Services services = qtServices();
    QString error;
    const QString folder =
        chooseDataFolder(QCoreApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment());
    if (!enterDataFolder(folder, &error)) {
        services.messages->critical(error);
        return 1;
    }
    return 0;
}

}  // namespace qx::app

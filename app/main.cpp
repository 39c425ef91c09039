// The program's entry point; start-up itself lives in the shell.
#include <QApplication>

#include "shell/app_main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return qx::app::runProgram(application);
}

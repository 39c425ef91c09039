// The program's entry point; start-up itself lives in the shell.
#include <QApplication>

#include "program/app_main.h"

int main(int argc, char* argv[]) {
    qx::app::preferX11Platform();
    QApplication application(argc, argv);
    return qx::app::runProgram(application);
}

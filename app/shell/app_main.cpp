#include "shell/app_main.h"

#include <QApplication>

namespace qx {
int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
}  // namespace qx

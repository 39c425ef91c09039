// The program's start, called by main() once QApplication stands.
#pragma once

class QApplication;

namespace qx::app {

int runProgram(QApplication& application);

}  // namespace qx::app

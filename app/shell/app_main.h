// The program's start, called by main() once QApplication stands.
#pragma once

class QApplication;

namespace qx::app {

// Before QApplication: the platform the windows need.
void preferX11Platform();

int runProgram(QApplication& application);

}  // namespace qx::app

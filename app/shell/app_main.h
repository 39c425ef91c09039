#pragma once

namespace qx {
// The program's entry: builds the application, runs start-up, the event loop
// and shutdown.
int runProgram(int argc, char** argv);
}  // namespace qx

#include "shell/app_main.h"

int main(int argc, char** argv) { return qx::runProgram(argc, argv); }

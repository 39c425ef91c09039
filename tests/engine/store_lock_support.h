// A second engine in a process of its own, trying to open a store that this
// one may hold.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine.h"
#include "quandrelix.h"

namespace qxtest {

inline constexpr const char* kInUse = "Collection is in use by another program";

enum ChildResult { kRefused = 10, kOpened = 11, kOtherAnswer = 12, kWroteSomething = 13 };

// Runs body in a forked process with an engine of its own; its exit code.
inline int inOtherProcess(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        qx::resetEngine();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens the store in this process's engine and adds to it: what another
// engine is told.
inline int openAndAdd(const std::string& path) {
    const char* error = DLL_FC_Init(path.c_str());
    if (error == nullptr) {
        DLL_FC_Term();
        return kOpened;
    }
    if (std::string(error) != kInUse) return kOtherAnswer;
    if (DLL_FC_NewRec("intruder", "1", "", 4, 0, 0, 0) == nullptr) return kWroteSomething;
    DLL_FC_Term();
    return kRefused;
}

// Another engine tries to open the store and add to it.
inline int tryToOpen(const std::string& path) {
    return inOtherProcess([&] { return openAndAdd(path); });
}

}  // namespace qxtest

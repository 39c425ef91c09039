#pragma once
// What the shell's windows and services ask of the program as a whole. The
// program implements these; the tests implement them with recording fakes.

#include <QIcon>

namespace qx {

// The commands every menu offers of the program: help at a topic, the about
// box, and the one road out.
class IProgramCommands {
public:
    virtual ~IProgramCommands() = default;
    virtual void showHelp(int topic) = 0;
    virtual void showAbout() = 0;
    virtual void exitProgram() = 0;
};

// The program's icon: the editor window's own, or a drawn one.
class IProgramIcon {
public:
    virtual ~IProgramIcon() = default;
    virtual QIcon programIcon() const = 0;
};

}  // namespace qx

#pragma once
// The shell's dialogs that open on request and go when they close. The
// program holds one of these; it shows them, keeps at most one of each and
// unloads them at shutdown.

#include "shell/about_box.h"

#include <QPointer>
#include <functional>

namespace qx {

struct ShellDialogLinks {
    std::function<QIcon()> icon;  // the window icon of the about box
};

class ShellDialogs {
public:
    ShellDialogs(app::AppState& state, FormContext context, ShellDialogLinks links);
    ~ShellDialogs();
    ShellDialogs(const ShellDialogs&) = delete;
    ShellDialogs& operator=(const ShellDialogs&) = delete;

    // Shows the about box, modeless; an open one comes to the front.
    void showAbout();
    AboutBox* about() const { return about_; }

    // Every open dialog closes (shutdown).
    void unloadAll();

private:
    app::AppState& state_;
    FormContext context_;
    ShellDialogLinks links_;
    QPointer<AboutBox> about_;
};

}  // namespace qx

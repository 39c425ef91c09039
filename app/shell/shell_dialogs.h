#pragma once
// The shell's dialogs that open on request and go when they close: the
// about box and the settings dialog. The program holds one of these; it
// shows them, keeps at most one of each and unloads them at shutdown.

#include "shell/about_box.h"
#include "shell/program_seams.h"
#include "shell/settings_dialog.h"

#include <QPointer>

namespace qx {

struct ShellDialogLinks {
    IProgramIcon* icon = nullptr;  // the window icon of the about box
    SettingsDialogLinks settings;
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

    // With closeIfOpen an open settings dialog closes; otherwise it is
    // shown, modeless, with the focus.
    void showSetupDialog(bool closeIfOpen);
    SettingsDialog* settings() const { return settings_; }

    // Every open dialog closes (shutdown).
    void unloadAll();

private:
    app::AppState& state_;
    FormContext context_;
    ShellDialogLinks links_;
    QPointer<AboutBox> about_;
    QPointer<SettingsDialog> settings_;
};

}  // namespace qx

#pragma once
// The shell's dialogs that open on request and go when they close: the
// about box and the settings dialog. The program holds one of these; it
// shows them, keeps at most one of each and unloads them at shutdown.

#include "shell/about_box.h"
#include "shell/settings_dialog.h"

#include <QPointer>
#include <functional>

namespace qx {

struct ShellDialogLinks {
    std::function<QIcon()> icon;  // the window icon of the about box
    // What the settings dialog's switches reach; its syntax-colour button
    // goes through showSyntaxColorConfigure below instead.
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

    // The syntax-colour dialog, opened from the settings dialog.
    std::function<void()> showSyntaxColorConfigure;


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

/*
 * Opens the about box and the settings dialog on request, creating each only when none stands and
 * forgetting it through its closed callback.
 */
#include "shell/shell_dialogs.h"

#include <QAction>

namespace qx {

ShellDialogs::ShellDialogs(app::AppState& state, FormContext context, ShellDialogLinks links)
    : state_(state), context_(std::move(context)), links_(std::move(links)) {}

// Dialogs still standing go with the program.
ShellDialogs::~ShellDialogs() {
    delete about_.data();
    delete settings_.data();
}

void ShellDialogs::showAbout() {
    if (!about_) {
        const QIcon icon = links_.icon ? links_.icon->programIcon() : QIcon();
        // The callback clears about_ when the box closes, so the next call builds a new box.
        about_ = new AboutBox(context_, state_, icon, [this] { about_ = nullptr; });
    }
    about_->showWindow();
    about_->bringToFront();
}

void ShellDialogs::showSetupDialog(bool closeIfOpen) {
    // With closeIfOpen and no open dialog, a new one is still built and shown below.
    if (settings_ && closeIfOpen) {
        settings_->closeDialog();
        return;
    }
    if (!settings_) {
        SettingsDialogParts parts;
        parts.scheme = &state_.colors;
        parts.config = &state_.config;
        parts.messages = state_.services.messages;
        parts.dialogs = state_.services.colorFontDialogs;
        parts.noStayOnTop = state_.noStayOnTop;
        parts.links = links_.settings;
        // Once this clears settings_ the next call builds a fresh dialog, loaded from the current
        // state.
        parts.closed = [this] { settings_ = nullptr; };
        settings_ = new SettingsDialog(context_, std::move(parts));
    }
    settings_->showWindow();
    settings_->bringToFront();
}

void ShellDialogs::unloadAll() {
    // closeDialog on each open dialog lets it close its picker and run its closed callback.
    if (about_) about_->closeDialog();
    if (settings_) settings_->closeDialog();
}

}  // namespace qx

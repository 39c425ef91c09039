#include "shell/shell_dialogs.h"

namespace qx {

ShellDialogs::ShellDialogs(app::AppState& state, FormContext context, ShellDialogLinks links)
    : state_(state), context_(std::move(context)), links_(std::move(links)) {}

// Dialogs still standing go with the program.
ShellDialogs::~ShellDialogs() { delete about_.data(); }

void ShellDialogs::showAbout() {
    if (!about_) {
        const QIcon icon = links_.icon ? links_.icon() : QIcon();
        about_ = new AboutBox(context_, state_, icon, [this] { about_ = nullptr; });
    }
    about_->showWindow();
    about_->bringToFront();
}

void ShellDialogs::unloadAll() {
    if (about_) about_->closeDialog();
}

}  // namespace qx

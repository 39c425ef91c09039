/*
 * Implements the two general-page switches: the autostart entry for this executable, and the
 * shared state's functionFeedback flag, which is persisted in the config under the
 * FunctionFeedback key.
 */
#include "shell/start_control.h"

#include "shell/settings_keys.h"

#include <QDir>

namespace qx::app {

StartControl::StartControl(AppState& state, Autostart autostart, QString programPath,
                           std::function<void()> refreshPanel)
    : state_(state),
      autostart_(std::move(autostart)),
      programPath_(std::move(programPath)),
      refreshPanel_(std::move(refreshPanel)) {}

bool StartControl::runAtStartupSet(bool on) {
    QString error;
    if (autostart_.set(on, programPath_, &error)) return true;
    // The warning appears only when a message service is installed; the caller gets false either
    // way.
    if (state_.services.messages)
        state_.services.messages->warn(QStringLiteral("Cannot change the start-up entry %1: %2")
                                           .arg(QDir::toNativeSeparators(autostart_.entryPath()), error));
    return false;
}

void StartControl::functionFeedbackLoad() {
    // This only reads the value; a missing key gives off.
    state_.functionFeedback = state_.config.IniGetBool(QLatin1String(keys::FunctionFeedback), false);
}

void StartControl::functionFeedbackSet(bool on) {
    // An unchanged value writes nothing and does not redraw the panel.
    if (on == state_.functionFeedback) return;
    state_.config.IniPutBool(QLatin1String(keys::FunctionFeedback), on);
    state_.functionFeedback = on;
    if (refreshPanel_) refreshPanel_();
}

}  // namespace qx::app

#include "shell/start_control.h"

#include "shell/settings_keys.h"

namespace qx::app {

StartControl::StartControl(AppState& state, Autostart autostart, QString programPath,
                           std::function<void()> refreshPanel)
    : state_(state),
      autostart_(std::move(autostart)),
      programPath_(std::move(programPath)),
      refreshPanel_(std::move(refreshPanel)) {}

void StartControl::functionFeedbackLoad() {
    state_.functionFeedback = state_.config.IniGetBool(QLatin1String(keys::FunctionFeedback), false);
}

void StartControl::functionFeedbackSet(bool on) {
    if (on == state_.functionFeedback) return;
    state_.config.IniPutBool(QLatin1String(keys::FunctionFeedback), on);
    state_.functionFeedback = on;
    if (refreshPanel_) refreshPanel_();
}

}  // namespace qx::app

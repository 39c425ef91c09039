#pragma once
// The two switches of the settings dialog's general page that live here:
// starting with the desktop session, and the function feedback of the
// editor's panel (kept in the program-wide state for the whole run).

#include "platform/autostart.h"
#include "shell/app_state.h"
#include "shell/settings_seams.h"

#include <functional>

namespace qx::app {

class StartControl : public IStartSwitches {
public:
    // `programPath` is the executable the entry starts; `refreshPanel`
    // redraws the editor's panel after a change of the feedback switch.
    StartControl(AppState& state, Autostart autostart, QString programPath,
                 std::function<void()> refreshPanel = {});

    bool runAtStartupGet() const override { return autostart_.isOn(); }
    // A change that could not be made is reported once, with the entry's
    // path and the reason.
    bool runAtStartupSet(bool on) override;

    void functionFeedbackLoad();
    bool functionFeedback() const override { return state_.functionFeedback; }
    void functionFeedbackSet(bool on) override;

private:
    AppState& state_;
    Autostart autostart_;
    QString programPath_;
    std::function<void()> refreshPanel_;
};

}  // namespace qx::app

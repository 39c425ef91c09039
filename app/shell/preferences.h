#pragma once
// The preferences stored the moment they change: the help viewer and the
// words of a result in words, which the engine is told as well.

#include "shell/app_state.h"
#include "shell/settings_seams.h"

namespace qx {

class Preferences : public IPreferences {
public:
    Preferences(app::AppState& state, app::EngineBinding& engine) : state_(state), engine_(engine) {}

    bool preferWinHelp() const override;
    void setHelpPreference(bool preferWinHelp) override;
    WordOptions wordOptions() const override;
    void saveWordOptions(WordOptions options) override;
    // Start-up: the engine takes the stored word options.
    void applyStoredWordOptions();

private:
    app::AppState& state_;
    app::EngineBinding& engine_;
};

}  // namespace qx

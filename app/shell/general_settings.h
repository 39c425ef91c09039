#pragma once
// The general settings: read at start-up, written at shutdown and at the
// session manager's request, and the settings file checked before either.

#include "shell/app_state.h"

#include <QString>
#include <functional>

namespace qx::app {

// Out-of-range values from a hand-edited file are clamped before any box or
// the engine sees them.
void LoadGeneralSettings(AppState& state);
// Nothing is written while the program is still loading.
void SaveGeneralSettings(AppState& state);
// An unreadable settings file moved aside; a file that cannot be written
// reported once, at its first failed write.
void CheckSettingsFile(Config& config, const std::function<void(const QString& message)>& warn);
// The engine's list separator and decimal point, where it gives them.
void TakeEngineLocaleChars(AppState& state, EngineBinding& engine);

}  // namespace qx::app

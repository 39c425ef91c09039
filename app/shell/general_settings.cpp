/*
 * Moves the general settings between the settings file and the shared AppState, checks that file
 * for being unreadable or unwritable, and copies the engine's separator characters into the state
 * and the Config.
 */
#include "shell/general_settings.h"

#include "shell/settings_file_check.h"
#include "shell/shared_state.h"
#include "shell/settings_keys.h"

namespace qx::app {

void LoadGeneralSettings(AppState& state) {
    Config& config = state.config;
    state.defDisplayOptions = LoadDefaultDisplayOptions(config);
    state.historyFileName = config.IniGetString(QLatin1String(keys::HistoryFileName), QStringLiteral("Quandrelix"));
    state.autoUpdateUdf = config.IniGetBool(QLatin1String(keys::AutoUpdateUDF), false);
}

void SaveGeneralSettings(AppState& state) {
    // Returns before any write while state.loading is set.
    if (state.loading) return;
    Config& config = state.config;
    // Display options are clamped before writing, so only in-range values reach the file.
    const DisplayOptions o = qx::clampedDisplayOptions(state.defDisplayOptions);
    ConfigBatch batch(config);
    config.IniPutBool(QLatin1String(keys::AutoUpdateUDF), state.autoUpdateUdf);
    config.IniPutInt(QLatin1String(keys::DefDecPlaces), o.decimalPlaces);
    config.IniPutInt(QLatin1String(keys::DefTrigUnits), o.angleUnit);
    config.IniPutInt(QLatin1String(keys::DefDispFormat), o.displayFormat);
    config.IniPutString(QLatin1String(keys::HistoryFileName), state.historyFileName);
}

void CheckSettingsFile(Config& config, const std::function<void(const QString& message)>& warn) {
    // warn is called only when a non-empty message comes back.
    if (const QString moved = setAsideUnreadableSettings(config.iniFile()); !moved.isEmpty()) warn(moved);
    config.reportFirstWriteFailure(config.iniFile(), warn);
}

void TakeEngineLocaleChars(AppState& state, EngineBinding& engine) {
    const QChar list = engine.GetListSepChar();
    // A null character keeps the current value; the config gets the decimal point either way.
    if (!list.isNull()) state.listSeparator = list;
    const QChar point = engine.GetDPChar();
    if (!point.isNull()) state.decimalPoint = point;
    state.config.setDecimalPoint(state.decimalPoint);
}

}  // namespace qx::app

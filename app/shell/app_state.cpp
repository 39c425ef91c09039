/*
 * Builds and serves the program-wide state: one AppState made on first use, help routed through
 * its services, the editor's default display options read and written through its configuration,
 * and the engine version check run at start-up.
 */
#include "shell/app_state.h"

#include "shell/help_key.h"
#include "shell/settings_keys.h"

namespace qx::app {

AppState::AppState() {
    // The configuration layer asks the engine whether a text is a number; the lambda keeps this,
    // so it must not outlive the AppState.
    config.setNumberTest([this](const QString& text) { return engine.IsNumber(text); });
}

void AppState::showHelp(int contextId) {
    // Until both the shell and message services are set (early start-up, tests), the call does
    // nothing.
    if (services.shell && services.messages) help.show(*services.shell, *services.messages, services.helpView, contextId);
}

void AppState::showHelp() { showHelp(focusedWindowHelpTopic()); }

AppState& appState() {
    // Built on the first call and kept until the process ends.
    static AppState state;
    return state;
}

DisplayOptions LoadDefaultDisplayOptions(Config& config) {
    const DisplayOptions defaults;
    // A default-constructed DisplayOptions gives the fallback for each key that is absent.
    auto read = [&config](const char* key, int16_t fallback) { return config.IniGetInt(QLatin1String(key), fallback); };
    DisplayOptions o;
    o.decimalPlaces = clampEditorDecimalPlaces(read(keys::DefDecPlaces, defaults.decimalPlaces));
    o.angleUnit = clampAngleUnit(read(keys::DefTrigUnits, defaults.angleUnit));
    o.displayFormat = clampDisplayFormat(read(keys::DefDispFormat, defaults.displayFormat));
    return o;
}

void SaveDefaultDisplayOptions(Config& config, const DisplayOptions& options) {
    ConfigBatch batch(config);
    // The values are clamped again on the way out, so an out-of-range value set at run time is not
    // written.
    config.IniPutInt(QLatin1String(keys::DefDecPlaces), clampEditorDecimalPlaces(options.decimalPlaces));
    config.IniPutInt(QLatin1String(keys::DefTrigUnits), clampAngleUnit(options.angleUnit));
    config.IniPutInt(QLatin1String(keys::DefDispFormat), clampDisplayFormat(options.displayFormat));
}

bool CheckDllVersion(EngineBinding& engine, MessageService& messages) {
    const int32_t version = engine.Version();
    if (version == kRequiredEngineVersion) return true;
    // The first message names the library and both versions, the engine's first; the second tells
    // the user to reinstall.
    messages.show(QStringLiteral("%1 missing or wrong version (%2dll/%3exe)")
                      .arg(QLatin1String(EngineBinding::kLibraryFileName))
                      .arg(version)
                      .arg(kRequiredEngineVersion),
                  MessageIcon::None, MessageButtons::Ok, QString::fromLatin1(kAppTitle));
    messages.show(QStringLiteral("Cannot run due to incorrect or missing DLL. Please re-install."), MessageIcon::None,
                  MessageButtons::Ok, QString::fromLatin1(kAppTitle));
    return false;
}

}  // namespace qx::app

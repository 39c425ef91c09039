/*
 * Reads and writes the help and word-display switches in the configuration. A changed help choice
 * reselects the help, and every word-option save is also passed to the engine.
 */
#include "shell/preferences.h"

#include "shell/settings_keys.h"

namespace qx {

bool Preferences::preferWinHelp() const {
    return state_.config.IniGetBool(QLatin1String(app::keys::PreferWinHelp), false);
}

void Preferences::setHelpPreference(bool preferWinHelp) {
    app::Config& config = state_.config;
    // An unchanged choice writes nothing and leaves the selected help as it is.
    if (config.IniGetBool(QLatin1String(app::keys::PreferWinHelp), false) == preferWinHelp) return;
    config.IniPutBool(QLatin1String(app::keys::PreferWinHelp), preferWinHelp);
    // The help is selected from the executable folder with the new choice.
    state_.help.select(state_.executableFolder, preferWinHelp);
}

WordOptions Preferences::wordOptions() const {
    app::Config& config = state_.config;
    return {config.IniGetBool(QLatin1String(app::keys::WordCapitalize), false),
            config.IniGetBool(QLatin1String(app::keys::CommaSeparate), false)};
}

void Preferences::saveWordOptions(WordOptions options) {
    app::Config& config = state_.config;
    config.IniPutBool(QLatin1String(app::keys::WordCapitalize), options.capitalize);
    config.IniPutBool(QLatin1String(app::keys::CommaSeparate), options.commaSeparate);
    engine_.WordDisplayOptions(options.capitalize, options.commaSeparate);
}

void Preferences::applyStoredWordOptions() {
    const WordOptions o = wordOptions();
    // The options come from the configuration, so the engine gets what was last saved.
    engine_.WordDisplayOptions(o.capitalize, o.commaSeparate);
}

}  // namespace qx

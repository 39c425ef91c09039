/*
 * Reads go straight to the current file through profile::lookup, even during a batch, and give
 * nullopt for a missing key; writes go through Config::IniWrite.
 */
#include "shell/config_settings_store.h"

#include "platform/profile_file.h"

namespace qx {

std::optional<QString> ConfigSettingsStore::read(const QString& section, const QString& key) const {
    return app::profile::lookup(config_.iniFile(), section, key);
}

void ConfigSettingsStore::write(const QString& section, const QString& key, const QString& value) {
    config_.IniWrite(section, key, value);
}

}  // namespace qx

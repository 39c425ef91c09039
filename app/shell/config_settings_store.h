#pragma once
// The window services' view of the settings file, over the configuration
// layer: raw reads that tell a missing key apart, writes through its puts.

#include "shell/config.h"
#include "shell/settings_store.h"

namespace qx {

class ConfigSettingsStore : public ISettingsStore {
public:
    explicit ConfigSettingsStore(app::Config& config) : config_(config) {}
    std::optional<QString> read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    app::Config& config_;
};

}  // namespace qx

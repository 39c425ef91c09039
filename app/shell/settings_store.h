#pragma once
// The settings file as the window services see it: raw reads that give
// nothing for a missing key, and writes. The configuration layer implements
// it over the profile file; tests use a map.

#include <QString>
#include <optional>

namespace qx {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual std::optional<QString> read(const QString& section, const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
};

// A whole decimal number (an optional sign, digits, blanks around); anything
// else reads as missing.
std::optional<long long> parseLongRaw(const std::optional<QString>& value);
// "TRUE" in any case is true; any other text is false; missing is missing.
std::optional<bool> parseBoolRaw(const std::optional<QString>& value);
QString boolText(bool value);

long long readLong(const ISettingsStore& store, const QString& section, const QString& key,
                   long long fallback);
bool readBool(const ISettingsStore& store, const QString& section, const QString& key,
              bool fallback);

}  // namespace qx

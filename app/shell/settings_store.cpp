/*
 * Parses raw setting texts into numbers and flags, treating absent text as missing, and offers
 * reads that fall back to a given value.
 */
#include "shell/settings_store.h"

namespace qx {

std::optional<long long> parseLongRaw(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    bool ok = false;
    // Blanks are trimmed before a base-10 parse, so " -12 " gives -12, while "12x" or an empty
    // text give nullopt.
    const long long n = value->trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

std::optional<bool> parseBoolRaw(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    // Only "TRUE" in any case is true, so "yes" or "1" read as false rather than as missing.
    return value->trimmed().compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0;
}

QString boolText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

long long readLong(const ISettingsStore& store, const QString& section, const QString& key,
                   long long fallback) {
    // A key that is missing, or not a whole number, yields the fallback.
    return parseLongRaw(store.read(section, key)).value_or(fallback);
}

bool readBool(const ISettingsStore& store, const QString& section, const QString& key,
              bool fallback) {
    return parseBoolRaw(store.read(section, key)).value_or(fallback);
}

}  // namespace qx

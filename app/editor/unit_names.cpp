/*
 * Checks the name with a square-bracket depth count and falls back to the comma-separated aliases,
 * trimmed and in order, taking the first non-empty one that also passes. With none, the name goes
 * in unchanged.
 */
#include "editor/unit_names.h"

#include <QStringList>

namespace qx {

namespace {

bool splitsArguments(const QString& text, QChar listSeparator) {
    int square = 0;
    for (QChar c : text) {
        if (c == u'[') ++square;
        else if (c == u']' && square > 0) --square;
        else if (c == listSeparator && square == 0) return true;
    }
    return false;
}

}  // namespace

QString InsertableUnitName(const QString& name, const QString& aliases, QChar listSeparator) {
    if (!splitsArguments(name, listSeparator)) return name;
    for (const QString& alias : aliases.split(u',')) {
        const QString trimmed = alias.trimmed();
        if (!trimmed.isEmpty() && !splitsArguments(trimmed, listSeparator)) return trimmed;
    }
    return name;
}

}  // namespace qx

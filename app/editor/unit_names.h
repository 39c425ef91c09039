#pragma once
// A unit's name as it can stand inside a conversion call's arguments: both the
// editor's units menu and the conversion window insert it.

#include <QChar>
#include <QString>

namespace qx {

// The text inserted for a unit: its name, or, when the name holds the list
// separator outside square brackets (where it would split the arguments, as
// "magn. constant (N/A\u00B2)" with a decimal comma), its first alias that
// does not. The engine reads a separator inside square brackets as part of
// the name ("Btu [Int.]").
QString InsertableUnitName(const QString& name, const QString& aliases, QChar listSeparator);

}  // namespace qx

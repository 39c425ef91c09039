// Command-line switches: "NoMouseWheel", "NoStayOnTop", "NoGhost" (presence
// only), "Formula" and "History" (a value after "="). The arguments are
// taken as one text split at runs of blanks and tabs, and only the first ten
// tokens count, so a value can never contain a blank.
#pragma once

#include <QString>
#include <QStringList>

namespace qx::app {

inline constexpr int kMaxCommandTokens = 10;

// The arguments after the program's name, joined by blanks.
QString CommandLineText(const QStringList& arguments);

// True when one of the first ten tokens begins with `name` (without regard to
// case); when that token continues with "=", the rest is stored in `value`,
// which is otherwise left as it was.
bool GetCommandLineSwitch(const QString& commandText, const QString& name, QString& value);

}  // namespace qx::app

/*
 * Finds named switches in the program's arguments after they are flattened to one blank-separated
 * text.
 */
#include "shell/command_line.h"

#include <QRegularExpression>

namespace qx::app {

// An empty list, or one with only the program name, gives an empty text.
QString CommandLineText(const QStringList& arguments) { return arguments.mid(1).join(u' '); }

bool GetCommandLineSwitch(const QString& commandText, const QString& name, QString& value) {
    static const QRegularExpression separators(QStringLiteral("[ \\t]+"));
    if (name.isEmpty()) return false;
    const QStringList tokens = commandText.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < tokens.size() && i < kMaxCommandTokens; ++i) {
        const QString& token = tokens[i];
        // A prefix match: "NoGhostly" also counts for "NoGhost", and a token "Formulax=3" is found
        // but leaves `value` unchanged, because the character after the name is not "=".
        if (!token.startsWith(name, Qt::CaseInsensitive)) continue;
        if (token.size() > name.size() && token[name.size()] == u'=') value = token.mid(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace qx::app

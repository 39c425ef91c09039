/*
 * Settles which formula collection and which history file a start opens, so that one file is never
 * both. The history name starts as the default and the History switch of the command text may
 * replace it. The history file path is then compared with the collection, and a clash is settled
 * with one warning.
 */
#include "collection/startup_files.h"

#include "editor/calculation_history.h"
#include "shell/command_line.h"
#include "shell/common.h"

namespace qx {

StartupFiles settleStartupFiles(const QString& commandText, const QString& dataFolder, const QString& collection,
                                const QString& fallback, const std::function<void(const QString&)>& warn) {
    StartupFiles files{collection, kDefaultHistoryName};
    app::GetCommandLineSwitch(commandText, QStringLiteral("History"), files.historyName);
    auto historyFile = [&dataFolder](const QString& name) { return historyFilePath(dataFolder, name); };
    if (!app::SameFile(collection, historyFile(files.historyName))) return files;
    // This test is reached only on a clash. If the default history file is free, the history moves
    // there. If the default is the collection itself, the history cannot give way, so the
    // collection falls back instead.
    if (!app::SameFile(collection, historyFile(kDefaultHistoryName))) {
        warn(QStringLiteral("The history file ") + historyFile(files.historyName) +
             QStringLiteral(" is the formula collection's file. The history is kept in ") +
             historyFile(kDefaultHistoryName) + QStringLiteral(" instead."));
        files.historyName = kDefaultHistoryName;
        return files;
    }
    warn(QStringLiteral("The formula collection ") + collection +
         QStringLiteral(" is the history file. The default collection is opened instead."));
    files.collection = fallback;
    return files;
}

}  // namespace qx

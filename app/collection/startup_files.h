#pragma once
// The formula collection and the history file a start opens, as the command
// line names them. One file serving as both would be destroyed by both, so
// a clash is settled before either opens: the history gives way to its
// default file where that is free, else the collection to its default.

#include <QString>
#include <functional>

namespace qx {

struct StartupFiles {
    QString collection;
    QString historyName;
};

// `collection` is the collection the command line asks for, `fallback` the
// default collection; a settled clash is told through `warn`.
StartupFiles settleStartupFiles(const QString& commandText, const QString& dataFolder, const QString& collection,
                                const QString& fallback, const std::function<void(const QString&)>& warn);

}  // namespace qx

#pragma once
// Where a printed list is written: never in place of a file the program
// keeps (the open collection, the history, the settings, ...), and the
// question before printing says so when it replaces a file of the user's.

#include "platform/services.h"

#include <QString>
#include <QStringList>

namespace qx::app {

// `wanted`, unless it is one of `kept` (the same file by device and inode
// where both exist, by canonical path otherwise): then beside that kept file
// under its whole name and ".Lst" ("mine.Lst.Lst"), and on in the same way
// until the name is none of them.
QString PrintTarget(const QString& wanted, const QStringList& kept);
// The same with the files the services name as kept (none without them).
QString PrintTarget(const QString& wanted, const Services& services);

// What the question before printing adds: that an existing `target` will be
// replaced; empty when there is no file of that name.
QString ReplacedFileNote(const QString& target);

}  // namespace qx::app

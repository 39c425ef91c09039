/*
 * Picks the folder the program writes into, in order: the override variable, then the executable's
 * folder if this user may create files there, then the XDG data home. enterDataFolder then creates
 * that folder and makes it the working directory.
 */
#include "platform/data_folder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace qx::app {

namespace {

bool isWritableFolder(const QString& folder) {
    // Write and search permission together are what creating a file inside needs; access() checks
    // them for the real user.
    return !folder.isEmpty() && QFileInfo(folder).isDir() &&
           ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

}  // namespace

QString chooseDataFolder(const QString& executableFolder, const QProcessEnvironment& environment) {
    const QString overridden = environment.value(QString::fromLatin1(kDataDirVariable));
    // A relative override is resolved against the current directory at call time: "data" run from
    // /tmp gives /tmp/data.
    if (!overridden.isEmpty()) return QDir::cleanPath(QDir(overridden).absolutePath());
    if (isWritableFolder(executableFolder)) return QDir::cleanPath(QDir(executableFolder).absolutePath());
    QString base = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        // An unset HOME falls back to Qt's own idea of the home folder.
        base = environment.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(base + QStringLiteral("/Quandrelix"));
}

bool enterDataFolder(const QString& folder, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("Cannot create the data folder %1").arg(folder);
        return false;
    }
    if (!QDir::setCurrent(folder)) {
        if (error) *error = QStringLiteral("Cannot enter the data folder %1").arg(folder);
        return false;
    }
    return true;
}

}  // namespace qx::app

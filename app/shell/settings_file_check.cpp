/*
 * Finds a settings file the profile reader refuses and renames it to the first free ".bad" name,
 * returning a message for the user about either the move or its failure.
 */
#include "shell/settings_file_check.h"

#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qx::app {
namespace {

bool taken(const QString& path) {
    const QFileInfo info(path);
    // A dangling symbolic link reports not existing, so it is counted separately and never chosen
    // as the target.
    return info.exists() || info.isSymLink();
}

}  // namespace

QString setAsideName(const QString& file) {
    QString name = file + QStringLiteral(".bad");
    // For "Quandrelix.ini", when "Quandrelix.ini.bad" is taken the next tries are
    // "Quandrelix.ini.bad2", then ".bad3", and so on.
    for (int n = 2; taken(name); ++n) name = file + QStringLiteral(".bad") + QString::number(n);
    return name;
}

QString setAsideUnreadableSettings(const QString& file) {
    QByteArray text;
    // Only a refused file is moved; a file that loads, or one that is missing, gives an empty
    // text.
    if (profile::loadText(file, text) != profile::Load::Refused) return QString();
    const QString target = setAsideName(file);
    // rename() moves a folder as well as a file; the target was checked free.
    if (std::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0) {
        // errno is read straight after the failed rename, before any other call can change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        return QStringLiteral("The settings file ") + file +
               QStringLiteral(" cannot be read, and it could not be moved aside to ") + target + QStringLiteral(": ") +
               reason + QStringLiteral(". The settings of this run are not saved.");
    }
    return QStringLiteral("The settings file ") + file + QStringLiteral(" cannot be read. It was moved to ") + target +
           QStringLiteral(", and the settings start again from their defaults.");
}

}  // namespace qx::app

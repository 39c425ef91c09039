/*
 * Builds and manages the program's XDG autostart desktop entry. The folder comes from
 * XDG_CONFIG_HOME, or from ~/.config when that variable is not absolute. The program path is
 * quoted for the Exec key in two layers: shell-style quoting inside, then string escaping. An
 * empty result means the path cannot be written. Autostart reports whether the entry is present
 * and not hidden, and writes it atomically or removes it.
 */
#include "platform/autostart.h"

#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qx::app {

QString autostartFolder(const QString& xdgConfigHome, const QString& home) {
    // XDG ignores a relative config home.
    const QString base = QDir::isAbsolutePath(xdgConfigHome) ? xdgConfigHome : home + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/autostart"));
}

QString autostartFolder() {
    return autostartFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

QString desktopExecValue(const QString& path) {
    // An empty path yields an empty value, and set then fails.
    if (path.isEmpty()) return {};
    QString quoted;
    for (QChar c : path) {
        // Any control character rejects the whole path.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
        // Inside double quotes these four take a backslash.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The value is a string first: its backslashes are doubled, and a
    // percent sign would start a field code.
    QString value;
    // Example: /opt/a$b is quoted to "/opt/a\$b" and becomes "/opt/a\\$b"; a path containing /x%y
    // ends up with %% in it.
    for (QChar c : quoted) {
        if (c == u'\\') value += u'\\';
        if (c == u'%') value += u'%';
        value += c;
    }
    return value;
}

QByteArray autostartEntry(const QString& path) {
    const QString exec = desktopExecValue(path);
    if (exec.isEmpty()) return {};
    QByteArray entry("[Desktop Entry]\nType=Application\nName=Quandrelix\n");
    entry += "Exec=" + exec.toUtf8() + "\n";
    entry += "Terminal=false\nX-GNOME-Autostart-enabled=true\n";
    return entry;
}

QString Autostart::entryPath() const { return folder_ + u'/' + QLatin1String(kAutostartFileName); }

bool Autostart::isOn() const {
    QFile file(entryPath());
    // A missing entry, a non-regular file or an unreadable file all count as off.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    // A desktop that turns an entry off without removing it marks it hidden.
    const QByteArray text = file.read(64 * 1024);
    for (const QByteArray& line : text.split('\n'))
        if (line.trimmed().replace(' ', "") == "Hidden=true") return false;
    return true;
}

bool Autostart::set(bool on, const QString& programPath, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!on) {
        QFile entry(entryPath());
        const QFileInfo info(entryPath());
        // QFileInfo::exists follows links, so a dangling link reports false; isSymLink still
        // catches it, and the link gets removed.
        if (!info.exists() && !info.isSymLink()) return true;
        return entry.remove() || fail(entry.errorString());
    }
    const QByteArray entry = autostartEntry(programPath);
    if (entry.isEmpty()) return fail(QStringLiteral("the program's path cannot be written in an entry"));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_)) return fail(QStringLiteral("the folder %1 cannot be made").arg(folder_));
    QString why;
    // On failure, the reason writeAtomically fills in is passed on through `fail`.
    return fileOps().writeAtomically(entryPath(), entry, &why) || fail(why);
}

}  // namespace qx::app

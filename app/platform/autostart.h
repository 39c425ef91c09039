#pragma once
// Starting the program with the desktop session: an XDG autostart entry
// "Quandrelix.desktop" in $XDG_CONFIG_HOME/autostart (~/.config/autostart
// when the variable is unset or not absolute). The setting is on exactly
// while the entry stands and is not marked hidden; the program keeps no copy.

#include <QByteArray>
#include <QString>

namespace qx::app {

inline constexpr char kAutostartFileName[] = "Quandrelix.desktop";

// The autostart folder from the variable and the home folder as given.
QString autostartFolder(const QString& xdgConfigHome, const QString& home);
// The folder of this process's environment.
QString autostartFolder();

// An Exec= value that starts exactly the program at `path`: the path in
// double quotes with ", `, $ and \ escaped, then the desktop file's own
// escaping of \ and % on top. Empty for a path no entry can carry (empty,
// or with a control character).
QString desktopExecValue(const QString& path);

// The whole entry for the program at `path`; empty when the path cannot be
// carried.
QByteArray autostartEntry(const QString& path);

class Autostart {
public:
    explicit Autostart(QString folder) : folder_(std::move(folder)) {}
    QString entryPath() const;

    bool isOn() const;
    // On writes the entry anew (temporary file and rename); off removes it.
    // False when the change could not be made; `error` then says why.
    bool set(bool on, const QString& programPath, QString* error = nullptr);

private:
    QString folder_;
};

}  // namespace qx::app

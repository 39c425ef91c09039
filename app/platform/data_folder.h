// The folder of the settings, the collection, the history and the other files
// the program writes. The engine library and the help files stay beside the
// executable instead.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace qx::app {

inline constexpr char kDataDirVariable[] = "QUANDRELIX_DATA_DIR";

// QUANDRELIX_DATA_DIR when set; otherwise the executable's folder when it is
// writable; otherwise $XDG_DATA_HOME/Quandrelix (~/.local/share/Quandrelix).
// The result is absolute and clean; it may not exist yet.
QString chooseDataFolder(const QString& executableFolder, const QProcessEnvironment& environment);

// Creates the folder when needed and makes it the current directory, so the
// rate files, the download and the engine agree on where they are. False
// (with a message in `error`) when either step fails.
bool enterDataFolder(const QString& folder, QString* error = nullptr);

}  // namespace qx::app

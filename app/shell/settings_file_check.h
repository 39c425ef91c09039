#pragma once
// The settings file at start-up: one the profile reader refuses (a NUL byte,
// larger than it reads, not a regular file) would otherwise be read as
// missing and never rewritten, so every later run forgot every setting. It
// is moved aside, never over an older one, and a fresh file starts from the
// defaults.

#include <QString>

namespace qx::app {

// The name a refused file is moved to: "<file>.bad", else ".bad2", ".bad3"
// and so on, the first that does not exist yet.
QString setAsideName(const QString& file);

// Moves a refused settings file aside; the message for the user naming both
// files, or an empty text when the file was fine or missing.
QString setAsideUnreadableSettings(const QString& file);

}  // namespace qx::app

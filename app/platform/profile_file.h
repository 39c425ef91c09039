// Profile (INI) files with the rules the settings rely on: sections and keys
// match without regard to case, blanks around keys and values are trimmed,
// the first of duplicate keys wins, values come back exactly as written (no
// quote stripping), ";" lines are comments. A write replaces the value in
// place, adds a new key at the end of its section and a new section at the
// end of the file, keeps every other line byte for byte, and replaces the
// whole file atomically. A section is never deleted.
//
// A file that is not a regular file, holds a NUL byte or is larger than
// kMaxFileSize is not ours: it reads as missing and is never rewritten.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace qx::app::profile {

inline constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

enum class Outcome { Written, Unchanged, Failed };

// The value of the key, or nothing when the file, the section or the key is
// missing (or the file is refused).
std::optional<QString> lookup(const QString& path, const QString& section, const QString& key);

// lookup() with a default for the missing case.
QString read(const QString& path, const QString& section, const QString& key, const QString& fallback);

// Line breaks and NULs in the value become blanks, so a value never spills
// into another line. A section or key that would not read back as itself
// (empty, "]" in a section, "=" in a key, a line break, or a key that reads
// as a comment or a section) is refused.
Outcome write(const QString& path, const QString& section, const QString& key, const QString& value,
              QString* error = nullptr);

// Removes the key; a missing key, section or file is left as it is.
Outcome removeKey(const QString& path, const QString& section, const QString& key,
                  QString* error = nullptr);

// The same operations on a file's text held in memory, for a batch of
// changes written once.
enum class Load { Ok, Missing, Refused };
Load loadText(const QString& path, QByteArray& text);
enum class Edit { Changed, Unchanged, Invalid };
std::optional<QString> lookupInText(const QByteArray& text, const QString& section, const QString& key);
Edit writeInText(QByteArray& text, const QString& section, const QString& key, const QString& value);
Edit removeInText(QByteArray& text, const QString& section, const QString& key);

bool isValidSection(const QString& section);
bool isValidKey(const QString& key);

}  // namespace qx::app::profile

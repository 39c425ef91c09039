// Whole-file reads and atomic whole-file writes, behind a seam: the steps of
// a write are virtual so a test can make any one of them fail and check that
// nothing was lost.
#pragma once

#include <QByteArray>
#include <QString>

namespace qx::app {

enum class ReadStatus {
    Ok,
    Missing,  // no such file: the caller's defaults apply
    Refused,  // not a regular file, unreadable or too large: leave it alone
};

class FileOps {
public:
    virtual ~FileOps() = default;

    ReadStatus readAll(const QString& path, QByteArray& bytes, qint64 maxSize) const;

    // Writes a temporary file beside `path`, flushes it (unless told not to:
    // a file rewritten on every keystroke), then renames it over `path`; the
    // old file stays whole unless the rename succeeded. On failure `error`
    // (when given) is the system's reason; the caller names the file.
    enum class Flush { Yes, No };
    bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         Flush flush = Flush::Yes);

    // Whether a file can be made and written in `folder`: a probe file is
    // written and removed again. False with the system's reason otherwise.
    bool canWriteIn(const QString& folder, QString* reason = nullptr);

protected:
    // The steps, each answering -1 or false on failure with errno set.
    virtual int createTemp(QByteArray& nameTemplate);
    virtual bool writeAll(int fd, const QByteArray& bytes);
    virtual bool syncAndClose(int fd);
    virtual bool renameOver(const QByteArray& from, const QByteArray& to);
};

// The process-wide file operations; tests install their own.
FileOps& fileOps();
void setFileOps(FileOps* ops);  // nullptr restores the real one

}  // namespace qx::app

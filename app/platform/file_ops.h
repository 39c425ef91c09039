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

    // Writes a temporary file beside `path`, flushes it, renames it over
    // `path` and flushes the folder, so that after a power cut the name holds
    // the old file or the new one, whole. The old file stays unless the
    // rename succeeded. On failure `error` (when given) is the system's
    // reason and the caller names the file, except when only the folder's
    // flush failed: the new file is in place and `error` is the whole
    // sentence (savedButNotFlushed).
    bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    // Whether `folder` takes new files, asked without writing anything into
    // it. False with the system's reason otherwise.
    bool canWriteIn(const QString& folder, QString* reason = nullptr);

protected:
    // The steps, each answering -1 or false on failure with errno set.
    virtual int createTemp(QByteArray& nameTemplate);
    virtual bool writeAll(int fd, const QByteArray& bytes);
    virtual bool syncAndClose(int fd);
    virtual bool renameOver(const QByteArray& from, const QByteArray& to);
    virtual bool flushFolder(const QByteArray& folder);
    // The permission to write in `folder`, then room for one more file.
    virtual bool folderTakesFiles(const QByteArray& folder);
};

// Whether a write's `error` says the file was saved and only its folder's
// flush failed.
bool savedButNotFlushed(const QString& error);
// The message for a failed save of `path`: `lead` ("The settings could not be
// saved to ") with the path and the reason, or the write's own sentence when
// the file was saved and only its folder was not flushed.
QString saveFailureMessage(const QString& lead, const QString& path, const QString& error);

// The process-wide file operations; tests install their own.
FileOps& fileOps();
void setFileOps(FileOps* ops);  // nullptr restores the real one

}  // namespace qx::app

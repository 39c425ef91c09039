/*
 * Reads and writes files through one FileOps object: fileOps() returns the one in use, and
 * setFileOps swaps it. writeAtomically creates a temporary beside the target, gives it the
 * target's mode, writes it, syncs and closes it, renames it over the target and then syncs the
 * folder, each step a separate member. Failure reasons come from errno, so every step leaves errno
 * set when it fails.
 */
#include "platform/file_ops.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qx::app {

namespace {

FileOps gRealOps;
// Passing null to setFileOps points this back at gRealOps, so fileOps() never returns a null
// object.
FileOps* gOps = &gRealOps;

// The caller names the file; the reason is the system's own.
QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

const QString kNotFlushed = QStringLiteral(" was saved, but the folder could not be flushed: ");

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A replaced file keeps its permissions; a new one gets the usual ones.
void copyMode(int fd, const QByteArray& target) {
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and at once put back; with a
        // mask of 022 the new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

}  // namespace

FileOps& fileOps() { return *gOps; }

void setFileOps(FileOps* ops) { gOps = ops != nullptr ? ops : &gRealOps; }

ReadStatus FileOps::readAll(const QString& path, QByteArray& bytes, qint64 maxSize) const {
    bytes.clear();
    const QFileInfo info(path);
    // A dangling symbolic link does not exist to QFileInfo but is a link, so it is refused instead
    // of reported missing.
    if (!info.exists() && !info.isSymLink()) return ReadStatus::Missing;
    if (!info.isFile() || info.size() > maxSize) return ReadStatus::Refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadStatus::Refused;
    // One byte past the limit is asked for, so a file that grew after the size check is caught and
    // refused.
    bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError) {
        bytes.clear();
        return ReadStatus::Refused;
    }
    return ReadStatus::Ok;
}

bool FileOps::writeAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    // mkostemp replaces the six X's with a unique suffix in place, so temp afterwards holds the
    // real name to unlink or rename.
    QByteArray temp = target + ".XXXXXX";
    auto failed = [error] {
        if (error) *error = systemReason();
        return false;
    };
    const int fd = createTemp(temp);
    if (fd < 0) return failed();
    copyMode(fd, target);
    if (!writeAll(fd, bytes)) {
        // The reason is taken before close and unlink, which could change errno.
        failed();
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    }
    // A temporary whose bytes may not be on the disk is never renamed.
    if (!syncAndClose(fd) || !renameOver(temp, target)) {
        failed();
        ::unlink(temp.constData());
        return false;
    }
    // By now the target already holds the new bytes; the message carries kNotFlushed so
    // savedButNotFlushed and saveFailureMessage can tell this case from a failed save.
    if (!flushFolder(folderOf(target))) {
        if (error) *error = path + kNotFlushed + systemReason();
        return false;
    }
    return true;
}

bool FileOps::canWriteIn(const QString& folder, QString* reason) {
    if (folderTakesFiles(QFile::encodeName(folder))) return true;
    if (reason) *reason = systemReason();
    return false;
}

int FileOps::createTemp(QByteArray& nameTemplate) { return ::mkostemp(nameTemplate.data(), O_CLOEXEC); }

bool FileOps::writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool FileOps::syncAndClose(int fd) {
    const bool synced = ::fsync(fd) == 0;
    // close may overwrite errno, so the fsync error is restored when it was the first failure.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced) errno = savedErrno;
    return synced && closed;
}

bool FileOps::renameOver(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData()) == 0;
}

bool FileOps::flushFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

bool FileOps::folderTakesFiles(const QByteArray& folder) {
    // Asked of the system, not tried: a start leaves the folder as it was.
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0) return false;
    struct statvfs vfs {};
    if (::statvfs(folder.constData(), &vfs) != 0) return false;
    // A file system that keeps no count of its inodes (btrfs) answers 0 for both.
    if (vfs.f_bavail == 0 || (vfs.f_files > 0 && vfs.f_favail == 0)) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Recognises only messages built by writeAtomically's last step, by the marker text they contain.
bool savedButNotFlushed(const QString& error) { return error.contains(kNotFlushed); }

// A saved-but-unflushed message already names the file, so it is passed on whole instead of being
// prefixed again.
QString saveFailureMessage(const QString& lead, const QString& path, const QString& error) {
    return savedButNotFlushed(error) ? error : lead + path + QStringLiteral(": ") + error;
}

}  // namespace qx::app

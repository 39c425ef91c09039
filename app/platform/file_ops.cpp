#include "platform/file_ops.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx::app {

namespace {

FileOps gRealOps;
FileOps* gOps = &gRealOps;

// The caller names the file; the reason is the system's own.
QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A replaced file keeps its permissions; a new one gets the usual ones.
void copyMode(int fd, const QByteArray& target) {
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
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
    if (!info.exists() && !info.isSymLink()) return ReadStatus::Missing;
    if (!info.isFile() || info.size() > maxSize) return ReadStatus::Refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadStatus::Refused;
    bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize || file.error() != QFileDevice::NoError) {
        bytes.clear();
        return ReadStatus::Refused;
    }
    return ReadStatus::Ok;
}

bool FileOps::writeAtomically(const QString& path, const QByteArray& bytes, QString* error, Flush flush) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp = target + ".XXXXXX";
    auto failed = [error] {
        if (error) *error = systemReason();
        return false;
    };
    const int fd = createTemp(temp);
    if (fd < 0) return failed();
    copyMode(fd, target);
    if (!writeAll(fd, bytes)) {
        failed();
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    }
    const bool closed = flush == Flush::Yes ? syncAndClose(fd) : ::close(fd) == 0;
    if (!closed || !renameOver(temp, target)) {
        failed();
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

bool FileOps::canWriteIn(const QString& folder, QString* reason) {
    QByteArray probe = QFile::encodeName(folder) + "/.quandrelix-probe-XXXXXX";
    auto failed = [reason] {
        if (reason) *reason = systemReason();
        return false;
    };
    const int fd = createTemp(probe);
    if (fd < 0) return failed();
    // A full disk still lets a file be made; one byte shows whether it holds anything.
    const bool written = writeAll(fd, QByteArrayLiteral("."));
    if (!written) failed();
    ::close(fd);
    ::unlink(probe.constData());
    return written;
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
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced) errno = savedErrno;
    return synced && closed;
}

bool FileOps::renameOver(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData()) == 0;
}

}  // namespace qx::app

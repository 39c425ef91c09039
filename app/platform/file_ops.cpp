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

QString stepError(const char* step, const QString& path) {
    return QStringLiteral("%1 failed for %2: %3")
        .arg(QLatin1String(step), path, QString::fromLocal8Bit(std::strerror(errno)));
}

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

bool FileOps::writeAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temp = target + ".XXXXXX";
    const int fd = createTemp(temp);
    if (fd < 0) {
        if (error) *error = stepError("Creating a temporary file", path);
        return false;
    }
    copyMode(fd, target);
    if (!writeAll(fd, bytes)) {
        if (error) *error = stepError("Writing", path);
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    }
    if (!syncAndClose(fd)) {
        if (error) *error = stepError("Flushing", path);
        ::unlink(temp.constData());
        return false;
    }
    if (!renameOver(temp, target)) {
        if (error) *error = stepError("Replacing", path);
        ::unlink(temp.constData());
        return false;
    }
    return true;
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

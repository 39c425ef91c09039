#include "store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qx {
namespace {

// Opening a device can have effects of its own: look before opening.
int openToLock(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) return errno = EINVAL, -1;
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// A rewrite may have renamed a new file over the one we locked between our
// open and our lock; a lock on a file no longer under that name keeps
// nobody out.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

StoreLock::Outcome StoreLock::acquire(const std::string& path) {
    release();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openToLock(path);
        if (fd < 0) return errno == ENOENT ? Outcome::kMissing : Outcome::kUnavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int reason = errno;
            ::close(fd);
            return reason == EWOULDBLOCK ? Outcome::kInUse : Outcome::kUnavailable;
        }
        if (stillNamed(fd, path)) {
            fd_ = fd;
            path_ = path;
            return Outcome::kLocked;
        }
        ::close(fd);
    }
    // Replaced again and again: someone else is rewriting it.
    return Outcome::kInUse;
}

void StoreLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace qx

#include "store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace qx {
namespace {

int openLockFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    // A lock file left in a folder we may not write to still locks.
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

// The holder before us may have removed the file between our open and our
// lock; a lock on a file no longer under that name keeps nobody out.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

std::string lockPathFor(const std::string& storePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(storePath, error), error);
    if (error) resolved = storePath;
    return resolved.string() + ".lock";
}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

StoreLock::Outcome StoreLock::acquire(const std::string& storePath) {
    release();
    const std::string path = lockPathFor(storePath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openLockFile(path);
        if (fd < 0) return Outcome::kUnavailable;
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
    return Outcome::kUnavailable;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace qx

// Keeps a second engine, in this or any other process, off an open store:
// an advisory exclusive lock (flock) on the store file itself. The lock
// follows the file, not its name, so a hard link, a bind mount or any other
// spelling of the path meets it, and it needs no write access to the folder.
// A whole-file rewrite replaces the file through a rename: the replacement
// is locked before it is renamed into place, and an engine that locked the
// old file just as it went finds its path no longer naming it and looks again.
#pragma once

#include <string>

namespace qx {

class StoreLock {
public:
    enum class Outcome {
        kLocked,
        kInUse,        // another holder has it
        kMissing,      // no file yet: it is locked once created
        kUnavailable,  // the file could not be opened to be locked
    };

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    StoreLock(StoreLock&& other) noexcept { *this = std::move(other); }
    // Lets go of the lock held before, then takes over other's.
    StoreLock& operator=(StoreLock&& other) noexcept;
    ~StoreLock() { release(); }

    Outcome acquire(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }
    // The name the locked file went by when it was locked or renamed.
    const std::string& path() const { return path_; }
    // The locked file was renamed to path.
    void renamed(const std::string& path) { path_ = path; }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace qx

// Keeps a second engine, in this or any other process, off an open store:
// an advisory exclusive lock (flock) on "<store file name>.lock" beside the
// store. The lock file is locked rather than the store, because whole-file
// rewrites replace the store's file through a rename.
#pragma once

#include <string>

namespace qx {

class StoreLock {
public:
    enum class Outcome {
        kLocked,
        kInUse,        // another holder has it
        kUnavailable,  // no lock could be taken (a folder without write access); the store opens unlocked
    };

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    StoreLock(StoreLock&& other) noexcept { *this = std::move(other); }
    StoreLock& operator=(StoreLock&& other) noexcept;
    // Closes without removing the file: a forked copy of the engine must
    // not take its parent's lock file away.
    ~StoreLock();

    Outcome acquire(const std::string& storePath);
    // Removes the lock file while still holding it, then lets go.
    void release();

private:
    int fd_ = -1;
    std::string path_;
};

// The lock file's name for a store: beside the file the store name leads
// to, so every spelling of one store gives one lock file.
std::string lockPathFor(const std::string& storePath);

}  // namespace qx

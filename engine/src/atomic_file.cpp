/*
 * Backs the FileOps seam with POSIX calls and builds file reading and atomic replacement on it.
 * Every write, flush, rename and removal goes through a FileOps, while reads and size checks call
 * pread and fstat directly. writeFileAtomically follows a link to its target, creates a new
 * ".<name>.tmp-<pid>-<n>" beside it, writes and flushes it, offers it to a BeforeReplace hook,
 * renames it over the target and flushes the folder. Any failure before the rename removes the
 * temporary and restores errno for the caller. removeLeftoverTemporaries finds temporaries by that
 * same name shape.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store_errors.h"

namespace qx {

int PosixFileOps::openExisting(const std::string& path, bool forUpdate) {
    // Non-blocking and without taking a terminal, in case the file was
    // swapped for a FIFO or a device after it was looked at.
    return ::open(path.c_str(), (forUpdate ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

int PosixFileOps::create(const std::string& path) {
    // O_EXCL fails with EEXIST when the name is taken, which createTemporary answers by trying the
    // next attempt number; the 0666 mode is narrowed by the umask.
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

ssize_t PosixFileOps::write(int fd, const void* data, size_t size, uint64_t offset) {
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}

// fdatasync forces the data and the metadata needed to read it back, not timestamps.
bool PosixFileOps::flush(int fd) { return ::fdatasync(fd) == 0; }

bool PosixFileOps::flushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    // errno is kept across the close so the caller sees why fsync failed.
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return flushed;
}

bool PosixFileOps::rename(const std::string& from, const std::string& to) {
    // On POSIX a rename replaces an existing target in one step only within one file system, which
    // is why the temporary is made in the target's folder.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void PosixFileOps::remove(const std::string& path) { ::unlink(path.c_str()); }

bool PosixFileOps::close(int fd) { return ::close(fd) == 0; }

FileOps& posixFileOps() {
    static PosixFileOps ops;
    return ops;
}

// The handle first closes its own descriptor. The other is left at -1, so its destructor does
// nothing. The move constructor calls this on a fresh handle, where reset has nothing to close.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        reset();
        ops_ = other.ops_;
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileHandle::reset() {
    if (fd_ >= 0 && ops_ != nullptr) ops_->close(fd_);
    fd_ = -1;
}

// fd_ is cleared before closing, so a failed close is never repeated by the destructor; a handle
// holding nothing returns false.
bool FileHandle::close() {
    if (fd_ < 0 || ops_ == nullptr) return false;
    const int fd = fd_;
    fd_ = -1;
    return ops_->close(fd);
}

OpenOutcome openRegularFile(FileOps& ops, const std::string& path, bool forUpdate, FileHandle& file) {
    // Opening a device can have effects of its own: look before opening.
    struct stat before {};
    // When stat fails (a missing file), the open below reports the reason through errno.
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return OpenOutcome::kNotRegular;
    const int fd = ops.openExisting(path, forUpdate);
    if (fd < 0) {
        if (errno == ENOENT) return OpenOutcome::kMissing;
        return errno == EISDIR ? OpenOutcome::kNotRegular : OpenOutcome::kFailed;
    }
    FileHandle opened(ops, fd);
    struct stat info {};
    // Checking again on the descriptor catches a swap between stat and open; on these early
    // returns `opened` closes the descriptor, and `file` is set only on success.
    if (::fstat(fd, &info) != 0) return OpenOutcome::kFailed;
    if (!S_ISREG(info.st_mode)) return OpenOutcome::kNotRegular;
    file = std::move(opened);
    return OpenOutcome::kOpened;
}

// A short write goes on from where it stopped: 10 bytes with 4 written continue with 6 bytes at
// offset+4. EINTR retries, and a zero-byte write counts as failure so the loop cannot spin.
bool writeFully(FileOps& ops, int fd, const void* data, size_t size, uint64_t offset) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ops.write(fd, bytes, size, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

// A read of zero bytes means the file ended before `size` bytes, so the result is false.
bool readFully(int fd, void* data, size_t size, uint64_t offset) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

int64_t fileSize(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

bool readWholeFile(int fd, std::string& bytes) {
    const int64_t size = fileSize(fd);
    if (size < 0) return false;
    // If the file shrank after fstat, readFully comes up short and the read fails.
    bytes.resize(static_cast<size_t>(size));
    if (!readFully(fd, bytes.data(), bytes.size(), 0)) return false;
    // A file that grew while it was read is read as it was.
    return true;
}

namespace {

namespace fs = std::filesystem;

// A symbolic link is followed, so the link stays and its target is replaced.
std::string resolvedTarget(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow the link; when resolving fails, the path itself is used.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::weakly_canonical(path, error);
        if (!error) return target.string();
    }
    return path;
}

// ".<name>.tmp-": what every temporary of the file's replaces starts with.
std::string temporaryPrefix(const std::string& target) {
    std::string name = ".";
    name += fs::path(target).filename().string();
    name += ".tmp-";
    return name;
}

// For "/d/store.qx", pid 123 and attempt 2 this gives "/d/.store.qx.tmp-123-2".
std::string temporaryName(const std::string& target, int attempt) {
    std::string name = temporaryPrefix(target);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(attempt);
    return (fs::path(folderOf(target)) / name).string();
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id of a temporary's name ("<pid>-<n>" after the prefix); 0
// when the rest is not of that shape.
pid_t creatorOf(std::string_view rest) {
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1)))
        return 0;
    // "123-2" gives 123, while "abc-1", "123" and "123-" give 0. At most nine digits keeps the
    // value within a 32-bit pid and within what stol reads.
    if (dash > 9) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Signal 0 sends nothing and only checks the process. EPERM (a process of another user) counts as
// running.
bool processEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

int createTemporary(FileOps& ops, const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, attempt);
        const int fd = ops.create(name);
        // Any error other than EEXIST stops at once with errno set; after 100 taken names the
        // result is -1.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

const char* writeTemporary(FileOps& ops, FileHandle& file, std::string_view bytes) {
    constexpr size_t kChunk = size_t{1} << 20;
    // Each chunk is written at offset `done`. An empty text writes nothing, yet the file is still
    // flushed and closed.
    for (size_t done = 0; done < bytes.size(); done += kChunk) {
        const size_t size = bytes.size() - done < kChunk ? bytes.size() - done : kChunk;
        if (!writeFully(ops, file.fd(), bytes.data() + done, size, done)) return store::kCannotWriteInfo;
    }
    if (!ops.flush(file.fd())) return store::kCannotFlushFile;
    // The close is checked because a write error can surface only when the file is closed.
    if (!file.close()) return store::kCannotFlushFile;
    return nullptr;
}

}  // namespace

std::string folderOf(const std::string& path) {
    const fs::path file(path);
    // A bare "store.qx" lies in ".".
    return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

std::string nameToCreate(const std::string& path) {
    std::string name = path;
    // As many links as the system itself follows in one name.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        // The first name that is not a link, or whose status cannot be read, is where the file is
        // made. A relative target such as "sub/b" is read from the link's folder.
        if (!fs::is_symlink(fs::symlink_status(name, error)) || error) return name;
        const fs::path target = fs::read_symlink(name, error);
        if (error) return name;
        name = target.is_absolute() ? target.string() : (fs::path(folderOf(name)) / target).string();
    }
    return name;
}

bool savedButNotFlushed(const char* error) {
    return error != nullptr && std::strcmp(error, store::kFolderNotFlushed) == 0;
}

void removeLeftoverTemporaries(const std::string& path, bool onlyOfEndedProcesses) {
    if (path.empty()) return;
    const std::string target = resolvedTarget(path);
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    // An unreadable folder sets error and yields no entries, so nothing is removed.
    for (const auto& entry : fs::directory_iterator(folderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t creator = creatorOf(std::string_view(name).substr(prefix.size()));
        if (creator <= 0) continue;
        // With false, temporaries of processes still running are removed too.
        if (onlyOfEndedProcesses && !processEnded(creator)) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) ::unlink(entry.path().c_str());
    }
}

const char* writeFileAtomically(FileOps& ops, const std::string& path, std::string_view bytes,
                                const BeforeReplace& beforeReplace) {
    if (path.empty()) return store::kNoFileName;
    const std::string target = resolvedTarget(path);
    struct stat existing {};
    // When stat fails for any reason the target counts as new and keeps the created file's mode.
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // The reason the caller reports with the file's name.
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
        return store::kCannotOpenFile;
    }

    std::string temporary;
    const int fd = createTemporary(ops, target, temporary);
    if (fd < 0) return store::kCannotOpenFile;
    FileHandle file(ops, fd);
    // The temporary takes the replaced file's permission bits, so the rename does not change them.
    if (exists) ::fchmod(fd, existing.st_mode & 07777);

    if (const char* error = writeTemporary(ops, file, bytes)) {
        // errno is saved because close and remove may overwrite it.
        const int reason = errno;
        file.close();
        ops.remove(temporary);
        errno = reason;
        return error;
    }
    if (beforeReplace) {
        // The hook sees a closed, flushed temporary; its error removes it and leaves the target as
        // it was.
        if (const char* error = beforeReplace(temporary)) {
            const int reason = errno;
            ops.remove(temporary);
            errno = reason;
            return error;
        }
    }
    if (!ops.rename(temporary, target)) {
        const int reason = errno;
        ops.remove(temporary);
        errno = reason;
        return store::kCannotReplaceFile;
    }
    // Until the folder is on the disk, a power cut can bring the old file back.
    if (!ops.flushFolder(folderOf(target))) return store::kFolderNotFlushed;
    return nullptr;
}

bool sameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat first {}, second {};
    // Two hard links to one file count as the same file.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    std::error_code e1, e2;
    // Without both files, "./a" and "a" meet after absolute and weakly_canonical; if resolving
    // fails, the texts must match exactly.
    const fs::path x = fs::weakly_canonical(fs::absolute(a, e1), e1);
    const fs::path y = fs::weakly_canonical(fs::absolute(b, e2), e2);
    if (e1 || e2) return a == b;
    return x == y;
}

}  // namespace qx

// The engine's own file seam. Every write of the store and history files
// goes through FileOps, so a test can fail any step (create, write, flush,
// rename, the folder's flush) the way a full disk or a lost device would;
// running as root, a read-only folder proves nothing. Reads and the store's
// lock go straight to the system.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qx {

class FileOps {
public:
    virtual ~FileOps() = default;
    // An existing file, read-only or for update; -1 with errno on failure.
    virtual int openExisting(const std::string& path, bool forUpdate) = 0;
    // A new file that must not exist yet; -1 with errno on failure.
    virtual int create(const std::string& path) = 0;
    // Like pwrite(2): the number of bytes written, or -1.
    virtual ssize_t write(int fd, const void* data, size_t size, uint64_t offset) = 0;
    // Forces the file's data to the disk.
    virtual bool flush(int fd) = 0;
    // Forces the folder's entries (a created or renamed file) to the disk.
    virtual bool flushFolder(const std::string& folder) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    virtual bool close(int fd) = 0;
};

class PosixFileOps : public FileOps {
public:
    int openExisting(const std::string& path, bool forUpdate) override;
    int create(const std::string& path) override;
    ssize_t write(int fd, const void* data, size_t size, uint64_t offset) override;
    bool flush(int fd) override;
    bool flushFolder(const std::string& folder) override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    bool close(int fd) override;
};

FileOps& posixFileOps();

// An open descriptor that closes itself.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(FileOps& ops, int fd) : ops_(&ops), fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle() { reset(); }

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes now and tells whether the system reported the close as good.
    bool close();

private:
    void reset();
    FileOps* ops_ = nullptr;
    int fd_ = -1;
};

enum class OpenOutcome { kOpened, kMissing, kNotRegular, kFailed };

// Opens only regular files: a FIFO, device or directory is never read or written.
OpenOutcome openRegularFile(FileOps& ops, const std::string& path, bool forUpdate, FileHandle& file);

// Writes all bytes at offset, going on after short writes; false on an error.
bool writeFully(FileOps& ops, int fd, const void* data, size_t size, uint64_t offset);

// Reads exactly size bytes at offset; false when fewer are there.
bool readFully(int fd, void* data, size_t size, uint64_t offset);

// The file's size, or -1.
int64_t fileSize(int fd);

// The whole file; false on a read error.
bool readWholeFile(int fd, std::string& bytes);

// The folder a file name lies in ("." for a bare name).
std::string folderOf(const std::string& path);

// Where a file made under `path` goes: `path` itself, or the target of the
// symbolic link `path` names when that target does not exist yet (a
// relative target read from the link's folder), so the link comes to name
// the new file.
std::string nameToCreate(const std::string& path);

// Called with the temporary's name once it is written and flushed, just
// before it is renamed over the target; an error text stops the replace.
using BeforeReplace = std::function<const char*(const std::string& temporary)>;

// Replaces the file with bytes: a temporary file in the same folder, every
// write checked, flushed, then renamed over the target and the folder
// flushed. Returns the first failure as an error text, with errno telling
// its reason; the old file is then untouched, unless the text is
// store::kFolderNotFlushed (savedButNotFlushed): the file is in place.
const char* writeFileAtomically(FileOps& ops, const std::string& path, std::string_view bytes,
                                const BeforeReplace& beforeReplace = nullptr);

// The error of a replace that put its file in place all the same.
bool savedButNotFlushed(const char* error);

// Removes the temporaries that replaces of the file left behind (a process
// killed half way): all of them, or only those of processes that no longer
// run on this machine.
void removeLeftoverTemporaries(const std::string& path, bool onlyOfEndedProcesses);

// The same file under both names: the same inode, or the same canonical path
// when a file does not exist yet.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace qx

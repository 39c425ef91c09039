// Where a test keeps the files it makes. Every record write, history save,
// settings save and last-equation save is flushed to the disk, which on a
// real disk costs milliseconds each: a test that is not about durability
// keeps its files in memory, under /dev/shm, where a flush costs nothing.
// The tests of flush order, kills and full disks ask for the disk. Nothing
// here changes what the program flushes.
#pragma once

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

namespace qxtest {

enum class Backing {
    kMemory,  // /dev/shm when it can be had, else the system's temporary folder
    kDisk,    // the system's temporary folder
};

inline constexpr const char* kMemoryFolder = "/dev/shm";
inline constexpr uint64_t kMemoryRoomWanted = uint64_t{256} << 20;

// Whether folder lies on a tmpfs with at least room bytes free, from which
// a library or program may run: some tests load a copy of the engine or
// start a copy of the program from their folder.
inline bool isRunnableTmpfsWithRoom(const char* folder, uint64_t room) {
    struct statfs kind {};
    if (::statfs(folder, &kind) != 0 || kind.f_type != TMPFS_MAGIC) return false;
    struct statvfs space {};
    if (::statvfs(folder, &space) != 0 || (space.f_flag & ST_NOEXEC) != 0) return false;
    return static_cast<uint64_t>(space.f_bavail) * space.f_frsize >= room;
}

// The folder in which a test's own folder is made. Memory is looked at once
// per executable; when it cannot be had, one line says so and the disk is
// used instead.
inline std::string testFolderRoot(Backing backing) {
    const std::string disk = std::filesystem::temp_directory_path().string();
    if (backing == Backing::kDisk) return disk;
    static const bool memory = [&disk] {
        if (isRunnableTmpfsWithRoom(kMemoryFolder, kMemoryRoomWanted)) return true;
        std::cerr << "The tests keep their files in " << disk << ": " << kMemoryFolder
                  << " is no tmpfs with 256 MiB free that programs may run from, so each flush reaches the disk\n";
        return false;
    }();
    return memory ? std::string(kMemoryFolder) : disk;
}

}  // namespace qxtest

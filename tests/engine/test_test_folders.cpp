// The folders the tests keep their files in: memory only on a tmpfs with
// room to spare, and every folder gone with its contents when its test ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine_loader.h"
#include "test_folders.h"

namespace {

using namespace qxtest;
namespace fs = std::filesystem;

TEST(TestFolders, memory_is_only_a_tmpfs_with_the_room_asked_for) {
    EXPECT_FALSE(isRunnableTmpfsWithRoom("/proc", 0)) << "no tmpfs";
    EXPECT_FALSE(isRunnableTmpfsWithRoom("/no/such/folder", 0));
    EXPECT_FALSE(isRunnableTmpfsWithRoom(kMemoryFolder, std::numeric_limits<uint64_t>::max())) << "no room";
}

TEST(TestFolders, a_folder_goes_with_its_contents_at_the_end_of_its_scope) {
    for (const Backing backing : {Backing::kMemory, Backing::kDisk}) {
        std::string path;
        {
            TempDir dir(backing);
            path = dir.path();
            ASSERT_TRUE(fs::is_directory(path));
            EXPECT_EQ(fs::path(path).parent_path(), fs::path(testFolderRoot(backing)));
            fs::create_directory(dir.file("inner"));
            std::ofstream(dir.file("inner/a.QXC")) << "x";
        }
        EXPECT_FALSE(fs::exists(path)) << path;
    }
}

}  // namespace

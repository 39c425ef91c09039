// Two engines in two processes on one store: the one that opened it first
// holds it, through its load-time rewrite and its save under another name;
// the other is refused and changes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;
namespace fs = std::filesystem;

constexpr const char* kInUse = "Collection is in use by another program";

enum ChildResult { kRefused = 10, kOpened = 11, kOtherAnswer = 12, kWroteSomething = 13 };

// Runs body in a forked process with an engine of its own; its exit code.
int inOtherProcess(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        qx::resetEngine();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another engine tries to open the store and add to it.
int tryToOpen(const std::string& path) {
    return inOtherProcess([&] {
        const char* error = DLL_FC_Init(path.c_str());
        if (error == nullptr) {
            DLL_FC_Term();
            return static_cast<int>(kOpened);
        }
        if (std::string(error) != kInUse) return static_cast<int>(kOtherAnswer);
        if (DLL_FC_NewRec("intruder", "1", "", 4, 0, 0, 0) == nullptr) return static_cast<int>(kWroteSomething);
        DLL_FC_Term();
        return static_cast<int>(kRefused);
    });
}

bool has(const char* name) { return DLL_FC_GetFormula(name) != nullptr; }

void addNumbered(const char* prefix, int count) {
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(DLL_FC_NewRec(numbered(prefix, i).c_str(), "1", "", 4, 0, 0, 0), nullptr);
}

class StoreLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        qx::resetEngine();
        a = dir.file("a.QXC");
        b = dir.file("b.QXC");
    }
    void TearDown() override {
        DLL_FC_Term();
        qx::resetEngine();
    }
    TempDir dir;
    std::string a, b;
};

TEST_F(StoreLockTest, a_second_engine_is_refused_through_rewrite_and_save_as) {
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    addNumbered("p", 20);
    ASSERT_EQ(DLL_FC_Remove("p0"), nullptr);  // makes the next load rewrite the file
    std::string bytes = readBytes(a);
    EXPECT_EQ(tryToOpen(a), kRefused);
    EXPECT_EQ(readBytes(a), bytes);

    // The load-time rewrite replaces the store's file; the lock stays good.
    DLL_FC_Term();
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    ASSERT_NE(readBytes(a), bytes) << "the load did not rewrite the file";
    bytes = readBytes(a);
    EXPECT_EQ(tryToOpen(a), kRefused);
    EXPECT_EQ(tryToOpen(dir.path() + "/./a.QXC"), kRefused);
    EXPECT_EQ(readBytes(a), bytes);
    addNumbered("q", 10);

    // Saved under another name, the collection takes its lock along.
    ASSERT_EQ(DLL_FC_SaveAs(0, b.c_str()), nullptr);
    EXPECT_FALSE(fs::exists(a + ".lock"));
    EXPECT_TRUE(fs::exists(b + ".lock"));
    bytes = readBytes(b);
    EXPECT_EQ(tryToOpen(b), kRefused);
    EXPECT_EQ(readBytes(b), bytes);
    EXPECT_EQ(tryToOpen(a), kOpened);
    addNumbered("r", 10);

    DLL_FC_Term();
    EXPECT_FALSE(fs::exists(b + ".lock"));
    ASSERT_EQ(DLL_FC_Init(b.c_str()), nullptr);
    EXPECT_FALSE(has("p0"));
    EXPECT_FALSE(has("intruder"));
    for (const char* name : {"p1", "p19", "q0", "q9", "r0", "r9"}) EXPECT_TRUE(has(name)) << name;
}

TEST_F(StoreLockTest, the_store_is_free_again_once_its_engine_ends) {
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    DLL_FC_Term();
    EXPECT_FALSE(fs::exists(a + ".lock"));
    EXPECT_EQ(tryToOpen(a), kOpened);
}

// Saving onto a store that another engine holds would tear it.
TEST_F(StoreLockTest, save_as_onto_a_store_held_elsewhere_is_refused) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        qx::resetEngine();
        const bool opened =
            DLL_FC_Init(b.c_str()) == nullptr && DLL_FC_NewRec("theirs", "1", "", 4, 0, 0, 0) == nullptr;
        char byte = opened ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);
        DLL_FC_Term();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const std::string theirs = readBytes(b);

    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("mine", "2", "", 4, 0, 0, 0), nullptr);
    EXPECT_STREQ(DLL_FC_SaveAs(0, b.c_str()), kInUse);
    EXPECT_STREQ(DLL_FC_SaveAs(1, b.c_str()), kInUse);
    EXPECT_TRUE(has("mine"));
    EXPECT_EQ(readBytes(b), theirs);
    // The collection stays on its own file, still locked.
    ASSERT_EQ(DLL_FC_NewRec("more", "3", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(tryToOpen(a), kRefused);

    (void)!::write(done[1], &byte, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    DLL_FC_Term();
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    EXPECT_TRUE(has("mine"));
    EXPECT_TRUE(has("more"));
}

}  // namespace

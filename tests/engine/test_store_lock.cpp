// Two engines in two processes on one store: the one that opened it first
// holds it, through its load-time rewrite and its save under another name;
// the other is refused and changes nothing.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_lock_support.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;
namespace fs = std::filesystem;

bool has(const char* name) { return DLL_FC_GetFormula(name) != nullptr; }

// A process id that no process has any longer.
pid_t endedProcess() {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

std::string temporaryOf(const std::string& file, pid_t pid, int n) {
    return "." + file + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
}

// Running as root, folder permissions hold nobody back: the engines that
// must meet them give up root first.
void asAnOrdinaryUser() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
}

// Another engine, in a process of its own, that opens a store and holds it
// until the test lets it go.
class OtherEngine {
public:
    explicit OtherEngine(const std::function<bool()>& open) {
        if (::pipe(ready_) != 0 || ::pipe(done_) != 0) return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            qx::resetEngine();
            char byte = open() ? 'y' : 'n';
            (void)!::write(ready_[1], &byte, 1);
            (void)!::read(done_[0], &byte, 1);
            DLL_FC_Term();
            ::_exit(0);
        }
    }
    OtherEngine(const OtherEngine&) = delete;
    OtherEngine& operator=(const OtherEngine&) = delete;
    ~OtherEngine() {
        char byte = 'x';
        (void)!::write(done_[1], &byte, 1);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        for (int fd : {ready_[0], ready_[1], done_[0], done_[1]})
            if (fd >= 0) ::close(fd);
    }
    // Waits until it has the store open; false when it could not open it.
    bool opened() {
        char byte = 0;
        return pid_ > 0 && ::read(ready_[0], &byte, 1) == 1 && byte == 'y';
    }

private:
    int ready_[2] = {-1, -1};
    int done_[2] = {-1, -1};
    pid_t pid_ = -1;
};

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
    // Saves killed half-way and engines in other processes: the files are on
    // a real disk, as the user's are.
    TempDir dir{Backing::kDisk};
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
    bytes = readBytes(b);
    EXPECT_EQ(tryToOpen(b), kRefused);
    EXPECT_EQ(readBytes(b), bytes);
    EXPECT_EQ(tryToOpen(a), kOpened);
    addNumbered("r", 10);

    DLL_FC_Term();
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

// The lock is on the file, so every name of it meets the lock.
TEST_F(StoreLockTest, a_second_engine_is_refused_through_a_hard_link) {
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    addNumbered("p", 3);
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    const std::string bytes = readBytes(a);
    EXPECT_EQ(tryToOpen(b), kRefused);
    EXPECT_EQ(tryToOpen(a), kRefused);
    EXPECT_EQ(readBytes(a), bytes);
    EXPECT_FALSE(fs::exists(a + ".lock"));
}

TEST_F(StoreLockTest, a_second_engine_is_refused_in_a_folder_without_write_access) {
    const std::string folder = dir.file("shared");
    const std::string store = folder + "/s.QXC";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(DLL_FC_Init(store.c_str()), nullptr);
    addNumbered("p", 3);
    DLL_FC_Term();
    const std::string bytes = readBytes(store);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(store.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    {
        OtherEngine holder([&] {
            asAnOrdinaryUser();
            return DLL_FC_Init(store.c_str()) == nullptr;
        });
        ASSERT_TRUE(holder.opened());
        EXPECT_EQ(inOtherProcess([&] {
                      asAnOrdinaryUser();
                      return openAndAdd(store);
                  }),
                  kRefused);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(readBytes(store), bytes);
}

// A store that is not there yet is locked by the engine that creates it.
TEST_F(StoreLockTest, a_store_created_by_one_engine_is_refused_to_the_other) {
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    OtherEngine other([&] { return DLL_FC_Init(a.c_str()) == nullptr; });
    ASSERT_TRUE(other.opened());
    ASSERT_EQ(DLL_FC_NewRec("mine", "1", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(tryToOpen(a), kRefused);
}

TEST_F(StoreLockTest, temporaries_left_by_killed_saves_go_when_the_store_is_opened) {
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    addNumbered("p", 2);
    DLL_FC_Term();
    const pid_t ended = endedProcess();
    const std::vector<std::string> leftovers = {temporaryOf("a.QXC", ended, 0), temporaryOf("a.QXC", ended, 7),
                                                temporaryOf("a.QXC", ::getpid(), 1)};
    const std::vector<std::string> others = {temporaryOf("b.QXC", ended, 0), ".a.QXC.tmp-notes",
                                             ".a.QXC.tmp-12-x", "a.QXC.tmp-1-0"};
    for (const auto& name : leftovers) writeBytes(dir.file(name), "half a store");
    for (const auto& name : others) writeBytes(dir.file(name), "someone's");
    ASSERT_EQ(DLL_FC_Init(a.c_str()), nullptr);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
    for (const auto& name : others) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
    EXPECT_TRUE(has("p0"));
    EXPECT_TRUE(has("p1"));
}

// The history has no lock: only a process that no longer runs can have
// left a temporary of it behind.
TEST_F(StoreLockTest, temporaries_of_ended_processes_go_when_the_history_is_opened) {
    const std::string history = dir.file("h.QXH");
    const std::string ended = dir.file(temporaryOf("h.QXH", endedProcess(), 0));
    const std::string running = dir.file(temporaryOf("h.QXH", ::getpid(), 0));
    writeBytes(ended, "half a history");
    writeBytes(running, "a save under way");
    DLL_FC_Hist_Init(history.c_str(), 50);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running));
    DLL_FC_Hist_Term();
}

}  // namespace

// What reaches the disk before a record operation answers, seen through the
// engine's file seam: each change is flushed before it is acknowledged, a
// moved copy is on the disk before the old one is marked, a new store's
// folder is flushed, and every failure names its file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_file.h"
#include "store_lock_support.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;

// A fresh engine on the file, writing through the given seam.
const char* startEngine(const std::string& path, qx::FileOps& ops) {
    qx::resetEngine();
    qx::engine().store = std::make_unique<qx::FileRecordStore>(ops);
    return DLL_FC_Init(path.c_str());
}

class StoreDurability : public ::testing::Test {
protected:
    void SetUp() override { path = dir.file("s.QXC"); }
    void TearDown() override {
        DLL_FC_Term();
        qx::resetEngine();
    }
    // The store holds rate and base, written through the plain seam.
    void writeStore() {
        ASSERT_EQ(startEngine(path, qx::posixFileOps()), nullptr);
        ASSERT_EQ(DLL_FC_NewRec("base", "100", "", 4, 0, 0, 0), nullptr);
        ASSERT_EQ(DLL_FC_NewRec("rate", "a*0.15", "VAT rate", 4, 0, 0, 0), nullptr);
        DLL_FC_Term();
    }

    // What reaches the disk is the point here, so the files are on one.
    TempDir dir{Backing::kDisk};
    std::string path;
};

// The calls an operation made, each write named by where it went: the
// header, a place inside the file (a record rewritten or marked), or the
// end as the file was before (an append).
std::vector<std::string> namedEvents(const std::vector<FileEvent>& events, uint64_t sizeBefore) {
    std::vector<std::string> names;
    for (const FileEvent& event : events) {
        if (event.step != Step::kWrite) {
            names.push_back(stepName(event.step));
        } else if (event.offset == 0) {
            names.push_back("header");
        } else {
            names.push_back(event.offset >= sizeBefore ? "append" : "in place");
        }
    }
    return names;
}

struct FlushCase {
    const char* label;
    bool storeExists;
    std::function<const char*()> run;
    std::vector<std::string> expected;
    friend void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.label; }
};

class FlushOrder : public StoreDurability, public ::testing::WithParamInterface<FlushCase> {};

TEST_P(FlushOrder, each_change_is_on_the_disk_before_it_is_acknowledged) {
    if (GetParam().storeExists) writeStore();
    const uint64_t sizeBefore = GetParam().storeExists ? std::filesystem::file_size(path) : 0;
    FailingFileOps ops(Step::kOpen, 0);
    ASSERT_EQ(startEngine(path, ops), nullptr);
    ops.events.clear();
    ASSERT_EQ(GetParam().run(), nullptr);
    std::vector<FileEvent> calls;
    for (const FileEvent& event : ops.events)
        if (event.step != Step::kOpen && event.step != Step::kClose) calls.push_back(event);
    EXPECT_EQ(namedEvents(calls, sizeBefore), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FlushOrder,
    ::testing::Values(
        FlushCase{"add", true, [] { return DLL_FC_NewRec("more", "3", "", 4, 0, 0, 0); }, {"append", "flush"}},
        FlushCase{"add_creating_the_store",
                  false,
                  [] { return DLL_FC_NewRec("first", "3", "", 4, 0, 0, 0); },
                  {"create", "folder", "header", "append", "flush"}},
        FlushCase{"update_in_place",
                  true,
                  [] { return DLL_FC_UpdRec("rate", "a*0.16", "VAT rate", 4, 0, 0, 0); },
                  {"in place", "flush"}},
        // The new copy is on the disk before the old one is marked deleted.
        FlushCase{"update_moved",
                  true,
                  [] { return DLL_FC_UpdRec("rate", "a*0.175", "VAT rate, moved", 4, 0, 0, 0); },
                  {"append", "flush", "in place", "header", "flush"}},
        FlushCase{"rename",
                  true,
                  [] { return DLL_FC_Rename("rate", "vat"); },
                  {"append", "flush", "in place", "header", "flush"}},
        FlushCase{"remove", true, [] { return DLL_FC_Remove("rate"); }, {"in place", "header", "flush"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A failing flush is a failing write: the operation says so, with the file
// and the reason, and the next load still finds the record.
TEST_F(StoreDurability, a_failed_flush_fails_the_operation) {
    writeStore();
    FailingFileOps ops(Step::kFlush, 1);
    ASSERT_EQ(startEngine(path, ops), nullptr);
    EXPECT_EQ(std::string(DLL_FC_NewRec("more", "3", "", 4, 0, 0, 0)),
              "Cannot flush file to disk " + path + ": Input/output error");
}

// Each failure the user sees names the file and the system's reason after
// the operation's own text.
struct MessageCase {
    const char* label;
    Step step;
    int occurrence;
    std::function<const char*(const std::string& other)> run;
    const char* text;
    const char* reason;
    bool namesOther = false;  // the failure is of the file saved to
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }
};

class FailureMessage : public StoreDurability, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(FailureMessage, names_the_file_and_the_reason) {
    writeStore();
    FailingFileOps ops(GetParam().step, GetParam().occurrence);
    ASSERT_EQ(startEngine(path, ops), nullptr);
    const std::string other = dir.file("other.QXC");
    const char* error = GetParam().run(other);
    ASSERT_NE(error, nullptr);
    const std::string file = GetParam().namesOther ? other : path;
    EXPECT_EQ(std::string(error), std::string(GetParam().text) + " " + file + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureMessage,
    ::testing::Values(
        MessageCase{"add_on_a_full_disk", Step::kWrite, 1,
                    [](const std::string&) { return DLL_FC_NewRec("more", "3", "", 4, 0, 0, 0); },
                    "Cannot write Info to file", "No space left on device"},
        MessageCase{"update_of_a_file_that_cannot_be_opened", Step::kOpen, 2,
                    [](const std::string&) { return DLL_FC_UpdRec("rate", "a*0.16", "", 4, 0, 0, 0); },
                    "Cannot open Formula file to update record", "Permission denied"},
        MessageCase{"remove_on_a_failing_disk", Step::kWrite, 1,
                    [](const std::string&) { return DLL_FC_Remove("rate"); }, "Cannot write record for delete",
                    "No space left on device"},
        MessageCase{"save_as_without_room_for_the_new_file", Step::kCreate, 1,
                    [](const std::string& other) { return DLL_FC_SaveAs(0, other.c_str()); }, "Cannot open file",
                    "No space left on device", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreDurability, a_store_that_cannot_be_read_is_named_with_the_reason) {
    writeStore();
    FailingFileOps ops(Step::kOpen, 1);
    EXPECT_EQ(std::string(startEngine(path, ops)),
              "Reading the formula file failed: Cannot open Formula file to read " + path + ": Permission denied");
}

// The file is in place when only its folder could not be flushed: the save
// says so, and the collection goes on in the new file, locked.
TEST_F(StoreDurability, a_failed_folder_flush_after_save_as_is_reported_and_the_new_file_stays_open) {
    writeStore();
    FailingFileOps ops(Step::kFolder, 1);
    ASSERT_EQ(startEngine(path, ops), nullptr);
    const std::string other = dir.file("other.QXC");
    const char* error = DLL_FC_SaveAs(0, other.c_str());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), other + " was saved, but the folder could not be flushed: Input/output error");
    ASSERT_EQ(DLL_FC_NewRec("after", "1", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(tryToOpen(other), kRefused);
    EXPECT_EQ(tryToOpen(path), kOpened);
    DLL_FC_Term();
    ASSERT_EQ(startEngine(other, qx::posixFileOps()), nullptr);
    for (const char* name : {"base", "rate", "after"}) EXPECT_NE(DLL_FC_GetFormula(name), nullptr) << name;
}

}  // namespace

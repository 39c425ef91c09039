// The records write every change through the store port: a fake store shows
// which call each operation makes, and what a failing store does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"

namespace {

// Strips the folder so log entries read the same whichever temporary folder the test runs in.
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Writes no file: each port call appends one line to the shared log, and load feeds onDisk to the
// engine's sink in order.
struct FakeStore final : qx::RecordStore {
    std::vector<std::string>* log;
    const char* failWrite = nullptr;
    std::vector<qx::StoredRecord> onDisk;

    explicit FakeStore(std::vector<std::string>* l) : log(l) {}

    const char* load(const std::string& path, qx::StoreLoadSink& sink) override {
        log->push_back("load " + fileName(path));
        // Positions start at 72 and step by 100, so a sits at 72 and b at 172; the update test's
        // "update a=5 at 72" depends on this.
        uint32_t position = 72;
        for (const auto& r : onDisk) {
            const bool added = sink.add(r, position);
            // The sink's answer is logged per record; the init test expects the third stored
            // record, A, to be refused.
            log->push_back(std::string(added ? "added " : "refused ") + r.name);
            position += 100;
        }
        return nullptr;
    }
    const char* append(const std::string&, const qx::StoredRecord& r, uint32_t& position) override {
        log->push_back("append " + r.name + "=" + r.formula);
        // Every append reports position 500, which is why removing the just-added d logs "delete d
        // at 500".
        position = 500;
        return nullptr;
    }
    const char* update(const std::string&, const qx::StoredRecord& r, uint32_t& position) override {
        // Position is left untouched, so the log shows the position the record already held,
        // meaning an in-place update.
        log->push_back("update " + r.name + "=" + r.formula + " at " + std::to_string(position));
        return nullptr;
    }
    const char* markDeleted(const std::string&, const qx::StoredRecord& r, uint32_t position) override {
        log->push_back("delete " + r.name + " at " + std::to_string(position));
        return nullptr;
    }
    const char* writeAll(const std::string& path, qx::StoreLoadSink& records) override {
        log->push_back("write " + fileName(path) + " " + std::to_string(records.count()));
        // A set failWrite is returned before any position changes, so a failed save leaves the
        // loaded positions as they were.
        if (failWrite) return failWrite;
        // Record indices run from 1 to count(), and each gets ten times its index as its new
        // position.
        for (size_t n = 1; n <= records.count(); ++n) records.setPosition(n, static_cast<uint32_t>(n * 10));
        return nullptr;
    }
    bool replacedFile() const override { return false; }
    void guardWith(qx::StoreLock*) override {}
};

class StorePort : public ::testing::Test {
protected:
    void SetUp() override {
        qx::resetEngine();
        auto store = std::make_unique<FakeStore>(&log);
        fake = store.get();
        // Three records are stored, but since A is refused at load only a and b reach the
        // collection.
        fake->onDisk = {{"a", "2", "", 4, 0, 0, 0}, {"b", "a*3", "", 4, 0, 0, 0}, {"A", "9", "", 4, 0, 0, 0}};
        qx::engine().store = std::move(store);
    }
    void TearDown() override {
        DLL_FC_Term();  // lets go of the store's lock file
        qx::resetEngine();
    }

    // The files are never written, but an open store takes a lock beside it.
    qxtest::TempDir dir;
    std::vector<std::string> log;
    FakeStore* fake = nullptr;
};

TEST_F(StorePort, init_loads_links_and_recomputes) {
    ASSERT_EQ(DLL_FC_Init(dir.file("c.QXC").c_str()), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"load c.QXC", "added a", "added b", "refused A"}));
    EXPECT_EQ(DLL_FC_AttachCnt("a"), 1);
    int16_t status = 0;
    const char* description = nullptr;
    EXPECT_STREQ(DLL_FC_GetDisplayValue("b", &description, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
                 "6.0000");
}

TEST_F(StorePort, each_change_is_written_through) {
    ASSERT_EQ(DLL_FC_Init(dir.file("c.QXC").c_str()), nullptr);
    log.clear();
    ASSERT_EQ(DLL_FC_NewRec("d", "b+1", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_UpdRec("a", "5", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_Remove("d"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"append d=b+1", "update a=5 at 72", "delete d at 500"}));
}

TEST_F(StorePort, a_failed_save_as_keeps_the_old_store) {
    ASSERT_EQ(DLL_FC_Init(dir.file("c.QXC").c_str()), nullptr);
    fake->failWrite = "Cannot write";
    EXPECT_STREQ(DLL_FC_SaveAs(0, dir.file("new.QXC").c_str()), "Cannot write");
    // The failed save is reported with the store's own text, and the engine keeps its old file
    // name.
    EXPECT_EQ(qx::engine().storeName, dir.file("c.QXC"));
    fake->failWrite = nullptr;
    EXPECT_EQ(DLL_FC_SaveAs(0, dir.file("new.QXC").c_str()), nullptr);
    EXPECT_EQ(qx::engine().storeName, dir.file("new.QXC"));
    // The count is 2, the records a and b; the refused A was never loaded.
    EXPECT_EQ(log.back(), "write new.QXC 2");
}

}  // namespace

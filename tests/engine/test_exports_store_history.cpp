// The open formula store and the open history are never one file: each side
// refuses the other's file, found by the file itself and not by its
// spelling, and both files stay byte for byte as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine_loader.h"

namespace {

constexpr const char* kStoreIsHistory = "The formula store file cannot be the history file";
constexpr const char* kHistoryIsStore = "The history file cannot be the formula store file";

class StoreAndHistory : public ::testing::Test {
protected:
    void SetUp() override {
        store = dir.file("c.QXC");
        history = dir.file("h.QXH");
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(store.c_str()), nullptr);
        ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("important", "1", "keep me", 4, 0, 0, 0), nullptr);
        QX_BIND(DLL_FC_Hist_Init)(history.c_str(), 50);
        QX_BIND(DLL_FC_Hist_Push)("12*7", 4, 0, 0);
        QX_BIND(DLL_FC_Hist_Push)("sqrt(2)", 4, 0, 0);
        ASSERT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(nullptr), nullptr);
        storeBytes = qxtest::fileBytes(store);
        historyBytes = qxtest::fileBytes(history);
    }
    void TearDown() override {
        QX_BIND(DLL_FC_Term)();
        QX_BIND(DLL_FC_Hist_Term)();
    }
    void expectBothFilesUnchanged() {
        EXPECT_EQ(qxtest::fileBytes(store), storeBytes);
        EXPECT_EQ(qxtest::fileBytes(history), historyBytes);
    }
    // The same file under another spelling.
    std::string otherSpelling(const std::string& file) {
        return dir.path() + "/./" + std::filesystem::path(file).filename().string();
    }

    qxtest::TempDir dir;
    std::string store, history, storeBytes, historyBytes;
};

TEST_F(StoreAndHistory, init_refuses_the_open_history_file_under_any_spelling) {
    const std::string link = dir.file("link.QXC");
    std::filesystem::create_symlink(history, link);
    QX_BIND(DLL_FC_Term)();
    for (const std::string& name : {history, otherSpelling(history), link}) {
        EXPECT_STREQ(QX_BIND(DLL_FC_Init)(name.c_str()), kStoreIsHistory) << name;
        // No collection is open: nothing can be written anywhere, and a write says why.
        EXPECT_STREQ(QX_BIND(DLL_FC_NewRec)("x", "1", "", 4, 0, 0, 0), kStoreIsHistory);
    }
    expectBothFilesUnchanged();
    QX_BIND(DLL_FC_Hist_Term)();
    EXPECT_EQ(qxtest::fileBytes(history), historyBytes);
    // The history still holds its entries.
    QX_BIND(DLL_FC_Hist_Init)(history.c_str(), 50);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 2);
}

TEST_F(StoreAndHistory, save_as_refuses_the_open_history_file_before_changing_anything) {
    for (int clearAll : {0, 1}) {
        EXPECT_STREQ(QX_BIND(DLL_FC_SaveAs)(clearAll, otherSpelling(history).c_str()), kStoreIsHistory);
        EXPECT_EQ(qxtest::formulaOf("important"), "1");
    }
    // The collection stays where it was: the next change is written there.
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("more", "2", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(qxtest::fileBytes(history), historyBytes);
    EXPECT_NE(qxtest::fileBytes(store), storeBytes);
    QX_BIND(DLL_FC_Term)();
    QX_BIND(DLL_FC_Hist_Term)();
    EXPECT_EQ(qxtest::fileBytes(history), historyBytes);
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(store.c_str()), nullptr);
    EXPECT_EQ(qxtest::formulaOf("important"), "1");
    EXPECT_EQ(qxtest::formulaOf("more"), "2");
}

TEST_F(StoreAndHistory, init_refuses_a_closed_history_file_as_no_store) {
    QX_BIND(DLL_FC_Term)();
    QX_BIND(DLL_FC_Hist_Term)();
    historyBytes = qxtest::fileBytes(history);
    ASSERT_GT(historyBytes.size(), 72u);
    const std::string refusal = "Not a formula store file " + history + ": none of its records is a formula";
    EXPECT_EQ(std::string(QX_BIND(DLL_FC_Init)(history.c_str())), refusal);
    EXPECT_EQ(std::string(QX_BIND(DLL_FC_NewRec)("x", "1", "", 4, 0, 0, 0)), refusal);
    QX_BIND(DLL_FC_Term)();
    expectBothFilesUnchanged();
    QX_BIND(DLL_FC_Hist_Init)(history.c_str(), 50);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 2);
}

TEST_F(StoreAndHistory, the_history_leaves_the_open_store_alone) {
    EXPECT_STREQ(QX_BIND(DLL_FC_Hist_SaveAs)(otherSpelling(store).c_str()), kHistoryIsStore);
    // Opened on the store, the history stays closed: its save writes nothing.
    QX_BIND(DLL_FC_Hist_Init)(otherSpelling(store).c_str(), 50);
    QX_BIND(DLL_FC_Hist_Push)("1+1", 4, 0, 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(nullptr), nullptr);
    QX_BIND(DLL_FC_Hist_Term)();
    expectBothFilesUnchanged();
    QX_BIND(DLL_FC_Term)();
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(store.c_str()), nullptr);
    EXPECT_EQ(qxtest::formulaOf("important"), "1");
}

// Before either file exists, the two names are compared as absolute paths.
TEST(StoreAndNewHistory, files_not_yet_written_are_compared_by_their_absolute_path) {
    qxtest::TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    QX_BIND(DLL_FC_Hist_Init)(dir.file("new.QXH").c_str(), 50);
    EXPECT_STREQ(QX_BIND(DLL_FC_Init)(dir.file("sub/../new.QXH").c_str()), kStoreIsHistory);
    EXPECT_EQ(QX_BIND(DLL_FC_Init)(dir.file("sub/new.QXH").c_str()), nullptr);
    QX_BIND(DLL_FC_Term)();
    QX_BIND(DLL_FC_Hist_Term)();
}

// The history's own save reports a failed write, so the program can tell
// the user when the history could not be kept.
TEST(HistorySave, a_save_that_cannot_write_returns_the_writers_error) {
    qxtest::TempDir dir;
    std::filesystem::create_directory(dir.file("gone"));
    QX_BIND(DLL_FC_Hist_Init)(dir.file("gone/h.QXH").c_str(), 50);
    QX_BIND(DLL_FC_Hist_Push)("12*7", 4, 0, 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(""), nullptr);
    std::filesystem::remove_all(dir.file("gone"));
    const std::string failure = "Cannot open file " + dir.file("gone/h.QXH") + ": No such file or directory";
    EXPECT_EQ(std::string(QX_BIND(DLL_FC_Hist_SaveAs)("")), failure);
    EXPECT_EQ(std::string(QX_BIND(DLL_FC_Hist_SaveAs)(nullptr)), failure);
    QX_BIND(DLL_FC_Hist_Term)();
}

}  // namespace

// The records written through to the store file, seen through the exports:
// what a user adds survives a restart, and a file that is not a store is
// refused without being touched.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine_loader.h"

namespace {

// Each test ends the engine it started, so the next one opens its own store.
class StoreThroughExports : public ::testing::Test {
protected:
    void TearDown() override { QX_BIND(DLL_FC_Term)(); }
};

// Ends the engine and opens the same file again, so every check after it reads what reached the
// file rather than what the running engine held; Init returns null on success and an error text
// otherwise.
void restart(const std::string& path) {
    QX_BIND(DLL_FC_Term)();
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(path.c_str()), nullptr);
}

TEST_F(StoreThroughExports, records_survive_a_restart) {
    qxtest::TempDir dir;
    const std::string path = dir.file("mine.QXC");
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(path.c_str()), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("rate", "0.25", "tax", 2, 0, 0, 0), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("net(x)", "x*(1-rate)", "", 4, 0, 1, 0), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("gone", "1", "", 4, 0, 0, 0), nullptr);
    // The description grows from 3 to 24 characters, so the update has to store a record larger
    // than the one first added.
    ASSERT_EQ(QX_BIND(DLL_FC_UpdRec)("rate", "0.2", "a longer description now", 2, 0, 0, 0), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_Remove)("gone"), nullptr);

    restart(path);
    EXPECT_EQ(qxtest::formulaOf("rate"), "0.2");
    EXPECT_STREQ(QX_BIND(DLL_FC_UDFDescription)("rate"), "a longer description now");
    EXPECT_EQ(qxtest::formulaOf("net(x)"), "x*(1-rate)");
    // formulaOf gives "(none)" for a name with no record, which shows the removal reached the file
    // too.
    EXPECT_EQ(qxtest::formulaOf("gone"), "(none)");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncGetType)("net(x)"), "user-defined function");
}

TEST_F(StoreThroughExports, a_foreign_file_is_refused_and_left_as_it_was) {
    qxtest::TempDir dir;
    const std::string path = dir.file("notes.QXC");
    std::string text;
    // Forty lines of 41 bytes make a 1640-byte file with no store header.
    for (int i = 0; i < 40; ++i) text += "these are somebody's notes, not formulas\n";
    std::ofstream(path, std::ios::binary) << text;

    const char* error = QX_BIND(DLL_FC_Init)(path.c_str());
    ASSERT_NE(error, nullptr);
    const std::string refusal = "Not a formula store file " + path + ": its header is not a formula store's header";
    EXPECT_EQ(std::string(error), refusal);
    // After a refused Init no store is open, and a write returns the same refusal text.
    EXPECT_EQ(std::string(QX_BIND(DLL_FC_NewRec)("x", "1", "", 4, 0, 0, 0)), refusal);
    QX_BIND(DLL_FC_Term)();
    // Comparing bytes after Term shows that neither the refused Init nor Term wrote to the file.
    EXPECT_EQ(qxtest::fileBytes(path), text);
}

TEST_F(StoreThroughExports, a_text_too_long_for_the_file_changes_nothing) {
    qxtest::TempDir dir;
    const std::string path = dir.file("s.QXC");
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(path.c_str()), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("v", "1", "", 4, 0, 0, 0), nullptr);
    const std::string longText(70000, '1');
    // Both the new record and the update carrying a 70000-character text are refused.
    EXPECT_NE(QX_BIND(DLL_FC_NewRec)("w", longText.c_str(), "", 4, 0, 0, 0), nullptr);
    EXPECT_NE(QX_BIND(DLL_FC_UpdRec)("v", "2", longText.c_str(), 4, 0, 0, 0), nullptr);
    EXPECT_EQ(qxtest::formulaOf("w"), "(none)");
    EXPECT_EQ(qxtest::formulaOf("v"), "1");
    // The refused update changed neither the running engine nor the file: v still reads 1 after
    // reopening.
    restart(path);
    EXPECT_EQ(qxtest::formulaOf("v"), "1");
}

TEST_F(StoreThroughExports, save_as_with_clear_all_leaves_only_a_header) {
    qxtest::TempDir dir;
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir.file("a.QXC").c_str()), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("v", "1", "", 4, 0, 0, 0), nullptr);
    const std::string copy = dir.file("b.QXC");
    ASSERT_EQ(QX_BIND(DLL_FC_SaveAs)(1, copy.c_str()), nullptr);
    // With clear-all set, the copy holds only the 72-byte header, and the open collection is
    // emptied as well.
    EXPECT_EQ(qxtest::fileBytes(copy).size(), 72u);
    EXPECT_EQ(qxtest::formulaOf("v"), "(none)");
}

}  // namespace

// What the store tells when it cannot be opened, and what the record writes
// after such a refusal answer: the file and the reason, never a text about a
// missing store name. A store named by a link whose target is not there yet
// is made at the target.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_lock_support.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;
namespace fs = std::filesystem;

class StoreRefusals : public ::testing::Test {
protected:
    void SetUp() override { qx::resetEngine(); }
    void TearDown() override {
        DLL_FC_Term();
        qx::resetEngine();
    }
    // A store of one record, closed again: its bytes.
    std::string oneRecordStore(const std::string& path) {
        EXPECT_EQ(DLL_FC_Init(path.c_str()), nullptr);
        EXPECT_EQ(DLL_FC_NewRec("kept", "12", "", 4, 0, 0, 0), nullptr);
        DLL_FC_Term();
        return readBytes(path);
    }
    TempDir dir;
};

// ---- A store cut inside its header

class CutHeader : public StoreRefusals, public ::testing::WithParamInterface<size_t> {};

// From a fault: the text named neither the file nor why.
TEST_P(CutHeader, names_the_file_and_the_reason) {
    const std::string path = dir.file("s.QXC");
    const std::string whole = oneRecordStore(path);
    const size_t cut = GetParam();
    writeBytes(path, whole.substr(0, cut));
    const char* error = DLL_FC_Init(path.c_str());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), "Cannot read UDF file header " + path + ": the file ends inside its header, after " +
                                      std::to_string(cut) + " of its 72 bytes");
}

INSTANTIATE_TEST_SUITE_P(Offsets, CutHeader, ::testing::Values(1u, 2u, 4u, 36u, 68u, 71u),
                         [](const auto& info) { return "after_" + std::to_string(info.param) + "_bytes"; });

// ---- Record writes after a refused Init

struct RecordWrite {
    const char* name;
    std::function<const char*()> write;
};

void PrintTo(const RecordWrite& c, std::ostream* os) { *os << c.name; }

const RecordWrite kRecordWrites[] = {
    {"new_record", [] { return DLL_FC_NewRec("added", "1", "", 4, 0, 0, 0); }},
    {"update", [] { return DLL_FC_UpdRec("kept", "13", "", 4, 0, 0, 0); }},
    {"rename", [] { return DLL_FC_Rename("kept", "renamed"); }},
    {"remove", [] { return DLL_FC_Remove("kept"); }},
};

class AfterRefusedInit : public StoreRefusals, public ::testing::WithParamInterface<RecordWrite> {};

// From a fault: every write answered "No Formula storage file name", and a
// second instance showed that for a link's record.
TEST_P(AfterRefusedInit, a_store_held_by_another_engine_answers_that_it_is_in_use) {
    const std::string path = dir.file("held.QXC");
    ASSERT_EQ(DLL_FC_Init(path.c_str()), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("kept", "12", "", 4, 0, 0, 0), nullptr);
    const std::function<const char*()>& write = GetParam().write;
    const int answer = inOtherProcess([&] {
        const char* init = DLL_FC_Init(path.c_str());
        if (init == nullptr || std::string(init) != kInUse) return int{kOpened};
        const char* error = write();
        if (error == nullptr) return int{kWroteSomething};
        return std::string(error) == kInUse ? int{kRefused} : int{kOtherAnswer};
    });
    EXPECT_EQ(answer, kRefused) << "10: in use, 11: Init opened it, 12: another answer, 13: written";
}

TEST_P(AfterRefusedInit, a_file_that_is_no_store_answers_the_refusal_naming_the_file) {
    const std::string path = dir.file("notes.QXC");
    const std::string notes(400, 'n');
    writeBytes(path, notes);
    const char* init = DLL_FC_Init(path.c_str());
    ASSERT_NE(init, nullptr);
    const std::string refusal = init;
    EXPECT_EQ(refusal, "Not a formula store file " + path + ": its header is not a formula store's header");
    const char* error = GetParam().write();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), refusal);
    EXPECT_EQ(readBytes(path), notes);
}

INSTANTIATE_TEST_SUITE_P(Each, AfterRefusedInit, ::testing::ValuesIn(kRecordWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreRefusals, an_init_that_opens_a_store_forgets_the_earlier_refusal) {
    const std::string notes = dir.file("notes.QXC");
    writeBytes(notes, std::string(400, 'n'));
    ASSERT_NE(DLL_FC_Init(notes.c_str()), nullptr);
    ASSERT_EQ(DLL_FC_Init(dir.file("good.QXC").c_str()), nullptr);
    EXPECT_EQ(DLL_FC_NewRec("added", "1", "", 4, 0, 0, 0), nullptr);
    DLL_FC_Term();
    EXPECT_STREQ(DLL_FC_NewRec("later", "1", "", 4, 0, 0, 0), "No Formula storage file name")
        << "ended, not refused";
}

// ---- A link whose target does not exist yet

struct DanglingLink {
    const char* name;
    std::string target;  // as written in the link; relative ones from the link's folder
    std::string made;    // where the store must be, under the test's folder
};

void PrintTo(const DanglingLink& c, std::ostream* os) { *os << c.name; }

class LinkToNothing : public StoreRefusals, public ::testing::WithParamInterface<DanglingLink> {};

// From a fault: "Cannot open Formula file to Create …/link.QXC: File exists",
// and the file was never made.
TEST_P(LinkToNothing, the_first_record_makes_the_store_at_the_target_and_it_is_locked) {
    fs::create_directory(dir.file("sub"));
    const std::string link = dir.file("links/link.QXC");
    fs::create_directory(dir.file("links"));
    const std::string target =
        GetParam().target.empty() ? dir.file(GetParam().made) : GetParam().target;  // empty: absolute
    fs::create_symlink(target, link);
    const std::string made = dir.file(GetParam().made);

    ASSERT_EQ(DLL_FC_Init(link.c_str()), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("kept", "12", "", 4, 0, 0, 0), nullptr);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays";
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(made)));
    EXPECT_EQ(readBytes(made).size(), 72u + 44u + 4u + 2u);

    EXPECT_EQ(tryToOpen(made), kRefused) << "held like any other store";
    DLL_FC_Term();
    ASSERT_EQ(DLL_FC_Init(link.c_str()), nullptr);
    EXPECT_STREQ(DLL_FC_GetFormula("kept"), "12");
}

INSTANTIATE_TEST_SUITE_P(Targets, LinkToNothing,
                         ::testing::Values(DanglingLink{"beside_the_link", "target.QXC", "links/target.QXC"},
                                           DanglingLink{"up_from_the_link", "../sub/target.QXC", "sub/target.QXC"},
                                           DanglingLink{"absolute", "", "sub/absolute.QXC"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Opening a store through DLL_FC_Init: what a load that meets trouble keeps,
// what it refuses whole, and the records whose names the creation rules
// refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_loader.h"
#include "quandrelix.h"
#include "store_codec.h"
#include "store_file.h"
#include "store_test_support.h"

namespace {

using namespace qxtest;
namespace st = qx::store;

std::optional<std::string> formulaOf(const char* name) {
    const char* text = DLL_FC_GetFormula(name);
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

std::string displayOf(const char* name) {
    const char* description = nullptr;
    int16_t status = 0;
    const char* text =
        DLL_FC_GetDisplayValue(name, &description, nullptr, nullptr, nullptr, nullptr, nullptr, &status);
    return text == nullptr ? "(null)" : text;
}

std::string storeImage(const std::vector<qx::StoredRecord>& records, uint16_t version = st::kVersionWritten) {
    st::Header header;
    header.version = version;
    const st::HeaderBytes bytes = st::encodeHeader(header);
    std::string image(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const auto& r : records) image += st::encodeRecord(r, version);
    return image;
}

class StoreLoad : public ::testing::Test {
protected:
    void SetUp() override { path = dir.file("s.QXC"); }
    void TearDown() override {
        DLL_FC_Term();
        qx::resetEngine();
    }
    // A fresh engine on the file, writing through the given seam.
    static const char* start(const std::string& file, qx::FileOps& ops = qx::posixFileOps()) {
        qx::resetEngine();
        qx::engine().store = std::make_unique<qx::FileRecordStore>(ops);
        return DLL_FC_Init(file.c_str());
    }

    TempDir dir;
    std::string path;
};

// A failed clean-up after a complete read: every record is there, linked and
// computed, and the text says that only the rewrite failed, and why.
struct CleanUpFailure {
    const char* label;
    Step step;
    const char* error;
    const char* reason;
    friend void PrintTo(const CleanUpFailure& c, std::ostream* os) { *os << c.label; }
};

class FailedCleanUp : public StoreLoad, public ::testing::WithParamInterface<CleanUpFailure> {};

TEST_P(FailedCleanUp, keeps_what_was_read_linked_and_computed) {
    ASSERT_EQ(start(path), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("a", "2", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("b", "a*3", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("x", "1", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_Remove("x"), nullptr);  // the next load rewrites the file without it
    DLL_FC_Term();
    const std::string before = readBytes(path);

    FailingFileOps ops(GetParam().step, 1);
    const char* error = start(path, ops);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error), std::string("The formula file was read, but its clean-up rewrite failed: ") +
                                      GetParam().error + " " + path + ": " + GetParam().reason);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(DLL_FC_AttachCnt("a"), 1);
    EXPECT_EQ(displayOf("b"), "6.0000");
    // The collection is open: changes go on being written through.
    ASSERT_EQ(DLL_FC_UpdRec("a", "5", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(DLL_FC_AttachCnt("a"), 1);
    EXPECT_EQ(displayOf("b"), "15.0000");
    DLL_FC_Term();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf("a"), "5");
    EXPECT_EQ(formulaOf("x"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedCleanUp,
    ::testing::Values(CleanUpFailure{"create", Step::kCreate, "Cannot open file", "No space left on device"},
                      CleanUpFailure{"write", Step::kWrite, "Cannot write Info to file", "No space left on device"},
                      CleanUpFailure{"flush", Step::kFlush, "Cannot flush file to disk", "Input/output error"},
                      CleanUpFailure{"rename", Step::kRename, "Cannot replace file", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreLoad, a_failed_marking_of_a_second_copy_is_a_failed_clean_up) {
    writeBytes(path, storeImage({rec("a", "2"), rec("b", "a*3"), rec("A", "9")}));
    FailingFileOps ops(Step::kWrite, 1);
    const char* error = start(path, ops);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error),
              "The formula file was read, but its clean-up rewrite failed: Cannot write record for delete " + path +
                  ": No space left on device");
    EXPECT_EQ(formulaOf("a"), "2");
    EXPECT_EQ(DLL_FC_AttachCnt("a"), 1);
}

TEST_F(StoreLoad, a_file_that_cannot_be_read_opens_no_collection) {
    writeBytes(path, storeImage({rec("a", "2")}));
    FailingFileOps ops(Step::kOpen, 1);
    EXPECT_EQ(std::string(start(path, ops)),
              "Reading the formula file failed: Cannot open Formula file to read " + path + ": Permission denied");
    EXPECT_EQ(std::string(DLL_FC_NewRec("n", "1", "", 4, 0, 0, 0)),
              "Reading the formula file failed: Cannot open Formula file to read " + path + ": Permission denied");
    // Another collection can be opened at once.
    EXPECT_EQ(DLL_FC_Init(dir.file("other.QXC").c_str()), nullptr);
    EXPECT_EQ(DLL_FC_NewRec("n", "1", "", 4, 0, 0, 0), nullptr);
}

// A header torn by a short write (its check sum alone fails) is rebuilt:
// every record is loaded, the deleted ones counted again, and the file
// rewritten; the open says so as a notice.
TEST_F(StoreLoad, a_store_whose_header_check_sum_alone_is_torn_loads_every_record) {
    ASSERT_EQ(start(path), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("a", "2", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("b", "a*3", "", 4, 0, 0, 0), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("x", "1", "", 4, 0, 0, 0), nullptr);
    DLL_FC_Term();
    // The first bytes of a header that marks x deleted reached the disk,
    // the rest (and x's mark) did not.
    std::string torn = readBytes(path);
    torn[st::kHeaderDeletedFlag] = 1;
    torn[st::kHeaderDeletedBytes] = 48;
    writeBytes(path, torn);

    EXPECT_STREQ(start(path), "The formula file's header was damaged and has been rebuilt");
    EXPECT_EQ(formulaOf("a"), "2");
    EXPECT_EQ(displayOf("b"), "6.0000");
    EXPECT_EQ(formulaOf("x"), "1");
    ASSERT_EQ(DLL_FC_NewRec("later", "4", "", 4, 0, 0, 0), nullptr);
    DLL_FC_Term();
    st::Header header;
    ASSERT_TRUE(st::decodeHeader(reinterpret_cast<const unsigned char*>(readBytes(path).data()), header));
    EXPECT_EQ(header.deletedFlag, 0);
    ASSERT_EQ(start(path), nullptr);
    for (const char* name : {"a", "b", "x", "later"}) EXPECT_TRUE(formulaOf(name).has_value()) << name;
}

struct TornHeader {
    const char* label;
    size_t offset;
    char value;
    friend void PrintTo(const TornHeader& c, std::ostream* os) { *os << c.label; }
};

class HeaderBeyondRepair : public StoreLoad, public ::testing::WithParamInterface<TornHeader> {};

// A header wrong in more than its check sum is no torn header of ours.
TEST_P(HeaderBeyondRepair, is_refused_and_left_as_it_is) {
    std::string image = storeImage({rec("a", "2"), rec("b", "3")});
    image[GetParam().offset] = GetParam().value;
    writeBytes(path, image);
    EXPECT_EQ(std::string(start(path)),
              "Not a formula store file " + path + ": its header is not a formula store's header");
    EXPECT_EQ(readBytes(path), image);
}

INSTANTIATE_TEST_SUITE_P(Damage, HeaderBeyondRepair,
                         ::testing::Values(TornHeader{"version_3", st::kHeaderVersion, 3},
                                           TornHeader{"reserved_byte", st::kHeaderReservedByte, 1},
                                           TornHeader{"reserved_block", st::kHeaderReservedStart + 20, 9}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreLoad, a_torn_header_with_no_record_behind_it_is_refused) {
    std::string image = storeImage({});
    image[st::kHeaderDeletedFlag] = 1;
    image += std::string(100, 'z');
    writeBytes(path, image);
    EXPECT_EQ(std::string(start(path)),
              "Not a formula store file " + path + ": its header is not a formula store's header");
    EXPECT_EQ(readBytes(path), image);
}

// An empty file holds nobody's data (a power cut after the store was made,
// before its header reached the disk): it opens without a word and takes
// its header with the first record.
TEST_F(StoreLoad, an_empty_file_opens_silently_and_takes_the_first_record) {
    writeBytes(path, "");
    EXPECT_EQ(start(path), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("n", "1", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(readBytes(path).size(), 72u + 44u + 1u + 1u) << "a header, then the record";
    DLL_FC_Term();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf("n"), "1");
}

// The record lists hold 65,536 records: a store with more is refused whole,
// before anything is loaded or rewritten.
TEST_F(StoreLoad, a_store_with_more_records_than_the_lists_hold_is_refused_whole) {
    std::vector<qx::StoredRecord> records;
    for (long i = 0; i < 65537; ++i) records.push_back(rec(numbered("r", i), "1"));
    records.push_back(rec("gone", "1"));  // deleted: not counted, and makes a load want to rewrite
    std::string image = storeImage(records);
    st::Head deleted = st::headOf(records.back());
    deleted.deleted = 1;
    const st::HeadBytes head = st::encodeHead(deleted);
    image.replace(image.size() - (44 + 4 + 1), 44, reinterpret_cast<const char*>(head.data()), head.size());
    writeBytes(path, image);

    const char* error = start(path);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "Too many formulas in the file: 65537 records, at most 65536 can be loaded");
    EXPECT_EQ(readBytes(path), image);
    EXPECT_EQ(formulaOf("r0"), std::nullopt);
    EXPECT_EQ(formulaOf("r65536"), std::nullopt);
    EXPECT_STREQ(DLL_FC_NewRec("n", "1", "", 4, 0, 0, 0),
                 "Too many formulas in the file: 65537 records, at most 65536 can be loaded");
    DLL_FC_Term();
    EXPECT_EQ(readBytes(path), image);
}

TEST_F(StoreLoad, a_store_of_exactly_as_many_records_as_the_lists_hold_loads) {
    std::vector<qx::StoredRecord> records;
    for (long i = 0; i < 65536; ++i) records.push_back(rec(numbered("r", i), "1"));
    const std::string image = storeImage(records);
    writeBytes(path, image);
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf("r65535"), "1");
    EXPECT_EQ(readBytes(path), image);
}

// Stored names the creation rules refuse: each record is loaded under its
// own name, shows why as its value, and can be renamed or removed; formulas
// go on finding names in the usual order.
struct UnusableName {
    const char* label;
    const char* name;
    const char* formula;
    const char* reason;
    friend void PrintTo(const UnusableName& c, std::ostream* os) { *os << c.label; }
};

std::vector<UnusableName> unusableNames() {
    return {{"builtin_function", "sin", "5", "Name is taken by a built-in function"},
            {"builtin_constant", "c", "3", "Name is taken by a built-in function"},
            {"second_function_of_a_bare_name", "f(y)", "y*3", "User-defined formula name exists"},
            {"unclosed_bracket", "g(x", "4", "Missing closing bracket"},
            {"leading_digit", "2nd", "6", "Name must start with an alpha or _ character"}};
}

std::vector<qx::StoredRecord> storedWithUnusableNames() {
    std::vector<qx::StoredRecord> v{rec("f(x)", "x*2"), rec("mine", "sin(0)+c*0+f(4)")};
    for (const UnusableName& u : unusableNames()) v.push_back(rec(u.name, u.formula, "kept"));
    return v;
}

class UnusableNames : public StoreLoad, public ::testing::WithParamInterface<UnusableName> {
protected:
    void SetUp() override {
        StoreLoad::SetUp();
        writeBytes(path, storeImage(storedWithUnusableNames(), st::kVersionPlain));
    }
};

TEST_P(UnusableNames, are_loaded_shown_with_the_reason_and_kept_across_the_rewrite) {
    const UnusableName& u = GetParam();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf(u.name), u.formula);
    EXPECT_STREQ(DLL_FC_UDFDescription(u.name), "kept");
    EXPECT_EQ(displayOf(u.name), std::string("#Q/S (name not usable: ") + u.reason + ")");
    // The load rewrote the version 1 file; the record came through.
    st::Header header;
    ASSERT_TRUE(st::decodeHeader(reinterpret_cast<const unsigned char*>(readBytes(path).data()), header));
    EXPECT_EQ(header.version, st::kVersionWritten);
    DLL_FC_Term();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf(u.name), u.formula);
}

TEST_P(UnusableNames, can_be_renamed_to_a_usable_name) {
    ASSERT_EQ(start(path), nullptr);
    ASSERT_EQ(DLL_FC_Rename(GetParam().name, "renamed"), nullptr);
    EXPECT_EQ(formulaOf(GetParam().name), std::nullopt);
    EXPECT_EQ(formulaOf("renamed"), GetParam().formula);
    DLL_FC_Term();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf("renamed"), GetParam().formula);
    EXPECT_EQ(formulaOf(GetParam().name), std::nullopt);
}

TEST_P(UnusableNames, can_be_removed) {
    ASSERT_EQ(start(path), nullptr);
    ASSERT_EQ(DLL_FC_Remove(GetParam().name), nullptr);
    DLL_FC_Term();
    ASSERT_EQ(start(path), nullptr);
    EXPECT_EQ(formulaOf(GetParam().name), std::nullopt);
    EXPECT_EQ(formulaOf("f(x)"), "x*2");
}

INSTANTIATE_TEST_SUITE_P(Names, UnusableNames, ::testing::ValuesIn(unusableNames()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreLoad, references_find_names_in_the_usual_order_beside_unusable_records) {
    writeBytes(path, storeImage(storedWithUnusableNames(), st::kVersionPlain));
    ASSERT_EQ(start(path), nullptr);
    EXPECT_DOUBLE_EQ(DLL_FC_EquationProcess("c*2", 0), 2 * 299792458.0);
    EXPECT_DOUBLE_EQ(DLL_FC_EquationProcess("f(4)", 0), 8);
    EXPECT_NEAR(DLL_FC_EquationProcess("sin(30)", 1), 0.5, 1e-12);
    EXPECT_EQ(displayOf("mine"), "8.0000");
    EXPECT_EQ(displayOf("f(x)"), "#U/F (user-defined function)");
}

}  // namespace

// Damaged and foreign files. A store with damage loads every record it can
// and is rewritten clean; a file that is not a store is refused with its
// bytes untouched, whoever asks (load, append, update, delete).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "crc32.h"
#include "engine_loader.h"
#include "store_codec.h"
#include "store_errors.h"
#include "store_file.h"
#include "store_test_support.h"

namespace {

using qx::FileRecordStore;
using qx::StoredRecord;
using namespace qxtest;
namespace st = qx::store;

using Names = std::vector<std::string>;

// alpha at 72, beta at 72 + 44 + 5 + 3 + 1 = 125, gamma at 125 + 44 + 4 + 3 + 1 = 177.
constexpr size_t kAlpha = 72, kBeta = 125, kGamma = 177, kEnd = 177 + 44 + 5 + 3 + 1;

// Builds the three-record store in a scratch directory that is removed on return, and checks the
// length and gamma's offset against the constants above so each damage case hits the bytes it
// means to.
std::string threeRecordStore() {
    TempDir dir;
    MemorySink sink({rec("alpha", "1+1", "a"), rec("beta", "2*2", "b", 2, 2), rec("gamma", "3^3", "g")});
    EXPECT_EQ(FileRecordStore().writeAll(dir.file("s.QXC"), sink), nullptr);
    const std::string bytes = readBytes(dir.file("s.QXC"));
    EXPECT_EQ(bytes.size(), kEnd);
    EXPECT_EQ(sink.find("gamma")->position, kGamma);
    return bytes;
}

// A head as another writer would have put it: valid CRC, any field values.
std::string craftedRecord(const std::string& name, const std::string& formula, int kind, int places) {
    st::Head head;
    head.nameLength = static_cast<uint16_t>(name.size());
    head.formulaLength = static_cast<uint16_t>(formula.size());
    head.kind = static_cast<uint16_t>(kind);
    head.decimalPlaces = static_cast<uint16_t>(places);
    const st::HeadBytes bytes = st::encodeHead(head);
    std::string n = name, f = formula;
    st::scrambleForVersion(n, 2);
    st::scrambleForVersion(f, 2);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()) + n + f;
}

// A crafted record with one head byte changed and the CRC made to match,
// so that only the field checks can tell it is not a head.
std::string withHeadByte(size_t at, char value) {
    // "odd" with formula "1", kind 0 and 4 places would load as is; changing one of its first 40
    // bytes and writing their CRC at offset 40 leaves the field checks as the only thing that can
    // refuse it.
    std::string b = craftedRecord("odd", "1", 0, 4);
    b[at] = value;
    st::writeU32(reinterpret_cast<unsigned char*>(&b[40]), qx::crc32(b.data(), 40));
    return b;
}

struct RecoveryCase {
    const char* label;
    friend void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.label; }
    // damage edits the bytes of threeRecordStore in place; loaded lists the names load must
    // return, in order.
    std::function<void(std::string&)> damage;
    Names loaded;
};

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

// A damaged store loads without an error, yields the readable records, and is rewritten at once
// under a fresh header.
TEST_P(Recovery, loads_what_is_readable_and_rewrites_the_file_clean) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    std::string bytes = threeRecordStore();
    GetParam().damage(bytes);
    writeBytes(path, bytes);

    FileRecordStore store;
    MemorySink sink;
    ASSERT_EQ(store.load(path, sink), nullptr);
    EXPECT_EQ(sink.names(), GetParam().loaded);

    // The rewritten file holds exactly those records, clean: loading it
    // again changes nothing and finds them at the positions it reported.
    const std::string rewritten = readBytes(path);
    // The damaged bytes must be gone even when the damage only added a tail.
    EXPECT_NE(rewritten, bytes);
    EXPECT_EQ(rewritten.substr(0, 72), std::string(reinterpret_cast<const char*>(st::freshHeader().data()), 72));
    MemorySink again;
    ASSERT_EQ(store.load(path, again), nullptr);
    EXPECT_EQ(again.names(), GetParam().loaded);
    // The positions from the first load already describe the rewritten file, so a fresh load must
    // report the same ones, and it must not write the file again.
    for (size_t i = 0; i < again.count(); ++i) EXPECT_EQ(again.entries[i].position, sink.entries[i].position);
    EXPECT_EQ(readBytes(path), rewritten);
}

// Changes bit 6 of the byte at the given offset.
void flip(std::string& b, size_t at) { b[at] = static_cast<char>(b[at] ^ 0x40); }

// Offsets count from a record's head: byte 8 is the deleted byte and 9 must hold 6, and bytes 40
// to 43 are the CRC. Cutting at gamma + 50 lands inside its formula, after 44 head bytes and the
// 5-byte name. 88 zero bytes make two head-sized blocks. Zeroing everything from beta onward
// leaves only alpha. Every record appended by craftedRecord or withHeadByte is rejected, so the
// three good records remain.
INSTANTIATE_TEST_SUITE_P(
    Damage, Recovery,
    ::testing::Values(
        RecoveryCase{"flipped_name_length_of_beta", [](std::string& b) { flip(b, kBeta + 0); }, {"alpha", "gamma"}},
        RecoveryCase{"flipped_constant_byte_of_beta", [](std::string& b) { flip(b, kBeta + 9); }, {"alpha", "gamma"}},
        RecoveryCase{"flipped_crc_of_alpha", [](std::string& b) { flip(b, kAlpha + 41); }, {"beta", "gamma"}},
        RecoveryCase{"flipped_reserved_byte_of_gamma", [](std::string& b) { flip(b, kGamma + 30); }, {"alpha", "beta"}},
        RecoveryCase{"truncated_inside_gammas_formula", [](std::string& b) { b.resize(kGamma + 44 + 6); }, {"alpha", "beta"}},
        RecoveryCase{"truncated_inside_gammas_head", [](std::string& b) { b.resize(kGamma + 20); }, {"alpha", "beta"}},
        // A run of zero bytes has CRC 0, so only the other checks stop it.
        RecoveryCase{"zero_filled_tail", [](std::string& b) { b += std::string(88, '\0'); }, {"alpha", "beta", "gamma"}},
        RecoveryCase{"zero_filled_records", [](std::string& b) { std::fill(b.begin() + kBeta, b.end(), '\0'); }, {"alpha"}},
        RecoveryCase{"short_junk_tail", [](std::string& b) { b += "0123456789"; }, {"alpha", "beta", "gamma"}},
        RecoveryCase{"junk_between_records",
                     [](std::string& b) {
                         // 100 bytes from a fixed formula go in at beta's offset; the reader must
                         // skip them and still find beta and gamma 100 bytes further on.
                         std::string junk;
                         for (int i = 0; i < 100; ++i) junk += static_cast<char>((i * 37 + 11) & 0xFF);
                         b.insert(kBeta, junk);
                     },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"deleted_record",
                     [](std::string& b) {
                         // Byte 8 of beta's head becomes 1 and the CRC over its first 40 bytes is
                         // recomputed, so beta is a valid deleted record rather than damage, and
                         // is left out.
                         b[kBeta + 8] = 1;
                         st::writeU32(reinterpret_cast<unsigned char*>(&b[kBeta + 40]),
                                      qx::crc32(&b[kBeta], 40));
                     },
                     {"alpha", "gamma"}},
        RecoveryCase{"record_of_kind_11", [](std::string& b) { b += craftedRecord("eleven", "11", 11, 4); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"constant_byte_not_6_under_a_good_crc", [](std::string& b) { b += withHeadByte(9, 7); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"reserved_word_set_under_a_good_crc", [](std::string& b) { b += withHeadByte(5, 1); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"reserved_tail_set_under_a_good_crc", [](std::string& b) { b += withHeadByte(39, 1); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"deleted_byte_2_under_a_good_crc", [](std::string& b) { b += withHeadByte(8, 2); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"nameless_record", [](std::string& b) { b += craftedRecord("", "1", 0, 4); },
                     {"alpha", "beta", "gamma"}},
        RecoveryCase{"nul_inside_a_name", [](std::string& b) { b += craftedRecord(std::string("a\0b", 3), "1", 0, 4); },
                     {"alpha", "beta", "gamma"}}),
    [](const auto& info) { return std::string(info.param.label); });

// A record asking for 30000 decimal places is kept, and its decimal places are read back as 20.
TEST(Recovery, options_out_of_range_are_clamped_and_the_record_kept) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    writeBytes(path, threeRecordStore() + craftedRecord("wide", "1/3", 0, 30000));
    MemorySink sink;
    ASSERT_EQ(FileRecordStore().load(path, sink), nullptr);
    ASSERT_NE(sink.find("wide"), nullptr);
    EXPECT_EQ(sink.find("wide")->record.decimalPlaces, 20);
}

// The sink refuses beta by name, and load drops it from the rewritten file, so a second sink that
// refuses nothing still sees only alpha and gamma.
TEST(Recovery, a_record_the_records_refuse_is_dropped_from_the_file) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    writeBytes(path, threeRecordStore());
    MemorySink sink;
    sink.refusedNames = {"beta"};
    ASSERT_EQ(FileRecordStore().load(path, sink), nullptr);
    EXPECT_EQ(sink.names(), (Names{"alpha", "gamma"}));
    MemorySink again;
    ASSERT_EQ(FileRecordStore().load(path, again), nullptr);
    EXPECT_EQ(again.names(), (Names{"alpha", "gamma"}));
}

// "BETA" differs from "beta" only in case and counts as the same name: the first record keeps its
// formula "2*2", and the later one is marked deleted where it lies.
TEST(Recovery, a_second_record_of_a_name_is_marked_deleted_and_the_first_wins) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    writeBytes(path, threeRecordStore() + craftedRecord("BETA", "9", 0, 4));
    MemorySink sink;
    ASSERT_EQ(FileRecordStore().load(path, sink), nullptr);
    EXPECT_EQ(sink.names(), (Names{"alpha", "beta", "gamma"}));
    EXPECT_EQ(sink.find("beta")->record.formula, "2*2");

    const std::string bytes = readBytes(path);
    // The appended record is 44 + "BETA" 4 + "9" 1 = 49 bytes and stays in the file; the header
    // sets its deleted flag and counts those 49 bytes.
    ASSERT_EQ(bytes.size(), kEnd + 44 + 4 + 1);
    EXPECT_EQ(bytes[kEnd + 8], 1);  // deleted, in place
    st::Header header;
    ASSERT_TRUE(st::decodeHeader(reinterpret_cast<const unsigned char*>(bytes.data()), header));
    EXPECT_EQ(header.deletedFlag, 1);
    EXPECT_EQ(header.deletedBytes, 44u + 4u + 1u);
}

// Files that are not stores.
struct ForeignCase {
    // bytes builds the file content; error is the text a refusal from load must start with, or
    // nullptr when load must succeed.
    const char* label;
    friend void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.label; }
    std::function<std::string()> bytes;
    const char* error;
};

class Foreign : public ::testing::TestWithParam<ForeignCase> {};

// Changes one header byte without updating the header's check sum.
std::string withHeaderByte(size_t at, char value) {
    std::string b = threeRecordStore();
    b[at] = value;
    return b;
}

// Writes the version into bytes 0 and 1 and recomputes the header CRC over the first 68 bytes,
// storing it at offset 68, so only the version check can refuse the file.
std::string withValidHeaderOfVersion(uint16_t version) {
    std::string b = threeRecordStore();
    st::writeU16(reinterpret_cast<unsigned char*>(&b[0]), version);
    st::writeU32(reinterpret_cast<unsigned char*>(&b[68]), qx::crc32(b.data(), 68));
    return b;
}

// Ten bytes are too few for a header and get their own error; an empty file loads as an empty
// store.
INSTANTIATE_TEST_SUITE_P(
    Files, Foreign,
    ::testing::Values(
        ForeignCase{"text_file", [] { return readBytes(dataFile("not_a_store.txt")); }, st::kNotAStoreFile},
        ForeignCase{"ten_bytes", [] { return std::string("0123456789"); }, st::kCannotReadHeader},
        ForeignCase{"empty", [] { return std::string(); }, nullptr},
        ForeignCase{"zero_header", [] { return std::string(72, '\0') + threeRecordStore().substr(72); },
                    st::kNotAStoreFile},
        // A check sum that alone is wrong is a torn header, rebuilt on load.
        ForeignCase{"header_crc_wrong_and_reserved_byte_set",
                    [] {
                        // Byte 70 falls inside the four CRC bytes at 68; setting the reserved byte
                        // as well keeps the header from being rebuilt as a torn one.
                        std::string b = withHeaderByte(70, '\x55');
                        b[st::kHeaderReservedByte] = 1;
                        return b;
                    },
                    st::kNotAStoreFile},
        ForeignCase{"reserved_header_byte_set", [] { return withHeaderByte(40, '\x01'); }, st::kNotAStoreFile},
        ForeignCase{"version_0", [] { return withValidHeaderOfVersion(0); }, st::kNotAStoreFile},
        ForeignCase{"version_3", [] { return withValidHeaderOfVersion(3); }, st::kNotAStoreFile},
        ForeignCase{"version_177", [] { return withValidHeaderOfVersion(177); }, st::kNotAStoreFile}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(Foreign, is_refused_by_every_operation_and_left_byte_identical) {
    TempDir dir;
    const std::string path = dir.file("f.QXC");
    const std::string original = GetParam().bytes();
    writeBytes(path, original);
    // Every case must leave the file byte-identical and leave no other file in the directory.
    FileRecordStore store;

    MemorySink sink;
    // A refusal names the file and says why after it.
    const char* error = store.load(path, sink);
    // A refusal must begin with the error text, a space, the path and ": "; rfind at offset 0
    // tests for that prefix.
    if (GetParam().error == nullptr)
        EXPECT_EQ(error, nullptr);
    else
        EXPECT_EQ(std::string(error ? error : "").rfind(std::string(GetParam().error) + ' ' + path + ": ", 0), 0u)
            << (error ? error : "(none)");
    // Nothing reaches the sink, and a file that is refused is not rewritten.
    EXPECT_EQ(sink.count(), 0u);
    EXPECT_EQ(readBytes(path), original);

    MemorySink one({rec("x", "1")});
    uint32_t position = 0;
    const StoredRecord x = rec("x", "2");
    // update and markDeleted aim at beta's offset, where a real store holds a record.
    if (!original.empty()) {  // an empty file may get a header
        EXPECT_NE(store.append(path, x, position), nullptr);
        // The assignment sets the offset that update writes to.
        EXPECT_NE(store.update(path, x, position = kBeta), nullptr);
        EXPECT_NE(store.markDeleted(path, x, kBeta), nullptr);
        EXPECT_EQ(readBytes(path), original);
    }
    // No temporary or side file is left next to the refused one.
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A folder, a FIFO and /dev/null are each refused by load with a reason after the path, while
// append and markDeleted return the bare error text; afterwards the FIFO is still a FIFO and the
// folder is still empty.
TEST(Foreign, a_directory_a_fifo_and_a_device_are_refused_without_blocking) {
    TempDir dir;
    const std::string folder = dir.file("folder.QXC");
    const std::string fifo = dir.file("pipe.QXC");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FileRecordStore store;
    for (const std::string& path : {folder, fifo, std::string("/dev/null")}) {
        MemorySink sink;
        EXPECT_EQ(std::string(store.load(path, sink)), std::string(st::kNotAStoreFile) + ' ' + path + ": it is not a regular file");
        uint32_t position = 0;
        EXPECT_STREQ(store.append(path, rec("x", "1"), position), st::kNotAStoreFile) << path;
        EXPECT_STREQ(store.markDeleted(path, rec("x", "1"), 80), st::kNotAStoreFile) << path;
    }
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A path that does not exist loads as an empty store, and the directory stays empty.
TEST(Foreign, a_missing_file_is_an_empty_store_and_is_not_created_by_loading) {
    TempDir dir;
    MemorySink sink;
    EXPECT_EQ(FileRecordStore().load(dir.file("none.QXC"), sink), nullptr);
    EXPECT_EQ(sink.count(), 0u);
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

// An existing file shorter than a header gets one before the first record,
// but only when it holds nothing of anyone's.
struct ShortFileCase {
    const char* label;
    friend void PrintTo(const ShortFileCase& c, std::ostream* os) { *os << c.label; }
    std::string bytes;
    // True when append must write a header and then the record; false when it must refuse and
    // leave the bytes alone.
    bool takesARecord;
};

class ShortFile : public ::testing::TestWithParam<ShortFileCase> {};

// The header goes in first, so the record lands at 72 and a later load finds it alone.
TEST_P(ShortFile, gets_a_header_only_when_it_holds_nothing) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    writeBytes(path, GetParam().bytes);
    uint32_t position = 0;
    const char* error = FileRecordStore().append(path, rec("x", "1"), position);
    if (GetParam().takesARecord) {
        ASSERT_EQ(error, nullptr);
        EXPECT_EQ(position, 72u);
        MemorySink sink;
        ASSERT_EQ(FileRecordStore().load(path, sink), nullptr);
        EXPECT_EQ(sink.names(), (Names{"x"}));
    } else {
        EXPECT_STREQ(error, st::kNotAStoreFile);
        EXPECT_EQ(readBytes(path), GetParam().bytes);
    }
}

// An empty file, 30 zeros and the start of a fresh header hold nothing of anyone's and take a
// record; text and zeros followed by a nonzero byte are refused.
INSTANTIATE_TEST_SUITE_P(
    Files, ShortFile,
    ::testing::Values(ShortFileCase{"empty", "", true}, ShortFileCase{"zeros", std::string(30, '\0'), true},
                      ShortFileCase{"start_of_our_header", std::string("\x02\0\0\0\0", 5), true},
                      ShortFileCase{"ten_bytes_of_text", "0123456789", false},
                      ShortFileCase{"one_stray_byte", std::string("\0\0\0\x07", 4), false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

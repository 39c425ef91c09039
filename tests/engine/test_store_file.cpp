// The store file's format: scrambling, the exact bytes of a record, round
// trips through the port, and the old plain-text version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_loader.h"
#include "scramble.h"
#include "store_errors.h"
#include "store_file.h"
#include "store_layout.h"
#include "store_test_support.h"

namespace {

using qx::FileRecordStore;
using qx::StoredRecord;
using namespace qxtest;

// Writes each byte as two lowercase hex digits, high nibble first, so a failed comparison shows
// which byte differs; the byte 0xC3, for example, comes out as "c3".
std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// One scrambler test vector: the plain bytes, the seed, and the expected output as lowercase hex;
// PrintTo makes gtest show only the label when a case fails.
struct ScrambleCase {
    const char* label;
    friend void PrintTo(const ScrambleCase& c, std::ostream* os) { *os << c.label; }
    std::string plain;
    uint8_t seed;
    const char* scrambledHex;  // from an independent implementation of the register
};

class ScrambleVectors : public ::testing::TestWithParam<ScrambleCase> {};

// Compares hex text, not raw bytes, so a mismatch prints readably; the empty input must scramble
// to the empty string.
TEST_P(ScrambleVectors, match_the_reference_register) {
    EXPECT_EQ(hexOf(qx::scrambled(GetParam().plain, GetParam().seed)), GetParam().scrambledHex);
}

INSTANTIATE_TEST_SUITE_P(
    Reference, ScrambleVectors,
    ::testing::Values(ScrambleCase{"abc_store_seed", "abc", 0xC3, "6326e1"},
                      ScrambleCase{"ones_seed_5A", std::string("\x01\x01\x01", 3), 0x5A, "01ef01"},
                      ScrambleCase{"name_rate", "rate", 0xC3, "7025f683"},
                      ScrambleCase{"empty", "", 0xC3, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Builds 512 bytes holding every value twice, so each value is scrambled at two different offsets;
// the same seed applied twice must restore every byte, and the XOR check shows the low bit of each
// byte is left as it was.
TEST(Scramble, twice_gives_every_byte_back_and_bit_0_never_changes) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    all += all;
    const std::string once = qx::scrambled(all, 0xC3);
    // Rules out a scrambler that changes nothing, which would pass the round trip trivially.
    EXPECT_NE(once, all);
    EXPECT_EQ(qx::scrambled(once, 0xC3), all);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ((once[i] ^ all[i]) & 1, 0) << i;
}

// The reference file is header 72 + head 44 + "rate" 4 + "2*x" 3 + "d" 1 = 124 bytes; writeAll and
// an append to a missing path must both produce exactly these bytes and place the record at 72,
// straight after the header.
TEST(StoreFormat, one_record_is_written_byte_for_byte_as_the_reference_file) {
    TempDir dir;
    const std::string expected = readBytes(dataFile("store_one_record.QXC"));
    ASSERT_EQ(expected.size(), 72u + 44u + 4u + 3u + 1u);
    const StoredRecord rate = rec("rate", "2*x", "d", 2, 0, 1, 0);

    FileRecordStore store;
    MemorySink sink({rate});
    ASSERT_EQ(store.writeAll(dir.file("whole.QXC"), sink), nullptr);
    EXPECT_EQ(hexOf(readBytes(dir.file("whole.QXC"))), hexOf(expected));
    EXPECT_EQ(sink.entries[0].position, 72u);

    uint32_t position = 0;
    // Appending to a path that does not exist creates the file with a header, writes the record,
    // and returns its offset through position.
    ASSERT_EQ(store.append(dir.file("appended.QXC"), rate, position), nullptr);
    EXPECT_EQ(position, 72u);
    EXPECT_EQ(hexOf(readBytes(dir.file("appended.QXC"))), hexOf(expected));
}

// A file that is already clean must not be written back on load, so its bytes are compared before
// and after.
TEST(StoreFormat, the_reference_file_loads_without_being_rewritten) {
    TempDir dir;
    const std::string path = dir.file("one.QXC");
    writeBytes(path, readBytes(dataFile("store_one_record.QXC")));
    const std::string before = readBytes(path);
    FileRecordStore store;
    MemorySink sink;
    ASSERT_EQ(store.load(path, sink), nullptr);
    ASSERT_EQ(sink.count(), 1u);
    EXPECT_TRUE(sameRecord(sink.entries[0].record, rec("rate", "2*x", "d", 2, 0, 1, 0)));
    EXPECT_EQ(sink.entries[0].position, 72u);
    EXPECT_EQ(readBytes(path), before);
}

// The old version stores its texts plain; loading returns the records and rewrites the file in the
// current scrambled layout, which must equal a second reference file.
TEST(StoreFormat, a_version_1_file_is_read_plain_and_rewritten_as_version_2) {
    TempDir dir;
    const std::string path = dir.file("old.QXC");
    writeBytes(path, readBytes(dataFile("store_version1.QXC")));
    FileRecordStore store;
    MemorySink sink;
    ASSERT_EQ(store.load(path, sink), nullptr);
    ASSERT_EQ(sink.names(), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_TRUE(sameRecord(sink.entries[0].record, rec("alpha", "1+1", "first \xB2", 3, 0, 2, 5)));
    EXPECT_TRUE(sameRecord(sink.entries[1].record, rec("Beta", "b*2", "", 4, 2, 0, 0)));
    EXPECT_EQ(hexOf(readBytes(path)), hexOf(readBytes(dataFile("store_version1_rewritten.QXC"))));
    // The rewrite told the records where they now are.
    EXPECT_EQ(sink.entries[0].position, 72u);
    // alpha takes 44 + "alpha" 5 + "1+1" 3 + "first " and one more byte 7 = 59 bytes, so Beta
    // starts at 72 + 59 = 131.
    EXPECT_EQ(sink.entries[1].position, 72u + 44u + 5u + 3u + 7u);
}

struct RoundTripCase {
    const char* label;
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }
    std::vector<StoredRecord> records;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Bytes that the scrambler turns into zero bytes on disk.
std::string scramblesToZeros() {
    // Because scrambling twice with one seed gives the input back, these scrambled zeros scramble
    // back to zeros when the store writes them.
    std::string mask = qx::scrambled(std::string(40, '\0'), qx::store::kScrambleSeedVersion2);
    // A zero in the mask becomes 'z' so that the text itself holds no NUL byte.
    for (char& c : mask)
        if (c == '\0') c = 'z';
    return mask;
}

// Every byte value from 1 to 255; byte 0 is left out.
std::string bytesUpTo255() {
    std::string s;
    for (int i = 1; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

// Each case is checked both through writeAll and through single appends below, so the two ways of
// writing must lay records out alike; 65535 is the largest length a 16-bit length field can hold.
INSTANTIATE_TEST_SUITE_P(
    Records, RoundTrip,
    ::testing::Values(
        RoundTripCase{"one_variable", {rec("x", "1")}},
        RoundTripCase{"empty_description_and_a_function",
                      {rec("area", "pi*r^2", "", 6, 2, 1, 5), rec("b", "2", "two", 0, 0, 2, 10)}},
        RoundTripCase{"cp1252_texts", {rec("\xA2\xA3\xA5", "3\xB0+\xB2", "\xBD of it", 14, 0, 1, 8)}},
        RoundTripCase{"formula_of_32767_characters", {rec("long", std::string(32767, '7'))}},
        RoundTripCase{"strings_at_the_16_bit_limit",
                      {rec(std::string(65535, 'n'), std::string(65535, '+'), std::string(65535, 'd'))}},
        RoundTripCase{"every_byte_value", {rec("all", bytesUpTo255(), bytesUpTo255())}},
        // Strings are handled by length: zero bytes on disk end nothing.
        RoundTripCase{"zero_bytes_on_disk", {rec("z", scramblesToZeros(), scramblesToZeros())}},
        RoundTripCase{"many_records", [] {
                          // 300 records named r plus a number, with kinds alternating between 0
                          // and 2 and the other fields cycling through small ranges, so positions
                          // run far into the file.
                          std::vector<StoredRecord> v;
                          for (int i = 0; i < 300; ++i)
                              v.push_back(rec(numbered("r", i), std::to_string(i) + "*2", "d", i % 15,
                                              (i % 2) * 2, i % 3, i % 11));
                          return v;
                      }()}),
    [](const auto& info) { return std::string(info.param.label); });

// Records must match one for one, in order and at the same offsets; the ASSERT on the count stops
// before indexing past the shorter sink.
void expectSameRecords(const MemorySink& loaded, const MemorySink& written) {
    ASSERT_EQ(loaded.count(), written.count());
    for (size_t i = 0; i < loaded.count(); ++i) {
        EXPECT_TRUE(sameRecord(loaded.entries[i].record, written.entries[i].record)) << i;
        EXPECT_EQ(loaded.entries[i].position, written.entries[i].position) << i;
    }
}

// writeAll fills in the positions in written; load must report the same ones, and since the file
// is clean it must leave it unrewritten.
TEST_P(RoundTrip, whole_file_write_reads_back_with_the_same_positions) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    FileRecordStore store;
    MemorySink written(GetParam().records);
    ASSERT_EQ(store.writeAll(path, written), nullptr);
    const std::string bytes = readBytes(path);
    MemorySink loaded;
    ASSERT_EQ(store.load(path, loaded), nullptr);
    expectSameRecords(loaded, written);
    EXPECT_EQ(readBytes(path), bytes);
}

// The formula starts after the header, the 44-byte head and the one-byte name "z", so from offset
// 117 to the end there must be exactly 40 zero bytes.
TEST(RoundTripZeros, the_zero_byte_case_really_puts_zeros_on_disk) {
    TempDir dir;
    MemorySink sink({rec("z", scramblesToZeros())});
    ASSERT_EQ(FileRecordStore().writeAll(dir.file("z.QXC"), sink), nullptr);
    const std::string bytes = readBytes(dir.file("z.QXC"));
    EXPECT_EQ(bytes.substr(72 + 44 + 1), std::string(40, '\0'));
}

// Each append stores the record's offset in its entry, so written ends up with the offsets that
// appending in sequence produced, and load must report the same ones.
TEST_P(RoundTrip, appended_records_read_back_with_the_same_positions) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    FileRecordStore store;
    MemorySink written(GetParam().records);
    for (auto& entry : written.entries) ASSERT_EQ(store.append(path, entry.record, entry.position), nullptr);
    MemorySink loaded;
    ASSERT_EQ(store.load(path, loaded), nullptr);
    expectSameRecords(loaded, written);
}

// The file is header and head plus "name" 4, "formula" 7 and "description" 11; bytes 0 and 1 hold
// version 2, low byte first, and byte 9 of the first head holds 6.
TEST(StoreFormat, a_record_is_72_plus_44_plus_its_lengths_long_and_the_header_is_version_2) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    uint32_t position = 0;
    ASSERT_EQ(FileRecordStore().append(path, rec("name", "formula", "description"), position), nullptr);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.size(), 72u + 44u + 4u + 7u + 11u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[72 + 9], 6);
}

// A record of kind 99 is skipped without an error: position stays 0 and the file is not even
// created.
TEST(StoreFormat, records_of_kind_99_are_never_written) {
    TempDir dir;
    uint32_t position = 0;
    EXPECT_EQ(FileRecordStore().append(dir.file("s.QXC"), rec("t", "1", "", 4, 99), position), nullptr);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

}  // namespace

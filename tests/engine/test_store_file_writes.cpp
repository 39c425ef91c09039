// Write-through of single records (append, update in place or moved, mark
// deleted), the checks before a write at a remembered position, and failures
// of the whole-file write injected at every step of the file seam.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// Decodes the header from the first bytes of a file image. A failed decode is recorded as a test
// failure, but the header is still returned, so the calling test goes on.
st::Header headerOf(const std::string& bytes) {
    st::Header header;
    EXPECT_TRUE(st::decodeHeader(reinterpret_cast<const unsigned char*>(bytes.data()), header));
    return header;
}

// Every store call returns a C string that is null on success and the error text otherwise.
// Loading also rewrites the file when records are marked deleted, so calling this can change the
// file on disk.
MemorySink loadAll(const std::string& path) {
    MemorySink sink;
    EXPECT_EQ(FileRecordStore().load(path, sink), nullptr);
    return sink;
}

// Each test starts from a fresh file holding a, b and c, appended in that order through the real
// file operations. Each position is filled in by its append.
class WriteThrough : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("s.QXC");
        // A null position before the first append makes the append create the file. Each append
        // then sets the record's position to the offset it was written at.
        for (auto* r : {&a, &b, &c}) ASSERT_EQ(store.append(path, r->record, r->position), nullptr);
    }
    // Pairs a record with the file offset the store last reported for it. Zero means the record
    // has never been stored.
    struct Stored {
        StoredRecord record;
        uint32_t position = 0;
    };
    TempDir dir;
    std::string path;
    FileRecordStore store;
    // The extra arguments to rec for b are passed through as they stand. The tests only rely on
    // b's name, formula and description lengths.
    Stored a{rec("a", "1+2", "first")}, b{rec("b", "a*3", "second", 2, 2)}, c{rec("c", "b-1", "third")};
};

TEST_F(WriteThrough, appends_go_to_the_end_one_after_another) {
    // A record takes 44 fixed bytes plus the lengths of its name, formula and description. With
    // the 72-byte header, a sits at 72. b follows at 72 + 53 = 125, c at 125 + 54 = 179, and the
    // file ends at 179 + 53 = 232.
    EXPECT_EQ(a.position, 72u);
    EXPECT_EQ(b.position, 72u + 44 + 1 + 3 + 5);
    EXPECT_EQ(c.position, b.position + 44 + 1 + 3 + 6);
    EXPECT_EQ(readBytes(path).size(), c.position + 44 + 1 + 3 + 5);
    EXPECT_EQ(loadAll(path).names(), (Names{"a", "b", "c"}));
}

TEST_F(WriteThrough, marking_deleted_counts_the_record_in_the_header_and_the_next_load_compacts) {
    ASSERT_EQ(store.markDeleted(path, b.record, b.position), nullptr);
    const std::string bytes = readBytes(path);
    // The byte 8 bytes into a record is its deleted flag. Marking it deleted changes only that
    // byte and the header; the record stays where it is.
    EXPECT_EQ(bytes[b.position + 8], 1);
    EXPECT_EQ(headerOf(bytes).deletedFlag, 1);
    // The header counts the dead bytes: b's whole length, 44 + 1 + 3 + 6 = 54.
    EXPECT_EQ(headerOf(bytes).deletedBytes, 44u + 1 + 3 + 6);

    MemorySink loaded = loadAll(path);
    EXPECT_EQ(loaded.names(), (Names{"a", "c"}));
    const std::string compacted = readBytes(path);
    // Compaction drops exactly the dead record and clears both header counters.
    EXPECT_EQ(compacted.size(), bytes.size() - (44 + 1 + 3 + 6));
    EXPECT_EQ(headerOf(compacted).deletedFlag, 0);
    EXPECT_EQ(headerOf(compacted).deletedBytes, 0u);
    // After compaction the file is version 2. Compare the version-1 test below, where a
    // write-through keeps version 1.
    EXPECT_EQ(headerOf(compacted).version, 2);
}

TEST_F(WriteThrough, an_update_of_the_same_size_is_written_in_place) {
    const size_t size = readBytes(path).size();
    const uint32_t before = b.position;
    // Same total length, split differently between formula and description.
    b.record.formula = "a*3+1+1";
    b.record.description = "se";
    ASSERT_EQ(store.update(path, b.record, b.position), nullptr);
    // Formula and description are now 7 + 2 bytes, the same 9 as 3 + 6 before. The position and
    // file size are unchanged, so the bytes were overwritten where b already sat.
    EXPECT_EQ(b.position, before);
    EXPECT_EQ(readBytes(path).size(), size);
    MemorySink loaded = loadAll(path);
    EXPECT_TRUE(sameRecord(loaded.find("b")->record, b.record));
    EXPECT_EQ(loaded.find("b")->position, before);
}

TEST_F(WriteThrough, an_update_of_another_size_moves_the_record_to_the_end) {
    const size_t size = readBytes(path).size();
    // The formula grows from 3 to 7 bytes, so b no longer fits its slot.
    b.record.formula = "a*3+100";
    ASSERT_EQ(store.update(path, b.record, b.position), nullptr);
    // The new copy goes at the old end of the file. The old copy's 54 bytes are counted as deleted
    // rather than removed.
    EXPECT_EQ(b.position, size);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(headerOf(bytes).deletedBytes, 44u + 1 + 3 + 6);
    MemorySink loaded = loadAll(path);
    // The order of the names stays a, b, c even though b's live copy now sits last in the file.
    EXPECT_EQ(loaded.names(), (Names{"a", "b", "c"}));
    EXPECT_EQ(loaded.find("b")->record.formula, "a*3+100");
}

TEST_F(WriteThrough, an_update_of_a_record_never_stored_appends_it) {
    Stored d{rec("d", "4")};
    // With a position of 0, update behaves like append and reports where the record landed.
    ASSERT_EQ(store.update(path, d.record, d.position), nullptr);
    EXPECT_NE(d.position, 0u);
    EXPECT_EQ(loadAll(path).names(), (Names{"a", "b", "c", "d"}));
}

// The file was replaced behind the engine's back: remembered positions now
// point into other records, or past the end.
TEST_F(WriteThrough, a_stale_position_is_never_written_and_the_record_lands_once) {
    // In the new file another record with a name and a size like b's sits
    // where b was: only the name's bytes tell them apart.
    const st::HeaderBytes header = st::freshHeader();
    std::string replaced(reinterpret_cast<const char*>(header.data()), header.size());
    // A fresh header plus a 53-byte record ("aa", 44 + 2 + 7) ends exactly at b's old offset of
    // 125. That check is made on the next line.
    replaced += st::encodeRecord(rec("aa", "1234567"), 2);
    ASSERT_EQ(replaced.size(), b.position);
    // This record is 44 + 1 + 3 + 6 = 54 bytes, the same as b's, and starts at b's remembered
    // position. Only its name byte differs from b's.
    replaced += st::encodeRecord(rec("z", "123", "123456"), 2);
    const size_t oldB = replaced.size();
    replaced += st::encodeRecord(rec("b", "old"), 2);
    writeBytes(path, replaced);

    b.record.formula = "a*4";  // same size as before: an in-place write would be tempting
    ASSERT_EQ(store.update(path, b.record, b.position), nullptr);
    // The store did not overwrite z at the stale position. It appended b at the end and marked the
    // old b, which it found by name, as deleted.
    EXPECT_EQ(b.position, replaced.size());
    // aa and z are untouched; b's old copy is counted deleted.
    EXPECT_EQ(readBytes(path).substr(72, oldB - 72), replaced.substr(72, oldB - 72));
    // Only the old b's 44 + 1 + 3 = 48 bytes are counted as deleted. z, sitting at b's remembered
    // offset, is not counted.
    EXPECT_EQ(headerOf(readBytes(path)).deletedBytes, 44u + 1 + 3);
    MemorySink loaded = loadAll(path);
    EXPECT_EQ(loaded.names(), (Names{"aa", "b", "z"}));
    EXPECT_EQ(loaded.find("b")->record.formula, "a*4");
}

TEST_F(WriteThrough, a_position_past_the_end_leaves_no_hole) {
    const size_t size = readBytes(path).size();
    // 100000 lies far past the 232-byte file. The write must not extend the file to that offset.
    uint32_t far = 100000;
    ASSERT_EQ(store.update(path, c.record, far), nullptr);
    EXPECT_EQ(far, size);
    // The update moves far to the real end and writes one record of c's size, 53 bytes, so the
    // file grows by exactly that much.
    EXPECT_EQ(readBytes(path).size(), size + 44 + 1 + 3 + 5);
}

TEST_F(WriteThrough, deleting_at_a_stale_position_marks_the_live_copy_and_nothing_else) {
    // After this rewrite, c sits at 72, where a used to be, followed by q. No b is left in the
    // file.
    MemorySink other({rec("c", "b-1", "third"), rec("q", "1")});
    ASSERT_EQ(store.writeAll(path, other), nullptr);
    ASSERT_EQ(store.markDeleted(path, b.record, b.position), nullptr);  // no b in the file
    // The record at 72 is c, not a, so nothing is marked and the header's deleted flag stays 0
    // (checked on the next line).
    ASSERT_EQ(store.markDeleted(path, a.record, a.position), nullptr);  // a's position holds c now
    EXPECT_EQ(headerOf(readBytes(path)).deletedFlag, 0);
    // c's remembered 179 is stale. The store finds c's live copy at 72 and marks that copy.
    ASSERT_EQ(store.markDeleted(path, c.record, c.position), nullptr);  // c moved to 72
    EXPECT_EQ(loadAll(path).names(), (Names{"q"}));
}

TEST_F(WriteThrough, deleting_needs_a_position_and_a_file) {
    // Position 0 means the record was never stored, so there is nothing to delete. It is refused
    // before the file is touched.
    EXPECT_STREQ(store.markDeleted(path, a.record, 0), st::kPositionZero);
    const std::string none = dir.file("none.QXC");
    EXPECT_EQ(std::string(store.markDeleted(none, a.record, 72)),
              failureOf(st::kRemoveWithoutFile, none, "No such file or directory"));
    EXPECT_EQ(std::string(store.update(none, a.record, a.position)),
              failureOf(st::kCannotOpenToUpdate, none, "No such file or directory"));
    // Neither failing call created the missing file; only s.QXC remains.
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST_F(WriteThrough, texts_too_long_for_the_length_fields_are_refused_before_any_write) {
    const std::string before = readBytes(path);
    // 65536 characters exceeds what the length field takes, while the 60000-character formulas
    // further down are accepted.
    Stored big{rec("big", std::string(65536, '1'))};
    EXPECT_STREQ(store.append(path, big.record, big.position), st::kStringTooLong);
    b.record.description = std::string(70000, 'd');
    EXPECT_STREQ(store.update(path, b.record, b.position), st::kStringTooLong);
    // Only the second record is too long. writeAll must refuse the whole batch rather than write n
    // and stop.
    MemorySink sink({rec("n", "1"), big.record});
    EXPECT_STREQ(store.writeAll(path, sink), st::kStringTooLong);
    // None of the three refusals changed a byte of the existing file.
    EXPECT_EQ(readBytes(path), before);
}

// A file that exists but cannot be opened is an error, never an empty store.
TEST_F(WriteThrough, a_file_that_cannot_be_opened_is_reported_by_every_operation) {
    const std::string before = readBytes(path);
    using Operation = std::function<const char*(FileRecordStore&)>;
    const char* denied = "Permission denied";
    // Each entry pairs an operation with its exact expected error. load wraps the open error in a
    // prefix of its own; the other operations return it bare.
    const std::vector<std::pair<Operation, std::string>> operations = {
        {[&](FileRecordStore& s) { MemorySink sink; return s.load(path, sink); },
         "Reading the formula file failed: " + failureOf(st::kCannotOpenToRead, path, denied)},
        {[&](FileRecordStore& s) { uint32_t p = 0; return s.append(path, rec("d", "4"), p); },
         failureOf(st::kCannotOpenToWrite, path, denied)},
        {[&](FileRecordStore& s) { return s.update(path, b.record, b.position); },
         failureOf(st::kCannotOpenToUpdate, path, denied)},
        {[&](FileRecordStore& s) { return s.markDeleted(path, b.record, b.position); },
         failureOf(st::kRemoveWithoutFile, path, denied)}};
    for (const auto& [operation, error] : operations) {
        // Each operation gets fresh file operations whose first open fails with "Permission
        // denied". Every operation therefore meets the failure on its own first open.
        FailingFileOps ops(Step::kOpen, 1);
        FileRecordStore failing(ops);
        EXPECT_EQ(std::string(operation(failing)), error);
    }
    EXPECT_EQ(readBytes(path), before);
}

TEST(WriteThroughVersion1, a_version_1_file_written_through_stays_readable) {
    TempDir dir;
    const std::string path = dir.file("old.QXC");
    writeBytes(path, readBytes(dataFile("store_version1.QXC")));
    FileRecordStore store;
    uint32_t position = 0;
    ASSERT_EQ(store.append(path, rec("gamma", "g+1"), position), nullptr);
    // alpha sits second in the old file.
    ASSERT_EQ(store.markDeleted(path, rec("alpha", "1+1"), 72 + 44 + 4 + 3), nullptr);
    // Appending and marking deleted write into the version-1 file without raising its version.
    EXPECT_EQ(headerOf(readBytes(path)).version, 1);
    MemorySink loaded = loadAll(path);
    EXPECT_EQ(loaded.names(), (Names{"Beta", "gamma"}));
    EXPECT_EQ(loaded.find("gamma")->record.formula, "g+1");
}

// Failures injected into the whole-file write. The old file must come
// through byte for byte, no temporary file may be left, and the records keep
// their old positions.
struct FailureCase {
    // Names the instance in test output and in the generated test name.
    const char* label;
    // Which file-seam step is made to fail.
    Step step;
    // Which call of that step fails, counting from 1.
    int occurrence;
    // The store's error constant expected for that failure.
    const char* error;
    // The system error text the failure is injected with, which ends up in the message.
    const char* reason;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class WholeFileFailure : public ::testing::TestWithParam<FailureCase> {};

std::vector<StoredRecord> manyRecords() {
    std::vector<StoredRecord> v;
    // Big enough for the writer to need more than one write call.
    for (int i = 0; i < 40; ++i) v.push_back(rec(numbered("r", i), std::string(60000, 'x')));
    return v;
}

// These writes fail as on a full disk, so their files are on one.
TEST_P(WholeFileFailure, leaves_the_old_file_intact_and_reports_the_step) {
    TempDir dir{Backing::kDisk};
    const std::string path = dir.file("s.QXC");
    MemorySink old({rec("keep", "1"), rec("me", "2")});
    // Written through the real file operations, so the old file is complete before the failing
    // store is built.
    ASSERT_EQ(FileRecordStore().writeAll(path, old), nullptr);
    const std::string before = readBytes(path);

    // Only the step and occurrence named by the parameter fail; every other step goes through to
    // the disk.
    FailingFileOps ops(GetParam().step, GetParam().occurrence);
    FileRecordStore failing(ops);
    MemorySink sink(manyRecords());
    EXPECT_EQ(std::string(failing.writeAll(path, sink)), failureOf(GetParam().error, path, GetParam().reason));
    EXPECT_EQ(readBytes(path), before);
    // A failure at any step, rename included, must remove the temporary file, leaving only s.QXC.
    EXPECT_EQ(filesIn(dir.path()), 1u);
    // Positions are handed out only after a successful replace, so every entry keeps its unstored
    // 0.
    for (const auto& e : sink.entries) EXPECT_EQ(e.position, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WholeFileFailure,
    ::testing::Values(FailureCase{"create", Step::kCreate, 1, st::kCannotOpenFile, "No space left on device"},
                      FailureCase{"first_write", Step::kWrite, 1, st::kCannotWriteInfo, "No space left on device"},
                      FailureCase{"second_write_disk_full", Step::kWrite, 2, st::kCannotWriteInfo,
                                  "No space left on device"},
                      FailureCase{"flush", Step::kFlush, 1, st::kCannotFlushFile, "Input/output error"},
                      FailureCase{"close", Step::kClose, 1, st::kCannotFlushFile, "Input/output error"},
                      FailureCase{"rename", Step::kRename, 1, st::kCannotReplaceFile, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WholeFileWrite, short_writes_are_continued_until_every_byte_is_written) {
    TempDir dir{Backing::kDisk};
    // An occurrence of 0 makes no write fail outright. The injected short writes must be continued
    // by the writer until every byte is out.
    FailingFileOps ops(Step::kWrite, 0, /*shortWritesFirst=*/true);
    MemorySink sink({rec("a", "1"), rec("b", std::string(5000, '2'))});
    ASSERT_EQ(FileRecordStore(ops).writeAll(dir.file("s.QXC"), sink), nullptr);
    // More than one write call proves the short write was resumed rather than taken as the whole.
    EXPECT_GT(ops.calls(Step::kWrite), 1);
    EXPECT_EQ(loadAll(dir.file("s.QXC")).names(), (Names{"a", "b"}));
}

TEST(WholeFileWrite, a_failed_rewrite_after_loading_keeps_the_records_and_the_file) {
    TempDir dir{Backing::kDisk};
    const std::string path = dir.file("old.QXC");
    writeBytes(path, readBytes(dataFile("store_version1.QXC")));
    const std::string before = readBytes(path);
    FailingFileOps ops(Step::kRename, 1);
    MemorySink sink;
    // The text tells that only the clean-up failed, and why.
    EXPECT_EQ(std::string(FileRecordStore(ops).load(path, sink)),
              "The formula file was read, but its clean-up rewrite failed: " +
                  failureOf(st::kCannotReplaceFile, path, "Permission denied"));
    EXPECT_EQ(sink.names(), (Names{"alpha", "Beta"}));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(WholeFileWrite, keeps_the_permissions_of_the_file_it_replaces_and_follows_a_link) {
    TempDir dir;
    const std::string path = dir.file("s.QXC");
    MemorySink sink({rec("a", "1")});
    ASSERT_EQ(FileRecordStore().writeAll(path, sink), nullptr);
    // These permissions differ from the ones a new file gets, so keeping them shows they were
    // copied from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::filesystem::create_symlink(path, dir.file("link.QXC"));
    // Writing through the link must replace the target file, not turn the link into a regular
    // file.
    ASSERT_EQ(FileRecordStore().writeAll(dir.file("link.QXC"), sink), nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.QXC")));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

struct WriteThroughFailureCase {
    const char* label;
    // The codes match the cases in change below.
    int operation;  // 0 append, 1 update moved, 2 mark deleted, 3 update in place
    // The error of each write call in turn when that one fails.
    std::vector<const char*> errors;
    friend void PrintTo(const WriteThroughFailureCase& c, std::ostream* os) { *os << c.label; }
};

class WriteThroughFailure : public ::testing::TestWithParam<WriteThroughFailureCase> {
protected:
    // Runs the operation under test on b (or appends c) at the given position.
    const char* change(FileRecordStore& store, const std::string& path, uint32_t position) {
        switch (GetParam().operation) {
            // Setting the position to 0 makes append treat c as a new record.
            case 0: return store.append(path, rec("c", "3"), position = 0);
            // "longer" is not the size of b's stored "2", so the update moves b to the end.
            case 1: return store.update(path, rec("b", "longer"), position);
            case 2: return store.markDeleted(path, rec("b", "2"), position);
            // "7" is the same size as "2", so the update writes in place.
            default: return store.update(path, rec("b", "7"), position);
        }
    }
};

// The new copy is written before the old one is marked: whichever write
// fails, b is in the file with its old or its new formula, and a failure
// before anything was written leaves the file byte-identical.
TEST_P(WriteThroughFailure, reports_the_error_and_keeps_every_record_old_or_new) {
    const std::vector<const char*>& errors = GetParam().errors;
    for (bool shortWrites : {false, true}) {
        // The extra pass, one past the listed writes, puts the failure after the last write the
        // change makes.
        for (size_t failing = 1; failing <= errors.size() + 1; ++failing) {
            SCOPED_TRACE(std::string(shortWrites ? "short writes, " : "") + "write " + std::to_string(failing));
            TempDir dir{Backing::kDisk};
            const std::string path = dir.file("s.QXC");
            MemorySink old({rec("a", "1"), rec("b", "2")});
            ASSERT_EQ(FileRecordStore().writeAll(path, old), nullptr);
            const std::string before = readBytes(path);
            FailingFileOps ops(Step::kWrite, static_cast<int>(failing), shortWrites);
            FileRecordStore failingStore(ops);
            const char* error = change(failingStore, path, old.find("b")->position);
            // Short writes add write calls, so on that extra pass the failure can still land
            // inside the change. Its result is left unchecked there.
            if (failing > errors.size()) {
                // Every write made: the change went through.
                if (!shortWrites) {
                    EXPECT_EQ(error, nullptr) << "more writes than listed";
                }
                continue;
            }
            // With short writes, the failing call's index no longer matches the list, so only the
            // fact of an error is checked.
            if (shortWrites) {
                EXPECT_NE(error, nullptr);
            } else {
                ASSERT_NE(error, nullptr);
                EXPECT_EQ(std::string(error), failureOf(errors[failing - 1], path, "No space left on device"));
            }
            // Only a failure of the very first full write is sure to leave the file untouched.
            if (failing == 1 && !shortWrites) {
                EXPECT_EQ(readBytes(path), before);
            }
            MemorySink loaded = loadAll(path);
            EXPECT_EQ(loaded.find("a")->record.formula, "1");
            // A failed mark-deleted may already have removed b, so b is checked only for the other
            // operations.
            if (GetParam().operation != 2) {
                ASSERT_NE(loaded.find("b"), nullptr) << "b is lost";
                const std::string formula = loaded.find("b")->record.formula;
                EXPECT_TRUE(formula == "2" || formula == "longer" || formula == "7") << formula;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, WriteThroughFailure,
    ::testing::Values(
        WriteThroughFailureCase{"append", 0, {st::kCannotWriteInfo}},
        WriteThroughFailureCase{"update_moved", 1,
                                {st::kCannotWriteInfo, st::kCannotWriteForDelete, st::kCannotWriteForDelete}},
        WriteThroughFailureCase{"mark_deleted", 2, {st::kCannotWriteForDelete, st::kCannotWriteForDelete}},
        WriteThroughFailureCase{"update_in_place", 3, {st::kCannotWriteInfo}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

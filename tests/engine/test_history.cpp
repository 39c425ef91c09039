// The history's file handling with the file seam in reach: a failed save
// keeps the old file, and the history's own reading rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_loader.h"
#include "history.h"
#include "store_codec.h"
#include "store_errors.h"
#include "store_file.h"
#include "store_test_support.h"

namespace {

using qx::FileRecordStore;
using qx::History;
using qx::HistoryEntry;
using qx::StoreRules;
using namespace qxtest;
namespace st = qx::store;

using Formulas = std::vector<std::string>;

// Builds a history entry with only its formula and decimal places set; every test here leaves the
// places at 4.
HistoryEntry entry(const std::string& formula, int places = 4) {
    HistoryEntry e;
    e.formula = formula;
    e.options.decimalPlaces = places;
    return e;
}

// Reads from position 1 up to count(), so the result is newest first, the order in which the read
// cases list their expectations.
Formulas formulas(const History& history) {
    Formulas out;
    for (size_t n = 1; n <= history.count(); ++n) out.push_back(history.nth(n)->formula);
    return out;
}

// Makes a store under the history's rules over the given file operations: the real POSIX ones by
// default, or a FailingFileOps where a step must fail or be counted.
FileRecordStore historyStore(qx::FileOps& ops = qx::posixFileOps()) {
    return FileRecordStore(ops, StoreRules::history());
}

// Describes one way a save can fail. It holds the step at which the file operations fail, plus the
// error and the system's reason that failureOf combines with the path into the expected message.
// The label names the instance and is all that PrintTo shows.
struct SaveFailureCase {
    const char* label;
    Step step;
    const char* error;
    const char* reason;
    friend void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.label; }
};

class HistorySaveFailure : public ::testing::TestWithParam<SaveFailureCase> {};

// A good save first fixes the bytes on disk. A second entry then makes the history changed, so
// close must write through the failing store.
TEST_P(HistorySaveFailure, keeps_the_last_good_file) {
    TempDir dir;
    const std::string path = dir.file("h.QXH");
    History history;
    FileRecordStore good = historyStore();
    history.open(good, path, 10);
    history.pushFront(entry("1+1"));
    // This is asserted rather than expected because, without a good first file, the later byte
    // comparison would prove nothing.
    ASSERT_EQ(history.save(good), nullptr);
    const std::string before = readBytes(path);

    history.pushFront(entry("2+2"));
    FailingFileOps ops(GetParam().step, 1);
    FileRecordStore failing = historyStore(ops);
    // Close reports the failure as its message, and it still leaves the history empty.
    EXPECT_EQ(std::string(history.close(failing)), failureOf(GetParam().error, path, GetParam().reason));
    EXPECT_EQ(history.count(), 0u);
    // The old file survives byte for byte. Because it is the only file in the folder, no partial
    // file is left beside it at any of the four steps.
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, HistorySaveFailure,
                         ::testing::Values(
                             SaveFailureCase{"create", Step::kCreate, st::kCannotOpenFile, "No space left on device"},
                             SaveFailureCase{"write", Step::kWrite, st::kCannotWriteInfo, "No space left on device"},
                             SaveFailureCase{"flush", Step::kFlush, st::kCannotFlushFile, "Input/output error"},
                             SaveFailureCase{"rename", Step::kRename, st::kCannotReplaceFile, "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.label); });

// History files are read by the history's rules: names may be empty and may
// repeat, a formula must not be blank.
std::string historyFile(const std::vector<qx::StoredRecord>& oldestFirst) {
    // Lays out a history file by hand: a fresh header, then each record in the given order (oldest
    // first), every one encoded with the same second argument. This lets the reading tests control
    // exactly the bytes on disk.
    const st::HeaderBytes header = st::freshHeader();
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    for (const auto& r : oldestFirst) bytes += st::encodeRecord(r, 2);
    return bytes;
}

// One file to read: its records oldest first, the formulas the history must then hold newest
// first, and whether opening must rewrite the file.
struct ReadCase {
    const char* label;
    std::vector<qx::StoredRecord> file;
    Formulas newestFirst;
    bool rewritten;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }
};

class HistoryRead : public ::testing::TestWithParam<ReadCase> {};

// Opening with room for 50 entries must succeed even for a damaged file; the damage shows only as
// dropped entries and a rewritten file.
TEST_P(HistoryRead, keeps_the_entries_the_rules_allow) {
    TempDir dir;
    const std::string path = dir.file("h.QXH");
    const std::string bytes = historyFile(GetParam().file);
    writeBytes(path, bytes);
    History history;
    FileRecordStore store = historyStore();
    EXPECT_EQ(history.open(store, path, 50), nullptr);
    EXPECT_EQ(formulas(history), GetParam().newestFirst);
    // A rewrite is detected only as the bytes on disk differing from those written.
    EXPECT_EQ(readBytes(path) != bytes, GetParam().rewritten);
}

// A record whose formula repeats the one just before it is dropped without a rewrite. A blank or
// empty formula drops that record and makes open rewrite the file. A record of kind 99 stays in
// the history.
INSTANTIATE_TEST_SUITE_P(
    Files, HistoryRead,
    ::testing::Values(
        ReadCase{"nameless_entries", {rec("", "1"), rec("", "2")}, {"2", "1"}, false},
        ReadCase{"repeated_names", {rec("n", "1"), rec("n", "2")}, {"2", "1"}, false},
        ReadCase{"a_repeat_of_the_entry_before", {rec("", "1"), rec("", "1"), rec("", "2")}, {"2", "1"}, false},
        ReadCase{"blank_formula_is_damage", {rec("", "1"), rec("x", "  "), rec("", "2")}, {"2", "1"}, true},
        ReadCase{"empty_formula_is_damage", {rec("", "1"), rec("x", ""), rec("", "2")}, {"2", "1"}, true},
        ReadCase{"kind_99_entry_is_kept", {rec("", "1", "", 4, 99)}, {"1"}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The writer never writes kind 99: an entry carrying it would vanish.
TEST(HistoryRead, an_entry_read_with_kind_99_is_saved_with_kind_0) {
    TempDir dir;
    const std::string path = dir.file("h.QXH");
    writeBytes(path, historyFile({rec("", "1", "", 4, 99)}));
    History history;
    FileRecordStore store = historyStore();
    history.open(store, path, 50);
    // Saving with an empty name writes back to the opened path, and the entry read with kind 99
    // comes out as the file that kind 0 would give.
    EXPECT_EQ(history.saveAs(store, std::string()), nullptr);
    EXPECT_EQ(readBytes(path), historyFile({rec("", "1", "", 4, 0)}));
}

TEST(HistoryRead, a_zero_filled_tail_gives_no_ghost_entries) {
    TempDir dir;
    const std::string path = dir.file("h.QXH");
    // Appends 132 zero bytes after two good records. They must give no entries, and open rewrites
    // the file without them.
    writeBytes(path, historyFile({rec("", "1"), rec("", "2")}) + std::string(132, '\0'));
    History history;
    FileRecordStore store = historyStore();
    EXPECT_EQ(history.open(store, path, 50), nullptr);
    EXPECT_EQ(formulas(history), (Formulas{"2", "1"}));
    EXPECT_EQ(readBytes(path), historyFile({rec("", "1"), rec("", "2")}));
}

TEST(HistoryRead, an_empty_file_is_taken_over_but_a_foreign_one_is_not) {
    TempDir dir;
    FileRecordStore store = historyStore();
    writeBytes(dir.file("empty.QXH"), "");
    writeBytes(dir.file("short.QXH"), "notes");
    // Each file is opened, given one entry and closed without error. The empty file is then read
    // back as a history holding that entry, while the five bytes that are no history stay
    // untouched.
    for (const char* name : {"empty.QXH", "short.QXH"}) {
        History history;
        history.open(store, dir.file(name), 5);
        history.pushFront(entry("1+1"));
        EXPECT_EQ(history.close(store), nullptr);
    }
    History reread;
    EXPECT_EQ(reread.open(store, dir.file("empty.QXH"), 5), nullptr);
    EXPECT_EQ(formulas(reread), (Formulas{"1+1"}));
    EXPECT_EQ(readBytes(dir.file("short.QXH")), "notes");
}

TEST(HistoryInsert, the_end_insert_makes_room_by_dropping_the_oldest) {
    History history;
    FileRecordStore store = historyStore();
    // Uses an empty path with room for three. After the pushes the order is c, b, a; pushBack on
    // the full history drops a, the oldest, before adding z at the back.
    history.open(store, "", 3);
    for (const char* f : {"a", "b", "c"}) history.pushFront(entry(f));
    EXPECT_TRUE(history.pushBack(entry("z")));
    EXPECT_EQ(formulas(history), (Formulas{"c", "b", "z"}));
    // The repeat check looks at the newest entry, whichever end is inserted at.
    EXPECT_FALSE(history.pushBack(entry("C")));
}

}  // namespace

namespace {

// From a fault: on a full disk the history was rewritten at every end,
// although nothing had changed, and failed there.
struct CloseCase {
    // One use of a reopened history, and how many times close must create a file afterwards.
    const char* label;
    void (*use)(History&, FileRecordStore&);
    int writesAtClose;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }
};

class HistoryClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(HistoryClose, writes_the_file_only_when_the_entries_changed) {
    TempDir dir;
    const std::string path = dir.file("h.QXH");
    FileRecordStore plain = historyStore();
    {
        // The earlier history writes two entries, so 2+2 is the newest when the file is reopened.
        History earlier;
        earlier.open(plain, path, 10);
        earlier.pushFront(entry("1+1"));
        earlier.pushFront(entry("2+2"));
        ASSERT_EQ(earlier.close(plain), nullptr);
    }
    History history;
    FileRecordStore store = historyStore();
    ASSERT_EQ(history.open(store, path, 10), nullptr);
    GetParam().use(history, store);
    // Close must still succeed through these operations, which serve here to count file creations.
    FailingFileOps counting(Step::kOpen, 0);
    FileRecordStore counted = historyStore(counting);
    EXPECT_EQ(history.close(counted), nullptr);
    // Each create call counts as one write of the file.
    EXPECT_EQ(counting.calls(Step::kCreate), GetParam().writesAtClose);
}

// Recalling with nth and pushing a repeat of the newest entry count as no change. Pushing, taking
// or removing an entry do count as changes, and a successful saveAs in between leaves nothing for
// close to write.
INSTANTIATE_TEST_SUITE_P(
    Uses, HistoryClose,
    ::testing::Values(
        CloseCase{"read_only", [](History&, FileRecordStore&) {}, 0},
        CloseCase{"recalled_without_change", [](History& h, FileRecordStore&) { h.nth(1); }, 0},
        CloseCase{"a_refused_repeat", [](History& h, FileRecordStore&) { h.pushFront(entry("2+2")); }, 0},
        CloseCase{"pushed", [](History& h, FileRecordStore&) { h.pushFront(entry("3+3")); }, 1},
        CloseCase{"taken", [](History& h, FileRecordStore&) { h.take(1); }, 1},
        CloseCase{"removed", [](History& h, FileRecordStore&) { h.removeNewest("1+1"); }, 1},
        CloseCase{"pushed_then_saved",
                  [](History& h, FileRecordStore& s) {
                      h.pushFront(entry("3+3"));
                      // The save goes through the uncounted store, so its create is not seen by
                      // the count at close.
                      EXPECT_EQ(h.saveAs(s, std::string()), nullptr);
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// Random and mutated store and history files: the reader never crashes or
// hangs, never changes a file it refuses, and what it accepts comes out clean
// (sane records, a file that reads back the same).
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine_loader.h"
#include "store_codec.h"
#include "store_errors.h"
#include "store_file.h"
#include "record_list.h"
#include "store_test_support.h"

namespace {

using qx::FileRecordStore;
using qx::StoreRules;
using namespace qxtest;
namespace st = qx::store;

// Thousands of rewrites: waiting for the disk each time proves nothing here.
class NoSyncFileOps : public qx::PosixFileOps {
public:
    // Reports success without syncing, so the thousands of rewrites below stay fast.
    bool flush(int) override { return true; }
    bool flushFolder(const std::string&) override { return true; }
};

// Accepts every record, as the history does.
class AcceptAll : public MemorySink {
public:
    // Keeps every record at the offset it is given and never refuses one, unlike a sink with
    // refused names.
    bool add(const qx::StoredRecord& record, uint32_t position) override {
        entries.push_back(Entry{record, position});
        return true;
    }
};

// The length runs from 0 to maxLength and the bytes from 1 to 255, so the text never holds a NUL.
std::string randomText(std::mt19937& rng, size_t maxLength) {
    std::uniform_int_distribution<size_t> length(0, maxLength);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string s(length(rng), ' ');
    for (char& c : s) c = static_cast<char>(byte(rng));
    return s;
}

// A fresh header and 0 to 6 version-2 records with random texts, numbers from -3 to 30 and kinds 0
// to 3; about one name in four is "dup" and one in five is then emptied, so duplicates and
// nameless records come up.
std::string validStore(std::mt19937& rng) {
    const st::HeaderBytes header = st::freshHeader();
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size());
    std::uniform_int_distribution<int> count(0, 6), small(-3, 30), kind(0, 3);
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        qx::StoredRecord r = rec(rng() % 4 == 0 ? "dup" : numbered("r", i), randomText(rng, 40),
                                 randomText(rng, 10), small(rng), kind(rng), small(rng), small(rng));
        if (rng() % 5 == 0) r.name.clear();
        bytes += st::encodeRecord(r, 2);
        if (rng() % 6 == 0) bytes[bytes.size() - r.formula.size() - r.description.size() - 44 + 8] = 1;
    }
    return bytes;
}

// Makes one to three random edits to a valid store: flip a bit, truncate, insert up to 89 zeros,
// insert random text, overwrite a byte, or erase up to 19 bytes.
std::string mutated(std::mt19937& rng) {
    std::string bytes = validStore(rng);
    std::uniform_int_distribution<int> what(0, 5);
    const int rounds = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < rounds && !bytes.empty(); ++i) {
        // Most damage lands behind the header, where there is something to recover.
        const size_t from = (bytes.size() > 72 && rng() % 4 != 0) ? 72 : 0;
        // The loop runs only on a nonempty string, and from is 72 only when the size exceeds 72,
        // so the modulus is never zero and at stays inside the string.
        const size_t at = from + rng() % (bytes.size() - from);
        switch (what(rng)) {
            case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8))); break;
            case 1: bytes.resize(at); break;
            case 2: bytes.insert(at, std::string(rng() % 90, '\0')); break;
            case 3: bytes.insert(at, randomText(rng, 60)); break;
            case 4: bytes[at] = static_cast<char>(rng()); break;
            case 5: bytes.erase(at, rng() % 20); break;
        }
    }
    return bytes;
}

// A refusal names the file after its text.
bool refused(const char* error) {
    // Any other error, or none, is not a refusal.
    if (error == nullptr) return false;
    const std::string text(error);
    return text.rfind(std::string(st::kNotAStoreFile) + ' ', 0) == 0 ||
           text.rfind(std::string(st::kCannotReadHeader) + ' ', 0) == 0;
}

// Limits every accepted record must meet; a formula store also needs a nonempty name, kind 0 or 2,
// and names unique after folding, while a history needs a formula that is not blank and no record
// of kind 99.
void expectSane(const MemorySink& sink, bool formulaStore) {
    std::set<std::string> names;
    for (const auto& e : sink.entries) {
        const qx::StoredRecord& r = e.record;
        EXPECT_GE(e.position, 72u);
        EXPECT_GE(r.decimalPlaces, 0);
        EXPECT_LE(r.decimalPlaces, 20);
        EXPECT_GE(r.angleUnit, 0);
        EXPECT_LE(r.angleUnit, 2);
        EXPECT_GE(r.displayFormat, 0);
        EXPECT_EQ(r.formula.find('\0'), std::string::npos);
        EXPECT_EQ(r.name.find('\0'), std::string::npos);
        if (formulaStore) {
            EXPECT_FALSE(r.name.empty());
            EXPECT_TRUE(r.kind == 0 || r.kind == 2) << r.kind;
            EXPECT_TRUE(names.insert(qx::foldedName(r.name)).second) << r.name;
        } else {
            EXPECT_FALSE(qx::isBlankText(r.formula.c_str()));
            EXPECT_NE(r.kind, 99);
        }
    }
}

// A refused file must yield nothing and stay untouched; an accepted one must give sane records
// that read back the same and then stop changing.
void checkOne(const std::string& path, const std::string& bytes, bool formulaStore) {
    writeBytes(path, bytes);
    NoSyncFileOps ops;
    FileRecordStore store(ops, formulaStore ? StoreRules::formulas() : StoreRules::history());
    std::unique_ptr<MemorySink> first(formulaStore ? new MemorySink : new AcceptAll);
    const char* error = store.load(path, *first);
    // A header torn in its check sum alone was rebuilt: the file is open.
    if (error != nullptr && std::string(error) == st::kHeaderRebuilt) error = nullptr;
    if (refused(error)) {
        EXPECT_EQ(first->count(), 0u);
        EXPECT_EQ(readBytes(path), bytes);
        return;
    }
    ASSERT_EQ(error, nullptr) << error;
    expectSane(*first, formulaStore);

    // What was accepted reads back the same, and settles: a clean file is
    // not written again.
    std::unique_ptr<MemorySink> second(formulaStore ? new MemorySink : new AcceptAll);
    ASSERT_EQ(store.load(path, *second), nullptr);
    ASSERT_EQ(second->count(), first->count());
    for (size_t i = 0; i < first->count(); ++i)
        EXPECT_TRUE(sameRecord(second->entries[i].record, first->entries[i].record)) << i;
    // The bytes are taken after the second load, so a rewrite by the first load is allowed, but a
    // third load must find the file settled.
    const std::string settled = readBytes(path);
    std::unique_ptr<MemorySink> third(formulaStore ? new MemorySink : new AcceptAll);
    ASSERT_EQ(store.load(path, *third), nullptr);
    EXPECT_EQ(readBytes(path), settled);
}

struct FuzzCase {
    const char* label;
    bool formulaStore;
    bool randomBytes;
    friend void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.label; }
};

class Fuzz : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(Fuzz, no_crash_no_hang_refused_files_unchanged_accepted_files_clean) {
    TempDir dir;
    // Each of the four cases adds its own offset to the seed, so they walk different inputs while
    // every run repeats the same ones.
    std::mt19937 rng(20261212u + GetParam().formulaStore * 7 + GetParam().randomBytes * 13);
    for (int i = 0; i < 600; ++i) {
        std::string bytes;
        if (GetParam().randomBytes) {
            // On even iterations the first 72 bytes are replaced with a fresh header, which pads a
            // shorter file to 72, so the record walker sees random bodies.
            bytes = randomText(rng, 300);
            // Some random files get a valid header, so their bodies are walked.
            if (i % 2 == 0) bytes.replace(0, std::min<size_t>(72, bytes.size()),
                                          reinterpret_cast<const char*>(st::freshHeader().data()), 72);
        } else {
            bytes = mutated(rng);
        }
        // Adds the iteration number to any failure message.
        SCOPED_TRACE(i);
        checkOne(dir.file("f.QXC"), bytes, GetParam().formulaStore);
        // A failed ASSERT inside checkOne ends the loop, so one bad input does not flood the log.
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Fuzz,
                         ::testing::Values(FuzzCase{"mutated_stores", true, false},
                                           FuzzCase{"random_bytes_as_store", true, true},
                                           FuzzCase{"mutated_histories", false, false},
                                           FuzzCase{"random_bytes_as_history", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

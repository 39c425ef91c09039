// Reading a store or history file into its records. A file that is not a
// store, or holds more records than the lists can, is refused and left as it
// is; a store with damage, deleted records, refused records or an old
// version is rewritten clean (atomically) once everything readable was
// loaded.
#include <cerrno>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "display_options.h"
#include "file_failure.h"
#include "record_list.h"
#include "store_errors.h"
#include "store_file.h"
#include "store_reader.h"
#include "text_util.h"

namespace qx {

using namespace store;

static_assert(kMaxRecords == kMaxListNodes, "a store holds what the record lists hold");

namespace {

struct LoadedRecord {
    StoredRecord record;
    uint32_t position;
};

struct LoadState {
    bool rewrite = false;
    // Live records the rules turned away: a file of nothing else is no store.
    size_t unusable = 0;
    std::unordered_set<std::string> names;
    std::vector<LoadedRecord> records;
    std::vector<std::pair<uint32_t, Head>> duplicates;
};

void clampOptions(StoredRecord& record) {
    const DisplayOptions options = clampedOptions(record.decimalPlaces, record.angleUnit, record.displayFormat);
    record.decimalPlaces = options.decimalPlaces;
    record.angleUnit = options.angleUnit;
    record.displayFormat = options.displayFormat;
}

bool hasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// Texts leave the engine NUL-terminated: a NUL inside one would cut it short.
bool acceptable(StoredRecord& record, bool formulaStore) {
    if (hasNul(record.name) || hasNul(record.formula) || hasNul(record.description)) return false;
    if (formulaStore) return record.kind == kKindVariable || record.kind == kKindFunction;
    if (record.kind == kKindTemporary) record.kind = kKindVariable;
    return !isBlankText(record.formula.c_str());
}

const char* readRecords(std::string_view image, bool formulaStore, LoadState& state, WalkResult& result) {
    return walkStore(image, WalkRules{formulaStore}, result, [&](WalkedRecord& walked) {
        StoredRecord& record = walked.record;
        if (walked.head.deleted != 0) {
            state.rewrite = true;
            return;
        }
        if (!acceptable(record, formulaStore)) {
            ++state.unusable;
            state.rewrite = true;
            return;
        }
        clampOptions(record);
        // The first copy of a name wins; the others are dropped from the file.
        if (formulaStore && !state.names.insert(foldedName(record.name)).second) {
            state.duplicates.emplace_back(walked.position, walked.head);
            return;
        }
        state.records.push_back(LoadedRecord{std::move(record), walked.position});
    });
}

// Live records of any shape, a nameless history entry too.
size_t liveRecords(std::string_view image) {
    size_t live = 0;
    WalkResult result;
    walkStore(image, WalkRules{false}, result, [&](WalkedRecord& walked) {
        if (walked.head.deleted == 0) ++live;
    });
    return live;
}

}  // namespace

const char* FileRecordStore::failedReading(const char* error, const std::string& path, int reason) {
    message_ = "Reading the formula file failed: " + failureText(error, path, reason);
    return message_.c_str();
}

const char* FileRecordStore::notAStore(const std::string& path, const char* reason) {
    message_ = std::string(kNotAStoreFile) + ' ' + path + ": " + reason;
    return message_.c_str();
}

const char* FileRecordStore::shortHeader(const std::string& path, size_t size) {
    message_ = failureText(kCannotReadHeader, path, 0) + ": the file ends inside its header, after " +
               std::to_string(size) + " of its " + std::to_string(kHeaderSize) + " bytes";
    return message_.c_str();
}

const char* FileRecordStore::failedCleanUp(const char* described) {
    std::string text = "The formula file was read, but its clean-up rewrite failed: ";
    text += described;
    message_ = std::move(text);
    return message_.c_str();
}

const char* FileRecordStore::load(const std::string& path, StoreLoadSink& sink) {
    FileHandle file;
    switch (openRegularFile(ops_, path, false, file)) {
        case OpenOutcome::kOpened:
            break;
        case OpenOutcome::kMissing:
            sink.accepted();
            return nullptr;
        case OpenOutcome::kNotRegular:
            return notAStore(path, "it is not a regular file");
        case OpenOutcome::kFailed:
            return failedReading(kCannotOpenToRead, path, errno);
    }
    // No store of ours outgrows its 32-bit positions; nothing larger is read in.
    if (fileSize(file.fd()) > static_cast<int64_t>(kMaxPosition))
        return notAStore(path, "it is larger than a formula store can be");
    std::string image;
    errno = 0;
    if (!readWholeFile(file.fd(), image)) return failedReading(kCannotReadString, path, errno);
    file.close();

    LoadState state;
    WalkResult result;
    if (const char* error = readRecords(image, rules_.formulaStore, state, result)) {
        // An empty file is a store still waiting for its header: it stays
        // open, and its first record gives it one.
        if (holdsNothing(image)) sink.accepted();
        if (image.empty()) return nullptr;
        if (std::string_view(error) == kCannotReadHeader) return shortHeader(path, image.size());
        if (std::string_view(error) == kNotAStoreFile)
            return notAStore(path, "its header is not a formula store's header");
        return error;
    }
    if (rules_.formulaStore && state.records.empty() && state.duplicates.empty() &&
        (state.unusable > 0 || (result.damaged && liveRecords(image) > 0)))
        return notAStore(path, "none of its records is a formula");
    if (rules_.maxRecords != 0 && state.records.size() > rules_.maxRecords) {
        message_ = "Too many formulas in the file: " + std::to_string(state.records.size()) +
                   " records, at most " + std::to_string(rules_.maxRecords) + " can be loaded";
        return message_.c_str();
    }

    sink.accepted();
    for (const LoadedRecord& loaded : state.records)
        if (!sink.add(loaded.record, loaded.position)) state.rewrite = true;
    if (result.damaged || result.headerRebuilt || result.header.version != kVersionWritten) state.rewrite = true;

    if (const char* error = cleanUp(path, sink, state.rewrite, state.duplicates)) return error;
    return result.headerRebuilt ? kHeaderRebuilt : nullptr;
}

// Damage, deleted or refused records and an old version cost a rewrite;
// later copies of a name are only marked deleted.
const char* FileRecordStore::cleanUp(const std::string& path, StoreLoadSink& sink, bool rewrite,
                                     const std::vector<std::pair<uint32_t, Head>>& duplicates) {
    if (rewrite) {
        if (const char* error = writeAll(path, sink)) return failedCleanUp(error);
        return nullptr;
    }
    if (duplicates.empty()) return nullptr;
    OpenStore store;
    errno = 0;
    const char* error = openForWrite(path, store, false, kCannotOpenToUpdate);
    for (const auto& [position, head] : duplicates)
        if (error == nullptr) error = markAt(store, position, head);
    if (error == nullptr) error = flushed(store);
    return error == nullptr ? nullptr : failedCleanUp(failed(error, path, errno));
}

}  // namespace qx

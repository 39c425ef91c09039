// Reading a store or history file into its records. A file that is not a
// store is refused and left as it is; a store with damage, deleted records,
// refused records or an old version is rewritten clean (atomically) once
// everything readable was loaded.
#include <unordered_set>
#include <utility>
#include <vector>

#include "display_options.h"
#include "record_list.h"
#include "store_errors.h"
#include "store_file.h"
#include "store_reader.h"
#include "text_util.h"

namespace qx {

using namespace store;

namespace {

struct LoadState {
    bool rewrite = false;
    std::unordered_set<std::string> names;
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

}  // namespace

const char* FileRecordStore::load(const std::string& path, StoreLoadSink& sink) {
    FileHandle file;
    switch (openRegularFile(ops_, path, false, file)) {
        case OpenOutcome::kOpened:
            break;
        case OpenOutcome::kMissing:
            return nullptr;
        case OpenOutcome::kNotRegular:
            return kNotAStoreFile;
        case OpenOutcome::kFailed:
            return kCannotOpenToRead;
    }
    // No store of ours outgrows its 32-bit positions; nothing larger is read in.
    if (fileSize(file.fd()) > static_cast<int64_t>(kMaxPosition)) return kNotAStoreFile;
    std::string image;
    if (!readWholeFile(file.fd(), image)) return kCannotReadString;
    file.close();

    LoadState state;
    WalkResult result;
    const char* error = walkStore(image, WalkRules{rules_.formulaStore}, result, [&](WalkedRecord& walked) {
        StoredRecord& record = walked.record;
        if (walked.head.deleted != 0 || !acceptable(record, rules_.formulaStore)) {
            state.rewrite = true;
            return;
        }
        clampOptions(record);
        // The first copy of a name wins; the others are dropped from the file.
        if (rules_.formulaStore && !state.names.insert(foldedName(record.name)).second) {
            state.duplicates.emplace_back(walked.position, walked.head);
            return;
        }
        if (!sink.add(record, walked.position)) state.rewrite = true;
    });
    if (error != nullptr) return error;
    if (result.damaged || result.header.version != kVersionWritten) state.rewrite = true;

    if (state.rewrite) return writeAll(path, sink);
    if (state.duplicates.empty()) return nullptr;
    OpenStore store;
    if (const char* failed = openForWrite(path, store, false, kCannotOpenToUpdate)) return failed;
    for (const auto& [position, head] : state.duplicates)
        if (const char* failed = markAt(store, position, head)) return failed;
    return nullptr;
}

}  // namespace qx

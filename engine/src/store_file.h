// The store file behind the records: load with recovery, the atomic whole-
// file write, and the write-through of single records (append, update in
// place or move, mark deleted). The file is opened and closed inside each
// call; only the store's lock keeps it open. Each write-through answers
// once its bytes are flushed to the disk. Every write goes through a
// FileOps seam.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "atomic_file.h"
#include "store_codec.h"
#include "store_lock.h"
#include "store_port.h"

namespace qx {

struct StoreRules {
    // Store records need a name, must be of kind 0 or 2, and a second record
    // of a name already read is marked deleted. History entries need only a
    // formula, keep every kind but 99, and may repeat names.
    bool formulaStore = true;
    // A file with more records is refused whole; 0: no limit.
    size_t maxRecords = 0;

    static StoreRules formulas() { return StoreRules{true, store::kMaxRecords}; }
    static StoreRules history() { return StoreRules{false, 0}; }
};

class FileRecordStore final : public RecordStore {
public:
    explicit FileRecordStore(FileOps& ops = posixFileOps(), StoreRules rules = StoreRules::formulas())
        : ops_(ops), rules_(rules) {}

    const char* load(const std::string& path, StoreLoadSink& sink) override;
    const char* append(const std::string& path, const StoredRecord& record, uint32_t& position) override;
    const char* update(const std::string& path, const StoredRecord& record, uint32_t& position) override;
    const char* markDeleted(const std::string& path, const StoredRecord& record, uint32_t position) override;
    const char* writeAll(const std::string& path, StoreLoadSink& records) override;
    bool replacedFile() const override { return replaced_; }
    void guardWith(StoreLock* lock) override { lock_ = lock; }

private:
    struct OpenStore {
        FileHandle file;
        store::Header header;
        uint64_t size = 0;
    };

    const char* openForWrite(const std::string& path, OpenStore& store, bool createMissing,
                             const char* openError);
    const char* createStore(const std::string& path, OpenStore& store);
    // Takes the store's lock when the engine has none on it yet.
    const char* lockIfGuarded(const std::string& path);
    const char* flushed(OpenStore& store);
    const char* replaceWhole(const std::string& path, const std::string& image);
    const char* appendAtEnd(OpenStore& store, const StoredRecord& record, uint32_t& position);
    const char* markAt(OpenStore& store, uint32_t position, store::Head head);
    bool headIsRecord(const OpenStore& store, uint32_t position, const std::string& name,
                      store::Head& head) const;
    const char* updateOpen(OpenStore& store, const StoredRecord& record, uint32_t& position);
    const char* writeInPlace(OpenStore& store, const StoredRecord& record, uint32_t position);
    bool overwrite(OpenStore& store, const void* data, size_t size, uint64_t position);
    // Marks every live copy of the name deleted but the one at except.
    const char* markLiveCopies(OpenStore& store, const std::string& name, uint32_t except);
    bool writable(const StoredRecord& record) const;
    // Failures with their file and reason, kept in message_ until the next call.
    const char* failed(const char* error, const std::string& path, int reason);
    const char* failedReading(const char* error, const std::string& path, int reason);
    // A refusal of a file that is not a store, with its name and why.
    const char* notAStore(const std::string& path, const char* reason);
    // A file shorter than a store's header, not empty.
    const char* shortHeader(const std::string& path, size_t size);
    // described: a text of failed(), which may be message_ itself.
    const char* failedCleanUp(const char* described);
    const char* cleanUp(const std::string& path, StoreLoadSink& sink, bool rewrite,
                        const std::vector<std::pair<uint32_t, store::Head>>& duplicates);

    FileOps& ops_;
    StoreRules rules_;
    StoreLock* lock_ = nullptr;
    bool replaced_ = false;
    std::string message_;
};

}  // namespace qx

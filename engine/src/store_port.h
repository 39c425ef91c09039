// The seam between the formula records and the file they are written
// through to. The records keep working in memory when no store is attached;
// the store file implements this interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qx {

class StoreLock;

// What the file holds of one record. Position is the byte offset of its head
// in the file; 0 means "not stored".
struct StoredRecord {
    std::string name;
    std::string formula;
    std::string description;
    int decimalPlaces = 0;
    int kind = 0;
    int angleUnit = 0;
    int displayFormat = 0;
};

// What the loader hands records to, and how a rewrite after damage learns
// the records it must write and tells their new positions back.
class StoreLoadSink {
public:
    virtual ~StoreLoadSink() = default;
    // The file is a store: its records follow. A load that never calls this
    // refused the file or could not read it, and handed nothing in.
    virtual void accepted() {}
    // Creates a record read from the file; false when it was refused.
    virtual bool add(const StoredRecord& record, uint32_t position) = 0;
    virtual size_t count() const = 0;
    // 1-based, in name order; false outside 1..count.
    virtual bool nth(size_t n, StoredRecord& record) const = 0;
    virtual void setPosition(size_t n, uint32_t position) = 0;
};

// Every operation returns nullptr on success or a static error text.
class RecordStore {
public:
    virtual ~RecordStore() = default;

    // Reads the file into the sink. A missing file is an empty store. An
    // error text after accepted() means records were read and the file
    // could not be cleaned up; the text stays valid until the next load.
    virtual const char* load(const std::string& path, StoreLoadSink& sink) = 0;
    // Appends the record at the end of the file; position receives its offset.
    virtual const char* append(const std::string& path, const StoredRecord& record, uint32_t& position) = 0;
    // Rewrites the record in place when its size is unchanged and the head at
    // position is still its own; otherwise appends the record and then marks
    // the old copy deleted. position is updated once the new copy is written.
    virtual const char* update(const std::string& path, const StoredRecord& record, uint32_t& position) = 0;
    // Marks the stored copy at position deleted.
    virtual const char* markDeleted(const std::string& path, const StoredRecord& record, uint32_t position) = 0;
    // Writes every record of the sink as a new whole file (temporary file and
    // rename) and tells each record its new position.
    virtual const char* writeAll(const std::string& path, StoreLoadSink& records) = 0;
    // Whether the last writeAll put its file in place, also when it then
    // answered with an error (its folder could not be flushed).
    virtual bool replacedFile() const = 0;
    // The lock of the open store, null while none is open. With it, a file
    // the store creates is locked before anything is written to it, a
    // rewrite locks its replacement before the rename, and writing a file
    // that another engine holds is refused.
    virtual void guardWith(StoreLock* lock) = 0;
};

}  // namespace qx

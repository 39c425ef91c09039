/*
 * Writes single records through to the store file, and rewrites the whole file when asked. Each
 * write-through goes through openForWrite, which opens the file or creates it, takes the lock,
 * gives an empty or short file a fresh header, and otherwise decodes the existing header. The call
 * then appends or overwrites bytes and flushes them. failed() turns the resulting error into a
 * message carrying the path and errno. Updates write and flush the new copy before marking the old
 * one deleted, and markAt rewrites the record's head before the file header. writeAll builds the
 * whole image in memory, replaces the file in one step, and hands record positions back only once
 * the file is in place.
 */
#include "store_file.h"

#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "file_failure.h"
#include "store_errors.h"
#include "store_reader.h"
#include "text_util.h"

namespace qx {

using namespace store;

namespace {

bool isStoreKind(int kind) { return kind == kKindVariable || kind == kKindFunction; }

// Clamps instead of wrapping: 0xFFFFFFF0 plus 0x20 gives 0xFFFFFFFF, not 0x10.
uint32_t addSaturated(uint32_t a, uint64_t b) {
    const uint64_t sum = uint64_t{a} + b;
    return sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);
}

// A torn record would cost the next load a resync: cut it off again. The
// write's reason is what the caller reports.
void takeBack(int fd, uint64_t size) {
    // errno is saved and restored around ftruncate, whose own outcome is ignored.
    const int reason = errno;
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(size));
    errno = reason;
}

}  // namespace

// The history file takes any kind except 99. A record that is not writable is skipped without
// error by append, update and writeAll.
bool FileRecordStore::writable(const StoredRecord& record) const {
    return rules_.formulaStore ? isStoreKind(record.kind) : record.kind != kKindTemporary;
}

const char* FileRecordStore::openForWrite(const std::string& path, OpenStore& store, bool createMissing,
                                          const char* openError) {
    if (path.empty()) return kNoFileName;
    switch (openRegularFile(ops_, path, true, store.file)) {
        case OpenOutcome::kOpened:
            break;
        case OpenOutcome::kMissing:
            // Update, delete and the clean-up after a load pass false here, so a missing file
            // gives their own open error instead of a new store.
            if (!createMissing) return openError;
            if (const char* error = createStore(path, store)) return error;
            break;
        case OpenOutcome::kNotRegular:
            return kNotAStoreFile;
        case OpenOutcome::kFailed:
            return openError;
    }
    if (const char* error = lockIfGuarded(path)) return error;
    const int64_t size = fileSize(store.file.fd());
    if (size < 0) return openError;
    // Example: a zero-length file passes holdsNothing, receives the 72-byte fresh header at offset
    // 0, and is then treated as an empty version 2 store of size 72.
    if (static_cast<uint64_t>(size) < kHeaderSize) {
        std::string bytes(static_cast<size_t>(size), '\0');
        if (!readFully(store.file.fd(), bytes.data(), bytes.size(), 0)) return kCannotReadHeader;
        if (!holdsNothing(bytes)) return kNotAStoreFile;
        const HeaderBytes header = freshHeader();
        if (!writeFully(ops_, store.file.fd(), header.data(), header.size(), 0)) return kCannotWriteInfo;
        store.header = Header{};
        store.size = kHeaderSize;
        return nullptr;
    }
    HeaderBytes header{};
    if (!readFully(store.file.fd(), header.data(), header.size(), 0)) return kCannotReadHeader;
    // A header that fails decodeHeader refuses the write; the torn-header decoder is not consulted
    // on this path.
    if (!decodeHeader(header.data(), store.header)) return kNotAStoreFile;
    store.size = static_cast<uint64_t>(size);
    return nullptr;
}

const char* FileRecordStore::createStore(const std::string& path, OpenStore& store) {
    // A link whose target is not there yet: the file is made at the target.
    const std::string created = nameToCreate(path);
    // The returned descriptor is wrapped at once so that it is owned by store.file.
    const int fd = ops_.create(created);
    if (fd < 0) return kCannotCreate;
    store.file = FileHandle(ops_, fd);
    // The new file's name must outlast a power cut as its records do.
    if (!ops_.flushFolder(folderOf(created))) return kCannotFlushFile;
    return nullptr;
}

const char* FileRecordStore::lockIfGuarded(const std::string& path) {
    // With no lock configured, or a lock already held, nothing is taken. Any acquire outcome other
    // than kInUse lets the write proceed.
    if (lock_ == nullptr || lock_->held()) return nullptr;
    if (lock_->acquire(path) == StoreLock::Outcome::kInUse) return kStoreInUse;
    return nullptr;
}

const char* FileRecordStore::flushed(OpenStore& store) {
    return ops_.flush(store.file.fd()) ? nullptr : kCannotFlushFile;
}

// Only texts that isFileFailure recognises gain the path and reason. The returned pointer points
// into message_ and stays valid only until the next call that sets it.
const char* FileRecordStore::failed(const char* error, const std::string& path, int reason) {
    if (!isFileFailure(error)) return error;
    message_ = failureText(error, path, reason);
    return message_.c_str();
}

const char* FileRecordStore::appendAtEnd(OpenStore& store, const StoredRecord& record, uint32_t& position) {
    const uint64_t at = store.size;
    // Positions are 32-bit, so a record may not start beyond 0xFFFFFFFF.
    if (at > kMaxPosition) return kCannotSetPosition;
    const std::string bytes = encodeRecord(record, store.header.version);
    if (!writeFully(ops_, store.file.fd(), bytes.data(), bytes.size(), at)) {
        takeBack(store.file.fd(), at);
        return kCannotWriteInfo;
    }
    // Example: in a 72-byte file, a record with a 1-byte name, a 3-byte formula and no description
    // is 48 bytes. It lands at 72, its position becomes 72, and the size becomes 120.
    store.size = at + bytes.size();
    position = static_cast<uint32_t>(at);
    return nullptr;
}

const char* FileRecordStore::markAt(OpenStore& store, uint32_t position, Head head) {
    // The head is re-encoded with deleted set to 1, so its CRC is recomputed. Only after the head
    // is written does the header's flag and deleted-bytes count change, growing the count by the
    // record's full size (48 in the example above).
    head.deleted = 1;
    const HeadBytes bytes = encodeHead(head);
    if (!overwrite(store, bytes.data(), bytes.size(), position)) return kCannotWriteForDelete;
    store.header.deletedFlag = 1;
    store.header.deletedBytes = addSaturated(store.header.deletedBytes, head.recordSize());
    const HeaderBytes header = encodeHeader(store.header);
    if (!overwrite(store, header.data(), header.size(), 0)) return kCannotWriteForDelete;
    return nullptr;
}

bool FileRecordStore::headIsRecord(const OpenStore& store, uint32_t position, const std::string& name,
                                   Head& head) const {
    // Any mismatch returns false, telling the caller that the remembered position no longer holds
    // this record. The checks are: the head lies before 72 or past the end of the file, it does
    // not decode, it is deleted, its name length differs, or its record runs past the end of the
    // file.
    if (position < kHeaderSize || uint64_t{position} + kHeadSize > store.size) return false;
    HeadBytes bytes{};
    if (!readFully(store.file.fd(), bytes.data(), bytes.size(), position)) return false;
    if (!decodeHead(bytes.data(), head) || head.deleted != 0) return false;
    if (head.nameLength != name.size() || position + head.recordSize() > store.size) return false;
    std::string stored(head.nameLength, '\0');
    if (!readFully(store.file.fd(), stored.data(), stored.size(), position + kHeadSize)) return false;
    // Only the name is read and unscrambled, and it is compared without regard to case.
    scrambleForVersion(stored, store.header.version);
    return equalsNoCase(stored, name);
}

// The file changed behind the engine's back: the copies of the record are
// found by walking the file, never at a remembered position.
const char* FileRecordStore::markLiveCopies(OpenStore& store, const std::string& name, uint32_t except) {
    std::string image;
    if (!readWholeFile(store.file.fd(), image)) return kCannotReadForDelete;
    // Copies are collected first, so a walk error returns before any head has been changed.
    std::vector<std::pair<uint32_t, Head>> copies;
    WalkResult result;
    // except is the new copy's position, or 0 from markDeleted, which can never be a record's
    // position because records start at 72.
    const char* error = walkStore(image, WalkRules{rules_.formulaStore}, result, [&](WalkedRecord& walked) {
        if (walked.head.deleted == 0 && walked.position != except && equalsNoCase(walked.record.name, name))
            copies.emplace_back(walked.position, walked.head);
    });
    if (error != nullptr) return error;
    for (const auto& [position, head] : copies)
        if (const char* failed = markAt(store, position, head)) return failed;
    return nullptr;
}

const char* FileRecordStore::append(const std::string& path, const StoredRecord& record, uint32_t& position) {
    if (!writable(record)) return nullptr;
    if (const char* error = lengthError(record)) return error;
    OpenStore store;
    // errno is cleared so the reason passed to failed() comes from this call only, and stays 0
    // when nothing set it.
    errno = 0;
    const char* error = openForWrite(path, store, true, kCannotOpenToWrite);
    if (error == nullptr) error = appendAtEnd(store, record, position);
    if (error == nullptr) error = flushed(store);
    return error == nullptr ? nullptr : failed(error, path, errno);
}

const char* FileRecordStore::update(const std::string& path, const StoredRecord& record, uint32_t& position) {
    if (!writable(record)) return nullptr;
    if (const char* error = lengthError(record)) return error;
    // Position 0 means the record was never stored, so it is appended and position receives the
    // new offset.
    if (position == 0) return append(path, record, position);
    OpenStore store;
    errno = 0;
    const char* error = openForWrite(path, store, false, kCannotOpenToUpdate);
    if (error == nullptr) error = updateOpen(store, record, position);
    return error == nullptr ? nullptr : failed(error, path, errno);
}

// The new copy is written and on the disk before the old one is marked
// deleted: a failure at any step, a power cut too, leaves the record in the
// file, old or new.
const char* FileRecordStore::updateOpen(OpenStore& store, const StoredRecord& record, uint32_t& position) {
    Head old;
    const bool stillThere = headIsRecord(store, position, record.name, old);
    // Same total size, e.g. a formula "1+2" replaced by "3*4" under the same name: the record is
    // overwritten where it stands.
    if (stillThere && old.recordSize() == headOf(record).recordSize()) {
        if (const char* error = writeInPlace(store, record, position)) return error;
        return flushed(store);
    }
    const uint32_t oldPosition = position;
    uint32_t moved = 0;
    if (const char* error = appendAtEnd(store, record, moved)) return error;
    // From here on, position holds the new copy's offset, even if marking the old copy fails
    // afterwards.
    position = moved;
    if (const char* error = flushed(store)) return error;
    // When the remembered position no longer holds the record, every other live copy of the name
    // is found by walking the file instead.
    const char* error = stillThere ? markAt(store, oldPosition, old) : markLiveCopies(store, record.name, moved);
    if (error != nullptr) return error;
    return flushed(store);
}

// One write call for head and strings.
const char* FileRecordStore::writeInPlace(OpenStore& store, const StoredRecord& record, uint32_t position) {
    const std::string bytes = encodeRecord(record, store.header.version);
    return overwrite(store, bytes.data(), bytes.size(), position) ? nullptr : kCannotWriteInfo;
}

// A write that stopped part way would leave a torn head, record or header,
// which no load could read again: the bytes it replaced are put back.
bool FileRecordStore::overwrite(OpenStore& store, const void* data, size_t size, uint64_t position) {
    std::string previous(size, '\0');
    // If the old bytes cannot be read, the write is still tried, but nothing can be restored after
    // a failure.
    const bool kept = readFully(store.file.fd(), previous.data(), size, position);
    if (writeFully(ops_, store.file.fd(), data, size, position)) return true;
    // errno from the failed write is kept, so the restoring write cannot replace the reason that
    // is reported.
    const int reason = errno;
    if (kept) writeFully(ops_, store.file.fd(), previous.data(), size, position);
    errno = reason;
    return false;
}

const char* FileRecordStore::markDeleted(const std::string& path, const StoredRecord& record,
                                         uint32_t position) {
    OpenStore store;
    errno = 0;
    const char* error = openForWrite(path, store, false, kRemoveWithoutFile);
    // Checked only after a successful open, so an open error is reported first.
    if (error == nullptr && position == 0) return kPositionZero;
    if (error == nullptr) {
        Head head;
        error = headIsRecord(store, position, record.name, head) ? markAt(store, position, head)
                                                                 : markLiveCopies(store, record.name, 0);
    }
    if (error == nullptr) error = flushed(store);
    return error == nullptr ? nullptr : failed(error, path, errno);
}

const char* FileRecordStore::writeAll(const std::string& path, StoreLoadSink& records) {
    replaced_ = false;
    if (path.empty()) return kNoFileName;
    const HeaderBytes header = freshHeader();
    std::string image(reinterpret_cast<const char*>(header.data()), header.size());
    // Records are numbered from 1, so entry n-1 holds record n's offset. Skipped records keep
    // position 0.
    std::vector<uint32_t> positions(records.count(), 0);
    for (size_t n = 1; n <= positions.size(); ++n) {
        StoredRecord record;
        if (!records.nth(n, record) || !writable(record)) continue;
        if (const char* error = lengthError(record)) return error;
        if (image.size() > kMaxPosition) return kCannotSetPosition;
        positions[n - 1] = static_cast<uint32_t>(image.size());
        // Every record is written with the current version under a fresh header, so a version 1
        // file becomes version 2.
        image += encodeRecord(record, kVersionWritten);
    }
    errno = 0;
    const char* error = lock_ != nullptr ? replaceWhole(path, image) : writeFileAtomically(ops_, path, image);
    const int reason = errno;
    // When the file is in place but its folder could not be flushed, positions are still handed
    // back and replacedFile() reports true, although the error is returned.
    if (error != nullptr && !savedButNotFlushed(error)) return failed(error, path, reason);
    replaced_ = true;
    for (size_t n = 1; n <= positions.size(); ++n) records.setPosition(n, positions[n - 1]);
    return error == nullptr ? nullptr : failed(error, path, reason);
}

// The lock goes with the file: a file another engine holds is not written,
// the one being replaced stays locked until its replacement, locked before
// the rename, takes its place.
const char* FileRecordStore::replaceWhole(const std::string& path, const std::string& image) {
    StoreLock target;
    // When the engine's own lock already covers this path, no second lock is taken on it.
    const bool ownFile = lock_->held() && sameFile(path, lock_->path());
    if (!ownFile && target.acquire(path) == StoreLock::Outcome::kInUse) return kStoreInUse;
    StoreLock replacement;
    // The temporary file is locked before it is renamed over the path. If that lock cannot be
    // taken, the write stops with kCannotOpenFile.
    const char* error = writeFileAtomically(ops_, path, image, [&](const std::string& temporary) -> const char* {
        return replacement.acquire(temporary) == StoreLock::Outcome::kLocked ? nullptr : kCannotOpenFile;
    });
    if (error != nullptr && !savedButNotFlushed(error)) return error;
    // errno is saved because renamed() may change it, and the reason belongs to the write.
    const int reason = errno;
    replacement.renamed(path);
    *lock_ = std::move(replacement);
    errno = reason;
    return error;
}

}  // namespace qx

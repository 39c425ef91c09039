// Helpers shared by the store and history file tests: a record sink that
// keeps records in name order the way the records do, file bytes in and out,
// and a file seam that fails at a chosen step.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "numbered.h"
#include "store_port.h"
#include "text_util.h"

namespace qxtest {

inline qx::StoredRecord rec(std::string name, std::string formula, std::string description = "",
                            int decimalPlaces = 4, int kind = 0, int angleUnit = 0, int displayFormat = 0) {
    qx::StoredRecord r;
    r.name = std::move(name);
    r.formula = std::move(formula);
    r.description = std::move(description);
    r.decimalPlaces = decimalPlaces;
    r.kind = kind;
    r.angleUnit = angleUnit;
    r.displayFormat = displayFormat;
    return r;
}

inline bool sameRecord(const qx::StoredRecord& a, const qx::StoredRecord& b) {
    return a.name == b.name && a.formula == b.formula && a.description == b.description &&
           a.decimalPlaces == b.decimalPlaces && a.kind == b.kind && a.angleUnit == b.angleUnit &&
           a.displayFormat == b.displayFormat;
}

// Records in case-insensitive name order, a later equal name after the
// earlier one; refuses the names listed in refusedNames.
class MemorySink : public qx::StoreLoadSink {
public:
    struct Entry {
        qx::StoredRecord record;
        uint32_t position;
    };

    MemorySink() = default;
    explicit MemorySink(const std::vector<qx::StoredRecord>& records) {
        for (const auto& r : records) add(r, 0);
    }

    bool add(const qx::StoredRecord& record, uint32_t position) override {
        if (std::find(refusedNames.begin(), refusedNames.end(), record.name) != refusedNames.end())
            return false;
        auto at = std::upper_bound(entries.begin(), entries.end(), record.name,
                                   [](const std::string& name, const Entry& e) {
                                       return qx::compareNoCase(name, e.record.name) < 0;
                                   });
        entries.insert(at, Entry{record, position});
        return true;
    }
    size_t count() const override { return entries.size(); }
    bool nth(size_t n, qx::StoredRecord& record) const override {
        if (n == 0 || n > entries.size()) return false;
        record = entries[n - 1].record;
        return true;
    }
    void setPosition(size_t n, uint32_t position) override { entries.at(n - 1).position = position; }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.record.name);
        return out;
    }
    const Entry* find(const std::string& name) const {
        for (const auto& e : entries)
            if (e.record.name == name) return &e;
        return nullptr;
    }

    std::vector<Entry> entries;
    std::vector<std::string> refusedNames;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A failure as the user reads it: what failed, the file, and the reason.
inline std::string failureOf(const char* text, const std::string& path, const char* reason) {
    return std::string(text) + " " + path + ": " + reason;
}

inline std::string dataFile(const std::string& name) { return std::string(QX_TEST_DATA_DIR) + "/" + name; }

inline size_t filesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

enum class Step { kCreate, kWrite, kFlush, kClose, kRename, kOpen, kFolder };

inline const char* stepName(Step step) {
    switch (step) {
        case Step::kCreate: return "create";
        case Step::kWrite: return "write";
        case Step::kFlush: return "flush";
        case Step::kClose: return "close";
        case Step::kRename: return "rename";
        case Step::kOpen: return "open";
        case Step::kFolder: return "folder";
    }
    return "?";
}

// One call through the seam, in the order made: the step, and for a write
// its offset.
struct FileEvent {
    Step step;
    uint64_t offset = 0;
};

// Fails the occurrence-th call (1-based) of one step, as the system would:
// no space on a write, an I/O error on a flush, a failed rename. A short
// write is simulated by writing only part of the bytes first. Every call is
// kept in events.
class FailingFileOps : public qx::PosixFileOps {
public:
    FailingFileOps(Step step, int occurrence, bool shortWritesFirst = false)
        : step_(step), occurrence_(occurrence), shortWrites_(shortWritesFirst) {}

    int openExisting(const std::string& path, bool forUpdate) override {
        if (fails(Step::kOpen)) return errno = EACCES, -1;
        return PosixFileOps::openExisting(path, forUpdate);
    }
    int create(const std::string& path) override {
        if (fails(Step::kCreate)) return errno = ENOSPC, -1;
        return PosixFileOps::create(path);
    }
    ssize_t write(int fd, const void* data, size_t size, uint64_t offset) override {
        const bool failing = fails(Step::kWrite);
        events.back().offset = offset;
        if (failing) return errno = ENOSPC, -1;
        if (shortWrites_ && size > 1) size /= 2;
        return PosixFileOps::write(fd, data, size, offset);
    }
    bool flush(int fd) override {
        if (fails(Step::kFlush)) return errno = EIO, false;
        return PosixFileOps::flush(fd);
    }
    bool flushFolder(const std::string& folder) override {
        if (fails(Step::kFolder)) return errno = EIO, false;
        return PosixFileOps::flushFolder(folder);
    }
    bool close(int fd) override {
        const bool closed = PosixFileOps::close(fd);
        if (fails(Step::kClose)) return errno = EIO, false;
        return closed;
    }
    bool rename(const std::string& from, const std::string& to) override {
        if (fails(Step::kRename)) return errno = EACCES, false;
        return PosixFileOps::rename(from, to);
    }

    int calls(Step step) const { return counts_[static_cast<int>(step)]; }

    std::vector<FileEvent> events;

private:
    bool fails(Step step) {
        events.push_back(FileEvent{step});
        const int n = ++counts_[static_cast<int>(step)];
        return step == step_ && n == occurrence_;
    }
    Step step_;
    int occurrence_;
    bool shortWrites_;
    int counts_[7] = {};
};

}  // namespace qxtest

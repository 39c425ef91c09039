// The bounded calculation history: formula texts with the display options
// they were calculated under, newest first. It lives in memory and is read
// from and written to its file (in the store format) only when it is opened,
// saved and closed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "display_options.h"

namespace qx {

class RecordStore;

struct HistoryEntry {
    std::string formula;
    DisplayOptions options;
    // Kept from the file, written back unchanged; new entries have none.
    std::string name;
    std::string description;
    int kind = 0;
};

class History {
public:
    // Saves and frees an open history, then takes the file and the maximum
    // and loads the file's newest entries. A file that cannot be read as a
    // history is left alone: the history then has no file and never writes
    // over it. Returns the reader's error text.
    const char* open(RecordStore& file, const std::string& path, int maxCount);
    // Saves when the entries changed since they were read or last saved,
    // then frees the entries, the file name and the returned text.
    const char* close(RecordStore& file);
    // A non-empty path becomes the history's file; then saves.
    const char* saveAs(RecordStore& file, const std::string& path);
    // Writes the whole history, oldest entry first; nothing without a file.
    const char* save(RecordStore& file);

    const std::string& fileName() const { return fileName_; }
    int maximum() const { return maximum_; }

    size_t count() const { return entries_.size(); }
    // 1 is the newest; nullptr outside 1..count.
    const HistoryEntry* nth(size_t n) const;

    // The insert rule: refused while the maximum is 0 or for a blank formula
    // or one equal to the newest entry; the oldest entries make room.
    bool pushFront(HistoryEntry entry) { return insert(std::move(entry), true); }
    bool pushBack(HistoryEntry entry) { return insert(std::move(entry), false); }

    std::optional<HistoryEntry> take(size_t n);
    // Removes the newest entry whose formula equals text, ignoring case.
    void removeNewest(std::string_view text);

    // Keeps the text handed out last, valid until the next one.
    const char* keepReturned(std::string text);

private:
    bool insert(HistoryEntry&& entry, bool atFront);

    std::deque<HistoryEntry> entries_;
    std::string fileName_;
    int maximum_ = 0;
    std::string returned_;
    bool changed_ = false;
};

}  // namespace qx

/*
 * Keeps the calculator's formula history in memory, newest entry first, and loads and saves it
 * through a RecordStore. HistorySink adapts the entries to the store. Reading pushes each record
 * to the front, and writing hands them out oldest first, so a save followed by a load keeps the
 * order. The changed_ flag lets close write only a history that was edited. insert enforces the
 * maximum size and refuses blank, oversized and repeated formulas.
 */
#include "history.h"

#include <filesystem>
#include <system_error>

#include "store_layout.h"
#include "store_port.h"
#include "text_util.h"

namespace qx {
namespace {

// A formula matching without regard to case, with the same places, angle unit and format, is a
// repeat; name, description and kind do not count.
bool sameEntry(const HistoryEntry& a, const HistoryEntry& b) {
    return equalsNoCase(a.formula, b.formula) && a.options.decimalPlaces == b.options.decimalPlaces &&
           a.options.angleUnit == b.options.angleUnit && a.options.displayFormat == b.options.displayFormat;
}

// An entry the record file could not hold is refused rather than cut short.
bool fitsTheFile(const HistoryEntry& e) {
    return e.formula.size() <= store::kMaxStringLength && e.name.size() <= store::kMaxStringLength &&
           e.description.size() <= store::kMaxStringLength;
}

// The error_code overloads never throw, and a missing file gives false.
bool isEmptyFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 &&
           !error;
}

// The history seen by the store reader and writer: oldest entry first, each
// entry read going to the front.
class HistorySink final : public StoreLoadSink {
public:
    explicit HistorySink(History& history) : history_(history) {}

    void accepted() override { accepted_ = true; }
    bool wasAccepted() const { return accepted_; }

    bool add(const StoredRecord& record, uint32_t) override {
        HistoryEntry entry;
        entry.formula = record.formula;
        entry.options = clampedOptions(record.decimalPlaces, record.angleUnit, record.displayFormat);
        entry.name = record.name;
        entry.description = record.description;
        entry.kind = record.kind;
        // Entries the insert rule refuses (beyond the maximum, repeats) are
        // no damage to the file.
        history_.pushFront(std::move(entry));
        return true;
    }

    size_t count() const override { return history_.count(); }

    // n counts from the oldest; with 3 entries, n = 1 reads nth(3), the oldest, since nth counts
    // from the newest.
    bool nth(size_t n, StoredRecord& record) const override {
        if (n == 0 || n > history_.count()) return false;
        const HistoryEntry& entry = *history_.nth(history_.count() + 1 - n);
        record.name = entry.name;
        record.formula = entry.formula;
        record.description = entry.description;
        record.decimalPlaces = entry.options.decimalPlaces;
        record.kind = entry.kind;
        record.angleUnit = entry.options.angleUnit;
        record.displayFormat = entry.options.displayFormat;
        return true;
    }

    void setPosition(size_t, uint32_t) override {}

private:
    History& history_;
    bool accepted_ = false;
};

}  // namespace

const char* History::open(RecordStore& file, const std::string& path, int maxCount) {
    close(file);
    // Only the low 16 bits count, read as signed: 0x10005 gives 5, 0xFFFF gives -1 and thus 0, and
    // a maximum of 0 refuses every insert.
    const int maximum = static_cast<int16_t>(maxCount & 0xFFFF);
    maximum_ = maximum > 0 ? maximum : 0;
    fileName_ = path;
    // With no path the history lives in memory only, and save does nothing.
    if (path.empty()) return nullptr;
    HistorySink sink(*this);
    const char* error = file.load(path, sink);
    // What was read is what the file holds.
    changed_ = false;
    // A history that was read keeps its file, even when its clean-up failed.
    if (error != nullptr && !sink.wasAccepted() && !isEmptyFile(path)) fileName_.clear();
    return error;
}

// A history nobody changed is not written again: on a full disk that would
// only fail, and it would rewrite a file for nothing.
const char* History::close(RecordStore& file) {
    // The history is emptied even when the save fails; that error is what close returns.
    const char* error = changed_ ? save(file) : nullptr;
    changed_ = false;
    entries_.clear();
    fileName_.clear();
    returned_.clear();
    returned_.shrink_to_fit();
    return error;
}

const char* History::saveAs(RecordStore& file, const std::string& path) {
    if (!path.empty()) fileName_ = path;
    return save(file);
}

const char* History::save(RecordStore& file) {
    if (fileName_.empty()) return nullptr;
    HistorySink sink(*this);
    const char* error = file.writeAll(fileName_, sink);
    // On failure changed_ stays set, so a later close tries the write again.
    if (error == nullptr) changed_ = false;
    return error;
}

const HistoryEntry* History::nth(size_t n) const {
    if (n == 0 || n > entries_.size()) return nullptr;
    return &entries_[n - 1];
}

bool History::insert(HistoryEntry&& entry, bool atFront) {
    if (maximum_ <= 0 || isBlankText(entry.formula.c_str()) || !fitsTheFile(entry)) return false;
    // Only the newest entry is compared, whichever end the entry goes to, so repeating an older
    // formula is allowed.
    if (!entries_.empty() && sameEntry(entries_.front(), entry)) return false;
    while (entries_.size() >= static_cast<size_t>(maximum_)) entries_.pop_back();
    if (atFront)
        entries_.push_front(std::move(entry));
    else
        entries_.push_back(std::move(entry));
    changed_ = true;
    return true;
}

// n counts from 1 at the newest entry.
std::optional<HistoryEntry> History::take(size_t n) {
    if (n == 0 || n > entries_.size()) return std::nullopt;
    const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(n - 1);
    HistoryEntry entry = std::move(*at);
    entries_.erase(at);
    changed_ = true;
    return entry;
}

// The search starts at the newest, and only the first match is removed.
void History::removeNewest(std::string_view text) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (equalsNoCase(it->formula, text)) {
            entries_.erase(it);
            changed_ = true;
            return;
        }
}

// The pointer stays valid until the next keepReturned or close replaces or frees the text.
const char* History::keepReturned(std::string text) {
    returned_ = std::move(text);
    return returned_.c_str();
}

}  // namespace qx

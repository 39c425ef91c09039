// The records' side of the store file: loading, and writing the whole
// collection to a new file.
#include <utility>
#include <vector>

#include "atomic_file.h"
#include "engine.h"
#include "eval_errors.h"
#include "name_rules.h"
#include "record_messages.h"
#include "records_graph.h"
#include "records_ops.h"
#include "store_errors.h"
#include "text_util.h"

namespace qx {
namespace {

// The loader hands records in; a rewrite reads the records that belong in
// the file (variables and functions) in name order.
class RecordSink final : public StoreLoadSink {
public:
    void accepted() override { accepted_ = true; }
    bool wasAccepted() const { return accepted_; }

    bool add(const StoredRecord& stored, uint32_t position) override {
        // A name seen before was superseded; the loader marks it deleted.
        if (engine().records.find(stored.name) != nullptr) return false;
        // A name the creation rules refuse is still the user's record: it
        // is kept, shows why as its value, and can be renamed or removed.
        const char* unusable = newNameError(stored.name, nullptr);
        const RecordFields fields{stored.name, stored.formula, stored.description, false,
                                  stored.decimalPlaces, stored.kind, stored.angleUnit, stored.displayFormat};
        FormulaRecord* record = createRecord(fields);
        if (record == nullptr) return false;
        if (unusable != nullptr) record->nameError = unusableNameText(unusable);
        record->storePosition = position;
        snapshot_.clear();
        return true;
    }

    size_t count() const override { return records().size(); }

    bool nth(size_t n, StoredRecord& out) const override {
        const auto& v = records();
        if (n == 0 || n > v.size()) return false;
        out = toStored(*v[n - 1]);
        return true;
    }

    void setPosition(size_t n, uint32_t position) override {
        const auto& v = records();
        if (n >= 1 && n <= v.size()) v[n - 1]->storePosition = position;
    }

private:
    const std::vector<FormulaRecord*>& records() const {
        if (snapshot_.empty()) {
            const RecordBook& book = engine().records;
            for (size_t n = 1; FormulaRecord* r = book.nth(n); ++n)
                if (r->kind == kVariable || r->kind == kFunction) snapshot_.push_back(r);
        }
        return snapshot_;
    }

    mutable std::vector<FormulaRecord*> snapshot_;
    bool accepted_ = false;
};

}  // namespace

const char* loadRecordStore(bool& refused) {
    Engine& e = engine();
    const char* error = nullptr;
    refused = false;
    HeldNotices held;
    if (e.store) {
        RecordSink sink;
        error = e.store->load(e.storeName, sink);
        refused = error != nullptr && !sink.wasAccepted();
    }
    // What was read before a failure is kept, linked and computed.
    if (!refused) {
        relinkAll();
        recomputeDirty();
    }
    held.release();
    return error;
}

bool namesTheHistory(const std::string& file) { return sameFile(file, engine().history.fileName()); }

bool lockStore(const std::string& file) {
    Engine& e = engine();
    if (!e.store) return true;
    const StoreLock::Outcome outcome = e.storeLock.acquire(file);
    if (outcome == StoreLock::Outcome::kInUse) return false;
    e.store->guardWith(&e.storeLock);
    // Held, the lock says no replace of this file is under way: what one
    // left behind is litter.
    if (outcome == StoreLock::Outcome::kLocked) removeLeftoverTemporaries(file, false);
    return true;
}

void unlockStore() {
    Engine& e = engine();
    if (e.store) e.store->guardWith(nullptr);
    e.storeLock.release();
}

const char* saveRecordsAs(bool clearAll, const std::string& file) {
    Engine& e = engine();
    if (isBlankText(file.c_str())) return messages::kNoStoreName;
    if (namesTheHistory(file)) return store::kStoreIsHistory;
    // A file another engine holds is refused before anything changes; the
    // store takes the lock along to the new file as it writes it.
    if (e.started && e.store && !sameFile(file, e.storeName)) {
        StoreLock probe;
        if (probe.acquire(file) == StoreLock::Outcome::kInUse) return store::kStoreInUse;
    }
    if (clearAll) destroyAllRecords();
    if (e.store) {
        RecordSink sink;
        // The collection moves to the new file only once it is in place.
        const char* error = e.store->writeAll(file, sink);
        if (error != nullptr && !e.store->replacedFile()) return error;
        e.storeName = file;
        return error;
    }
    e.storeName = file;
    return nullptr;
}

}  // namespace qx

// Who uses whom among the records, and the recomputation after a change.
#pragma once

#include <vector>

#include "engine.h"
#include "records.h"

namespace qx {

// Sends a record-changed notice (nothing for temporary records).
void notifyRecord(const FormulaRecord& record, int code);

// The record is to be recomputed: its value is no longer valid.
void markDirty(FormulaRecord& record);

// Marks the record and every record that depends on it, directly or through
// others, dirty. Each is reached once, so a cycle ends.
void markChanged(FormulaRecord& record);

// Files the record among the dependants of every record its formula names
// (a user function's parameters excepted), after taking back the entries of
// its previous link. A record that gains it as a dependant hears code 3.
void linkRecord(FormulaRecord& record);

// Takes the record out of the dependant lists of the records it uses.
void unlinkRecord(FormulaRecord& record);

// A record just created: the formulas that already name it become its
// dependants and are marked changed.
void wakeUsersOf(FormulaRecord& record);

// Clears and rebuilds every dependant list; every record becomes dirty.
void relinkAll();

// Evaluates every dirty record once, the records a formula uses before the
// formula (records in a cycle last, in name order), notifying each with code 3.
void recomputeDirty();

// Notice code 2, then out of every list and index.
void destroyRecord(FormulaRecord& record);

// Keeps the record-changed notices back from its creation on; release()
// sends them, in the order they were raised. A load holds them until its
// records are linked and computed, so a client that reads a record's value
// on its notice reads the final one, and no read has to compute a chain the
// load computes anyway.
class HeldNotices {
public:
    HeldNotices();
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    void release();

private:
    std::vector<HeldNotice> notices_;
    std::vector<HeldNotice>* outer_;
};

}  // namespace qx

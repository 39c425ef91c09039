// The user's formula records, their indexes and dependants.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "display_options.h"
#include "keyed_sequence.h"
#include "local_variables.h"
#include "name_buckets.h"
#include "record_list.h"

namespace qx {

enum RecordKind : int { kVariable = 0, kFunction = 2, kRefusedKind = 11, kTemporary = 99 };

struct Dependant {
    std::string name;  // the dependant's whole name; looked up, never held as a pointer
    int useCount = 0;
};

// The two guards are separate fields: one says "being evaluated now" (the
// recursion guard), the other belongs to the dirty walk, so a walk never
// makes a later reference look recursive.
struct EvalGuard {
    uint32_t stamp = 0;  // evaluation id while active
    int activations = 0;
};

struct FormulaRecord {
    std::string name;
    std::string bareName;
    std::string description;
    std::string formula;
    std::string displayText;
    std::string errorText;  // empty: no error
    // Loaded under a name the creation rules refuse: the record's value is
    // this error until it is renamed. Empty for every usable name.
    std::string nameError;
    int severity = 0;
    // The last evaluation ended in errorText, and nothing it uses has changed
    // since: a reference reuses the error as it reuses a valid value.
    bool settledInError = false;
    // Where that error was raised: a stored record's name (empty when none)
    // and the offset in its formula, so a reused error names its cause.
    std::string errorRecord;
    int errorOffset = 0;
    // A member of a cycle that the recomputation has not settled yet: a
    // reference to it is infinite recursion.
    bool cyclePending = false;
    DisplayOptions options;
    double value = 0;
    uint32_t storePosition = 0;
    // By folded name, in the order they were linked.
    KeyedSequence<std::string, Dependant> dependants;
    std::vector<std::string> parameters;
    int dirtyCount = 0;
    int kind = kVariable;
    bool valid = false;
    EvalGuard guard;
    uint32_t walkMark = 0;
    // Scratch of the recomputation that orders the dirty records.
    uint32_t passMark = 0;
    uint32_t passIndex = 0;
    LocalVariables locals;
    // Folded names this record's formula mentions, with their counts, as
    // linked last: removing or re-linking takes exactly these back.
    std::vector<std::pair<std::string, int>> uses;

    bool isFunction() const { return kind == kFunction; }
};

struct RecordByName {
    std::string_view operator()(const FormulaRecord& r) const { return r.name; }
};
struct RecordByBareName {
    std::string_view operator()(const FormulaRecord& r) const { return r.bareName; }
};

class RecordBook {
public:
    RecordBook() = default;
    RecordBook(const RecordBook&) = delete;
    RecordBook& operator=(const RecordBook&) = delete;

    FormulaRecord* find(std::string_view name) const { return names_.first(name, kWholeName); }
    FormulaRecord* findBare(std::string_view bare) const { return names_.first(bare, kBareName); }
    FormulaRecord* nth(size_t n) const { return list_.nth(n); }
    size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }

    FormulaRecord* nthFunction(size_t n) const { return functions_.nth(n); }
    FormulaRecord* nthVariable(size_t n) const { return variables_.nth(n); }
    size_t functionCount() const { return functions_.size(); }
    size_t variableCount() const { return variables_.size(); }

    // Files the record in the list and its three indexes; nullptr when full.
    FormulaRecord* insert(std::unique_ptr<FormulaRecord> record);
    // Takes the record out of every index and hands it back.
    std::unique_ptr<FormulaRecord> take(FormulaRecord* record);

    // Records whose formulas mention a folded name (whether or not a record
    // of that name exists yet), so a new record wakes its earlier users.
    std::vector<FormulaRecord*> mentioning(const std::string& foldedName) const;
    void addMention(const std::string& foldedName, FormulaRecord* record);
    void removeMention(const std::string& foldedName, FormulaRecord* record);

    uint32_t nextWalkMark() { return ++walkMark_; }
    uint32_t nextPassMark() { return ++passMark_; }

    // Every record, in name order.
    template <typename Fn>
    void forEach(Fn&& fn) const {
        list_.forEach(fn);
    }

    // Records marked dirty since the last recomputation.
    void addDirty(FormulaRecord* record) { dirty_.insert(record); }
    bool anyDirty() const { return !dirty_.empty(); }
    std::vector<FormulaRecord*> takeDirty() {
        std::vector<FormulaRecord*> v(dirty_.begin(), dirty_.end());
        dirty_.clear();
        return v;
    }

private:
    OrderedList<FormulaRecord, RecordByName> list_;
    OrderedIndex<FormulaRecord, RecordByBareName> functions_;
    OrderedIndex<FormulaRecord, RecordByBareName> variables_;
    // Found by name without a walk down the tree: a formula's every name is
    // looked up here.
    // A variable's whole name is its bare name: one entry serves both.
    enum NameRole : size_t { kWholeName, kBareName };
    NameBuckets<FormulaRecord, 2> names_;
    std::unordered_map<std::string, KeyedSequence<FormulaRecord*, FormulaRecord*>> mentions_;
    std::unordered_set<FormulaRecord*> dirty_;
    uint32_t walkMark_ = 0;
    uint32_t passMark_ = 0;
};

}  // namespace qx

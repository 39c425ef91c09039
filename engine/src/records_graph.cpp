#include "records_graph.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine.h"
#include "evaluation_plan.h"
#include "eval_errors.h"
#include "evaluator.h"
#include "record_list.h"
#include "text_util.h"

namespace qx {
namespace {

using Uses = std::vector<std::pair<std::string, int>>;

// Where a folded name already stands in uses: a short list is searched, a
// long one goes through a hash, so a formula of thousands of names is read
// in one pass.
class UsePositions {
public:
    explicit UsePositions(const Uses& uses) : uses_(uses) {}

    // The position of the name, or npos when it is not there yet.
    size_t find(const std::string& name) {
        if (uses_.size() <= kShortList) {
            for (size_t k = 0; k < uses_.size(); ++k)
                if (uses_[k].first == name) return k;
            return std::string::npos;
        }
        if (index_.empty())
            for (size_t k = 0; k < uses_.size(); ++k) index_.emplace(uses_[k].first, k);
        const auto at = index_.find(name);
        return at == index_.end() ? std::string::npos : at->second;
    }

    void added() {
        if (!index_.empty()) index_.emplace(uses_.back().first, uses_.size() - 1);
    }

private:
    static constexpr size_t kShortList = 8;
    const Uses& uses_;
    std::unordered_map<std::string, size_t> index_;
};

// A user function's parameters: a few are compared one by one, many hashed.
class Parameters {
public:
    explicit Parameters(const FormulaRecord& record)
        : names_(record.isFunction() ? &record.parameters : nullptr) {
        if (names_ != nullptr && names_->size() > 8) hashed_.insert(names_->begin(), names_->end());
    }

    bool contains(std::string_view run) const {
        if (names_ == nullptr) return false;
        if (!hashed_.empty()) return hashed_.count(run) != 0;
        for (const std::string& p : *names_)
            if (p == run) return true;
        return false;
    }

private:
    const std::vector<std::string>* names_;
    std::unordered_set<std::string_view> hashed_;
};

// The folded names a formula mentions, with their counts, in order of first
// mention. Runs that start with a digit cannot be names.
Uses scanUses(const FormulaRecord& record) {
    Uses uses;
    UsePositions positions(uses);
    const Parameters parameters(record);
    const std::string& f = record.formula;
    size_t i = 0;
    while (i < f.size()) {
        if (!isNameChar(f[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < f.size() && isNameChar(f[j])) ++j;
        const std::string_view run(f.data() + i, j - i);
        if (isNameStart(run.front()) && !parameters.contains(run)) {
            std::string key = foldedName(run);
            const size_t at = positions.find(key);
            if (at == std::string::npos) {
                uses.emplace_back(std::move(key), 1);
                positions.added();
            } else {
                ++uses[at].second;
            }
        }
        i = j;
    }
    return uses;
}

Dependant* findDependant(FormulaRecord& used, std::string_view name) {
    return used.dependants.find(foldedName(name));
}

void eraseDependant(FormulaRecord& used, std::string_view name) { used.dependants.erase(foldedName(name)); }

void appendDependant(FormulaRecord& used, const std::string& name, int useCount) {
    used.dependants.append(foldedName(name), Dependant{name, useCount});
}

std::unordered_set<std::string> namesOf(const Uses& uses) {
    std::unordered_set<std::string> names;
    for (const auto& use : uses) names.insert(use.first);
    return names;
}

// The record a folded name resolves to, when it is the one filed first
// under that bare name.
FormulaRecord* resolve(const std::string& folded) { return engine().records.findBare(folded); }

bool evaluated(const FormulaRecord& r) { return !r.isFunction() && r.kind != kTemporary; }

void finishRecord(FormulaRecord& r) {
    r.dirtyCount = 0;
    notifyRecord(r, 3);
}

void settleAlone(FormulaRecord& r) {
    r.dirtyCount = 0;
    if (evaluated(r)) evaluateRecordTopLevel(r);
    notifyRecord(r, 3);
}

// Records that use one another. Each member is tried with every unsettled
// member counting as under evaluation; one that then gets a value or an error
// of its own is settled and the others are tried again. What is left only
// reaches itself: infinite recursion. A cycle of any length is settled
// without evaluating through it, so its length never makes it too deep. The
// program hears each member's error from the first try, and again from a
// later try that settled it otherwise.
void settleCycle(const std::vector<FormulaRecord*>& members) {
    std::vector<FormulaRecord*> open;
    for (FormulaRecord* r : members)
        if (evaluated(*r)) {
            r->cyclePending = true;
            open.push_back(r);
        }
    const std::string recursion = evalErrorInfo(EvalError::InfiniteRecursion).text;
    bool firstTry = true;
    for (bool progress = true; progress && !open.empty(); firstTry = false) {
        progress = false;
        std::vector<FormulaRecord*> still;
        for (FormulaRecord* r : open) {
            const EvalOutcome out = evaluateRecordTopLevel(*r, firstTry);
            if (out.failed && out.errorText == recursion) {
                still.push_back(r);
                continue;
            }
            r->cyclePending = false;
            if (!firstTry) evaluateRecordTopLevel(*r);
            progress = true;
        }
        open.swap(still);
    }
    for (FormulaRecord* r : open) r->cyclePending = false;
    for (FormulaRecord* r : members) finishRecord(*r);
}

}  // namespace

void notifyRecord(const FormulaRecord& record, int code) {
    Engine& e = engine();
    if (record.kind == kTemporary || e.callbacks.changed == nullptr) return;
    if (e.heldNotices != nullptr) {
        e.heldNotices->push_back(HeldNotice{record.name, code});
        return;
    }
    const std::string name = record.name;
    CallbackScope busy(e);
    e.callbacks.changed(name.c_str(), code);
}

HeldNotices::HeldNotices() : outer_(engine().heldNotices) { engine().heldNotices = &notices_; }

HeldNotices::~HeldNotices() {
    if (engine().heldNotices == &notices_) engine().heldNotices = outer_;
}

void HeldNotices::release() {
    Engine& e = engine();
    if (e.heldNotices == &notices_) e.heldNotices = outer_;
    std::vector<HeldNotice> notices;
    notices.swap(notices_);
    for (const HeldNotice& n : notices) {
        if (e.callbacks.changed == nullptr) return;
        CallbackScope busy(e);
        e.callbacks.changed(n.recordName.c_str(), n.code);
    }
}

void markDirty(FormulaRecord& record) {
    ++record.dirtyCount;
    record.valid = false;
    record.settledInError = false;
    record.severity = 0;
    record.errorText.clear();
    engine().records.addDirty(&record);
}

void markChanged(FormulaRecord& record) {
    RecordBook& book = engine().records;
    const uint32_t mark = book.nextWalkMark();
    std::vector<FormulaRecord*> todo{&record};
    record.walkMark = mark;
    while (!todo.empty()) {
        FormulaRecord* r = todo.back();
        todo.pop_back();
        markDirty(*r);
        r->dependants.forEach([&](const Dependant& d) {
            FormulaRecord* user = book.find(d.name);
            if (user == nullptr || user->walkMark == mark) return;
            user->walkMark = mark;
            todo.push_back(user);
        });
    }
}

void linkRecord(FormulaRecord& record) {
    if (record.kind == kTemporary) return;
    RecordBook& book = engine().records;
    Uses uses = scanUses(record);
    if (record.uses.empty()) {
        for (const auto& use : uses) book.addMention(use.first, &record);
    } else {
        const std::unordered_set<std::string> now = namesOf(uses);
        const std::unordered_set<std::string> before = namesOf(record.uses);
        for (const auto& old : record.uses) {
            if (now.count(old.first) != 0) continue;
            book.removeMention(old.first, &record);
            if (FormulaRecord* used = resolve(old.first)) eraseDependant(*used, record.name);
        }
        for (const auto& use : uses)
            if (before.count(use.first) == 0) book.addMention(use.first, &record);
    }
    record.uses = std::move(uses);
    const std::string key = foldedName(record.name);
    for (const auto& use : record.uses) {
        FormulaRecord* used = resolve(use.first);
        if (used == nullptr) continue;
        const size_t had = used->dependants.size();
        Dependant& d = used->dependants.append(key, Dependant{record.name, use.second});
        if (used->dependants.size() == had) {
            d.useCount = use.second;
            continue;
        }
        notifyRecord(*used, 3);
    }
}

void unlinkRecord(FormulaRecord& record) {
    for (const auto& use : record.uses)
        if (FormulaRecord* used = resolve(use.first)) eraseDependant(*used, record.name);
}

void wakeUsersOf(FormulaRecord& record) {
    RecordBook& book = engine().records;
    const std::string folded = foldedName(record.bareName);
    if (resolve(folded) != &record) return;
    bool gained = false;
    for (FormulaRecord* user : book.mentioning(folded)) {
        if (user == &record || findDependant(record, user->name) != nullptr) continue;
        int count = 0;
        for (const auto& use : user->uses)
            if (use.first == folded) count = use.second;
        appendDependant(record, user->name, count);
        gained = true;
        markChanged(*user);
    }
    if (gained) notifyRecord(record, 3);
}

void relinkAll() {
    RecordBook& book = engine().records;
    for (size_t n = 1; FormulaRecord* r = book.nth(n); ++n) {
        r->dependants.clear();
        for (const auto& use : r->uses) book.removeMention(use.first, r);
        r->uses.clear();
        markDirty(*r);
    }
    for (size_t n = 1; FormulaRecord* r = book.nth(n); ++n) linkRecord(*r);
}

void recomputeDirty() {
    RecordBook& book = engine().records;
    // Every pass evaluates each dirty record once; passes are bounded so a
    // callback that keeps marking records cannot make this run forever.
    for (size_t pass = 0; book.anyDirty() && pass < book.size() + 2; ++pass) {
        const EvaluationPlan plan = evaluationPlan(book.takeDirty());
        for (FormulaRecord* r : plan.ordered) settleAlone(*r);
        for (const EvaluationGroup& group : plan.heldUp) {
            if (group.cycle)
                settleCycle(group.members);
            else
                settleAlone(*group.members.front());
        }
    }
}

void destroyRecord(FormulaRecord& record) {
    notifyRecord(record, 2);
    unlinkRecord(record);
    engine().records.take(&record);
}

}  // namespace qx

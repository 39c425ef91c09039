#include "records_graph.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine.h"
#include "eval_errors.h"
#include "evaluator.h"
#include "record_list.h"
#include "text_util.h"

namespace qx {
namespace {

using Uses = std::vector<std::pair<std::string, int>>;

// The folded names a formula mentions, with their counts, in order of first
// mention. Runs that start with a digit cannot be names.
Uses scanUses(const FormulaRecord& record) {
    Uses uses;
    std::unordered_map<std::string, size_t> position;
    const std::unordered_set<std::string_view> parameters(record.parameters.begin(), record.parameters.end());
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
        const bool parameter = parameters.count(run) != 0;
        if (isNameStart(run.front()) && !(record.isFunction() && parameter)) {
            std::string key = foldedName(run);
            auto [at, added] = position.emplace(key, uses.size());
            if (added)
                uses.emplace_back(std::move(key), 1);
            else
                ++uses[at->second].second;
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

bool nameOrder(const FormulaRecord* a, const FormulaRecord* b) {
    const int c = compareNoCase(a->name, b->name);
    return c != 0 ? c < 0 : a->name < b->name;
}

// The records of one recomputation that a formula in it uses.
std::vector<FormulaRecord*> usedInPass(const FormulaRecord& r, const std::unordered_set<FormulaRecord*>& inPass) {
    std::vector<FormulaRecord*> used;
    for (const auto& use : r.uses) {
        FormulaRecord* u = resolve(use.first);
        if (u != nullptr && inPass.count(u) != 0) used.push_back(u);
    }
    return used;
}

// Records that reach one another through their formulas: they are settled
// together. A single record that uses no other of the pass is not a cycle.
struct EvaluationGroup {
    std::vector<FormulaRecord*> members;  // in name order
    bool cycle = false;
};

// The groups of records that use one another (strongly connected, found
// without recursion so a chain of any length is safe), each after the groups
// it uses.
std::vector<EvaluationGroup> cycleGroups(const std::vector<FormulaRecord*>& records) {
    const std::unordered_set<FormulaRecord*> inPass(records.begin(), records.end());
    struct Visit {
        int index = -1;
        int low = 0;
        bool onStack = false;
    };
    std::unordered_map<FormulaRecord*, Visit> visits;
    std::vector<FormulaRecord*> stack;
    std::vector<EvaluationGroup> groups;
    int nextIndex = 0;
    struct Step {
        FormulaRecord* record;
        std::vector<FormulaRecord*> used;
        size_t next = 0;
    };
    for (FormulaRecord* root : records) {
        if (visits[root].index >= 0) continue;
        std::vector<Step> walk;
        auto enter = [&](FormulaRecord* r) {
            Visit& v = visits[r];
            v.index = v.low = nextIndex++;
            v.onStack = true;
            stack.push_back(r);
            walk.push_back(Step{r, usedInPass(*r, inPass)});
        };
        enter(root);
        while (!walk.empty()) {
            Step& step = walk.back();
            if (step.next < step.used.size()) {
                FormulaRecord* u = step.used[step.next++];
                Visit& uv = visits[u];
                if (uv.index < 0) {
                    enter(u);
                } else if (uv.onStack) {
                    Visit& v = visits[step.record];
                    v.low = std::min(v.low, uv.index);
                }
                continue;
            }
            FormulaRecord* r = step.record;
            const bool selfUse = std::find(step.used.begin(), step.used.end(), r) != step.used.end();
            walk.pop_back();
            Visit& v = visits[r];
            if (!walk.empty()) {
                Visit& parent = visits[walk.back().record];
                parent.low = std::min(parent.low, v.low);
            }
            if (v.low != v.index) continue;
            EvaluationGroup group;
            FormulaRecord* member;
            do {
                member = stack.back();
                stack.pop_back();
                visits[member].onStack = false;
                group.members.push_back(member);
            } while (member != r);
            group.cycle = group.members.size() > 1 || selfUse;
            std::sort(group.members.begin(), group.members.end(), nameOrder);
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

// Records a formula uses come before the formula, independent records in
// name order; what a cycle holds up follows, group by group, each group
// after the groups it uses.
std::vector<EvaluationGroup> evaluationPlan(std::vector<FormulaRecord*> pending) {
    std::sort(pending.begin(), pending.end(), nameOrder);
    const std::unordered_set<FormulaRecord*> inPass(pending.begin(), pending.end());
    std::unordered_map<FormulaRecord*, int> waiting;
    std::unordered_map<FormulaRecord*, std::vector<FormulaRecord*>> next;
    for (FormulaRecord* r : pending)
        for (FormulaRecord* used : usedInPass(*r, inPass)) {
            if (used == r) continue;
            ++waiting[r];
            next[used].push_back(r);
        }
    std::deque<FormulaRecord*> ready;
    for (FormulaRecord* r : pending)
        if (waiting[r] == 0) ready.push_back(r);
    std::vector<EvaluationGroup> plan;
    std::unordered_set<FormulaRecord*> placed;
    while (!ready.empty()) {
        FormulaRecord* r = ready.front();
        ready.pop_front();
        plan.push_back(EvaluationGroup{{r}, false});
        placed.insert(r);
        for (FormulaRecord* s : next[r])
            if (--waiting[s] == 0) ready.push_back(s);
    }
    std::vector<FormulaRecord*> heldUp;
    for (FormulaRecord* r : pending)
        if (placed.count(r) == 0) heldUp.push_back(r);
    for (EvaluationGroup& group : cycleGroups(heldUp)) plan.push_back(std::move(group));
    return plan;
}

bool evaluated(const FormulaRecord& r) { return !r.isFunction() && r.kind != kTemporary; }

void finishRecord(FormulaRecord& r) {
    r.dirtyCount = 0;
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
    const std::string name = record.name;
    CallbackScope busy(e);
    e.callbacks.changed(name.c_str(), code);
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
    const std::unordered_set<std::string> now = namesOf(uses);
    const std::unordered_set<std::string> before = namesOf(record.uses);
    for (const auto& old : record.uses) {
        if (now.count(old.first) != 0) continue;
        book.removeMention(old.first, &record);
        if (FormulaRecord* used = resolve(old.first)) eraseDependant(*used, record.name);
    }
    for (const auto& use : uses)
        if (before.count(use.first) == 0) book.addMention(use.first, &record);
    record.uses = uses;
    for (const auto& use : uses) {
        FormulaRecord* used = resolve(use.first);
        if (used == nullptr) continue;
        if (Dependant* d = findDependant(*used, record.name)) {
            d->useCount = use.second;
            continue;
        }
        appendDependant(*used, record.name, use.second);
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
        for (const EvaluationGroup& group : evaluationPlan(book.takeDirty())) {
            if (group.cycle) {
                settleCycle(group.members);
                continue;
            }
            FormulaRecord& r = *group.members.front();
            r.dirtyCount = 0;
            if (evaluated(r)) evaluateRecordTopLevel(r);
            notifyRecord(r, 3);
        }
    }
}

void destroyRecord(FormulaRecord& record) {
    notifyRecord(record, 2);
    unlinkRecord(record);
    engine().records.take(&record);
}

}  // namespace qx

#include "records_graph.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine.h"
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
        const bool parameter =
            std::find(record.parameters.begin(), record.parameters.end(), run) != record.parameters.end();
        if (isNameStart(run.front()) && !(record.isFunction() && parameter)) {
            std::string key = foldedName(run);
            auto it = std::find_if(uses.begin(), uses.end(), [&](const auto& u) { return u.first == key; });
            if (it == uses.end())
                uses.emplace_back(std::move(key), 1);
            else
                ++it->second;
        }
        i = j;
    }
    return uses;
}

Dependant* findDependant(FormulaRecord& used, std::string_view name) {
    for (Dependant& d : used.dependants)
        if (equalsNoCase(d.name, name)) return &d;
    return nullptr;
}

void eraseDependant(FormulaRecord& used, std::string_view name) {
    auto& v = used.dependants;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Dependant& d) { return equalsNoCase(d.name, name); }),
            v.end());
}

// The record a folded name resolves to, when it is the one filed first
// under that bare name.
FormulaRecord* resolve(const std::string& folded) { return engine().records.findBare(folded); }

bool nameOrder(const FormulaRecord* a, const FormulaRecord* b) {
    const int c = compareNoCase(a->name, b->name);
    return c != 0 ? c < 0 : a->name < b->name;
}

// Records a formula uses come before the formula; what a cycle leaves over
// follows in name order.
std::vector<FormulaRecord*> evaluationOrder(std::vector<FormulaRecord*> pending) {
    std::sort(pending.begin(), pending.end(), nameOrder);
    const std::unordered_set<FormulaRecord*> inPass(pending.begin(), pending.end());
    std::unordered_map<FormulaRecord*, int> waiting;
    std::unordered_map<FormulaRecord*, std::vector<FormulaRecord*>> next;
    for (FormulaRecord* r : pending)
        for (const auto& use : r->uses) {
            FormulaRecord* used = resolve(use.first);
            if (used == nullptr || used == r || inPass.count(used) == 0) continue;
            ++waiting[r];
            next[used].push_back(r);
        }
    std::deque<FormulaRecord*> ready;
    for (FormulaRecord* r : pending)
        if (waiting[r] == 0) ready.push_back(r);
    std::vector<FormulaRecord*> order;
    std::unordered_set<FormulaRecord*> placed;
    while (!ready.empty()) {
        FormulaRecord* r = ready.front();
        ready.pop_front();
        order.push_back(r);
        placed.insert(r);
        for (FormulaRecord* s : next[r])
            if (--waiting[s] == 0) ready.push_back(s);
    }
    for (FormulaRecord* r : pending)
        if (placed.count(r) == 0) order.push_back(r);
    return order;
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
        for (const Dependant& d : r->dependants) {
            FormulaRecord* user = book.find(d.name);
            if (user == nullptr || user->walkMark == mark) continue;
            user->walkMark = mark;
            todo.push_back(user);
        }
    }
}

void linkRecord(FormulaRecord& record) {
    if (record.kind == kTemporary) return;
    RecordBook& book = engine().records;
    Uses uses = scanUses(record);
    for (const auto& old : record.uses) {
        const bool kept = std::any_of(uses.begin(), uses.end(), [&](const auto& u) { return u.first == old.first; });
        if (kept) continue;
        book.removeMention(old.first, &record);
        if (FormulaRecord* used = resolve(old.first)) eraseDependant(*used, record.name);
    }
    for (const auto& use : uses) {
        const bool known =
            std::any_of(record.uses.begin(), record.uses.end(), [&](const auto& u) { return u.first == use.first; });
        if (!known) book.addMention(use.first, &record);
    }
    record.uses = uses;
    for (const auto& use : uses) {
        FormulaRecord* used = resolve(use.first);
        if (used == nullptr) continue;
        if (Dependant* d = findDependant(*used, record.name)) {
            d->useCount = use.second;
            continue;
        }
        used->dependants.push_back(Dependant{record.name, use.second});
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
        record.dependants.push_back(Dependant{user->name, count});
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
        for (FormulaRecord* r : evaluationOrder(book.takeDirty())) {
            r->dirtyCount = 0;
            if (!r->isFunction() && r->kind != kTemporary) evaluateRecordTopLevel(*r);
            notifyRecord(*r, 3);
        }
    }
}

void destroyRecord(FormulaRecord& record) {
    notifyRecord(record, 2);
    unlinkRecord(record);
    engine().records.take(&record);
}

}  // namespace qx

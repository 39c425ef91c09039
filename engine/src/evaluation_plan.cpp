#include "evaluation_plan.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "engine.h"
#include "text_util.h"

namespace qx {
namespace {

bool nameOrder(const FormulaRecord* a, const FormulaRecord* b) {
    const int c = compareNoCase(a->name, b->name);
    return c != 0 ? c < 0 : a->name < b->name;
}

// A few records are sorted; many are picked from the book, which keeps its
// records in name order already.
std::vector<FormulaRecord*> inNameOrder(std::vector<FormulaRecord*> records, uint32_t mark) {
    RecordBook& book = engine().records;
    if (records.size() * 8 >= book.size()) {
        for (FormulaRecord* r : records) r->passMark = mark;
        std::vector<FormulaRecord*> ordered;
        ordered.reserve(records.size());
        book.forEach([&](FormulaRecord& r) {
            if (r.passMark == mark) ordered.push_back(&r);
        });
        if (ordered.size() == records.size()) return ordered;
    }
    std::sort(records.begin(), records.end(), nameOrder);
    return records;
}

// Index lists, one list per record.
class Lists {
public:
    void startNext() { start_.push_back(static_cast<uint32_t>(items_.size())); }
    void add(uint32_t item) { items_.push_back(item); }
    void finish() { start_.push_back(static_cast<uint32_t>(items_.size())); }
    std::span<const uint32_t> of(size_t i) const { return {items_.data() + start_[i], start_[i + 1] - start_[i]}; }

private:
    std::vector<uint32_t> start_;
    std::vector<uint32_t> items_;
};

// One recomputation's records, numbered in name order, with who uses whom
// among them.
class PassGraph {
public:
    explicit PassGraph(std::vector<FormulaRecord*> pending) {
        RecordBook& book = engine().records;
        const uint32_t mark = book.nextPassMark();
        records_ = inNameOrder(std::move(pending), mark);
        for (size_t i = 0; i < records_.size(); ++i) {
            records_[i]->passMark = mark;
            records_[i]->passIndex = static_cast<uint32_t>(i);
        }
        std::vector<uint32_t> userCount(records_.size(), 0);
        for (FormulaRecord* r : records_) {
            used_.startNext();
            for (const auto& use : r->uses) {
                const FormulaRecord* u = book.findBare(use.first);
                if (u == nullptr || u->passMark != mark) continue;
                used_.add(u->passIndex);
                if (u != r) ++userCount[u->passIndex];
            }
        }
        used_.finish();
        // Each record's users, in name order.
        for (size_t i = 0; i < records_.size(); ++i) {
            userSlots_.push_back(static_cast<uint32_t>(userOrder_.size()));
            userOrder_.resize(userOrder_.size() + userCount[i]);
        }
        std::vector<uint32_t> filled(records_.size(), 0);
        for (size_t i = 0; i < records_.size(); ++i)
            for (uint32_t u : used_.of(i))
                if (u != i) userOrder_[userSlots_[u] + filled[u]++] = static_cast<uint32_t>(i);
        userSlots_.push_back(static_cast<uint32_t>(userOrder_.size()));
    }

    size_t size() const { return records_.size(); }
    FormulaRecord* record(size_t i) const { return records_[i]; }
    // The records of the pass that record i uses (itself too, when it does).
    std::span<const uint32_t> used(size_t i) const { return used_.of(i); }
    // The other records of the pass that use record i.
    std::span<const uint32_t> users(size_t i) const {
        return {userOrder_.data() + userSlots_[i], userSlots_[i + 1] - userSlots_[i]};
    }

private:
    std::vector<FormulaRecord*> records_;
    Lists used_;
    std::vector<uint32_t> userSlots_;
    std::vector<uint32_t> userOrder_;
};

// The groups of held-up records that use one another (strongly connected,
// found without recursion so a chain of any length is safe), each after the
// groups it uses.
std::vector<EvaluationGroup> cycleGroups(const PassGraph& graph, const std::vector<bool>& heldUp) {
    const size_t n = graph.size();
    std::vector<int> index(n, -1);
    std::vector<int> low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<uint32_t> stack;
    std::vector<EvaluationGroup> groups;
    int nextIndex = 0;
    struct Step {
        uint32_t record;
        size_t next = 0;
    };
    std::vector<Step> walk;
    auto enter = [&](uint32_t r) {
        index[r] = low[r] = nextIndex++;
        onStack[r] = true;
        stack.push_back(r);
        walk.push_back(Step{r});
    };
    for (uint32_t root = 0; root < n; ++root) {
        if (!heldUp[root] || index[root] >= 0) continue;
        enter(root);
        while (!walk.empty()) {
            Step& step = walk.back();
            const std::span<const uint32_t> used = graph.used(step.record);
            if (step.next < used.size()) {
                const uint32_t u = used[step.next++];
                if (!heldUp[u]) continue;
                if (index[u] < 0)
                    enter(u);
                else if (onStack[u])
                    low[step.record] = std::min(low[step.record], index[u]);
                continue;
            }
            const uint32_t r = step.record;
            walk.pop_back();
            if (!walk.empty()) low[walk.back().record] = std::min(low[walk.back().record], low[r]);
            if (low[r] != index[r]) continue;
            std::vector<uint32_t> members;
            uint32_t member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[member] = false;
                members.push_back(member);
            } while (member != r);
            std::sort(members.begin(), members.end());
            EvaluationGroup group;
            // A record alone is held up by a cycle it uses, and settles once
            // that cycle has; its use of itself, if any, is found by its own
            // evaluation.
            group.cycle = members.size() > 1;
            group.members.reserve(members.size());
            for (uint32_t m : members) group.members.push_back(graph.record(m));
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

}  // namespace

EvaluationPlan evaluationPlan(std::vector<FormulaRecord*> pending) {
    const PassGraph graph(std::move(pending));
    const size_t n = graph.size();
    std::vector<uint32_t> waiting(n, 0);
    for (size_t i = 0; i < n; ++i)
        for (uint32_t u : graph.used(i))
            if (u != i) ++waiting[i];
    std::vector<uint32_t> ready;
    ready.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        if (waiting[i] == 0) ready.push_back(i);
    std::vector<bool> heldUp(n, true);
    EvaluationPlan plan;
    plan.ordered.reserve(n);
    for (size_t next = 0; next < ready.size(); ++next) {
        const uint32_t r = ready[next];
        plan.ordered.push_back(graph.record(r));
        heldUp[r] = false;
        for (uint32_t s : graph.users(r))
            if (--waiting[s] == 0) ready.push_back(s);
    }
    if (plan.ordered.size() < n) plan.heldUp = cycleGroups(graph, heldUp);
    return plan;
}

}  // namespace qx

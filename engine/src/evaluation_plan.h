// The order of one recomputation: each record after the records it uses.
#pragma once

#include <vector>

#include "records.h"

namespace qx {

// Records that reach one another through their formulas: they are settled
// together. A group of one record is no cycle, even one that uses itself.
struct EvaluationGroup {
    std::vector<FormulaRecord*> members;  // in name order
    bool cycle = false;
};

struct EvaluationPlan {
    // Records a formula uses come before the formula, independent records in
    // name order.
    std::vector<FormulaRecord*> ordered;
    // What a cycle holds up follows, group by group, each group after the
    // groups it uses.
    std::vector<EvaluationGroup> heldUp;
};

// Linear in the records and the names their formulas use.
EvaluationPlan evaluationPlan(std::vector<FormulaRecord*> pending);

}  // namespace qx

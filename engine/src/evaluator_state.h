// The state of one top-level evaluation, and the engine-wide part that
// outlives it (the counter, the last error, the stack base of the outermost
// evaluation).
#pragma once

#include <cstdint>
#include <string>

#include "display_options.h"
#include "local_variables.h"

namespace qx {

struct EvalErrorState {
    bool raised = false;
    std::string text;
    int offset = 0;
    int severity = 0;  // of the first error
    int highestSeverity = 0;
    bool fromStoredRecord = false;
    std::string recordName;  // meaningful when fromStoredRecord
};

// Every recursion of the evaluator counts one level; past the limit, or past
// the stack budget (whichever comes first in this build), the evaluation ends
// with "#N/D (nesting too deep)" instead of overflowing the stack.
inline constexpr int kMaxNestingDepth = 2000;
inline constexpr uintptr_t kStackBudgetBytes = 2u * 1024u * 1024u;
// A user function may call itself through its arguments (sq(sq(2))); deeper
// self-activation than this ends the evaluation: as runaway recursion when
// the function's formula reaches itself, else as nesting too deep.
inline constexpr int kMaxFunctionActivations = 32;
// The body of a called user function grows with its arguments; beyond this
// size the call is refused rather than let the text grow exponentially.
inline constexpr size_t kMaxSubstitutedLength = 1u << 20;

// Calls of user functions, argument texts and substituted formulas of one
// evaluation; past this, a formula whose calls multiply (each f(x) using x
// twice, nested thirty deep) ends with "#W/L (work limit)" instead of freezing
// the program.
inline constexpr long kMaxEvaluationWork = 250000;

struct Evaluation {
    uint32_t id = 0;
    long work = 0;
    EvalErrorState error;
    DisplayOptions options;
    int depth = 0;
    // The record whose locals "Total" sums: the record under evaluation.
    const LocalVariables* underEvaluation = nullptr;
};

struct EvaluatorState {
    uint32_t counter = 0;
    Evaluation* current = nullptr;
    EvalErrorState lastError;  // the error of the last finished top-level evaluation
    uintptr_t stackBase = 0;
};

}  // namespace qx

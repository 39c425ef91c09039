/*
 * Maps each EvalError to its text and severity through one table indexed by the enumerator's
 * value, and builds the "#Q/S" texts for statement and name errors. Rows must follow the enum's
 * order, since lookup is by position.
 */
#include "eval_errors.h"

#include <array>
#include <cstddef>

namespace qx {
namespace {

// Row i belongs to the enumerator of value i; severity is 100 for errors, 50 for the infinities
// and NaN, 0 for UserDefinedFunction and ListExpression.
constexpr std::array<EvalErrorInfo, 38> kTable{{
    {"#B/U (*bad uni-op)", 100},
    {"#B/B (*bad binary op.)", 100},
    {"#B/B (*bad post op.)", 100},
    {"#B/C (*bad condition op.)", 100},
    {"#D/Z (divide by zero)", 100},
    {"#E/N (expecting number)", 100},
    {"#D/P (no num. after DP)", 100},
    {"#U/D (unexpected DP)", 100},
    {"#F/O (fn open bracket)", 100},
    {"#B/C (bracket close)", 100},
    {"#B/T (brackets - too many)", 100},
    {"#A/E (not enough args)", 100},
    {"#A/C (too many args)", 100},
    {"#A/M (args missing)", 100},
    {"#M/A (missing argument)", 100},
    {"#B/I (bad internal fn)", 100},
    {"#B/I (*bad internal fn)", 100},
    {"#M/F (*missing Built-in)", 100},
    {"#I/O (illegal operation)", 100},
    {"#I/R (infinite recursion)", 100},
    {"#U/F (user-defined function)", 0},
    {"#Q/S (too many conditions)", 100},
    {"#Q/S (terminate with ;)", 100},
    {"#B/K (too many brackets)", 100},
    {"#B/M (bracket missing)", 100},
    {"#L/E (list expression)", 0},
    {"#B/E (bad expression)", 100},
    {"#P/I (Positive infinity)", 50},
    {"#N/I (Negative infinity)", 50},
    {"#N/S (Signaling NaN)", 50},
    {"#B/S (*bad structure)", 100},
    {"#N/D (nesting too deep)", 100},
    {"#M/Z (mod divide zero)", 100},
    {"#N/F negative number for factorial", 100},
    {"#N/H (not hex)", 100},
    {"#N/B (not binary)", 100},
    {"#N/O (not octal)", 100},
    {"#W/L (work limit)", 100},
}};

// WorkLimit is the last enumerator, so this catches an added or dropped row, though not two
// swapped rows.
static_assert(static_cast<size_t>(EvalError::WorkLimit) + 1 == kTable.size(),
              "every error has one row");

}  // namespace

const EvalErrorInfo& evalErrorInfo(EvalError error) { return kTable[static_cast<size_t>(error)]; }

std::string statementErrorText(const std::string& message) {
    // Keeps at most the first 80 characters of the message, as "%.80s" does; a shorter message is
    // taken whole.
    return "#Q/S (" + message.substr(0, 80) + ")";
}

// The reason is appended whole, without the 80-character cut.
std::string unusableNameText(const std::string& reason) { return "#Q/S (name not usable: " + reason + ")"; }

}  // namespace qx

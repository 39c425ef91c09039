// Entry points of the expression evaluator for the rest of the engine.
//
// Each "top-level" call starts a fresh evaluation: it raises the evaluation
// counter, clears the current error, and at its end reports its first error
// (if any) to the program's error callback and keeps it as the engine's last
// error (evaluator state `lastError`). Top-level calls may be made from
// inside a callback; the evaluation in progress is saved and restored.
#pragma once

#include <string>
#include <string_view>

#include "records.h"

namespace qx {

struct EvalOutcome {
    double value = 0;
    bool failed = false;     // an error was raised (its severity may be 0)
    std::string errorText;   // the first error, when failed
    int severity = 0;        // highest severity of the evaluation
    int offset = 0;          // of the first error in the text it was raised in
};

// A local variable bound before the text is evaluated (the plot variable).
struct LocalBinding {
    std::string_view name;
    double value = 0;
};

// Evaluates a text as a fresh top-level evaluation with the angle unit and,
// optionally, one local variable (plot values, tangents, the equation
// export). A blank text is 0 without error. With reportError false the
// program's error callback is not called (the outcome still has the error).
EvalOutcome evaluateText(std::string_view text, int angleUnit, const LocalBinding* local = nullptr,
                         bool reportError = true);

// Evaluates a record at top level (a stored record's recomputation, or a
// temporary one). Its value, error text and severity are updated. A stored
// record whose evaluation succeeds is marked valid. Unreported, its error is
// not passed to the program.
EvalOutcome evaluateRecordTopLevel(FormulaRecord& record, bool reported = true);

struct DisplayResult {
    std::string text;  // the formatted value, or the first error text
    int status = 0;    // -1 negative value, else the highest severity
};

// Evaluates at top level, then formats with the record's own options.
DisplayResult evaluateAndFormat(FormulaRecord& record);

// Local definitions of a text, processed as in a temporary record (the tool
// tip): the locals are left in `locals`; errors go to the error callback.
// Returns the offset where the final expression starts.
size_t processLocalDefinitions(std::string_view text, LocalVariables& locals, int angleUnit);

// "optional blanks, optional sign, optional blanks, digits [DP digits] or
// DP digits, optional blanks": the plain-number test of the number export,
// also the fast path of argument texts.
bool isPlainNumber(std::string_view text, char decimalPoint);

// The record a formula names by the run of name characters at its start
// (bare name, any case), or nullptr.
FormulaRecord* findRecordByBareName(std::string_view name);

// The n-th entry (1..12) of the special-character table, or nullptr.
const char* specialCharacterText(int n);

}  // namespace qx

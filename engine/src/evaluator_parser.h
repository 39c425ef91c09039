// The recursive-descent evaluator over a formula text. No tokens, no tree:
// the text is evaluated in place with a cursor, names resolved as they are met.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builtin_table.h"
#include "conversion_table.h"
#include "eval_errors.h"
#include "evaluator_state.h"
#include "local_variables.h"
#include "records.h"

namespace qx {

// One text under evaluation: a stored or temporary record's formula, an
// argument text, or a user function's substituted body.
struct Frame {
    FormulaRecord* record = nullptr;  // receives its own error; nullptr for argument texts
    std::string_view text;            // offsets of errors are counted from its start
    LocalScope scope;
    int bracketBalance = 0;
};

// Counts one level of recursion for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(Evaluation& ev);
    ~DepthGuard() { --ev_.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool ok() const { return ok_; }

private:
    Evaluation& ev_;
    bool ok_;
};

// Raises the first error of the evaluation (later ones only raise the
// highest severity). Returns 0, the value of the failed operation.
double raiseError(Evaluation& ev, Frame& frame, std::string_view text, int severity, const char* at);
double raiseError(Evaluation& ev, Frame& frame, EvalError error, const char* at);

// The expression level of a sign's operand (see Parser::expression).
inline constexpr int kSignLevel = 4;

class Parser {
public:
    Parser(Evaluation& ev, Frame& frame, const char* from, const char* to);

    // A whole span with its end checks: brackets, a stop before the end,
    // infinities and NaN.
    double evaluateSpan();

    // The parts the calls need from their own files.
    double expression(int level);

private:
    bool failed() const { return ev_.error.raised; }
    bool atEnd() const { return p_ >= end_ || *p_ == '\0'; }
    double raise(EvalError error, const char* at) { return raiseError(ev_, frame_, error, at); }
    double raise(std::string_view text, int severity, const char* at) {
        return raiseError(ev_, frame_, text, severity, at);
    }

    void skipSpace();
    char peekAfterSpace() const;
    bool onlySignsRemain();
    double rightOperand(int level);
    double bracket();
    bool applyOperator(int level, double& value);
    bool applyMultiplicative(char op, const char* at, double& value);
    bool applyComparison(double& value);
    int wordOperatorAt() const;  // '&', '|', '~' for AND, OR, XOR, else 0

    double operand();
    double sign(char op, const char* at);
    bool isWordNot() const;
    double decimalNumber();
    double basedNumber(int base);
    double name();

    double builtinCall(const BuiltinMatch& match);
    double oneArgumentValue(const BuiltinEntry& entry, const char* at);
    double oneArgumentText(const BuiltinEntry& entry, const char* at);
    double oneArgumentThroughText(const BuiltinEntry& entry, const char* at);
    double argumentListCall(const BuiltinEntry& entry, const char* at);
    double conversionCall(const ConversionMatch& match);
    double recordReference(FormulaRecord& record, const char* at);
    double userFunctionCall(FormulaRecord& record, const char* at);
    double variableReference(FormulaRecord& record, const char* at);

    // "(" pieces ")" after the cursor; false when an error was raised.
    bool readArguments(const char* at, unsigned minArgs, unsigned maxArgs, bool listKind,
                       ArgumentTexts& arguments);
    bool missingArgument() const;
    bool bracketHoldsList() const;

    Evaluation& ev_;
    Frame& frame_;
    const char* p_;
    const char* end_;
    const char* begin_;
};

// Evaluates a record's formula: its local definitions, then the final
// expression. Options, the record under evaluation and its error are kept.
double evaluateRecordIn(Evaluation& ev, FormulaRecord& record, const LocalScope* parent);

// Evaluates a text with its local definitions in a frame (record formulas and
// user-function bodies).
double evaluateStatements(Evaluation& ev, Frame& frame);

// Runs the local definitions of a frame's text; returns where the final
// expression starts, or nullptr when a definition raised an error.
const char* runDefinitions(Evaluation& ev, Frame& frame);

// Argument texts: a plain number directly, anything else in a frame sharing
// the caller's locals.
double evaluateArgumentText(Evaluation& ev, const LocalScope& scope, std::string_view text);

}  // namespace qx

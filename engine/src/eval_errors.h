// The evaluator's own error texts, each once, with its severity. Handlers of
// the built-ins and conversions keep their own texts next to their code.
#pragma once

#include <string>

namespace qx {

enum class EvalError {
    BadUnaryOp,          // internal: a sign character that is no sign
    BadBinaryOp,         // internal: an operator character that is no operator
    BadPostOp,           // internal: a postfix character that is no postfix operator
    BadConditionOp,      // 1==1, 1><2
    DivideByZero,        // 5/0
    ExpectingNumber,     // 1E, 1e+, 2 e
    NoNumberAfterDp,     // 1., 1.e3, .
    UnexpectedDp,        // 1..5, 1.2.3
    FnOpenBracket,       // max 3, sq+1 with sq(x)
    BracketClose,        // (1+2
    BracketsTooMany,     // internal: ")" without an open bracket
    NotEnoughArgs,       // max(), sq()
    TooManyArgs,         // mod(7,3,1), sq(1,2)
    ArgsMissing,         // max(1,,2), max(1,)
    MissingArgument,     // sin, sin()
    BadInternalFn,       // internal: a built-in name that does not match
    BadConversionFn,     // internal: a table name that does not match
    MissingBuiltin,      // a conversion table without a handler
    IllegalOperation,    // 2+zz with no zz anywhere
    InfiniteRecursion,   // v = "v+1"; v
    UserDefinedFunction, // a user-defined function shown on its own
    TooManyConditions,   // a=b=3;1
    TerminateWith,       // a=3
    TooManyBrackets,     // bracket balance below zero at the end
    BracketMissing,      // max(1,2
    ListExpression,      // 1,2
    BadExpression,       // 1+2), 2(3), 5 6
    PositiveInfinity,    // 1e308*10
    NegativeInfinity,    // -1e308*10
    NotANumber,          // ln(-1), (-8)^(1/3)
    BadStructure,        // internal: evaluation without a record
    NestingTooDeep,      // 100,000 nested brackets
    ModDivideZero,       // 12\0
    NegativeFactorial,   // (-3)!
    NotHex,              // #G
    NotBinary,           // :102
    NotOctal,            // @8
    WorkLimit,           // series(series(x*y,y,+,1,1000,1),x,+,1,1000,1)
};

struct EvalErrorInfo {
    const char* text;
    int severity;
};

const EvalErrorInfo& evalErrorInfo(EvalError error);

// The two local-definition errors share the "#Q/S (%.80s)" frame; a name
// error of a definition is shown in it too, so it reads as an error.
std::string statementErrorText(const std::string& message);

// The value of a stored record whose name the creation rules refuse.
std::string unusableNameText(const std::string& reason);
inline constexpr int kUnusableNameSeverity = 100;

}  // namespace qx

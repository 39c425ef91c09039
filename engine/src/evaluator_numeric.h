// Arithmetic the evaluator's operators share with nobody else: the checked
// double-to-integer conversion of the bitwise operators, the factorial of
// the postfix "!", and the final infinity and NaN checks.
#pragma once

#include <cstdint>
#include <optional>

#include "eval_errors.h"

namespace qx {

// Truncates toward zero; NaN is 0 and values beyond the 64-bit range
// saturate, so no operand can make the conversion undefined.
int64_t truncToInt64(double x);

// "&", "|", "~" on the low 32 bits of the truncated operands, read unsigned.
double bitwise(char op, double x, double y);

// The NOT sign: the complement of the truncated operand, read as signed 32-bit.
double bitwiseNot(double x);

// n! of trunc(x); no value for a negative operand.
std::optional<double> factorialOf(double x);

// Infinity and NaN are warnings of their own (any NaN, quiet or not).
std::optional<EvalError> nonFiniteError(double value);

}  // namespace qx

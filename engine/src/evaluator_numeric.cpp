/*
 * Numeric helpers for the evaluator's operators: saturating truncation feeds the 32-bit bitwise
 * operators and the NOT sign, the postfix factorial uses the built-in's routine, and
 * nonFiniteError maps NaN and infinities to their errors.
 */
#include "evaluator_numeric.h"

#include <cmath>

#include "builtins_handlers.h"

namespace qx {

int64_t truncToInt64(double x) {
    if (std::isnan(x)) return 0;
    // The literal rounds to 2^63 as a double, so these tests catch every value the cast could not
    // hold.
    if (x >= 9223372036854775807.0) return INT64_MAX;
    if (x <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(x);
}

double bitwise(char op, double x, double y) {
    // Going through uint64_t keeps two's-complement low bits, so -1&-1 is 4294967295.
    const auto a = static_cast<uint32_t>(static_cast<uint64_t>(truncToInt64(x)));
    const auto b = static_cast<uint32_t>(static_cast<uint64_t>(truncToInt64(y)));
    uint32_t r = 0;
    switch (op) {
        case '&': r = a & b; break;
        case '|': r = a | b; break;
        default: r = a ^ b; break;
    }
    return static_cast<double>(r);
}

double bitwiseNot(double x) {
    const auto a = static_cast<uint32_t>(static_cast<uint64_t>(truncToInt64(x)));
    // NOT 0 is -1, and NOT 5 is -6.
    return static_cast<double>(static_cast<int32_t>(~a));
}

// The postfix "!" and the factorial built-in are one routine.
std::optional<double> factorialOf(double x) { return builtins::factorialValue(x); }

std::optional<EvalError> nonFiniteError(double value) {
    if (std::isnan(value)) return EvalError::NotANumber;
    if (std::isinf(value)) return value > 0 ? EvalError::PositiveInfinity : EvalError::NegativeInfinity;
    return std::nullopt;
}

}  // namespace qx

#include "evaluator_numeric.h"

#include <cmath>

namespace qx {

int64_t truncToInt64(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775807.0) return INT64_MAX;
    if (x <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(x);
}

double bitwise(char op, double x, double y) {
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
    return static_cast<double>(static_cast<int32_t>(~a));
}

std::optional<double> factorialOf(double x) {
    if (std::isnan(x)) return x;
    const double n = std::trunc(x);
    if (n < 0) return std::nullopt;
    if (n > 170) return HUGE_VAL;
    if (n <= 32) {
        double f = 1;
        for (int i = 2; i <= static_cast<int>(n); ++i) f *= i;
        return f;
    }
    return std::exp(std::lgamma(n + 1));
}

std::optional<EvalError> nonFiniteError(double value) {
    if (std::isnan(value)) return EvalError::NotANumber;
    if (std::isinf(value)) return value > 0 ? EvalError::PositiveInfinity : EvalError::NegativeInfinity;
    return std::nullopt;
}

}  // namespace qx

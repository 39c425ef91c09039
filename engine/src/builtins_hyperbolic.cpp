// Hyperbolic functions and their inverses. The reciprocal forms take the
// plain value; only the six basic ones take angle units (through the
// evaluator).
#include <cmath>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {
double sinhValue(EvalServices&, double x) { return std::sinh(x); }
double coshValue(EvalServices&, double x) { return std::cosh(x); }
double tanhValue(EvalServices&, double x) { return std::tanh(x); }

// asinh keeps its accuracy for large negative x, where ln(x + sqrt(x*x + 1))
// cancels to ln(0).
double asinhValue(EvalServices&, double x) { return std::asinh(x); }

double acoshValue(EvalServices& s, double x) {
    if (std::fabs(x) < 1) return s.reportError(builtin_errors::kSquareRootNegative);
    return std::acosh(x);
}

double atanhValue(EvalServices&, double x) { return std::atanh(x); }

// The reciprocals through cosh, sinh and tanh: the same values as the
// exponential forms, without overflowing to inf/inf for large x.
double sechTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return 1 / std::cosh(x); });
}

double cschTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return 1 / std::sinh(x); });
}

double cothTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return 1 / std::tanh(x); });
}

// arsech x = ln((1 + sqrt(1 - x*x))/x) = log1p((1 - x + sqrt((1 - x)(1 + x)))/x)
// for 0 < x <= 1. Near 1, 1 - x is exact where 1 - x*x and 1/x round, and
// arcosh(1/x) was 1 % off at 1 - 5.4e-15; beyond 1 the square root gives
// NaN, below 0 log1p does.
double asechTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return std::log1p((1 - x + std::sqrt((1 - x) * (1 + x))) / x); });
}

// arcsch x = arsinh(1/x).
double acschTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return std::asinh(1 / x); });
}

// arcoth x = ln((x+1)/(x-1))/2 = sign(x) * log1p(2/(|x|-1))/2 for |x| > 1.
// Near +-1, |x| - 1 is exact where 1/x would round, so the value keeps its
// digits; inside (-1, 1) log1p gets less than -1 and gives NaN.
double acothTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) {
        return std::copysign(0.5 * std::log1p(2 / (std::fabs(x) - 1)), x);
    });
}

}  // namespace qx::builtins

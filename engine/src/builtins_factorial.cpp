// Factorials, permutations, combinations and the gamma family.
#include <array>
#include <cmath>
#include <limits>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "log_beta.h"

namespace qx::builtins {
namespace {

// 171! exceeds the largest double.
constexpr int kLargestFiniteFactorial = 170;
constexpr double kFirstInfiniteFactorial = kLargestFiniteFactorial + 1;

// Every finite factorial, each the exact product rounded once: the products
// are formed in extended precision, whose 170 roundings stay far below the
// last bit of a double.
constexpr std::array<double, kLargestFiniteFactorial + 1> kFactorials = [] {
    std::array<double, kLargestFiniteFactorial + 1> table{};
    long double product = 1;
    table[0] = 1;
    for (int k = 1; k <= kLargestFiniteFactorial; ++k) {
        product *= k;
        table[k] = static_cast<double>(product);
    }
    return table;
}();

constexpr long double kLargestDouble = std::numeric_limits<double>::max();

struct IntegerPair {
    double n, j;
    bool valid;
};

// Both operands truncated; a negative one, or j above n, is a factorial of
// a negative number.
IntegerPair integerOperands(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return {0, 0, false};
    const double n = std::trunc((*v)[0]), j = std::trunc((*v)[1]);
    if (std::isnan(n) || std::isnan(j) || std::isnan(n - j)) return {std::nan(""), 0, true};
    if (n < 0 || j < 0 || n - j < 0) {
        s.reportError(builtin_errors::kFactorialNegative);
        return {0, 0, false};
    }
    return {n, j, true};
}

}  // namespace

std::optional<double> factorialValue(double n) {
    const double k = std::trunc(n);
    if (k < 0) return std::nullopt;
    if (std::isnan(k)) return k;
    if (k >= kFirstInfiniteFactorial) return HUGE_VAL;
    return kFactorials[static_cast<size_t>(k)];
}

double factorial(EvalServices& s, double n) {
    const auto f = factorialValue(n);
    return f ? *f : s.reportError(builtin_errors::kFactorialNegative);
}

double factorialTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 1);
    return v ? factorial(s, (*v)[0]) : 0;
}

// n * (n-1) * ... * (n-j+1), j factors counted (n - j may round to n when
// n is huge), formed in extended precision and rounded once. Every factor
// but the last is at least 2, so the product passes the largest double
// within about a thousand factors.
double permutationTexts(EvalServices& s, const ArgumentTexts& a) {
    const IntegerPair p = integerOperands(s, a);
    if (!p.valid) return 0;
    if (std::isnan(p.n)) return p.n;
    long double result = 1;
    const long double n = p.n;
    for (double i = 0; i < p.j; i += 1) {
        result *= n - i;
        if (result > kLargestDouble) return HUGE_VAL;
    }
    return static_cast<double>(result);
}

// C(n, k) with k = min(j, n-j), built up as C(n-k+i, i) so every partial
// value is a whole number, in extended precision and rounded once. The
// partial values grow, at least geometrically, so the loop ends within about
// a thousand steps when the result is too large for a double.
double combinationTexts(EvalServices& s, const ArgumentTexts& a) {
    const IntegerPair p = integerOperands(s, a);
    if (!p.valid) return 0;
    if (std::isnan(p.n)) return p.n;
    const double k = std::fmin(p.j, p.n - p.j);
    const long double base = static_cast<long double>(p.n) - k;
    long double result = 1;
    for (double i = 1; i <= k; i += 1) {
        result = result * (base + i) / i;
        if (result > kLargestDouble) return HUGE_VAL;
    }
    return static_cast<double>(result);
}

// B(p, q) = gamma(p) * gamma(q) / gamma(p + q), from the same gamma as the
// "gamma" built-in, while both arguments are small. The product is formed in
// extended precision, whose range holds it; a tiny argument whose gamma
// passes the largest double goes through the logarithms of gamma, which are
// small there. A large positive argument takes the log-beta series: even
// below gamma's overflow, gamma(p + q) of the rounded sum p + q is off by
// its derivative times that rounding.
double betaTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double p = (*v)[0], q = (*v)[1];
    if (p > 0 && q > 0 && std::fmax(p, q) >= kLogBetaLargeArgument)
        return static_cast<double>(std::exp(logBetaWithLargeArgument(p, q)));
    const long double gp = std::tgamma(p), gq = std::tgamma(q), gpq = std::tgamma(p + q);
    const bool overflowed = std::isinf(gp) || std::isinf(gq) || std::isinf(gpq);
    if (overflowed && p > 0 && q > 0)
        return static_cast<double>(std::exp(std::lgamma(static_cast<long double>(p)) +
                                             std::lgamma(static_cast<long double>(q)) -
                                             std::lgamma(static_cast<long double>(p) + q)));
    return static_cast<double>(gp * gq / gpq);
}

double gammaTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 1);
    return v ? std::tgamma((*v)[0]) : 0;
}

}  // namespace qx::builtins
